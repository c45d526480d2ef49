#include "platform/ado/Connection.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "platform/ado/DbError.h"
#include "platform/ado/Engine.h"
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

QString ClosedMessage() {
    return QStringLiteral("Operation is not allowed when the object is closed.");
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

Connection::Connection() = default;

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
    Engine engine = Engine::Odbc;
    if (IsAccessDriverString(connectionString_)) {
        const QString path = ConnectionStringValue(connectionString_, QStringLiteral("dbq"));
        if (!QFileInfo(path).isFile()) {
            throw DbError(QStringLiteral("Could not find file '%1'.").arg(path),
                          QStringLiteral("-1811"), connectionString_);
        }
        if (FileHeader(path).startsWith(QByteArrayLiteral("SQLite format 3"))) {
            impl_ =
                detail::OpenEmbedded(path, std::max(1, commandTimeout_) * 1000, connectionString_);
            engine = Engine::Embedded;
        }
    }
    if (engine == Engine::Odbc) {
        impl_ = detail::OpenOdbc(connectionString_, commandTimeout_);
    }
    engine_ = engine;
    open_ = true;
    grouping_ = engine == Engine::Embedded && g_groupCommits;
}

void Connection::Close() {
    if (!open_) {
        throw DbError(ClosedMessage());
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
        inTransaction_ = false;
        try {
            impl_->Rollback();
        } catch (const DbError&) {
        }
    }
    impl_.reset();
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

int64_t Connection::Execute(const QString& sql) {
    if (!open_) {
        throw DbError(ClosedMessage(), QString(), sql);
    }
    Notify(sql);
    BeforeAutocommitStatement();
    for (int attempt = 0;; ++attempt) {
        try {
            const int64_t affected = impl_->Execute(sql);
            AfterAutocommitStatement();
            return affected;
        } catch (const DbError&) {
            // What was executed before the failure stays. (An error that
            // ended the whole group already, such as a full disk, leaves
            // nothing to commit: the statement's own error is the one to
            // report.)
            if (groupOpen_) {
                try {
                    CommitGroup();
                } catch (const DbError&) {
                }
            }
            // A driver with one active result per connection refuses a
            // statement while another recordset still has rows: read those
            // into memory and try once more.
            if (attempt == 0 && impl_->ServesOneResultAtATime() && BufferPendingResults(nullptr)) {
                continue;
            }
            throw;
        }
    }
}

void Connection::BeginTrans() {
    if (!open_) {
        throw DbError(ClosedMessage());
    }
    if (inTransaction_) {
        throw DbError(QStringLiteral("A transaction is already active on this connection."));
    }
    if (groupOpen_) {
        CommitGroup();
    }
    Notify(QStringLiteral("BEGIN"));
    impl_->Begin();
    inTransaction_ = true;
}

void Connection::CommitTrans() {
    if (!inTransaction_) {
        throw DbError(QStringLiteral("No transaction is active."));
    }
    Notify(QStringLiteral("COMMIT"));
    impl_->Commit();
    inTransaction_ = false;
}

void Connection::RollbackTrans() {
    if (!inTransaction_) {
        throw DbError(QStringLiteral("No transaction is active."));
    }
    Notify(QStringLiteral("ROLLBACK"));
    inTransaction_ = false;
    impl_->Rollback();
}

void Connection::BeforeAutocommitStatement() {
    if (!grouping_ || inTransaction_ || groupOpen_) {
        return;
    }
    impl_->Begin();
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
    impl_->Commit();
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
