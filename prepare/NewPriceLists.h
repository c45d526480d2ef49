#pragma once

class FormState;

// Merges the newer price list PriceList_New into the raw table PriceNew_1.
// The Nulls of PriceList_New (all columns but PartNew and FPartNew) are filled
// first; then its rows are read in PartNO order and each is matched by its
// trimmed Kind with its trimmed PartNO (PartNO alone when the kind is blank).
// A part held at the same Price and Sale is left alone; one held at other
// prices gets Price, DisPrice, Sale and DisSale on every row of its key; one
// PriceNew_1 lacks is copied from PriceList_New, every row of its key. A row
// whose PartNO is blank is passed over. Each part is then checked once more:
// when its prices still do not read back, a RunError names PriceNew_1, the key
// and the step that ran. Expects cnPriceList open.
void MergeNewPriceList(FormState& st);

// Applies PriceList_New to the numbered price tables PriceList_Count lists.
// Each row with a PartNO is looked up by its trimmed Kind with its trimmed
// FPartNew (FPartNew alone when the kind is blank) in the tables in ascending
// order; the first table holding it gets Price, DisPrice, Sale and DisSale on
// every row of the key, and a part no table holds is added whole to the table
// of the highest number (0 when none is above 0). A row whose FPartNew is
// blank is neither looked up nor added. An empty PriceList_Count ends it at
// once. Expects cnPriceList open.
void ApplyNewPrices(FormState& st);
