#pragma once

#include "insert/InsertionLoop.h"

// The new-part insertion members, one per catalogue layout, each named after
// a schema version whose rows it writes (rows::V31 and so on); the
// catalogue profiles say which versions run which member. Each empties the
// brand's staged rows into the catalogue after price-list table n (0 after
// PriceListAll); see insert::RunInsertion.
namespace insert {

extern const InsertionMember InsertNewPartsVer31Sql;
extern const InsertionMember InsertNewPartsV31;
extern const InsertionMember InsertNewPartsV33;
extern const InsertionMember InsertNewPartsV34;
extern const InsertionMember InsertNewPartsV42;
extern const InsertionMember InsertNewPartsV43;
extern const InsertionMember InsertNewPartsV45;
extern const InsertionMember InsertNewPartsV46;
extern const InsertionMember InsertNewPartsP43;
extern const InsertionMember InsertNewPartsP44;
extern const InsertionMember InsertNewPartsP45;
extern const InsertionMember InsertNewPartsP46;
extern const InsertionMember InsertNewPartsP48;
extern const InsertionMember InsertNewPartsP49;
extern const InsertionMember InsertNewPartsP52;
extern const InsertionMember InsertNewPartsP61;
extern const InsertionMember InsertNewPartsP64;
extern const InsertionMember InsertNewPartsP66;
extern const InsertionMember InsertNewPartsP68;

}  // namespace insert
