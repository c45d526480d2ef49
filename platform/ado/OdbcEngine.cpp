// The ODBC engine: the driver manager's C interface, the way the embedded
// engine uses the SQLite C interface. Names and messages are read as wide
// (UTF-16) texts; statements and the texts of results go in the form that
// their driver carries exactly.
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <QDateTime>
#include <QStringList>
#include <algorithm>

#include "platform/ado/Connection.h"
#include "platform/ado/DbError.h"
#include "platform/ado/Engine.h"

namespace ado::detail {

namespace {

// QString buffers go to the driver manager by a plain pointer cast, with no conversion. Where
// SQLWCHAR has four bytes, the build stops here instead of passing garbled text.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC wide texts are UTF-16");

// The pointer belongs to the QString and is valid only while that string lives unchanged, so the
// string must outlive the ODBC call it is passed to.
SQLWCHAR* Wide(const QString& text) {
    // The driver manager reads the text only; QString keeps it terminated.
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

// The length counts UTF-16 units. Callers that hold a byte count from ODBC divide it first.
QString FromWide(const SQLWCHAR* text, qsizetype length) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

// Whole seconds for the ODBC attributes that take them, rounded up: a timeout
// of a fraction of a second stays a timeout.
SQLULEN WholeSeconds(int64_t milliseconds) {
    return static_cast<SQLULEN>((std::max<int64_t>(0, milliseconds) + 999) / 1000);
}

// Characters beyond U+FFFF: two UTF-16 units each, which a driver that reads
// its wide texts one unit at a time turns into two characters of their own
// (here a quote and a 0 that would end the statement), and the first and the
// last of the highest plane, which a driver may give back cut.
const QString kProbeText = QStringLiteral(u"\U0001F527\U0001F600\U00100000\U0010FFFF");

// True for SQL_SUCCESS and for SQL_SUCCESS_WITH_INFO, so a truncated text counts as a success.
// SQL_NO_DATA is not a success here and needs its own test where it is a normal answer.
bool Ok(SQLRETURN rc) {
    return SQL_SUCCEEDED(rc);
}

struct Diagnostic {
    QString message;
    QString state;  // the SQLSTATE of the first record
};

// Reads the handle's records from 1 upward until the driver manager has no more. The next ODBC
// call on the same handle discards them, so this must run before any other call on it.
Diagnostic Diagnose(SQLSMALLINT type, SQLHANDLE handle) {
    Diagnostic d;
    QStringList messages;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLWCHAR text[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!Ok(SQLGetDiagRecW(type, handle, record, state, &native, text, 1024, &length))) {
            break;
        }
        // The reported length is that of the full message, even when the buffer cut it. A message
        // of 3000 units reports 3000, but only 1023 and the terminator are in the buffer.
        messages << FromWide(text, std::clamp<qsizetype>(length, 0, 1023));
        if (d.state.isEmpty()) {
            d.state = FromWide(state, 5);
        }
    }
    d.message = messages.isEmpty() ? QStringLiteral(
                                         "The ODBC driver reported a failure without "
                                         "a message.")
                                   : messages.join(QStringLiteral("; "));
    return d;
}

// The type must match the handle, and the handle must still hold the records of the failed call.
// The statement text is only attached to the error.
[[noreturn]] void Fail(SQLSMALLINT type, SQLHANDLE handle, const QString& statement) {
    const Diagnostic d = Diagnose(type, handle);
    throw DbError(d.message, d.state, statement);
}

// One environment for the process: the driver manager keeps the drivers it
// loaded for it, so that reopening a connection does not load them again.
SQLHENV Environment() {
    // The initialiser runs once, even when several threads arrive together. A failure is kept as
    // well: the null handle stays, and each later call throws at the test below.
    static const SQLHENV env = [] {
        SQLHENV e = SQL_NULL_HENV;
        if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e))) {
            return SQLHENV(SQL_NULL_HENV);
        }
        // The version must be set before a connection handle is allocated from this environment,
        // or the driver manager refuses the allocation. Version 3 also yields the SQL_TYPE_ date
        // and time codes that KindOf tests for.
        SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return e;
    }();
    if (env == SQL_NULL_HENV) {
        throw DbError(QStringLiteral("The ODBC driver manager cannot be started."));
    }
    return env;
}

