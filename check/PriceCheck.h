#pragma once

#include <cstdint>

class FormState;

// Check pass 1: empties PriceListAll and fills it with the price-list rows
// that the catalogue lacks or that carry another price or sale price.
void CollectPriceChanges(FormState& st);
// Pass 1 over Pta<B> (every version before the zero-padded catalogue).
void CollectPriceChangesStd(FormState& st);
// Pass 1 over the zero-padded catalogue Pta_<NN> / Pta_<NNN>.
void CollectPriceChangesPta(FormState& st);
// 1 when PriceListAll has at least one row, else 0.
int16_t HasPriceChanges(FormState& st);
// Check pass 2: lists in the result grid each part still new or different.
void ReportPriceChanges(FormState& st);
// Pass 2 over Pta<B>.
void ReportPriceChangesStd(FormState& st);
// Pass 2 over the zero-padded catalogue.
void ReportPriceChangesPta(FormState& st);
