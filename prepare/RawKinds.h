#pragma once

class FormState;

// Empties every numbered price table PriceList_<n> that PriceList_Count lists.
// An empty list changes nothing and leaves TableNos as it was. Expects
// cnPriceList open.
void ClearPriceTables(FormState& st);

// Readies the raw tables PriceNew_<n> whose numbers PriceList_Count lists:
// Nulls of the six kind codes, PartNO, TName and the models become '', and
// each kind code is cut to its first character ("0.00" becomes "0"), row by
// row through rsPriceList, with progress. The read takes the row key ID too, so
// that rows equal in every other column are each saved alone on every engine.
// Expects cnPriceList open.
void FixRawKinds(FormState& st);
