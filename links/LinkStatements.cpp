/*
 * Runs and opens statements on cnADO2 by way of strSQL, which therefore still holds the text when
 * one fails.
 */
#include "links/LinkStatements.h"

#include "app/FormState.h"
#include "platform/ado/SqlLiteral.h"

namespace links {

QString Num(int64_t value) {
    return ado::SqlInt(value);
}

void Execute(FormState& st, const QString& sql) {
    st.strSQL = sql;
    st.cnADO2().Execute(st.strSQL);
}

void OpenOn(FormState& st, ado::Recordset& rs, const QString& sql) {
    st.strSQL = sql;
    rs.Open(st.strSQL, st.cnADO2(), ado::adOpenKeyset, ado::adLockOptimistic);
}

void CloseQuietly(ado::Recordset& rs) {
    try {
        // Closing a recordset that is not open is an error in ADO.
        if (rs.State() == ado::adStateOpen) {
            rs.Close();
        }
    } catch (...) {
    }
}

}  // namespace links
