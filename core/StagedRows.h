#pragma once

#include <cstdint>

class FormState;

// The number of the brand's staged rows (counted over PartNO), 0 when none.
int32_t CountStagedParts(FormState& st);
// Opens the brand's staged rows ordered by PartNO on rsPriceList: 1 with
// rsPriceList on the first row, or 0 with it closed.
int16_t OpenStagedParts(FormState& st);
