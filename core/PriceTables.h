#pragma once

#include <QString>
#include <cstdint>

#include "core/WorkArray.h"

class FormState;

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
