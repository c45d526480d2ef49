#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ado/DbError.h"

namespace ado {

namespace detail {
class Engine;
}

enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };
enum CursorLocationEnum { adUseServer = 2, adUseClient = 3 };
enum ConnectModeEnum { adModeUnknown = 0, adModeReadWrite = 3 };
enum CursorTypeEnum { adOpenForwardOnly = 0, adOpenKeyset = 1 };
enum LockTypeEnum { adLockReadOnly = 1, adLockOptimistic = 3 };

class Recordset;

// A database connection. The connection string decides the engine: an Access
// driver string whose dbq file is an SQLite database opens on the embedded
// engine (the PWD piece does not apply to it), one whose file is an Access
// database goes to the Access driver, and one whose file is neither (empty or
// garbled) is refused as not a database; every other string goes to the ODBC
// driver manager as it stands. (An SQLite database behind the SQLite ODBC
// driver, which keeps no statement timeout, is reached with the command
// timeout in that driver's Timeout key, shared between the two tries that
// the driver gives a blocked statement, unless the string sets one.)
class Connection {
  public:
    enum class Engine { None, Embedded, Odbc };

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Setting the string of an open connection is an error.
    void SetConnectionString(const QString& text);
    const QString& ConnectionString() const { return connectionString_; }
    // How long a statement may wait or run before it fails, in seconds (0:
    // no limit): the login and every statement on either engine, also after
    // the connection opened (behind the SQLite ODBC driver, whose wait is
    // fixed when it connects, from the next open).
    void SetCommandTimeout(int seconds);
    int CommandTimeout() const { return commandTimeout_; }
    void SetCursorLocation(CursorLocationEnum location) { cursorLocation_ = location; }
    CursorLocationEnum CursorLocation() const { return cursorLocation_; }
    void SetMode(ConnectModeEnum mode) { mode_ = mode; }
    ConnectModeEnum Mode() const { return mode_; }

    void Open();
    // Executes one statement; returns the rows it affected (0 when the
    // statement reports none).
    int64_t Execute(const QString& sql);
    // One level of explicit transaction; it covers statements and recordset
    // writes on this connection.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return inTransaction_; }
    ObjectStateEnum State() const { return open_ ? adStateOpen : adStateClosed; }
    // Closes every recordset still open on the connection, then the
    // connection. Closing a closed connection is an error.
    void Close();
    Engine CurrentEngine() const { return engine_; }
    bool IsEmbedded() const { return engine_ == Engine::Embedded; }

    // Observer of every statement executed or opened on any connection, in
    // order (used by the benchmarks to record a run's statement stream).
    // Whether new embedded connections commit their autocommit statements in
    // groups (the program turns it on at start).
    static void SetGroupCommits(bool enabled);

    // The hook a statement of the embedded engine calls while it runs long
    // (a check of a whole file, a statement over many rows), so that the
    // layer above keeps its window alive: called from inside SQLite, at most
    // every ~10 ms of a statement's work, never while it runs already. It
    // must not raise (the layer catches and drops what it raises, which would
    // otherwise pass through SQLite's C frames) nor run statements: a stop it
    // notes is acted on after the statement. Null: none.
    using LongStatementHook = void (*)();
    static void SetLongStatementHook(LongStatementHook hook);

    using StatementObserver = std::function<void(const Connection&, const QString&)>;
    static void SetStatementObserver(StatementObserver observer);
    // Observer of what the layer adds to the statements on any connection, so
    // that a recorded statement stream keeps it: its own group transactions
    // (told when one begins and when it is committed) and the row limit of a
    // recordset (told before its statement, with the limit).
    enum class LayerEvent { GroupBegins, GroupCommits, RowLimit };
    using LayerObserver = std::function<void(const Connection&, LayerEvent, int64_t rows)>;
    static void SetLayerObserver(LayerObserver observer);

