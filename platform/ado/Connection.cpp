/*
 * Opens a database connection on an embedded SQLite engine or through ODBC, runs statements on it
 * and keeps its transactions. Open picks the engine from the connection string and the first bytes
 * of the file it names; later calls go through the engine object held in impl_. Execute reports
 * the statement to the observer, may begin a group transaction, runs the statement with its
 * retries, then commits the group once it is old enough. A group and an explicit transaction are
 * not open together: BeginTrans commits the group first. Observers, the long-statement hook and
 * the test settings are process-wide, shared by all connections.
 */
#include "platform/ado/Connection.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <chrono>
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

// Open copies this into the connection's grouping_, so a change reaches only connections opened
// afterwards.
bool g_groupCommits = false;

// A function-local static is built on first use, so an observer can be set even while other
// globals are still being initialised.
Connection::StatementObserver& Observer() {
    static Connection::StatementObserver observer;
    return observer;
}

Connection::LayerObserver& LayerWatcher() {
    static Connection::LayerObserver observer;
    return observer;
}

// One state serves all connections: `calling` keeps the hook from being entered again while it
// runs, and `last` spaces its calls.
struct LongStatements {
    Connection::LongStatementHook hook = nullptr;
    bool calling = false;
    // When the hook was last called; a new hook is called at its first chance.
    std::chrono::steady_clock::time_point last{};
};

LongStatements& LongStatementState() {
    static LongStatements state;
    return state;
}

// The least time between two calls of the hook.
constexpr std::chrono::milliseconds kLongStatementHookInterval{10};

// A list, not a set: the same password may be refused by two nested guards, and each removes one
// entry when it ends.
QStringList& RefusedPasswords() {
    static QStringList refused;
    return refused;
}

int g_timeoutDivisor = 1;

// The time a command timeout gives, in milliseconds (0: no limit).
int64_t TimeoutMs(int seconds) {
    if (seconds <= 0) {
        return 0;
    }
    // 20 s with divisor 100 gives 20 * 1000 / 100 = 200 ms. The lower bound of 1 matters because a
    // result rounded down to 0 would mean no limit. The product is taken in 64 bits so that large
    // second counts do not overflow an int.
    return std::max<int64_t>(1, int64_t{seconds} * 1000 / g_timeoutDivisor);
}

// What the first bytes of a file say it is.
enum class FileKind { SqliteDatabase, AccessDatabase, Unreadable, NoDatabase };

// `why` is filled only for Unreadable and NoDatabase, the two kinds that Open turns into an error.
FileKind KindOfFile(const QString& path, QString& why) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        why = f.errorString();
        return FileKind::Unreadable;
    }
    // 32 bytes cover both signatures, the longer reach being 4 + 15 = 19. A shorter file yields a
    // shorter array, which matches neither and ends as NoDatabase.
    const QByteArray header = f.read(32);
    // The written \0 is part of the literal, so 16 bytes are compared, the terminating zero of the
    // SQLite header included.
    if (header.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        return FileKind::SqliteDatabase;
    }
    // An Access file names its engine at offset 4.
    const QByteArray engine = header.mid(4, 15);
    if (engine == QByteArrayLiteral("Standard Jet DB") ||
        engine == QByteArrayLiteral("Standard ACE DB")) {
        return FileKind::AccessDatabase;
    }
    why = header.isEmpty() ? QStringLiteral("the file is empty")
                           : QStringLiteral(
                                 "its first bytes are those of neither an SQLite nor an Access "
                                 "database");
    return FileKind::NoDatabase;
}

QString ClosedMessage() {
    return QStringLiteral("Operation is not allowed when the object is closed.");
}

}  // namespace

namespace detail {
bool IsAccessDriverString(const QString& connectionString) {
    return ConnectionStringValue(connectionString, QStringLiteral("driver"))
        .contains(QStringLiteral("Microsoft Access Driver"), Qt::CaseInsensitive);
}

// Runs inside a statement, so it returns at once when there is no hook, when the hook is already
// running or when the last call ended less than the interval ago.
void LongStatementProgress() noexcept {
    LongStatements& s = LongStatementState();
    if (s.hook == nullptr || s.calling) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - s.last < kLongStatementHookInterval) {
        return;
    }
    s.calling = true;
    try {
        s.hook();
    } catch (...) {
        // Nothing may pass through SQLite's frames; the hook must not raise.
    }
    s.calling = false;
    // Taken again after the call, so the interval counts from the hook's end and a slow hook does
    // not fall due again immediately.
    s.last = std::chrono::steady_clock::now();
}
}  // namespace detail

