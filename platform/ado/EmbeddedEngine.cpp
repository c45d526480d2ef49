#include <sqlite3.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <exception>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/ado/DbError.h"
#include "platform/ado/Engine.h"
#include "platform/ado/GatheredJournal.h"
#include "platform/ado/RowSource.h"
#include "platform/ado/StatementShape.h"

namespace ado::detail {

namespace {

[[noreturn]] void Fail(sqlite3* db, const QString& statement) {
    throw DbError(QString::fromUtf8(sqlite3_errmsg(db)),
                  QString::number(sqlite3_extended_errcode(db)), statement);
}

RowValue ColumnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return RowValue(static_cast<qlonglong>(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            return RowValue(sqlite3_column_double(stmt, i));
        case SQLITE_TEXT:
            return TextOrBytes(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                               sqlite3_column_bytes(stmt, i));
        case SQLITE_BLOB: {
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt, i));
            return RowValue(QByteArray(blob, sqlite3_column_bytes(stmt, i)));
        }
        default:
            return RowValue();
    }
}

// The names of a statement's result columns.
Cursor::Names NamesOf(sqlite3_stmt* stmt) {
    auto names = std::make_shared<std::vector<QString>>();
    const int n = stmt == nullptr ? 0 : sqlite3_column_count(stmt);
    names->reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        names->push_back(QString::fromUtf8(sqlite3_column_name(stmt, i)));
    }
    return names;
}

// A statement's text as it runs: the text given, or that text with the row
// number read before its FROM, made whole only where it is needed (compiled
// from its text, or named by an error).
struct StatementText {
    QString sql;
    qsizetype rowidAt = -1;  // where ", rowid " goes in; -1: nowhere

    QString Whole() const { return rowidAt < 0 ? sql : WithRowNumber(sql, rowidAt); }
};

// One compiled shape, kept by the cache and lent to one statement at a time.
struct CompiledShape {
    explicit CompiledShape(sqlite3_stmt* s) : stmt(s) {}
    ~CompiledShape() { sqlite3_finalize(stmt); }
    CompiledShape(const CompiledShape&) = delete;
    CompiledShape& operator=(const CompiledShape&) = delete;

    sqlite3_stmt* stmt;  // null: the shape does not compile, the plain way serves it
    bool busy = false;
    bool namesChecked = false;
    // A result column named after the text of its expression (an unnamed
    // expression with a literal): the shape would name it with "?".
    bool namesFromText = false;
    // The result's column names, read once for each compiling of the
    // statement (a schema change compiles it again, with the table's new
    // columns).
    Cursor::Names names;
    int namesCompiled = -1;

    const Cursor::Names& ColumnNames() {
        const int compiled = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (compiled != namesCompiled || !names) {
            names = NamesOf(stmt);
            namesCompiled = compiled;
        }
        return names;
    }
};

// The compiled shapes of one connection, the least recently used dropped
// first past kCapacity.
class ShapeCache {
  public:
    static constexpr size_t kCapacity = 256;

    explicit ShapeCache(sqlite3* db) : db_(db) {}

