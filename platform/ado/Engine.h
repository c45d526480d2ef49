#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ado/RowValue.h"

// The two engines under a connection: the embedded SQLite library and the
// ODBC driver manager, each reached through its C interface. Internal to the
// database layer.
namespace ado {
class DbError;
}

namespace ado::detail {

struct StatementShape;

// The rows of one open statement, fetched as they are asked for.
class Cursor {
  public:
    virtual ~Cursor() = default;
    virtual int ColumnCount() const = 0;
    // The names of the result's columns in their order, shared by the
    // statements of one compiled shape.
    using Names = std::shared_ptr<const std::vector<QString>>;
    virtual Names ColumnNames() const = 0;
    // Reads the next row into `row`; false past the last one. Raises DbError.
    virtual bool Next(std::vector<RowValue>& row) = 0;
};

class Engine {
  public:
    virtual ~Engine() = default;
    // Runs one statement to its end; returns the rows it changed.
    virtual int64_t Execute(const QString& sql) = 0;
    // Starts a statement whose rows are read through the cursor. Raises
    // DbError when the statement fails.
    virtual std::unique_ptr<Cursor> Query(const QString& sql) = 0;
    // The same with what the caller knows of the statement, for an engine
    // that can use it.
    struct QueryHints {
        // The statement's shape and literals; null when it does not split.
        const StatementShape* shape = nullptr;
        // At most this many rows are read (0: all of them): an engine whose
        // driver copies every row of a result when the statement runs tells
        // the driver.
        int64_t maxRows = 0;
        // The statement runs with its row number read before its FROM, which
        // starts here (WithRowNumber), and `rowidShape` is the shape of that
        // text (the literals are the shape's). -1: as it stands.
        qsizetype rowidAt = -1;
        const QByteArray* rowidShape = nullptr;
    };
    virtual std::unique_ptr<Cursor> QueryWith(const QString& sql, const QueryHints& hints);
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // True when a statement failed because another result is still pending
    // on this connection (drivers with one active result per connection).
    virtual bool ServesOneResultAtATime() const = 0;
    // How long every later statement may wait or run, in milliseconds; 0
    // sets no limit.
    virtual void SetStatementTimeout(int64_t milliseconds) = 0;
    // The columns of the table's primary key in key order; empty when it has
    // none or the engine tells rows apart otherwise. Raises DbError.
    virtual std::vector<QString> PrimaryKey(const QString& table) {
        (void)table;
        return {};
    }
};

// True when a statement of the embedded engine failed because another
// connection held the file (SQLite's busy code, or one of its extended
// forms).
bool IsBusyError(const DbError& e);

// Called by the embedded engine from inside a running statement (SQLite's
// progress handler): calls the long-statement hook when it is due. Never
// raises.
void LongStatementProgress() noexcept;

// True when the connection string names one of the Access ODBC drivers.
bool IsAccessDriverString(const QString& connectionString);

// The settings every embedded connection takes once its file has its
// write-ahead journal (synchronous=NORMAL, when the journal is copied back),
// as statements.
const std::vector<const char*>& EmbeddedPragmas();
// The settings of the SQLite library itself, made before its first use.
void ConfigureLibrary();

// Opens an SQLite database file that must exist and pass its quick check
// (a damaged file is refused before anything is written to it): write-ahead
// journal, the settings above, busy timeout in milliseconds. A file found in
// a rollback journal mode gets it back when the engine closes.
std::unique_ptr<Engine> OpenEmbedded(const QString& path, int64_t busyTimeoutMs,
                                     const QString& connectionString);
// Opens an ODBC connection with the connection string as it stands; the
// timeout (milliseconds, 0: none) bounds the login and every statement.
std::unique_ptr<Engine> OpenOdbc(const QString& connectionString, int64_t timeoutMs);

// How the ODBC engine hands statement texts to its driver: as UTF-16 through
// the wide functions, or as UTF-8 through the narrow ones. Chosen per
// connection by a probe: the first form whose probe text comes back exactly.
enum class StatementForm {
    Wide,           // every character comes back exactly
    Utf8,           // every character comes back exactly
    WideWithinBmp,  // neither form carries characters beyond U+FFFF exactly
};

// Why a statement cannot be handed to a driver in that form without being
// changed on the way (a character beyond U+FFFF, or half of one, that the
// form does not carry exactly); empty when it can.
QString StatementFormRefusal(const QString& sql, StatementForm form);
// Raises DbError, naming the statement, with that refusal when there is one.
void RefuseUnfitStatement(const QString& sql, StatementForm form);

// A text value read as UTF-8 (the embedded engine's, and the ODBC engine's in
// the UTF-8 form): bytes that are not UTF-8 come as they are stored, as a
// BLOB does, rather than as a text with replacement characters.
RowValue TextOrBytes(const char* utf8, qsizetype length);

}  // namespace ado::detail
