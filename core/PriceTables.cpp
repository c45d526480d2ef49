#include "core/PriceTables.h"

#include "core/FormState.h"

bool LoadTableNos(FormState& st) {
    ado::Recordset& rs = st.rsPriceList();
    st.strSQL = QStringLiteral("Select ") + QStringLiteral("Count ") + QStringLiteral("From ") +
                QStringLiteral("PriceList_Count ") + QStringLiteral("Order By Count");
    rs.Open(st.strSQL, st.cnPriceList(), ado::adOpenKeyset, ado::adLockOptimistic);
    if (rs.Eof()) {
        rs.Close();
        st.TableNos.Reset();
        return false;
    }
    st.TableNos.Reset(static_cast<int32_t>(rs.RecordCount()));
    int32_t i = 0;
    while (!rs.Eof() && i < st.TableNos.Count()) {
        st.TableNos[i++] = rs.Fields(QStringLiteral("Count")).Int16();
        rs.MoveNext();
    }
    rs.Close();
    return true;
}