    // The compiled shape of `shape`, or null when the shape does not compile,
    // is in use by an open statement or has another number of parameters.
    // A failure to compile that is not the statement's own (a locked schema,
    // a full memory, a read error) raises DbError with `sql`, as compiling
    // the statement's text would have.
    const std::shared_ptr<CompiledShape>* Find(const QByteArray& shape, size_t parameters,
                                               const StatementText& sql) {
        auto found = index_.find(shape);
        if (found != index_.end() && found->second->second->stmt != nullptr &&
            sqlite3_expired(found->second->second->stmt) && !found->second->second->busy) {
            // Compiled before the schema changed.
            lru_.erase(found->second);
            index_.erase(found);
            found = index_.end();
        }
        if (found == index_.end()) {
            sqlite3_stmt* stmt = nullptr;
            const int rc =
                sqlite3_prepare_v3(db_, shape.constData(), static_cast<int>(shape.size()),
                                   SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
            if (rc != SQLITE_OK) {
                sqlite3_finalize(stmt);
                stmt = nullptr;
                if ((rc & 0xff) != SQLITE_ERROR) {
                    Fail(db_, sql.Whole());
                }
            }
            if (stmt != nullptr &&
                static_cast<size_t>(sqlite3_bind_parameter_count(stmt)) != parameters) {
                sqlite3_finalize(stmt);
                stmt = nullptr;
            }
            lru_.emplace_front(shape, std::make_shared<CompiledShape>(stmt));
            found = index_.emplace(shape, lru_.begin()).first;
            if (lru_.size() > kCapacity) {
                index_.erase(lru_.back().first);
                lru_.pop_back();
            }
        } else if (found->second != lru_.begin()) {
            lru_.splice(lru_.begin(), lru_, found->second);
        }
        const std::shared_ptr<CompiledShape>& compiled = found->second->second;
        if (compiled->stmt == nullptr || compiled->busy) {
            return nullptr;
        }
        return &compiled;
    }

    // Drops every shape (a statement in use keeps its own until it ends).
    void Clear() {
        index_.clear();
        lru_.clear();
    }

  private:
    using Entries = std::list<std::pair<QByteArray, std::shared_ptr<CompiledShape>>>;
    sqlite3* db_;
    Entries lru_;
    std::unordered_map<QByteArray, Entries::iterator, ByteArrayHash> index_;
};

// A compiled shape lent to one statement with its literals bound; given back
// reset when the statement ends.
struct ShapeLease {
    CompiledShape* compiled = nullptr;
    // For a statement that outlives the call that bound it (a cursor): the
    // shape, kept should the cache drop it, and the values the bound texts
    // point into. A statement run to its end within the call binds the
    // split's own values.
    std::shared_ptr<CompiledShape> kept;
    QByteArray values;
};

class Statement {
  public:
    // Compiled from its text, `utf8` the whole text's UTF-8.
    Statement(sqlite3* db, StatementText text, const QByteArray& utf8)
        : db_(db), text_(std::move(text)) {
        if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt_,
                               nullptr) != SQLITE_OK) {
            Fail(db, text_.Whole());
        }
    }
    Statement(sqlite3* db, StatementText text, ShapeLease lease)
        : db_(db), text_(std::move(text)), stmt_(lease.compiled->stmt), lease_(std::move(lease)) {
        lease_.compiled->busy = true;
    }
    ~Statement() {
        if (lease_.compiled) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
            lease_.compiled->busy = false;
        } else {
            sqlite3_finalize(stmt_);
        }
    }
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
        Fail(db_, text_.Whole());
    }
    sqlite3_stmt* Handle() const { return stmt_; }
    // The compiled shape it runs through; null for a statement compiled from
    // its text.
    CompiledShape* Compiled() const { return lease_.compiled; }

  private:
    sqlite3* db_;
    StatementText text_;
    sqlite3_stmt* stmt_ = nullptr;
    ShapeLease lease_;
};

