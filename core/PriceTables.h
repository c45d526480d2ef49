#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "core/PriceRow.h"
#include "core/WorkArray.h"

class FormState;
namespace ado {
class Recordset;
}

// What reading a table list does to its array when the list is empty.
enum class EmptyTableList {
    Reset,  // the array is left empty
    Keep,   // the array keeps what it held
};

// Reads the table numbers of a list table (PriceList_Count, PriceNew_Count,
// PriceLast_Count: one number a row in the column Count) in ascending order
// into the array, by "Select Count From <table> Order By Count" on
// cnPriceList through rsPriceList. Returns false when the list is empty.
bool ReadTableNos(FormState& st, const QString& listTable, WorkArray<int16_t>& into,
                  EmptyTableList whenEmpty);

// Refills TableNos from PriceList_Count, in ascending order.
// Returns false, with TableNos empty, when it lists no table.
bool LoadTableNos(FormState& st);

// Reads the columns of the current row of a price-list table (named as the
// error output names it, "PriceList_<n>" or "PriceListAll"; `label` as the
// give-up list does, "<n>" or "All"), texts trimmed, as every pass over the
// price list takes its rows. The row is first named in RowInHand, by its kind
// and the part number in partNoColumn as far as they can be read, so that a
// value that ends the run (a Null, a non-number) names its row, and the part
// line shows that row when the read fails. A row whose text column holds no
// text (a BLOB, or bytes that are not UTF-8) is given up, once per table and
// reason however many passes read it, and nothing is returned.
std::optional<PriceRow> ReadPriceListRow(FormState& st, const ado::Recordset& rs,
                                         const PriceColumns& columns, const QString& partNoColumn,
                                         const QString& table, const QString& label);