  private:
    friend class Recordset;
    friend class ScopedTransaction;
    detail::Engine& Impl() { return *impl_; }
    // Runs `run`; when it fails on a driver that serves one active result at
    // a time while other recordsets still have rows, reads those into memory
    // and runs it once more.
    template <typename Run>
    void WithPendingResultsRead(const Recordset* except, const Run& run) {
        try {
            run();
        } catch (const DbError& e) {
            if (!ReadPendingResultsFor(except, e)) {
                throw;
            }
            run();
        }
    }
    // After `e` ended a statement: true when the statement may run once more,
    // the pending rows of the other recordsets read into memory.
    bool ReadPendingResultsFor(const Recordset* except, const DbError& e);
    std::vector<QString> PrimaryKey(const QString& table);
    void Attach(Recordset* rs);
    void Detach(Recordset* rs);
    // Before a statement on a driver that serves one active result at a time:
    // reads the pending rows of the other open recordsets into memory.
    bool BufferPendingResults(const Recordset* except);
    void Notify(const QString& sql) const;
    void NotifyLayer(LayerEvent event, int64_t rows = 0) const;
    // Autocommit statements of the embedded engine are committed in groups:
    // the layer holds a transaction of its own open for at most kGroupMs and
    // commits it before an explicit transaction, after a failed statement and
    // when the connection closes. The selects of recordsets run in the group
    // too; a write that finds the group's reads outrun by another connection
    // runs again in a group of its own.
    void BeforeAutocommitStatement();
    void AfterAutocommitStatement();
    void CommitGroup();
    void EndGroupAfterFailure();
    bool IsBusy(const DbError& e) const;

    QString connectionString_;
    int commandTimeout_ = 30;
    CursorLocationEnum cursorLocation_ = adUseServer;
    ConnectModeEnum mode_ = adModeUnknown;
    std::unique_ptr<detail::Engine> impl_;
    Engine engine_ = Engine::None;
    bool open_ = false;
    bool inTransaction_ = false;
    uint64_t transactionSerial_ = 0;  // counts BeginTrans calls
    bool grouping_ = false;
    bool groupOpen_ = false;
    bool groupWrote_ = false;  // the open group ran a statement that may write
    qint64 groupStartMs_ = 0;
    std::vector<Recordset*> recordsets_;
};

// The value of one piece of a connection string, keys compared
// case-insensitively; a braced value ({...}, "}}" for each "}") comes back as
// it was written. Empty when the key is not there.
QString ConnectionStringValue(const QString& connectionString, const QString& key);

// The text that writes `value` as the value of a connection-string piece
// ("PWD=" + QuoteConnectionValue(password)): braced when it holds ";", "{" or
// "}", every "}" doubled; any other value as it stands.
QString QuoteConnectionValue(const QString& value);

// A transaction bound to a scope: it begins on construction (as BeginTrans)
// and, unless Commit succeeded, rolls back when the scope ends, by an
// exception too. The destructor never raises, and leaves alone a transaction
// that is not its own (ended by the caller, or by closing the connection).
class ScopedTransaction {
  public:
    explicit ScopedTransaction(Connection& connection);
    ~ScopedTransaction();
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    // Commits (as CommitTrans). When the commit fails, the transaction
    // stays open and the destructor rolls it back.
    void Commit();

  private:
    bool Open() const;
    Connection& connection_;
    uint64_t serial_;
    bool committed_ = false;
};

namespace testing {
// While an instance lives, opening any connection whose PWD piece equals the
// given password fails as a wrong password would.
class ScopedPasswordRefusal {
  public:
    explicit ScopedPasswordRefusal(QString password);
    ~ScopedPasswordRefusal();
    ScopedPasswordRefusal(const ScopedPasswordRefusal&) = delete;
    ScopedPasswordRefusal& operator=(const ScopedPasswordRefusal&) = delete;
};

// While an instance lives, connections opened or given a command timeout
// wait the divisor's part of it (with 100: 0.2 s for 20 s), the login's and
// every statement's on either engine, so that tests can time a timeout.
class ScopedTimeoutDivisor {
  public:
    explicit ScopedTimeoutDivisor(int divisor);
    ~ScopedTimeoutDivisor();
    ScopedTimeoutDivisor(const ScopedTimeoutDivisor&) = delete;
    ScopedTimeoutDivisor& operator=(const ScopedTimeoutDivisor&) = delete;

  private:
    int before_;
};
}  // namespace testing

}  // namespace ado