class Statement {
  public:
    Statement(SQLHDBC dbc, const QString& sql) : sql_(sql) {
        if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &handle_))) {
            handle_ = SQL_NULL_HSTMT;
            // No statement handle exists yet, so the driver left its records on the connection.
            Fail(SQL_HANDLE_DBC, dbc, sql);
        }
    }
    ~Statement() { Free(); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Free() {
        if (handle_ != SQL_NULL_HSTMT) {
            SQLFreeHandle(SQL_HANDLE_STMT, handle_);
            handle_ = SQL_NULL_HSTMT;
        }
    }
    SQLHSTMT Handle() const { return handle_; }
    const QString& Sql() const { return sql_; }
    void SetSql(const QString& sql) { sql_ = sql; }
    // The statement timeout; drivers that keep none ignore it.
    void ApplyTimeout(SQLULEN seconds) {
        if (seconds != appliedTimeout_) {
            SQLSetStmtAttrW(handle_, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(seconds),
                            0);
            appliedTimeout_ = seconds;
        }
    }
    // The most rows a select returns (0: all); a driver that copies every
    // row of a result when the statement runs copies only these.
    void ApplyRowLimit(int64_t rows) {
        if (rows != appliedRowLimit_) {
            SQLSetStmtAttrW(handle_, SQL_ATTR_MAX_ROWS,
                            reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(rows)), 0);
            appliedRowLimit_ = rows;
        }
    }
    void Check(SQLRETURN rc) const {
        if (!Ok(rc)) {
            Fail(SQL_HANDLE_STMT, handle_, sql_);
        }
    }

  private:
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
    QString sql_;
    SQLULEN appliedTimeout_ = 0;   // the driver's default: no limit
    int64_t appliedRowLimit_ = 0;  // the driver's default: every row
};

// How a column's values are read.
enum class Kind { Integer, Real, Text, Binary, Date, Time, Timestamp };

// Maps the SQL type that the driver describes to the way Read fetches it. A type not listed falls
// to Text, which relies on the driver to convert the value to characters.
Kind KindOf(SQLSMALLINT type) {
    switch (type) {
        // A bit is read as a number, so a true value arrives as the integer 1 and not as a bool.
        case SQL_BIT:
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
            return Kind::Integer;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return Kind::Real;
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return Kind::Binary;
        case SQL_TYPE_DATE:
            return Kind::Date;
        case SQL_TYPE_TIME:
            return Kind::Time;
        case SQL_TYPE_TIMESTAMP:
            return Kind::Timestamp;
        default:
            // Characters, and exact decimals (money among them) as their
            // text, so that no digit is lost on the way.
            return Kind::Text;
    }
}

class OdbcEngine;

class OdbcCursor : public Cursor {
  public:
    // Texts are read as UTF-8 when `utf8Texts`, else as UTF-16.
    OdbcCursor(OdbcEngine& engine, std::unique_ptr<Statement> statement, bool utf8Texts);
    // Gives the statement handle back to the engine, for the next statement.
    ~OdbcCursor() override;
    int ColumnCount() const override { return static_cast<int>(names_.size()); }
    Names ColumnNames() const override { return std::make_shared<std::vector<QString>>(names_); }
    bool Next(std::vector<RowValue>& row) override;
    // Frees the statement handle: its connection is closing.
    void Release() {
        statement_.reset();
        engine_ = nullptr;
    }

  private:
    // Null and Failed are kept apart because Read treats them differently: a failure has
    // diagnostics to report, a Null has none.
    enum class Got { Value, Null, Failed };
    QVariant Read(SQLUSMALLINT column, Kind kind);
    template <typename T>
    Got ReadFixed(SQLUSMALLINT column, SQLSMALLINT type, T& value);
    QVariant ReadPieces(SQLUSMALLINT column, bool binary);

    OdbcEngine* engine_;
    std::unique_ptr<Statement> statement_;
    std::vector<QString> names_;
    std::vector<Kind> kinds_;
    std::vector<SQLWCHAR> buffer_;
    bool utf8Texts_;
};

class OdbcEngine : public Engine {
  public:
    OdbcEngine(SQLHDBC dbc, int64_t timeoutMs) : dbc_(dbc), timeout_(WholeSeconds(timeoutMs)) {
        SQLUSMALLINT activities = 0;
        if (Ok(SQLGetInfoW(dbc_, SQL_MAX_CONCURRENT_ACTIVITIES, &activities, sizeof activities,
                           nullptr))) {
            oneResult_ = activities == 1;
        }
    }
    ~OdbcEngine() override {
        // Every statement handle goes before its connection.
        for (OdbcCursor* cursor : cursors_) {
            cursor->Release();
        }
        cursors_.clear();
        spare_.clear();
        if (manualCommit_) {
            SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        }
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    }

