#pragma once

class FormState;

// Refills TableNos from PriceList_Count, in ascending order.
// Returns false, with TableNos empty, when it lists no table.
bool LoadTableNos(FormState& st);
