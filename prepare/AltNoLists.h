#pragma once

class FormState;

// For every raw table PriceNew_Count lists (its numbers go to TableNos): empties
// AKind_1 to AKind_5 of every row, fills the Nulls of AltNO_1 to AltNO_5, and
// spreads an AltNO_1 holding a comma list over AltNO_1 to AltNO_5 by the row's
// ID. An empty list changes nothing and keeps TableNos.
// Expects cnPriceList open.
void SplitAltNoLists(FormState& st);

// For every raw table PriceNew_Count lists (its numbers go to TableNos): fills
// the Nulls of AltNO_1 and replaces each AltNO_1 that is not empty by its
// search form (CleanPartNo), row by row through rsPriceList. Expects
// cnPriceList open.
void CleanAltNo1(FormState& st);