// The first step is taken at once: a statement compiled against a schema that
// another connection has changed since is compiled again by that step, so
// that the column names read before the first row are the table's own. Its
// outcome, a row or an error, is handed out by the first Next.
class EmbeddedCursor : public Cursor {
  public:
    EmbeddedCursor(sqlite3* db, StatementText text, const QByteArray& utf8)
        : statement_(db, std::move(text), utf8) {
        FirstStep();
    }
    EmbeddedCursor(sqlite3* db, StatementText text, ShapeLease lease)
        : statement_(db, std::move(text), std::move(lease)) {
        FirstStep();
    }
    int ColumnCount() const override {
        return statement_.Handle() ? sqlite3_column_count(statement_.Handle()) : 0;
    }
    Names ColumnNames() const override {
        if (CompiledShape* compiled = statement_.Compiled()) {
            return compiled->ColumnNames();
        }
        return NamesOf(statement_.Handle());
    }
    bool Next(std::vector<RowValue>& row) override {
        if (first_) {
            first_ = false;
            if (firstError_) {
                done_ = true;
                std::rethrow_exception(firstError_);
            }
        } else if (!done_ && !statement_.Step()) {
            done_ = true;
        }
        if (done_) {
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
    void FirstStep() {
        try {
            done_ = !statement_.Step();
        } catch (const DbError&) {
            firstError_ = std::current_exception();
        }
    }

    Statement statement_;
    bool first_ = true;
    bool done_ = false;
    std::exception_ptr firstError_;
};

// Transaction control leaves the schema as it is (a rollback that undoes a
// schema change expires the statements compiled since, which the cache sees).
bool IsTransactionControl(const QByteArray& sql) {
    const QByteArray word = sql.trimmed().left(9).toUpper();
    for (const char* control : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"}) {
        if (word.startsWith(control)) {
            return true;
        }
    }
    return false;
}

// At most 18 digits: no overflow.
int64_t WholeNumber(const char* digits, int length) {
    int64_t n = 0;
    for (int i = 0; i < length; ++i) {
        n = n * 10 + (digits[i] - '0');
    }
    return n;
}

// The text in the first column of each row of a statement run to its end.
QStringList TextRows(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        Fail(db, QString::fromLatin1(sql));
    }
    QStringList rows;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        Fail(db, QString::fromLatin1(sql));
    }
    return rows;
}

// The note kept beside a file that was found in a rollback journal mode
// while the engine has it in WAL: it tells a later open, after a run that
// ended without closing the file, which mode to give back.
QString RollbackNotePath(const QString& path) {
    return path + QStringLiteral("-rollback");
}

void WriteRollbackNote(const QString& path) {
    QFile note(RollbackNotePath(path));
    if (note.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        note.write(QByteArrayLiteral(
            "journal_mode=delete\nThis database file was in a rollback journal mode when "
            "Lindmoor opened it; Lindmoor sets that mode again when it closes the file.\n"));
    }
}

// How a file stood on disk: a file that shows the same marks again has not
// been written since.
struct FileMarks {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    bool operator==(const FileMarks&) const = default;
};

std::optional<FileMarks> MarksOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    return FileMarks{st.st_dev, st.st_ino, st.st_size,
                     int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec,
                     int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec};
}

// The files that passed their check in this process, each with the marks it
// had when the last engine on it closed it whole (no journal beside it): a
// run reopens its catalogue many times, and a file opened again as it was
// left is not read through again.
class SoundFiles {
  public:
    static SoundFiles& Instance() {
        static SoundFiles files;
        return files;
    }
    // True when the file was left sound with the marks it shows now. The
    // file is taken off the list either way: it is about to be written.
    bool TakeIfUnchanged(const QString& key, const QString& path) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = left_.find(key);
        if (found == left_.end()) {
            return false;
        }
        const bool unchanged = MarksOf(path) == found->second;
        left_.erase(found);
        return unchanged;
    }
    void Leave(const QString& key, const QString& path) {
        if (QFile::exists(path + QStringLiteral("-wal"))) {
            return;  // another connection still has it
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        if (const std::optional<FileMarks> marks = MarksOf(path)) {
            left_[key] = *marks;
        }
    }

  private:
    std::mutex mutex_;
    std::map<QString, FileMarks> left_;
};

class EmbeddedEngine : public Engine {
  public:
    explicit EmbeddedEngine(sqlite3* db) : db_(db), cache_(db) {}
    ~EmbeddedEngine() override {
        cache_.Clear();
        sqlite3_finalize(decimal_);
        if (rollback_) {
            GiveBackRollbackJournal();
        }
        sqlite3_close_v2(db_);
        if (!fileKey_.isEmpty()) {
            SoundFiles::Instance().Leave(fileKey_, path_);
        }
    }

