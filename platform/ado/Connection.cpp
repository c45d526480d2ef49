#include "platform/ado/Connection.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "platform/ado/DbError.h"
#include "platform/ado/Recordset.h"

namespace ado {

namespace {

// The longest time autocommit statements wait for their group's commit.
constexpr qint64 kGroupMs = 50;

qint64 NowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

bool g_groupCommits = false;

Connection::StatementObserver& Observer() {
    static Connection::StatementObserver observer;
    return observer;
}

QStringList& RefusedPasswords() {
    static QStringList refused;
    return refused;
}

QString NextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("lindmoor-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The first bytes of a file, to tell an SQLite database from an Access file.
QByteArray FileHeader(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return f.read(32);
}

bool IsAccessDriverString(const QString& connectionString) {
    return ConnectionStringValue(connectionString, QStringLiteral("driver"))
        .contains(QStringLiteral("Microsoft Access Driver"), Qt::CaseInsensitive);
}

}  // namespace

QString ConnectionStringValue(const QString& connectionString, const QString& key) {
    const QStringList pieces = connectionString.split(u';');
    for (const QString& piece : pieces) {
        const qsizetype eq = piece.indexOf(u'=');
        if (eq < 0) {
            continue;
        }
        if (piece.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            QString value = piece.mid(eq + 1);
            if (value.startsWith(u'{') && value.endsWith(u'}')) {
                value = value.mid(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

void Connection::SetGroupCommits(bool enabled) {
    g_groupCommits = enabled;
}

void Connection::SetStatementObserver(StatementObserver observer) {
    Observer() = std::move(observer);
}

Connection::Connection() : name_(NextConnectionName()) {}

Connection::~Connection() {
    if (open_) {
        try {
            Close();
        } catch (...) {
        }
    }
}

void Connection::SetConnectionString(const QString& text) {
    if (open_) {
        throw DbError(QStringLiteral(
            "Operation is not allowed when the object is open (the connection string "
            "of an open connection cannot change)."));
    }
    connectionString_ = text;
}

void Connection::Open() {
    if (open_) {
        throw DbError(QStringLiteral("Operation is not allowed when the object is open."));
    }
    const QString pwd = ConnectionStringValue(connectionString_, QStringLiteral("pwd"));
    if (!RefusedPasswords().isEmpty() && RefusedPasswords().contains(pwd)) {
        throw DbError(QStringLiteral("Not a valid password."), QStringLiteral("-1905"),
                      connectionString_);
    }
    if (IsAccessDriverString(connectionString_)) {
        const QString path = ConnectionStringValue(connectionString_, QStringLiteral("dbq"));
        const QFileInfo info(path);
        if (!info.isFile()) {
            throw DbError(QStringLiteral("Could not find file '%1'.").arg(path),
                          QStringLiteral("-1811"), connectionString_);
        }
        if (FileHeader(path).startsWith(QByteArrayLiteral("SQLite format 3"))) {
            OpenEmbedded(path);
            return;
        }
    }
    OpenOdbc();
}

void Connection::OpenEmbedded(const QString& path) {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(path);
    db_.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(std::max(1, commandTimeout_) * 1000));
    if (!db_.open()) {
        const QSqlError e = db_.lastError();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw DbError(e.text(), e.nativeErrorCode(), connectionString_);
    }
    engine_ = Engine::Embedded;
    open_ = true;
    grouping_ = g_groupCommits;
    // A write-ahead journal: an autocommit statement does not pay a disk flush,
    // and readers never block the writer.
    QSqlQuery q(db_);
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        if (!q.exec(QString::fromLatin1(pragma))) {
            const QSqlError e = q.lastError();
            q = QSqlQuery();
            Close();
            throw DbError(e.text(), e.nativeErrorCode(), QString::fromLatin1(pragma));
        }
    }
}

void Connection::OpenOdbc() {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
    db_.setDatabaseName(connectionString_);
    if (commandTimeout_ > 0) {
        db_.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(commandTimeout_));
    }
    if (!db_.open()) {
        const QSqlError e = db_.lastError();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        QString message = e.text();
        if (IsAccessDriverString(connectionString_) &&
            (e.nativeErrorCode().contains(QStringLiteral("IM002")) ||
             message.contains(QStringLiteral("not found"), Qt::CaseInsensitive))) {
            message = QStringLiteral(
                          "The Access file cannot be opened: no ODBC driver for Access files is "
                          "installed on this computer (%1)")
                          .arg(message);
        }
        throw DbError(message, e.nativeErrorCode(), connectionString_);
    }
    engine_ = Engine::Odbc;
    open_ = true;
}

void Connection::Close() {
    if (!open_) {
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    }
    // Every statement must be finished before its connection goes.
    while (!recordsets_.empty()) {
        recordsets_.back()->Close();
    }
    std::exception_ptr commitFailure;
    if (groupOpen_) {
        try {
            CommitGroup();
        } catch (const DbError&) {
            commitFailure = std::current_exception();
        }
    }
    if (inTransaction_) {
        db_.rollback();
        inTransaction_ = false;
    }
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    open_ = false;
    engine_ = Engine::None;
    if (commitFailure) {
        // The connection is closed, but what it executed last did not reach
        // the file: that is an error, not a silent loss.
        std::rethrow_exception(commitFailure);
    }
}

void Connection::Notify(const QString& sql) const {
    if (Observer()) {
        Observer()(*this, sql);
    }
}

void Connection::ThrowLastError(const QString& what, const QString& statement) {
    const QSqlError e = db_.lastError();
    throw DbError(e.text().isEmpty() ? what : e.text(), e.nativeErrorCode(), statement);
}

int64_t Connection::Execute(const QString& sql) {
    if (!open_) {
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."),
                      QString(), sql);
    }
    Notify(sql);
    BeforeAutocommitStatement();
    for (int attempt = 0;; ++attempt) {
        QSqlQuery q(db_);
        if (q.exec(sql)) {
            const int affected = q.numRowsAffected();
            q = QSqlQuery();
            AfterAutocommitStatement();
            return affected > 0 ? affected : 0;
        }
        const QSqlError e = q.lastError();
        q = QSqlQuery();
        // What was executed before the failure stays. (An error that ended
        // the whole group already, such as a full disk, leaves nothing to
        // commit: the statement's own error is the one to report.)
        if (groupOpen_) {
            try {
                CommitGroup();
            } catch (const DbError&) {
            }
        }
        // A driver with one active result per connection refuses a statement
        // while another recordset still has rows: read those into memory and
        // try once more.
        if (attempt == 0 && engine_ == Engine::Odbc && BufferPendingResults(nullptr)) {
            continue;
        }
        throw DbError(e.text(), e.nativeErrorCode(), sql);
    }
}

void Connection::BeginTrans() {
    if (!open_) {
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    }
    if (inTransaction_) {
        throw DbError(QStringLiteral("A transaction is already active on this connection."));
    }
    if (groupOpen_) {
        CommitGroup();
    }
    Notify(QStringLiteral("BEGIN"));
    if (!db_.transaction()) {
        ThrowLastError(QStringLiteral("The transaction could not begin."), QString());
    }
    inTransaction_ = true;
}

void Connection::CommitTrans() {
    if (!inTransaction_) {
        throw DbError(QStringLiteral("No transaction is active."));
    }
    Notify(QStringLiteral("COMMIT"));
    if (!db_.commit()) {
        ThrowLastError(QStringLiteral("The transaction could not be committed."), QString());
    }
    inTransaction_ = false;
}

void Connection::RollbackTrans() {
    if (!inTransaction_) {
        throw DbError(QStringLiteral("No transaction is active."));
    }
    Notify(QStringLiteral("ROLLBACK"));
    inTransaction_ = false;
    if (!db_.rollback()) {
        ThrowLastError(QStringLiteral("The transaction could not be rolled back."), QString());
    }
}

void Connection::BeforeAutocommitStatement() {
    if (!grouping_ || inTransaction_ || groupOpen_) {
        return;
    }
    if (!db_.transaction()) {
        ThrowLastError(QStringLiteral("The statement group could not begin."), QString());
    }
    groupOpen_ = true;
    groupStartMs_ = NowMs();
}

void Connection::AfterAutocommitStatement() {
    if (groupOpen_ && NowMs() - groupStartMs_ >= kGroupMs) {
        CommitGroup();
    }
}

void Connection::CommitGroup() {
    groupOpen_ = false;
    if (!db_.commit()) {
        ThrowLastError(QStringLiteral("The statement group could not be committed."), QString());
    }
}

void Connection::Attach(Recordset* rs) {
    recordsets_.push_back(rs);
}

void Connection::Detach(Recordset* rs) {
    recordsets_.erase(std::remove(recordsets_.begin(), recordsets_.end(), rs), recordsets_.end());
}

bool Connection::BufferPendingResults(const Recordset* except) {
    bool any = false;
    for (Recordset* rs : recordsets_) {
        if (rs != except && rs->Pending()) {
            rs->Buffer();
            any = true;
        }
    }
    return any;
}

namespace testing {
ScopedPasswordRefusal::ScopedPasswordRefusal(QString password) {
    RefusedPasswords().append(std::move(password));
}
ScopedPasswordRefusal::~ScopedPasswordRefusal() {
    RefusedPasswords().removeLast();
}
}  // namespace testing

}  // namespace ado