// Walks the pieces from left to right and returns the first match. Each value is read to its end
// before its key is compared, so a "pwd=" inside a braced value is never taken for a key.
QString ConnectionStringValue(const QString& connectionString, const QString& key) {
    const QString& cs = connectionString;
    const qsizetype n = cs.size();
    qsizetype at = 0;
    while (at < n) {
        const qsizetype eq = cs.indexOf(u'=', at);
        if (eq < 0) {
            break;
        }
        qsizetype end = cs.indexOf(u';', at);
        // In "a;pwd=x" the ";" at 1 comes before the "=" at 5: the piece "a" is skipped and the
        // search goes on at 2.
        if (end >= 0 && end < eq) {
            at = end + 1;  // a piece without a value
            continue;
        }
        QString value;
        qsizetype start = eq + 1;
        while (start < n && cs[start] == u' ') {
            ++start;
        }
        if (start < n && cs[start] == u'{') {
            // Up to the first "}" that is not doubled; ";" belongs to the value.
            qsizetype i = start + 1;
            // "{a}}b;c}" gives "a}b;c": a doubled brace adds one "}" and advances by two, and the
            // single "}" ends the value. Without a closing brace the value runs to the end of the
            // string.
            while (i < n && !(cs[i] == u'}' && (i + 1 >= n || cs[i + 1] != u'}'))) {
                value += cs[i];
                i += cs[i] == u'}' ? 2 : 1;
            }
            end = cs.indexOf(u';', i);
        } else {
            // The blanks skipped above only serve to find a brace; a plain value keeps them, so
            // "pwd= x" gives " x".
            end = cs.indexOf(u';', eq + 1);
            value = cs.mid(eq + 1, end < 0 ? -1 : end - eq - 1);
        }
        if (cs.mid(at, eq - at).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            return value;
        }
        if (end < 0) {
            break;
        }
        at = end + 1;
    }
    return {};
}

// Inverse of the braced reading in ConnectionStringValue: "a}b" becomes "{a}}b}". Without the
// doubling the value would end at its first "}".
QString QuoteConnectionValue(const QString& value) {
    if (!value.contains(u';') && !value.contains(u'{') && !value.contains(u'}')) {
        return value;
    }
    QString doubled = value;
    doubled.replace(u'}', QStringLiteral("}}"));
    return u'{' + doubled + u'}';
}

void Connection::SetGroupCommits(bool enabled) {
    g_groupCommits = enabled;
}

void Connection::SetLongStatementHook(LongStatementHook hook) {
    LongStatementState().hook = hook;
    LongStatementState().last = {};
}

void Connection::SetStatementObserver(StatementObserver observer) {
    Observer() = std::move(observer);
}

void Connection::SetLayerObserver(LayerObserver observer) {
    LayerWatcher() = std::move(observer);
}

Connection::Connection() = default;

// Close throws when the last group cannot be committed, and an exception leaving a destructor
// would end the program. A caller that needs to learn of that failure has to call Close itself.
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

void Connection::SetCommandTimeout(int seconds) {
    commandTimeout_ = seconds;
    if (open_) {
        impl_->SetStatementTimeout(TimeoutMs(seconds));
    }
}

// open_ is set only after every step has succeeded, so a throw on the way leaves the connection
// closed.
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
    const int64_t timeoutMs = TimeoutMs(commandTimeout_);
    if (detail::IsAccessDriverString(connectionString_)) {
        const QString path = ConnectionStringValue(connectionString_, QStringLiteral("dbq"));
        if (!QFileInfo(path).isFile()) {
            throw DbError(QStringLiteral("Could not find file '%1'.").arg(path),
                          QStringLiteral("-1811"), connectionString_);
        }
        QString why;
        switch (KindOfFile(path, why)) {
            case FileKind::SqliteDatabase:
                // A command timeout of 0 means no limit, yet the opening itself is still given
                // 1000; the statement timeout set further down stays 0.
                impl_ =
                    detail::OpenEmbedded(path, timeoutMs > 0 ? timeoutMs : 1000, connectionString_);
                engine = Engine::Embedded;
                break;
            // `engine` is still Odbc here, so the file is opened by the ODBC branch below, like
            // any string that names no Access driver.
            case FileKind::AccessDatabase:
                break;
            case FileKind::Unreadable:
                throw DbError(QStringLiteral("The file '%1' cannot be read: %2.").arg(path, why),
                              QString(), connectionString_);
            case FileKind::NoDatabase:
                throw DbError(QStringLiteral("The file '%1' is not a database: %2.").arg(path, why),
                              QString(), connectionString_);
        }
    }
    if (engine == Engine::Odbc) {
        impl_ = detail::OpenOdbc(connectionString_, timeoutMs);
    }
    impl_->SetStatementTimeout(timeoutMs);
    engine_ = engine;
    open_ = true;
    grouping_ = engine == Engine::Embedded && g_groupCommits;
}

