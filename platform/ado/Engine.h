#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

// The two engines under a connection: the embedded SQLite library, reached
// through its C interface, and the ODBC driver manager, reached through Qt
// SQL. Internal to the database layer.
namespace ado::detail {

// The rows of one open statement, fetched as they are asked for.
class Cursor {
  public:
    virtual ~Cursor() = default;
    virtual int ColumnCount() const = 0;
    virtual QString ColumnName(int index) const = 0;
    // Reads the next row into `row`; false past the last one. Raises DbError.
    virtual bool Next(std::vector<QVariant>& row) = 0;
};

class Engine {
  public:
    virtual ~Engine() = default;
    // Runs one statement to its end; returns the rows it changed.
    virtual int64_t Execute(const QString& sql) = 0;
    // Starts a statement whose rows are read through the cursor. Raises
    // DbError when the statement fails.
    virtual std::unique_ptr<Cursor> Query(const QString& sql) = 0;
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // True when a statement failed because another result is still pending
    // on this connection (drivers with one active result per connection).
    virtual bool ServesOneResultAtATime() const = 0;
};

// Opens an SQLite database file that must exist: write-ahead journal,
// synchronous=NORMAL, busy timeout in milliseconds.
std::unique_ptr<Engine> OpenEmbedded(const QString& path, int busyTimeoutMs,
                                     const QString& connectionString);
// Opens an ODBC connection with the connection string as it stands.
std::unique_ptr<Engine> OpenOdbc(const QString& connectionString, int loginTimeoutSeconds);

}  // namespace ado::detail
