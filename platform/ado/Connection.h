#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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
// engine (the PWD piece does not apply to it); every other string goes to the
// ODBC driver manager as it stands.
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
    void SetCommandTimeout(int seconds) { commandTimeout_ = seconds; }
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

    // Observer of every statement executed or opened on any connection, in
    // order (used by the benchmarks to record a run's statement stream).
    // Whether new embedded connections commit their autocommit statements in
    // groups (the program turns it on at start).
    static void SetGroupCommits(bool enabled);

    using StatementObserver = std::function<void(const Connection&, const QString&)>;
    static void SetStatementObserver(StatementObserver observer);

  private:
    friend class Recordset;
    detail::Engine& Impl() { return *impl_; }
    void Attach(Recordset* rs);
    void Detach(Recordset* rs);
    // Before a statement on a driver that serves one active result at a time:
    // reads the pending rows of the other open recordsets into memory.
    bool BufferPendingResults(const Recordset* except);
    void Notify(const QString& sql) const;
    // Autocommit statements of the embedded engine are committed in groups:
    // the layer holds a transaction of its own open for at most kGroupMs and
    // commits it before an explicit transaction, after a failed statement and
    // when the connection closes.
    void BeforeAutocommitStatement();
    void AfterAutocommitStatement();
    void CommitGroup();

    QString connectionString_;
    int commandTimeout_ = 30;
    CursorLocationEnum cursorLocation_ = adUseServer;
    ConnectModeEnum mode_ = adModeUnknown;
    std::unique_ptr<detail::Engine> impl_;
    Engine engine_ = Engine::None;
    bool open_ = false;
    bool inTransaction_ = false;
    bool grouping_ = false;
    bool groupOpen_ = false;
    qint64 groupStartMs_ = 0;
    std::vector<Recordset*> recordsets_;
};

// The pieces of a connection string, keys compared case-insensitively.
QString ConnectionStringValue(const QString& connectionString, const QString& key);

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
}  // namespace testing

}  // namespace ado
