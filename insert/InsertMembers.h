#pragma once

#include "insert/InsertionLoop.h"

// The new-part insertion members, one per catalogue layout. Each empties the
// brand's staged rows into the catalogue after price-list table n (0 after
// PriceListAll); see insert::RunInsertion.
namespace insert {

// "Ver 3.1 SQL".
extern const InsertionMember InsertNewPartsVer31Sql;
// "V.31", "V.32", "V.41", "V.51", "V.61" and "P.42".
extern const InsertionMember InsertNewPartsV31;
// "V.33".
extern const InsertionMember InsertNewPartsV33;
// "V.34".
extern const InsertionMember InsertNewPartsV34;
// "V.42".
extern const InsertionMember InsertNewPartsV42;
// "V.43".
extern const InsertionMember InsertNewPartsV43;
// "V.45".
extern const InsertionMember InsertNewPartsV45;
// "V.46 (Bar)".
extern const InsertionMember InsertNewPartsV46;
// "P.43".
extern const InsertionMember InsertNewPartsP43;
// "P.44 (Bar)".
extern const InsertionMember InsertNewPartsP44;
// "P.45 (Bar)".
extern const InsertionMember InsertNewPartsP45;
// "P.46 (Bar)", "P.47001 (Bar)", "P.62 (Bar)" and "D.47 (Bar)".
extern const InsertionMember InsertNewPartsP46;
// "P.48 (Bar)".
extern const InsertionMember InsertNewPartsP48;
// "P.49 (Bar)".
extern const InsertionMember InsertNewPartsP49;
// "P.52".
extern const InsertionMember InsertNewPartsP52;
// "P.61 (Bar)".
extern const InsertionMember InsertNewPartsP61;
// "P.64 (Bar)" and "P.65 (Bar)".
extern const InsertionMember InsertNewPartsP64;
// "P.66 (Bar)".
extern const InsertionMember InsertNewPartsP66;
// "P.68 (Bar)".
extern const InsertionMember InsertNewPartsP68;

}  // namespace insert