    // The file as the engine found it, before the write-ahead journal: a
    // file that is not sound is refused with the problems found; a file in
    // a rollback journal mode is noted, to get that mode back at close.
    void TakeFile(const QString& path, const QString& connectionString) {
        const QString key = QFileInfo(path).canonicalFilePath();
        if (!SoundFiles::Instance().TakeIfUnchanged(key, path)) {
            RefuseUnsound(path, connectionString);
        }
        path_ = path;
        const bool rollback =
            TextRows(db_, "PRAGMA journal_mode").value(0) != QStringLiteral("wal") ||
            QFile::exists(RollbackNotePath(path));
        if (rollback) {
            // Without the note the mode still comes back at close; only a run
            // that ends without closing the file would leave it in WAL.
            WriteRollbackNote(path);
        }
        // A write-ahead journal: an autocommit statement does not pay a disk
        // flush, and readers never block the writer.
        try {
            if (SwitchToWal() != QStringLiteral("wal")) {
                throw DbError(QStringLiteral("The database file '%1' cannot take a write-ahead "
                                             "journal.")
                                  .arg(path),
                              QString(), connectionString);
            }
        } catch (const DbError&) {
            if (rollback) {
                QFile::remove(RollbackNotePath(path));
            }
            throw;
        }
        rollback_ = rollback;
        fileKey_ = key;
        for (const char* pragma : EmbeddedPragmas()) {
            Run(pragma);
        }
    }

    int64_t Execute(const QString& sql) override {
        StatementText text{sql};
        std::optional<Statement> s;
        if (ShapeLease lease; ShapedStatements() && SplitStatement(QStringView(sql), shape_) &&
                              Lend(text, shape_.text, shape_, false, lease)) {
            s.emplace(db_, std::move(text), std::move(lease));
        } else {
            const QByteArray utf8 = PlainText(text);
            s.emplace(db_, std::move(text), utf8);
        }
        const int64_t before = sqlite3_total_changes64(db_);
        while (s->Step()) {
        }
        return sqlite3_total_changes64(db_) != before ? sqlite3_changes64(db_) : 0;
    }
    std::unique_ptr<Cursor> Query(const QString& sql) override {
        QueryHints hints;
        if (ShapedStatements() && SplitStatement(QStringView(sql), shape_)) {
            hints.shape = &shape_;
        }
        return QueryWith(sql, hints);
    }
    // Reads are lazy: a row limit costs nothing here.
    std::unique_ptr<Cursor> QueryWith(const QString& sql, const QueryHints& hints) override {
        StatementText text{sql, hints.rowidAt};
        const QByteArray* shapeText = hints.rowidAt >= 0 ? hints.rowidShape
                                      : hints.shape      ? &hints.shape->text
                                                         : nullptr;
        if (ShapeLease lease; ShapedStatements() && hints.shape && shapeText &&
                              Lend(text, *shapeText, *hints.shape, true, lease)) {
            return std::make_unique<EmbeddedCursor>(db_, std::move(text), std::move(lease));
        }
        const QByteArray utf8 = PlainText(text);
        return std::make_unique<EmbeddedCursor>(db_, std::move(text), utf8);
    }
    void Begin() override { Run("BEGIN"); }
    void Commit() override { Run("COMMIT"); }
    void Rollback() override { Run("ROLLBACK"); }
    bool ServesOneResultAtATime() const override { return false; }
    // A statement waits for another connection's lock at most this long.
    void SetStatementTimeout(int64_t milliseconds) override {
        busyTimeoutMs_ = milliseconds > 0 ? std::min<int64_t>(milliseconds, INT32_MAX) : INT32_MAX;
        sqlite3_busy_timeout(db_, static_cast<int>(busyTimeoutMs_));
    }

  private:
    // The switch of a file in a rollback journal to WAL, with the journal
    // mode it gives. It needs the file alone for a moment, and SQLite does
    // not wait for another connection's lock there but fails at once: the
    // switch is tried again until the statement timeout has passed, as long
    // as any statement waits for a lock.
    QString SwitchToWal() {
        constexpr int kRetryMs = 20;
        for (int64_t waited = 0;; waited += kRetryMs) {
            try {
                return TextRows(db_, "PRAGMA journal_mode=WAL").value(0);
            } catch (const DbError& e) {
                if (!IsBusyError(e) || waited >= busyTimeoutMs_) {
                    throw;
                }
            }
            sqlite3_sleep(kRetryMs);
        }
    }

