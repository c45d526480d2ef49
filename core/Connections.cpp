#include "core/Connections.h"

#include "core/FormState.h"
#include "core/Settings.h"
#include "core/mduValue.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DbError.h"

QString AccessDriverPiece(const QString& vantoriaPath) {
    if (mduValue::TrimBlanks(vantoriaPath).right(5) == QStringLiteral("accdb")) {
        return QStringLiteral("driver={Microsoft Access Driver (*.mdb, *.accdb)};dbq=");
    }
    return QStringLiteral("driver={Microsoft Access Driver (*.mdb)};dbq=");
}

namespace {
void OpenAccessWith(FormState& st, const QString& password) {
    const QString& path = st.settings.vantoriaPath;
    ado::Connection& cn = st.cnADO2();
    cn.SetConnectionString(AccessDriverPiece(path) + mduValue::TrimBlanks(path) +
                           QStringLiteral(";UID=admin;PWD=") + ado::QuoteConnectionValue(password));
    cn.SetCommandTimeout(20);
    cn.SetCursorLocation(ado::adUseServer);
    cn.Open();
}
}  // namespace

void OpenMainDbAccess(FormState& st) {
    try {
        OpenAccessWith(st, settings::MainDbPassword());
    } catch (const ado::DbError&) {
        // Whatever the database's reason, the second password is tried once.
        OpenAccessWith(st, settings::MainDbPasswordAlt());
    }
}

void OpenMainDb(FormState& st) {
    if (st.settings.accessFile) {
        OpenMainDbAccess(st);
        return;
    }
    ado::Connection& cn = st.cnADO2();
    // The fields go into the string exactly as typed; a password that holds
    // ";", "{" or "}" is written braced, so that it stays one value.
    const RunSettings& s = st.settings;
    cn.SetConnectionString(QStringLiteral("driver={SQL Server};server=") + s.server +
                           QStringLiteral(";uid=") + s.login + QStringLiteral(";pwd=") +
                           ado::QuoteConnectionValue(s.password) + QStringLiteral(";database=") +
                           s.database + QStringLiteral(";"));
    cn.SetCommandTimeout(100);
    cn.SetCursorLocation(ado::adUseServer);
    cn.SetMode(ado::adModeReadWrite);
    cn.Open();
}

void ReopenMainDb(FormState& st) {
    // Destroys the old object, so a reference taken earlier from cnADO2() must not be used
    // afterwards.
    st.ReleaseMainDb();
    OpenMainDb(st);
}
