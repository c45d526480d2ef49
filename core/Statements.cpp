#include "core/Statements.h"

#include "core/FormState.h"
#include "core/mduValue.h"

int64_t ExecuteMain(FormState& st, const QString& sql) {
    st.strSQL = sql;
    return st.cnADO2().Execute(st.strSQL);
}

void OpenOnMain(FormState& st, ado::Recordset& rs, const QString& sql) {
    st.strSQL = sql;
    rs.Open(st.strSQL, st.cnADO2(), ado::adOpenKeyset, ado::adLockOptimistic);
}

void CloseQuietly(ado::Recordset& rs) {
    try {
        if (rs.State() == ado::adStateOpen) {
            rs.Close();
        }
    } catch (...) {
    }
}

QString ReadTrimmed(const ado::Recordset& rs, const QString& name) {
    return mduValue::TrimBlanks(rs.Fields(name).Text());
}
