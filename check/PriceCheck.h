#pragma once

#include <cstdint>

class FormState;

// Check pass 1: empties PriceListAll and fills it with the price-list rows
// that the catalogue lacks or that carry another price or sale price. The
// profile's look-up (LookupForProfile) finds the part, in Pta<B> or the
// zero-padded Pta_<NN> / Pta_<NNN>.
void CollectPriceChanges(FormState& st);
// 1 when PriceListAll has at least one row, else 0.
int16_t HasPriceChanges(FormState& st);
// Check pass 2: lists in the result grid each part still new or different,
// found as pass 1 finds it.
void ReportPriceChanges(FormState& st);