// The order matters: recordsets first, then the group's commit, then the rollback of an explicit
// transaction, and the engine last, since each earlier step still needs it.
void Connection::Close() {
    if (!open_) {
        throw DbError(ClosedMessage());
    }
    // Every statement must be finished before its connection goes.
    while (!recordsets_.empty()) {
        // The loop ends only because closing a recordset takes it off this list (see Detach).
        // Reading back() afresh each round keeps no iterator across that change.
        recordsets_.back()->Close();
    }
    std::exception_ptr commitFailure;
    if (groupOpen_) {
        try {
            CommitGroup();
        } catch (const DbError&) {
            // Kept until the engine is released and the state reset, so that a failed commit
            // cannot leave the connection half closed.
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

// Called before the statement runs, so the observer also sees statements that then fail.
void Connection::Notify(const QString& sql) const {
    if (Observer()) {
        Observer()(*this, sql);
    }
}

void Connection::NotifyLayer(LayerEvent event, int64_t rows) const {
    if (LayerWatcher()) {
        LayerWatcher()(*this, event, rows);
    }
}

// The order of the tests matters: rows are buffered only once the other two conditions hold. With
// nothing pending the result is false, because a second try would meet the same refusal.
bool Connection::ReadPendingResultsFor(const Recordset* except, const DbError& e) {
    // A driver with one active result per connection refuses a statement
    // while another recordset still has rows: read those into memory and
    // try once more. A statement that ran out of time is not tried again.
    const bool timedOut = e.NativeCode().startsWith(QStringLiteral("HYT"));
    return !timedOut && impl_->ServesOneResultAtATime() && BufferPendingResults(except);
}

int64_t Connection::Execute(const QString& sql) {
    if (!open_) {
        throw DbError(ClosedMessage(), QString(), sql);
    }
    Notify(sql);
    BeforeAutocommitStatement();
    int64_t affected = 0;
    WithPendingResultsRead(nullptr, [&] {
        // Read before the statement runs, because the handler needs to know what the group held
        // until then. A group with earlier writes does not qualify for the second run: its work is
        // committed and the error passed on.
        const bool readsOnly = groupOpen_ && !groupWrote_;
        try {
            affected = impl_->Execute(sql);
        } catch (const DbError& e) {
            if (!readsOnly || !IsBusy(e)) {
                EndGroupAfterFailure();
                throw;
            }
            // The group held reads alone, and another connection wrote since
            // they began or holds the file for its write: the statement
            // changed nothing, and runs once more in a group of its own,
            // which waits for the other writer as an autocommit statement
            // does.
            CommitGroup();
            // Begins a new group, since CommitGroup has just ended the old one; the second run
            // therefore no longer depends on the outdated reads.
            BeforeAutocommitStatement();
            try {
                affected = impl_->Execute(sql);
            } catch (const DbError&) {
                EndGroupAfterFailure();
                throw;
            }
        }
        // Execute does not look at the text, so every statement that succeeds here counts as a
        // possible write. Outside a group the flag stays false.
        groupWrote_ = groupOpen_;
    });
    AfterAutocommitStatement();
    return affected;
}

void Connection::EndGroupAfterFailure() {
    // What was executed before the failure stays. (An error that ended the
    // whole group already, such as a full disk, leaves nothing to commit:
    // the statement's own error is the one to report.)
    if (groupOpen_) {
        try {
            CommitGroup();
        } catch (const DbError&) {
        }
    }
}

// Errors from ODBC never count as busy, so the second run in a fresh group is limited to the
// embedded engine.
bool Connection::IsBusy(const DbError& e) const {
    return engine_ == Engine::Embedded && detail::IsBusyError(e);
}

std::vector<QString> Connection::PrimaryKey(const QString& table) {
    std::vector<QString> key;
    WithPendingResultsRead(nullptr, [&] { key = impl_->PrimaryKey(table); });
    return key;
}

void Connection::BeginTrans() {
    if (!open_) {
        throw DbError(ClosedMessage());
    }
    if (inTransaction_) {
        throw DbError(QStringLiteral("A transaction is already active on this connection."));
    }
    // The engine's transaction is already in use by the group, and SQLite does not nest BEGIN.
    if (groupOpen_) {
        CommitGroup();
    }
    Notify(QStringLiteral("BEGIN"));
    impl_->Begin();
    // Set only after Begin succeeded; a failed Begin leaves no transaction to roll back.
    inTransaction_ = true;
    ++transactionSerial_;
}

void Connection::CommitTrans() {
    if (!inTransaction_) {
        throw DbError(QStringLiteral("No transaction is active."));
    }
    Notify(QStringLiteral("COMMIT"));
    impl_->Commit();
    // Cleared only after the commit succeeded, so that a failed one can still be rolled back.
    inTransaction_ = false;
}

void Connection::RollbackTrans() {
    if (!inTransaction_) {
        throw DbError(QStringLiteral("No transaction is active."));
    }
    Notify(QStringLiteral("ROLLBACK"));
    // Cleared first, unlike in CommitTrans: even when the rollback throws, the connection no
    // longer counts as being in a transaction.
    inTransaction_ = false;
    impl_->Rollback();
}

// Does nothing while a group is open, so successive statements share it and its age counts from
// the first of them.
void Connection::BeforeAutocommitStatement() {
    if (!grouping_ || inTransaction_ || groupOpen_) {
        return;
    }
    impl_->Begin();
    groupOpen_ = true;
    groupWrote_ = false;
    groupStartMs_ = NowMs();
    NotifyLayer(LayerEvent::GroupBegins);
}

void Connection::AfterAutocommitStatement() {
    // The age is checked after a statement: at 49 ms the group stays open for the next one, at 50
    // ms it is committed.
    if (groupOpen_ && NowMs() - groupStartMs_ >= kGroupMs) {
        CommitGroup();
    }
}

void Connection::CommitGroup() {
    // Cleared before the commit, so that EndGroupAfterFailure or Close does not commit the same
    // group again after a throw.
    groupOpen_ = false;
    NotifyLayer(LayerEvent::GroupCommits);
    impl_->Commit();
}

// The list does not own the recordsets; each must be detached before it is destroyed, or Close and
// BufferPendingResults would use a dangling pointer.
void Connection::Attach(Recordset* rs) {
    recordsets_.push_back(rs);
}

void Connection::Detach(Recordset* rs) {
    recordsets_.erase(std::remove(recordsets_.begin(), recordsets_.end(), rs), recordsets_.end());
}

// Returns whether any rows were read, which decides if the failed statement is worth running
// again. `except` is passed over and keeps its pending rows.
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

// When BeginTrans throws, because a transaction is already active for instance, the object never
// comes into being and its destructor does not run, so the caller's transaction is left alone.
ScopedTransaction::ScopedTransaction(Connection& connection) : connection_(connection), serial_(0) {
    connection.BeginTrans();
    serial_ = connection.transactionSerial_;
}

// If this object began transaction 3 and the caller ended it and began 4, a transaction is active
// but the serials differ, so it is not touched.
bool ScopedTransaction::Open() const {
    return connection_.InTransaction() && connection_.transactionSerial_ == serial_;
}

void ScopedTransaction::Commit() {
    if (committed_ || !Open()) {
        throw DbError(QStringLiteral("No transaction is active."));
    }
    connection_.CommitTrans();
    // Reached only when the commit did not throw; otherwise the destructor still sees an open
    // transaction.
    committed_ = true;
}

ScopedTransaction::~ScopedTransaction() {
    if (committed_ || !Open()) {
        return;
    }
    try {
        connection_.RollbackTrans();
    } catch (...) {
        // The engine ended the transaction already or the connection is
        // broken: either way nothing of it stays.
    }
}

namespace testing {
ScopedPasswordRefusal::ScopedPasswordRefusal(QString password) {
    RefusedPasswords().append(std::move(password));
}
ScopedPasswordRefusal::~ScopedPasswordRefusal() {
    // Removes the newest entry without comparing passwords, so instances must end in the reverse
    // order of their construction, as scoped objects do.
    RefusedPasswords().removeLast();
}

// The old divisor is saved before the new one is set, so nested instances restore each other's
// value. The minimum of 1 keeps TimeoutMs from dividing by zero.
ScopedTimeoutDivisor::ScopedTimeoutDivisor(int divisor) : before_(g_timeoutDivisor) {
    g_timeoutDivisor = std::max(1, divisor);
}
ScopedTimeoutDivisor::~ScopedTimeoutDivisor() {
    g_timeoutDivisor = before_;
}
}  // namespace testing

}  // namespace ado