    // The file's quick check: a file that fails it, or cannot be read
    // through, is refused with what was found.
    void RefuseUnsound(const QString& path, const QString& connectionString) {
        QStringList problems;
        try {
            // A row may hold several problems, one a line.
            for (const QString& row : TextRows(db_, "PRAGMA quick_check")) {
                problems += row.split(u'\n', Qt::SkipEmptyParts);
            }
        } catch (const DbError& e) {
            problems = QStringList{e.Message()};
        }
        if (problems == QStringList{QStringLiteral("ok")}) {
            return;
        }
        constexpr qsizetype kShown = 3;
        QString found = problems.mid(0, kShown).join(QStringLiteral("; "));
        if (problems.size() > kShown) {
            found += QStringLiteral("; ...");
        }
        throw DbError(
            QStringLiteral("The database file '%1' is damaged (%2): nothing was written to it.")
                .arg(path, found),
            QString::number(SQLITE_CORRUPT), connectionString);
    }

    // Leaving WAL takes the file alone: while another connection holds it,
    // the file stays in WAL and its note stays for the next close. Nothing
    // committed is lost either way: the switch first copies the journal into
    // the file.
    void GiveBackRollbackJournal() {
        sqlite3_busy_timeout(db_, 0);
        try {
            if (TextRows(db_, "PRAGMA journal_mode=DELETE").value(0) == QStringLiteral("delete")) {
                QFile::remove(RollbackNotePath(path_));
            }
        } catch (const DbError&) {
        }
    }

    void Run(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail(db_, QString::fromLatin1(sql));
        }
    }

    // The UTF-8 of a statement compiled from its text; one that UTF-8 cannot
    // carry as it stands is refused, and one that may change the schema
    // drops what was compiled before.
    QByteArray PlainText(const StatementText& text) {
        const QString whole = text.Whole();
        RefuseUnfitStatement(whole, StatementForm::Utf8);
        QByteArray utf8 = whole.toUtf8();
        if (!IsRowStatement(utf8) && !IsTransactionControl(utf8)) {
            cache_.Clear();
        }
        return utf8;
    }

    // The compiled shape of the statement (`shapeText`, the literals of
    // `split`) with its literals bound, when the shape compiles; false for
    // the plain way. `forQuery`: for a cursor, which outlives the call.
    bool Lend(const StatementText& text, const QByteArray& shapeText, const StatementShape& split,
              bool forQuery, ShapeLease& lease) {
        const std::shared_ptr<CompiledShape>* found =
            cache_.Find(shapeText, split.literals.size(), text);
        if (found == nullptr) {
            return false;
        }
        CompiledShape* compiled = found->get();
        sqlite3_stmt* stmt = compiled->stmt;
        if (forQuery && !compiled->namesChecked) {
            compiled->namesChecked = true;
            for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i) {
                if (std::strchr(sqlite3_column_name(stmt, i), '?') != nullptr) {
                    compiled->namesFromText = true;
                }
            }
        }
        if (forQuery && compiled->namesFromText) {
            return false;
        }
        const char* values = split.values.constData();
        if (forQuery) {
            lease.values = split.values;
            values = lease.values.constData();
        }
        int index = 0;
        for (const ShapeLiteral& literal : split.literals) {
            ++index;
            const char* value = values + literal.offset;
            int rc = SQLITE_OK;
            switch (literal.kind) {
                case ShapeLiteral::Kind::Text:
                    rc = sqlite3_bind_text(stmt, index, value, literal.length, SQLITE_STATIC);
                    break;
                case ShapeLiteral::Kind::Integer:
                    rc = sqlite3_bind_int64(stmt, index, WholeNumber(value, literal.length));
                    break;
                case ShapeLiteral::Kind::Decimal: {
                    double d = 0;
                    if (!DecimalValue(value, literal.length, d)) {
                        rc = SQLITE_ERROR;
                    } else {
                        rc = sqlite3_bind_double(stmt, index, d);
                    }
                    break;
                }
            }
            if (rc != SQLITE_OK) {
                sqlite3_clear_bindings(stmt);
                return false;
            }
        }
        lease.compiled = compiled;
        if (forQuery) {
            lease.kept = *found;
        }
        CountShapedRun();
        return true;
    }

    // The value SQLite gives a decimal literal: its own conversion of the
    // digits, which is not always the nearest double that strtod gives.
    bool DecimalValue(const char* digits, int length, double& out) {
        if (const auto found = decimals_.find(QByteArray::fromRawData(digits, length));
            found != decimals_.end()) {
            out = found->second;
            return true;
        }
        if (decimal_ == nullptr &&
            sqlite3_prepare_v3(db_, "SELECT CAST(?1 AS REAL)", -1, SQLITE_PREPARE_PERSISTENT,
                               &decimal_, nullptr) != SQLITE_OK) {
            return false;
        }
        sqlite3_bind_text(decimal_, 1, digits, length, SQLITE_STATIC);
        const bool ok = sqlite3_step(decimal_) == SQLITE_ROW &&
                        sqlite3_column_type(decimal_, 0) == SQLITE_FLOAT;
        if (ok) {
            out = sqlite3_column_double(decimal_, 0);
        }
        sqlite3_reset(decimal_);
        sqlite3_clear_bindings(decimal_);
        if (ok) {
            if (decimals_.size() >= 4096) {
                decimals_.clear();
            }
            decimals_.emplace(QByteArray(digits, length), out);
        }
        return ok;
    }

    sqlite3* db_;
    ShapeCache cache_;
    QString path_;
    QString fileKey_;            // set once the file was taken: it is left sound at close
    bool rollback_ = false;      // the file gets its rollback journal back at close
    int64_t busyTimeoutMs_ = 0;  // how long a statement waits for a lock
    StatementShape shape_;
    sqlite3_stmt* decimal_ = nullptr;
    std::unordered_map<QByteArray, double, ByteArrayHash> decimals_;
};