    int64_t Execute(const QString& sql) override {
        std::unique_ptr<Statement> statement = Take(sql);
        const SQLRETURN rc = ExecDirect(*statement);
        SQLLEN affected = 0;  // also for a searched write that met no row
        if (rc != SQL_NO_DATA) {
            statement->Check(rc);  // a failed statement's handle is not kept
            if (!Ok(SQLRowCount(statement->Handle(), &affected))) {
                affected = 0;
            }
        }
        GiveBack(std::move(statement));
        return affected > 0 ? affected : 0;
    }

    std::unique_ptr<Cursor> Query(const QString& sql) override {
        std::unique_ptr<Statement> statement = Take(sql);
        const SQLRETURN rc = ExecDirect(*statement);
        if (rc != SQL_NO_DATA) {
            statement->Check(rc);
        }
        return std::make_unique<OdbcCursor>(*this, std::move(statement),
                                            form_ == StatementForm::Utf8);
    }

    // A select of which the caller reads at most its first rows: the limit
    // goes to the driver with the statement, the text stays as it is.
    std::unique_ptr<Cursor> QueryWith(const QString& sql, const QueryHints& hints) override {
        rowLimit_ = hints.maxRows;
        struct Reset {
            int64_t& limit;
            ~Reset() { limit = 0; }
        } reset{rowLimit_};
        return Engine::QueryWith(sql, hints);
    }

    std::vector<QString> PrimaryKey(const QString& table) override {
        std::unique_ptr<Statement> statement = Take(QStringLiteral("primary key of ") + table);
        statement->Check(
            SQLPrimaryKeysW(statement->Handle(), nullptr, 0, nullptr, 0, Wide(table), SQL_NTS));
        OdbcCursor rows(*this, std::move(statement), false);
        // TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME, KEY_SEQ, PK_NAME
        std::vector<std::pair<qlonglong, QString>> columns;
        std::vector<RowValue> row;
        while (rows.Next(row)) {
            if (row.size() >= 5) {
                columns.emplace_back(row[4].ToVariant().toLongLong(),
                                     row[3].ToVariant().toString());
            }
        }
        std::sort(columns.begin(), columns.end());
        std::vector<QString> key;
        for (auto& [sequence, name] : columns) {
            key.push_back(std::move(name));
        }
        return key;
    }

