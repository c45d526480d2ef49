#pragma once

class FormState;

// Merges the last FORD price lists PriceLast_<n>, listed in PriceLast_Count,
// into the raw table PriceNew_1, table after table in ascending order. Each
// table is tidied first, and keeps it: its Nulls filled ('' and 0), its rows
// without a PartNO deleted, its models "-" emptied. Its rows are then read in
// PartNO order and matched on the part number without separators: a part
// PriceNew_1 lacks is inserted (ID, PartNew, FPartNO and Description take the
// table's defaults); one it holds gets every text of the row that is not blank
// and always Price and Sale, on every row of that part number, its kinds left
// as they are. Expects cnPriceList open.
void MergeFordLastPrices(FormState& st);
