#pragma once

class FormState;

// Refills TableNos and TableCount from PriceList_Count, in ascending order.
// Returns false, with TableCount 0, when it lists no table.
bool LoadTableNos(FormState& st);