    void Begin() override {
        if (!Ok(SQLSetConnectAttrW(dbc_, SQL_ATTR_AUTOCOMMIT,
                                   reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                                   SQL_IS_UINTEGER))) {
            Fail(SQL_HANDLE_DBC, dbc_, QStringLiteral("BEGIN"));
        }
        manualCommit_ = true;
    }
    void Commit() override {
        // A failed commit leaves the transaction open, for the caller to roll
        // back.
        if (!Ok(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT))) {
            Fail(SQL_HANDLE_DBC, dbc_, QStringLiteral("COMMIT"));
        }
        AutocommitOn(QStringLiteral("COMMIT"));
    }
    void Rollback() override {
        if (!Ok(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK))) {
            const Diagnostic d = Diagnose(SQL_HANDLE_DBC, dbc_);
            SQLSetConnectAttrW(dbc_, SQL_ATTR_AUTOCOMMIT,
                               reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
            manualCommit_ = false;
            throw DbError(d.message, d.state, QStringLiteral("ROLLBACK"));
        }
        AutocommitOn(QStringLiteral("ROLLBACK"));
    }
    bool ServesOneResultAtATime() const override { return oneResult_; }
    void SetStatementTimeout(int64_t milliseconds) override {
        timeout_ = WholeSeconds(milliseconds);
    }

    // The first form in which the probe text comes back exactly; with none,
    // wide texts, and statements that hold characters beyond U+FFFF are
    // refused. A probe only reads a literal: whatever the driver makes of
    // it, it changes nothing.
    void ChooseStatementForm() {
        for (const StatementForm form : {StatementForm::Wide, StatementForm::Utf8}) {
            form_ = form;
            try {
                std::unique_ptr<Cursor> probe =
                    Query(QStringLiteral("SELECT '") + kProbeText + QStringLiteral("'"));
                std::vector<RowValue> row;
                if (probe->Next(row) && row.size() == 1 &&
                    row[0].ToVariant().toString() == kProbeText) {
                    return;
                }
            } catch (const DbError&) {
            }
        }
        form_ = StatementForm::WideWithinBmp;
    }

    void Track(OdbcCursor* cursor) { cursors_.push_back(cursor); }
    // Must run before a cursor dies, or the engine's destructor would call Release through a
    // dangling pointer.
    void Forget(OdbcCursor* cursor) {
        cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), cursor), cursors_.end());
    }

    // Keeps the handle of a finished statement for the next one: allocating
    // a statement handle costs the driver manager and the driver more than a
    // short statement costs to run.
    void GiveBack(std::unique_ptr<Statement> statement) {
        // SQL_CLOSE drops the pending rows but keeps the handle and its attributes. When the pool
        // is full or the close fails, the parameter goes out of scope and frees the handle.
        if (spare_.size() < kSpareHandles && Ok(SQLFreeStmt(statement->Handle(), SQL_CLOSE))) {
            spare_.push_back(std::move(statement));
        }
    }

  private:
    // The handles kept: one for each recordset open at once, as the program
    // keeps a few, and one for the statements without rows.
    static constexpr size_t kSpareHandles = 8;

    // A statement handle for `sql`, with the statement timeout applied. A
    // statement that the driver would not receive as it stands is refused
    // here, before it runs.
    std::unique_ptr<Statement> Take(const QString& sql) {
        RefuseUnfitStatement(sql, form_);
        std::unique_ptr<Statement> statement;
        if (spare_.empty()) {
            statement = std::make_unique<Statement>(dbc_, sql);
        } else {
            statement = std::move(spare_.back());
            spare_.pop_back();
            statement->SetSql(sql);
        }
        statement->ApplyTimeout(timeout_);
        statement->ApplyRowLimit(rowLimit_);
        return statement;
    }

    SQLRETURN ExecDirect(const Statement& statement) const {
        if (form_ == StatementForm::Utf8) {
            const QByteArray text = statement.Sql().toUtf8();
            return SQLExecDirect(statement.Handle(),
                                 reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData())),
                                 static_cast<SQLINTEGER>(text.size()));
        }
        return SQLExecDirectW(statement.Handle(), Wide(statement.Sql()), SQL_NTS);
    }

    // The flag falls only after the driver has accepted the change. When it refuses, the flag
    // stays set and the destructor still rolls back before it disconnects.
    void AutocommitOn(const QString& what) {
        if (!Ok(SQLSetConnectAttrW(dbc_, SQL_ATTR_AUTOCOMMIT,
                                   reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                                   SQL_IS_UINTEGER))) {
            Fail(SQL_HANDLE_DBC, dbc_, what);
        }
        manualCommit_ = false;
    }

    SQLHDBC dbc_;
    SQLULEN timeout_;  // seconds
    StatementForm form_ = StatementForm::Wide;
    bool oneResult_ = false;
    bool manualCommit_ = false;
    int64_t rowLimit_ = 0;  // of the select being started (QueryWith)
    std::vector<std::unique_ptr<Statement>> spare_;
    std::vector<OdbcCursor*> cursors_;
};

OdbcCursor::OdbcCursor(OdbcEngine& engine, std::unique_ptr<Statement> statement, bool utf8Texts)
    : engine_(&engine), statement_(std::move(statement)), buffer_(1024), utf8Texts_(utf8Texts) {
    SQLSMALLINT columns = 0;
    statement_->Check(SQLNumResultCols(statement_->Handle(), &columns));
    for (SQLUSMALLINT i = 1; i <= columns; ++i) {
        SQLWCHAR name[512] = {};
        SQLSMALLINT length = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        statement_->Check(SQLDescribeColW(statement_->Handle(), i, name, 512, &length, &type, &size,
                                          &digits, &nullable));
        names_.push_back(FromWide(name, std::clamp<qsizetype>(length, 0, 511)));
        kinds_.push_back(KindOf(type));
    }
    engine.Track(this);
}

OdbcCursor::~OdbcCursor() {
    // After Release there is neither a statement to give back nor an engine to take it.
    if (engine_ != nullptr) {
        engine_->Forget(this);
        engine_->GiveBack(std::move(statement_));
    }
}

