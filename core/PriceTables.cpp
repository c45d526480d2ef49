/*
 * Loads table numbers into a work array: an ordered select, a resize to the row count, then a
 * copy. Both return paths close rsPriceList, which is shared through the form state.
 */
#include "core/PriceTables.h"

#include "core/FormState.h"
#include "core/Statements.h"

bool ReadTableNos(FormState& st, const QString& listTable, WorkArray<int16_t>& into,
                  EmptyTableList whenEmpty) {
    ado::Recordset& rs = st.rsPriceList();
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + QStringLiteral("Count ") + QStringLiteral("From ") +
                        listTable + QStringLiteral(" ") + QStringLiteral("Order By Count"));
    if (rs.Eof()) {
        rs.Close();
        if (whenEmpty == EmptyTableList::Reset) {
            into.Reset();
        }
        return false;
    }
    into.Reset(static_cast<int32_t>(rs.RecordCount()));
    int32_t i = 0;
    // Stops at the end of the rows or of the array, whichever comes first, so no write passes the
    // array's size.
    while (!rs.Eof() && i < into.Count()) {
        into[i++] = rs.Fields(QStringLiteral("Count")).Int16();
        rs.MoveNext();
    }
    rs.Close();
    return true;
}

bool LoadTableNos(FormState& st) {
    return ReadTableNos(st, QStringLiteral("PriceList_Count"), st.TableNos, EmptyTableList::Reset);
}
