#include "core/Statements.h"

#include "core/FormState.h"
#include "core/mduValue.h"

int64_t ExecuteOn(FormState& st, ado::Connection& cn, const QString& sql) {
    st.strSQL = sql;
    return cn.Execute(st.strSQL);
}

int64_t ExecuteMain(FormState& st, const QString& sql) {
    return ExecuteOn(st, st.cnADO2(), sql);
}

int64_t ExecutePriceList(FormState& st, const QString& sql) {
    return ExecuteOn(st, st.cnPriceList(), sql);
}

void OpenOn(FormState& st, ado::Recordset& rs, ado::Connection& cn, const QString& sql) {
    st.strSQL = sql;
    rs.Open(st.strSQL, cn, ado::adOpenKeyset, ado::adLockOptimistic);
}

void OpenOnMain(FormState& st, ado::Recordset& rs, const QString& sql) {
    OpenOn(st, rs, st.cnADO2(), sql);
}

void OpenOnPriceList(FormState& st, ado::Recordset& rs, const QString& sql) {
    OpenOn(st, rs, st.cnPriceList(), sql);
}

void OpenFirstRowOnMain(FormState& st, ado::Recordset& rs, const QString& sql) {
    rs.SetMaxRecords(1);
    OpenOnMain(st, rs, sql);
}

int32_t CountOn(FormState& st, ado::Recordset& rs, ado::Connection& cn, const QString& sql) {
    OpenOn(st, rs, cn, sql);
    int32_t count = 0;
    if (!rs.Eof()) {
        const ado::Field field = rs.Fields(QStringLiteral("Rec_Count"));
        count = field.IsNull() ? 0 : field.Int32();
    }
    rs.Close();
    return count;
}

int32_t CountOnMain(FormState& st, ado::Recordset& rs, const QString& sql) {
    return CountOn(st, rs, st.cnADO2(), sql);
}

int32_t CountOnPriceList(FormState& st, ado::Recordset& rs, const QString& sql) {
    return CountOn(st, rs, st.cnPriceList(), sql);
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
