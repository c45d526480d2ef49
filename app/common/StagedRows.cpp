/*
 * Counts the PriceList rows of the current brand and opens them in part number order. Both
 * functions filter on BrandInfo.ID, which must be set before, and both use the recordset
 * rsPriceList, so the rows of one must be closed before the other runs.
 */
#include "app/common/StagedRows.h"

#include "app/FormState.h"
#include "platform/ado/SqlLiteral.h"

int32_t CountStagedParts(FormState& st) {
    ado::Recordset& rs = st.rsPriceList();
    st.strSQL = QStringLiteral("Select ") + QStringLiteral("Count(PartNO) As Rec_Count ") +
                QStringLiteral("From ") + QStringLiteral("PriceList ") +
                QStringLiteral("Where BrandID = ") + ado::SqlInt(st.BrandInfo.ID);
    rs.Open(st.strSQL, st.cnADO2(), ado::adOpenKeyset, ado::adLockOptimistic);
    int32_t count = 0;
    // Count skips rows whose PartNO is null.
    if (!rs.Eof() && !rs.Fields(QStringLiteral("Rec_Count")).IsNull()) {
        count = rs.Fields(QStringLiteral("Rec_Count")).Int32();
    }
    rs.Close();
    return count;
}

// On 1 the recordset stays open on the first row, and the caller reads and closes it. On 0 it is
// already closed.
int16_t OpenStagedParts(FormState& st) {
    ado::Recordset& rs = st.rsPriceList();
    st.strSQL =
        QStringLiteral("Select ") +
        QStringLiteral("Kind, PartNO, AKind_1, AltNO_1, AKind_2, AltNO_2, AKind_3, AltNO_3, "
                       "AKind_4, AltNO_4, AKind_5, AltNO_5, EName, TName, Model_1, Model_2, "
                       "Model_3, Model_4, Model_5, Model_6, Model_7, Model_8, Model_9, Model_10, "
                       "Model_11, Model_12, Description, Import, Price, DisPrice, Sale, DisSale ") +
        QStringLiteral("From ") + QStringLiteral("PriceList ") + QStringLiteral("Where BrandID = ") +
        ado::SqlInt(st.BrandInfo.ID) + QStringLiteral(" ") + QStringLiteral("Order By PartNO");
    rs.Open(st.strSQL, st.cnADO2(), ado::adOpenKeyset, ado::adLockOptimistic);
    if (rs.Eof()) {
        rs.Close();
        return 0;
    }
    return 1;
}
