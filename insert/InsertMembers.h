#pragma once

#include <cstdint>

class FormState;

// The new-part insertion members of the first series, one per part-row
// layout. Each empties the brand's staged rows into Pta<B> and Alt<B> after
// price-list table tableNo (0 after PriceListAll); see insert::RunInsertion.

// "Ver 3.1 SQL".
void InsertNewPartsVer31Sql(FormState& st, int16_t tableNo);
// "V.31", "V.32", "V.41", "V.51", "V.61" and "P.42".
void InsertNewPartsV31(FormState& st, int16_t tableNo);
// "V.33".
void InsertNewPartsV33(FormState& st, int16_t tableNo);
// "V.34".
void InsertNewPartsV34(FormState& st, int16_t tableNo);
// "V.42".
void InsertNewPartsV42(FormState& st, int16_t tableNo);
// "V.43".
void InsertNewPartsV43(FormState& st, int16_t tableNo);
// "V.45".
void InsertNewPartsV45(FormState& st, int16_t tableNo);
// "V.46 (Bar)".
void InsertNewPartsV46(FormState& st, int16_t tableNo);
// "P.43".
void InsertNewPartsP43(FormState& st, int16_t tableNo);
// "P.44 (Bar)".
void InsertNewPartsP44(FormState& st, int16_t tableNo);