bool OdbcCursor::Next(std::vector<RowValue>& row) {
    if (!statement_ || names_.empty()) {
        return false;
    }
    const SQLRETURN rc = SQLFetch(statement_->Handle());
    if (rc == SQL_NO_DATA) {
        return false;
    }
    statement_->Check(rc);
    row.resize(names_.size());
    for (size_t i = 0; i < names_.size(); ++i) {
        row[i] = RowValue(Read(static_cast<SQLUSMALLINT>(i + 1), kinds_[i]));
    }
    return true;
}

// The driver converts the column to the C type asked for. The value means something only with
// Got::Value; after Got::Failed the diagnostics are still on the handle for Read to collect.
template <typename T>
OdbcCursor::Got OdbcCursor::ReadFixed(SQLUSMALLINT column, SQLSMALLINT type, T& value) {
    SQLLEN indicator = 0;
    const SQLRETURN rc =
        SQLGetData(statement_->Handle(), column, type, &value, sizeof value, &indicator);
    if (!Ok(rc)) {
        return Got::Failed;
    }
    return indicator == SQL_NULL_DATA ? Got::Null : Got::Value;
}

// Fetches one value by its kind, and falls back to text when the typed read gives no value. A
// column declared numeric can therefore yield a text: abc in an integer column comes back as the
// string abc.
QVariant OdbcCursor::Read(SQLUSMALLINT column, Kind kind) {
    Got got = Got::Null;
    switch (kind) {
        case Kind::Integer: {
            SQLBIGINT v = 0;
            if ((got = ReadFixed(column, SQL_C_SBIGINT, v)) == Got::Value) {
                return QVariant(static_cast<qlonglong>(v));
            }
            break;
        }
        case Kind::Real: {
            double v = 0;
            if ((got = ReadFixed(column, SQL_C_DOUBLE, v)) == Got::Value) {
                return QVariant(v);
            }
            break;
        }
        case Kind::Date: {
            SQL_DATE_STRUCT v{};
            if ((got = ReadFixed(column, SQL_C_TYPE_DATE, v)) == Got::Value) {
                return QVariant(QDate(v.year, v.month, v.day));
            }
            break;
        }
        case Kind::Time: {
            SQL_TIME_STRUCT v{};
            if ((got = ReadFixed(column, SQL_C_TYPE_TIME, v)) == Got::Value) {
                return QVariant(QTime(v.hour, v.minute, v.second));
            }
            break;
        }
        case Kind::Timestamp: {
            SQL_TIMESTAMP_STRUCT v{};
            if ((got = ReadFixed(column, SQL_C_TYPE_TIMESTAMP, v)) == Got::Value) {
                // ODBC gives the fraction in nanoseconds and QTime takes milliseconds: 123456789
                // becomes 123, and the rest is dropped.
                return QVariant(QDateTime(
                    QDate(v.year, v.month, v.day),
                    QTime(v.hour, v.minute, v.second, static_cast<int>(v.fraction / 1000000))));
            }
            break;
        }
        case Kind::Binary:
            return ReadPieces(column, true);
        case Kind::Text:
            return ReadPieces(column, false);
    }
    // A driver for a database without strict column types answers Null, or
    // fails, for a value it cannot convert to the column's type (a text in a
    // numeric column): the value is read again as the text it holds. For a
    // value read whole, the driver answers that nothing is left: a Null.
    if (got == Got::Null) {
        try {
            return ReadPieces(column, false);
        } catch (const DbError&) {
            // The first read already answered Null, so a failing second read adds nothing and Null
            // stands.
            return QVariant();
        }
    }
    // Saved before the second read, whose SQLGetData call replaces the records of the first
    // failure.
    const Diagnostic failure = Diagnose(SQL_HANDLE_STMT, statement_->Handle());
    QVariant text = ReadPieces(column, false);
    // No text came out either, so the first failure is the one reported.
    if (!text.isValid()) {
        throw DbError(failure.message, failure.state, statement_->Sql());
    }
    return text;
}

