#include "core/Statements.h"

#include "core/FormState.h"
#include "core/mduValue.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"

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
    } catch (const ado::DbError&) {
    }
}

QString ReadTrimmed(const ado::Recordset& rs, const QString& name) {
    return mduValue::TrimBlanks(rs.Fields(name).Text());
}

bool MainTableExists(FormState& st, const QString& table) {
    ado::Connection& cn = st.cnADO2();
    ado::Recordset probe;
    if (cn.CurrentEngine() == ado::Connection::Engine::Embedded) {
        // Table names are matched without regard to case, as the engine
        // itself matches them in statements.
        probe.Open(QStringLiteral("Select Count(*) As Rec_Count From sqlite_master Where type = ") +
                       ado::SqlText(QStringLiteral("table")) + QStringLiteral(" And name = ") +
                       ado::SqlText(table) + QStringLiteral(" Collate NoCase"),
                   cn);
        const bool found = probe.Fields(QStringLiteral("Rec_Count")).Int32() > 0;
        probe.Close();
        return found;
    }
    // Every driver answers a select that returns no row when the table exists.
    try {
        probe.Open(QStringLiteral("Select Count(*) As Rec_Count From ") + table +
                       QStringLiteral(" Where 1=0"),
                   cn);
    } catch (const ado::DbError&) {
        return false;
    }
    probe.Close();
    return true;
}