// The steps of a statement's program between two calls of the progress
// handler: some 10 µs of work, so that a look at the clock costs nothing.
constexpr int kProgressSteps = 1000;

int OnProgress(void*) {
    LongStatementProgress();
    return 0;  // the statement goes on
}

}  // namespace

const std::vector<const char*>& EmbeddedPragmas() {
    // No disk flush at each commit of the write-ahead journal. The journal is
    // copied back into the database (with two disk flushes) once it holds
    // some 16 MB of pages rather than 4 MB: a run that commits each part on
    // its own writes its busiest pages again with every commit, and each copy
    // then takes more commits into one. (A larger journal makes each copy a
    // longer pause of the run.)
    static const std::vector<const char*> pragmas = {"PRAGMA synchronous=NORMAL",
                                                     "PRAGMA wal_autocheckpoint=4000"};
    return pragmas;
}

void ConfigureLibrary() {
    // No count of the library's memory in use: it would take a lock of the
    // whole process around every allocation. (Refused, and harmless, once
    // the library has started.)
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

bool IsBusyError(const DbError& e) {
    return (e.NativeCode().toInt() & 0xFF) == SQLITE_BUSY;
}

std::unique_ptr<Engine> OpenEmbedded(const QString& path, int64_t busyTimeoutMs,
                                     const QString& connectionString) {
    ConfigureLibrary();
    sqlite3* db = nullptr;
    // A connection is used by one thread at a time: it needs no lock of its
    // own around every call.
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        GatheredJournalLayer());
    if (rc != SQLITE_OK) {
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DbError(message, QString::number(rc), connectionString);
    }
    auto engine = std::make_unique<EmbeddedEngine>(db);
    // A statement that runs long (the quick check of a whole file at its
    // first open, a statement over many rows) lets the layer above keep its
    // window alive.
    sqlite3_progress_handler(db, kProgressSteps, &OnProgress, nullptr);
    engine->SetStatementTimeout(busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    engine->TakeFile(path, connectionString);
    return engine;
}

}  // namespace ado::detail