QVariant OdbcCursor::ReadPieces(SQLUSMALLINT column, bool binary) {
    // UTF-8 texts are gathered as bytes: a piece may end inside a character.
    const bool utf8 = !binary && utf8Texts_;
    const SQLSMALLINT type = binary ? SQL_C_BINARY : utf8 ? SQL_C_CHAR : SQL_C_WCHAR;
    // A text piece ends with a terminating character that is not data.
    const SQLLEN capacity = static_cast<SQLLEN>(buffer_.size() * sizeof(SQLWCHAR));
    const SQLLEN room = binary ? capacity
                        : utf8 ? capacity - 1
                               : capacity - static_cast<SQLLEN>(sizeof(SQLWCHAR));
    QByteArray bytes;
    QString text;
    bool any = false;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc =
            SQLGetData(statement_->Handle(), column, type, buffer_.data(), capacity, &indicator);
        if (rc == SQL_NO_DATA) {
            break;
        }
        statement_->Check(rc);
        if (indicator == SQL_NULL_DATA) {
            return QVariant();
        }
        any = true;
        const bool whole = indicator != SQL_NO_TOTAL && indicator <= room;
        const SQLLEN length = whole ? indicator : room;
        if (binary || utf8) {
            bytes.append(reinterpret_cast<const char*>(buffer_.data()), length);
        } else {
            text.append(FromWide(buffer_.data(), length / static_cast<SQLLEN>(sizeof(SQLWCHAR))));
        }
        if (whole) {
            break;
        }
    }
    if (!any) {
        return QVariant();
    }
    if (utf8) {
        return TextOrBytes(bytes.constData(), bytes.size()).ToVariant();
    }
    return binary ? QVariant(bytes) : QVariant(text);
}

SQLHDBC Connect(const QString& connectionString, int64_t loginTimeoutMs) {
    const SQLHENV env = Environment();
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!Ok(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        Fail(SQL_HANDLE_ENV, env, connectionString);
    }
    if (loginTimeoutMs > 0) {
        SQLSetConnectAttrW(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(WholeSeconds(loginTimeoutMs)), 0);
    }
    const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, Wide(connectionString), SQL_NTS, nullptr,
                                           0, nullptr, SQL_DRIVER_NOPROMPT);
    if (Ok(rc)) {
        return dbc;
    }
    const Diagnostic d = Diagnose(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    QString message = d.message;
    if (IsAccessDriverString(connectionString) &&
        (d.state == QStringLiteral("IM002") ||
         message.contains(QStringLiteral("not found"), Qt::CaseInsensitive) ||
         message.contains(QStringLiteral("Can't open lib"), Qt::CaseInsensitive))) {
        message = QStringLiteral(
                      "The Access file cannot be opened: no ODBC driver for Access files is "
                      "installed on this computer (%1)")
                      .arg(message);
    }
    throw DbError(message, d.state, connectionString);
}

QString DbmsName(SQLHDBC dbc) {
    SQLWCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (!Ok(SQLGetInfoW(dbc, SQL_DBMS_NAME, name, sizeof name, &length))) {
        return {};
    }
    // SQLGetInfoW counts in bytes, both for the buffer size and for the result: SQLite reports 12,
    // which is 6 units.
    return FromWide(name, std::clamp<qsizetype>(length / 2, 0, 127));
}

// The SQLite driver tries a statement that meets another connection's lock
// twice, each time waiting for the lock as long as its Timeout key says.
constexpr int64_t kSqliteDriverTries = 2;

}  // namespace

std::unique_ptr<Engine> OpenOdbc(const QString& connectionString, int64_t timeoutMs) {
    SQLHDBC dbc = Connect(connectionString, timeoutMs);
    // The SQLite driver keeps no statement timeout: it waits for another
    // connection's lock as long as its own Timeout key says (100 seconds when
    // the string has none), and that twice. There the command timeout goes
    // into that key, shared between the tries.
    if (timeoutMs > 0 && DbmsName(dbc) == QStringLiteral("SQLite") &&
        ConnectionStringValue(connectionString, QStringLiteral("timeout")).isEmpty()) {
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        QString withTimeout = connectionString;
        if (!withTimeout.isEmpty() && !withTimeout.endsWith(u';')) {
            withTimeout += u';';
        }
        withTimeout +=
            QStringLiteral("Timeout=%1").arg(std::max<int64_t>(1, timeoutMs / kSqliteDriverTries));
        dbc = Connect(withTimeout, timeoutMs);
    }
    auto engine = std::make_unique<OdbcEngine>(dbc, timeoutMs);
    engine->ChooseStatementForm();
    return engine;
}

}  // namespace ado::detail
