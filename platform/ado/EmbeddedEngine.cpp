/*
 * Runs SQL on an SQLite file through the library's C interface. OpenEmbedded opens the file, hands
 * the handle to an EmbeddedEngine and sets the journal. Execute then steps a Statement to its end
 * at once, while Query returns a cursor that steps one row per Next. Failures of a statement
 * become a DbError built from the connection's last error, which must be read before another call
 * on that connection replaces it.
 */
#include <sqlite3.h>

#include <algorithm>

#include "platform/ado/DbError.h"
#include "platform/ado/Engine.h"

namespace ado::detail {

namespace {

[[noreturn]] void Fail(sqlite3* db, const QString& statement) {
    throw DbError(QString::fromUtf8(sqlite3_errmsg(db)),
                  QString::number(sqlite3_extended_errcode(db)), statement);
}

QVariant ColumnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        // SQLite types each value, not each column, so one column can yield different variants
        // from row to row.
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt, i));
        case SQLITE_TEXT: {
            // The text is fetched before its length: this call may convert the value, and
            // sqlite3_column_bytes then counts the UTF-8 bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, i)));
        }
        case SQLITE_BLOB: {
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt, i));
            return QVariant(QByteArray(blob, sqlite3_column_bytes(stmt, i)));
        }
        default:
            return QVariant();
    }
}

class Statement {
  public:
    Statement(sqlite3* db, const QString& sql) : db_(db), sql_(sql) {
        const QByteArray text = sql.toUtf8();
        // Compiles the first statement of the text only. On an error stmt_ is null, so nothing
        // leaks although the destructor does not run after a throwing constructor.
        if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &stmt_,
                               nullptr) != SQLITE_OK) {
            Fail(db, sql);
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // One step: true with a row, false when done.
    bool Step() {
        if (stmt_ == nullptr) {
            return false;  // an empty statement (only blanks or a comment)
        }
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        Fail(db_, sql_);
    }
    sqlite3_stmt* Handle() const { return stmt_; }

  private:
    sqlite3* db_;
    QString sql_;
    sqlite3_stmt* stmt_ = nullptr;
};

class EmbeddedCursor : public Cursor {
  public:
    EmbeddedCursor(sqlite3* db, const QString& sql) : statement_(db, sql) {}
    int ColumnCount() const override {
        return statement_.Handle() ? sqlite3_column_count(statement_.Handle()) : 0;
    }
    QString ColumnName(int index) const override {
        return QString::fromUtf8(sqlite3_column_name(statement_.Handle(), index));
    }
    bool Next(std::vector<QVariant>& row) override {
        // done_ keeps a finished statement from being stepped again, which would start it over
        // from the first row.
        if (done_ || !statement_.Step()) {
            done_ = true;
            return false;
        }
        const int n = ColumnCount();
        row.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            row[static_cast<size_t>(i)] = ColumnValue(statement_.Handle(), i);
        }
        return true;
    }

  private:
    Statement statement_;
    bool done_ = false;
};

class EmbeddedEngine : public Engine {
  public:
    explicit EmbeddedEngine(sqlite3* db) : db_(db) {}
    // With a cursor still alive, sqlite3_close_v2 puts off the real closing until its statement is
    // finalized.
    ~EmbeddedEngine() override { sqlite3_close_v2(db_); }

    int64_t Execute(const QString& sql) override {
        Statement s(db_, sql);
        const int64_t before = sqlite3_total_changes64(db_);
        while (s.Step()) {
        }
        // sqlite3_changes64 keeps the count of the last INSERT, UPDATE or DELETE: after an update
        // of 5 rows, a CREATE TABLE would report 5. The unchanged total shows that the answer is
        // 0.
        return sqlite3_total_changes64(db_) != before ? sqlite3_changes64(db_) : 0;
    }
    std::unique_ptr<Cursor> Query(const QString& sql) override {
        return std::make_unique<EmbeddedCursor>(db_, sql);
    }
    void Begin() override { Run("BEGIN"); }
    void Commit() override { Run("COMMIT"); }
    void Rollback() override { Run("ROLLBACK"); }
    bool ServesOneResultAtATime() const override { return false; }
    // A statement waits for another connection's lock at most this long.
    void SetStatementTimeout(int seconds) override {
        // 30 gives 30000 ms; the product is taken in 64 bits and capped. 0 maps to the longest
        // wait, because SQLite takes a zero timeout as no waiting at all.
        sqlite3_busy_timeout(db_, seconds > 0 ? static_cast<int>(std::min<int64_t>(
                                                    int64_t{seconds} * 1000, INT32_MAX))
                                              : INT32_MAX);
    }

  private:
    void Run(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail(db_, QString::fromLatin1(sql));
        }
    }
    sqlite3* db_;
};

}  // namespace

std::unique_ptr<Engine> OpenEmbedded(const QString& path, int busyTimeoutMs,
                                     const QString& connectionString) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        // A failed open can still leave a handle to close; the message was copied first, since it
        // belongs to that handle.
        sqlite3_close_v2(db);
        throw DbError(message, QString::number(rc), connectionString);
    }
    auto engine = std::make_unique<EmbeddedEngine>(db);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    // A write-ahead journal: an autocommit statement does not pay a disk
    // flush, and readers never block the writer.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        engine->Execute(QString::fromLatin1(pragma));
    }
    return engine;
}

}  // namespace ado::detail
