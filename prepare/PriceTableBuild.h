#pragma once

#include <cstdint>

class FormState;

// Rebuilds the numbered price tables from the raw tables: BuildWorkTable, then
// RemovePriceDuplicates, then SplitWorkTable. PriceList_Count is never written:
// it must list every table the split reaches. Expects cnPriceList open.
void BuildPriceTables(FormState& st);

// Keeps, for each Kind and FPartNew of the work table (FPartNew alone when the
// kind is blank), only the rows at the highest Price.
void RemovePriceDuplicates(FormState& st);

// Moves the rows of the work table, in PartNO order, into PriceList_1, 2, ...,
// 10,000 a table, everything from row 500,000 on into PriceList_51; each row is
// read back once in its table and then deleted from the work table. Before any
// row moves, PriceList_Count is read afresh: a target table it does not list
// fails the split with nothing moved.
void SplitWorkTable(FormState& st);

// The numbered table of the row at this position (from 0) of the split.
int SplitTableOf(int64_t position);
