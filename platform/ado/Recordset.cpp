/*
 * Runs one SQL statement and hands its rows out one at a time, and turns changes to the current
 * row into Insert, Update or Delete statements. Open starts a cursor and loads the first row;
 * MoveNext loads the next from the cursor or, once the rest is buffered, from memory. The values
 * as read stay in current_ while assignments wait in edits_ or newRow_ until Update. A write-back
 * finds its row by those original values, plus the row number on the embedded engine. Close and
 * the destructor both end in Reset.
 */
#include "platform/ado/Recordset.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <limits>

#include "platform/ado/DbError.h"
#include "platform/ado/Engine.h"
#include "platform/ado/RowSource.h"
#include "platform/ado/SqlLiteral.h"

namespace ado {

// ---- Field ----------------------------------------------------------------

void Field::Fail(const char* what) const {
    // All three texts go into one arg call, so a value that itself contains "%1" is not
    // substituted again.
    throw DbError(
        QStringLiteral("Field '%1': %2 (value: %3)")
            .arg(name_, QString::fromLatin1(what),
                 value_->IsNull() ? QStringLiteral("Null") : value_->ToVariant().toString()));
}

QString Field::AnyText() const {
    if (const QString* text = value_->Text()) {
        return *text;
    }
    return value_->ToVariant().toString();
}

// Unlike AnyText, which gives "" for a Null, this raises.
QString Field::Text() const {
    if (value_->IsNull()) {
        Fail("invalid use of Null");
    }
    return AnyText();
}

namespace {
// A whole number from an integer, a real with no fraction or numeric text.
bool WholeNumber(const QVariant& v, qlonglong& out) {
    bool ok = false;
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            // The round trip through an integer drops a fraction: 3.0 comes back equal and is
            // taken, 3.7 comes back as 3 and is refused rather than rounded.
            if (d != static_cast<double>(static_cast<qlonglong>(d))) {
                return false;
            }
            out = static_cast<qlonglong>(d);
            return true;
        }
        default:
            out = v.toLongLong(&ok);
            if (ok) {
                return true;
            }
            {
                // Text such as "12.0" is no integer to toLongLong, so it is tried as a Currency.
                // 12.0 is 120000 ten-thousandths, which divides evenly and gives 12; 12.5 is
                // 125000, leaves 5000 and is refused.
                Currency c;
                if (Currency::TryParse(v.toString(), c) &&
                    c.TenThousandths() % Currency::kScale == 0) {
                    out = c.TenThousandths() / Currency::kScale;
                    return true;
                }
            }
            return false;
    }
}
}  // namespace

int16_t Field::Int16() const {
    if (value_->IsNull()) {
        Fail("invalid use of Null");
    }
    qlonglong v = 0;
    if (!WholeNumber(value_->ToVariant(), v)) {
        Fail("type mismatch");
    }
    // Checked before the cast, which would wrap silently: 40000 would turn into -25536.
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) {
        Fail("overflow");
    }
    return static_cast<int16_t>(v);
}

int32_t Field::Int32() const {
    if (value_->IsNull()) {
        Fail("invalid use of Null");
    }
    qlonglong v = 0;
    if (!WholeNumber(value_->ToVariant(), v)) {
        Fail("type mismatch");
    }
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        Fail("overflow");
    }
    return static_cast<int32_t>(v);
}

Currency Field::Money() const {
    if (value_->IsNull()) {
        Fail("invalid use of Null");
    }
    Currency c;
    if (!Currency::TryFromVariant(value_->ToVariant(), c)) {
        Fail("type mismatch");
    }
    return c;
}

// ---- Recordset ------------------------------------------------------------

Recordset::Recordset() = default;

// The connection holds a pointer to an open recordset from Attach, so a recordset that goes out of
// scope must be detached here.
Recordset::~Recordset() {
    if (open_) {
        Reset();
    }
}

void Recordset::RequireOpen(const char* what) const {
    if (!open_) {
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed (%1).")
                          .arg(QString::fromLatin1(what)),
                      QString(), sql_);
    }
}

void Recordset::RequireRow(const char* what) const {
    RequireOpen(what);
    // A row started by AddNew counts as a row even past the end or on a deleted row, so MoveNext
    // can leave it.
    if ((eof_ || deleted_) && !adding_) {
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                     "deleted (%1).")
                          .arg(QString::fromLatin1(what)),
                      QString(), sql_);
    }
}

namespace {

// The statements a recordset opens are split into a scratch shape, one
// open after another.
detail::StatementShape& ScratchShape() {
    // The next split overwrites this shape, so a pointer to it must not be kept beyond the Open
    // that filled it.
    static detail::StatementShape shape;
    return shape;
}

// The number of rows of `source` (a table or a parenthesised select, and
// its condition).
int32_t CountRows(Connection& connection, const QString& source) {
    // Count( in the select list means no table to write back to, so this inner recordset never
    // asks for a row number. If a step throws, its destructor closes it.
    Recordset counter;
    counter.Open(QStringLiteral("Select Count(*) As Rec_Count From ") + source, connection);
    const int32_t count = counter.Fields(QStringLiteral("Rec_Count")).Int32();
    counter.Close();
    return count;
}

}  // namespace

void Recordset::OpenCursor(Connection& connection, const QString& sql,
                           const detail::StatementShape* shape, const detail::RowSource& source) {
    detail::Engine::QueryHints hints;
    hints.shape = shape;
    hints.maxRows = maxRecords_;
    // Without a write-back by row number the statement runs as it was given.
    if (hidden_ == 0) {
        cursor_ = connection.Impl().QueryWith(sql, hints);
        return;
    }
    try {
        // With no prepared shape the row number is inserted into the SQL text itself. The row
        // limit is not passed to the engine on this path; BelowLimit applies it while rows are
        // read.
        if (source.rowidShape.isEmpty() || shape == nullptr) {
            cursor_ = connection.Impl().Query(detail::WithRowNumber(sql, source.fromAt));
        } else {
            hints.rowidAt = source.fromAt;
            hints.rowidShape = &source.rowidShape;
            cursor_ = connection.Impl().QueryWith(sql, hints);
        }
    } catch (const DbError& e) {
        // Only an error that mentions rowid leads to a second try without it; a syntax error, for
        // example, goes straight to the caller.
        if (!e.Message().contains(QStringLiteral("rowid"))) {
            throw;
        }
        // A view or a table without row numbers: its rows are matched by
        // their values.
        hidden_ = 0;
        cursor_ = connection.Impl().Query(sql);
    }
}

void Recordset::Open(const QString& sql, Connection& connection, CursorTypeEnum, LockTypeEnum) {
    if (open_) {
        throw DbError(QStringLiteral("Operation is not allowed when the object is open."),
                      QString(), sql);
    }
    if (connection.State() != adStateOpen) {
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."),
                      QString(), sql);
    }
    // The statement is split once: for its row source and for the engine.
    detail::StatementShape& shape = ScratchShape();
    // When the split fails, the row source is read from the SQL text and the engine gets no shape.
    const bool split = detail::SplitStatement(QStringView(sql), shape);
    detail::RowSource source = detail::FindRowSource(sql, split ? &shape : nullptr);
    table_ = std::move(source.table);
    // The embedded engine finds a row again by its row number, read as one
    // more column that the recordset does not show.
    hidden_ = !table_.isEmpty() && connection.IsEmbedded() ? 1 : 0;
    if (maxRecords_ > 0) {
        connection.NotifyLayer(Connection::LayerEvent::RowLimit, maxRecords_);
    }
    connection.Notify(sql);
    connection.AfterAutocommitStatement();
    connection.BeforeAutocommitStatement();
    try {
        connection.WithPendingResultsRead(
            this, [&] { OpenCursor(connection, sql, split ? &shape : nullptr, source); });
    } catch (const DbError&) {
        connection.EndGroupAfterFailure();
        throw;
    }
    // Set only after the query has started, so a failed Open leaves the recordset closed and
    // unattached.
    connection_ = &connection;
    connection.Attach(this);
    sql_ = sql;
    nextField_ = 0;
    fetched_ = 0;
    columnNames_ = cursor_->ColumnNames();
    // Must follow OpenCursor, which may have set hidden_ back to 0. With three selected columns
    // and a row number the cursor has four, and shown_ is 3.
    shown_ = columnNames_->size() - hidden_;
    open_ = true;
    buffered_ = false;
    rows_.clear();
    rowIndex_ = 0;
    adding_ = false;
    edits_.clear();
    newRow_.clear();
    recordCount_ = -1;
    // Loads the first row at once, so Eof is right before any MoveNext and an empty result starts
    // at the end.
    Fetch();
}

void Recordset::SetMaxRecords(int64_t rows) {
    if (open_) {
        throw DbError(QStringLiteral("Operation is not allowed when the object is open."),
                      QString(), sql_);
    }
    // A negative limit becomes 0, which means no limit.
    maxRecords_ = std::max<int64_t>(0, rows);
}

int Recordset::FieldCount() const {
    RequireOpen("Fields.Count");
    return static_cast<int>(shown_);
}

void Recordset::Fetch() {
    edits_.clear();
    deleted_ = false;
    if (buffered_) {
        if (rowIndex_ < rows_.size()) {
            // The row is moved out, not copied: each buffered row is handed out once and there is
            // no way back to it.
            current_ = std::move(rows_[rowIndex_++]);
            eof_ = false;
        } else {
            current_.clear();
            eof_ = true;
        }
        return;
    }
    bool row = false;
    try {
        // The limit is tested before the cursor is touched. With a limit of 2, the third Fetch
        // reads nothing and reports the end.
        row = cursor_ && BelowLimit() && cursor_->Next(current_);
        fetched_ += row ? 1 : 0;
    } catch (const DbError&) {
        ReleaseQuery();
        eof_ = true;
        throw;
    }
    if (row) {
        eof_ = false;
        return;
    }
    current_.clear();
    eof_ = true;
    // Free the statement as soon as its rows are exhausted.
    ReleaseQuery();
    // The buffer is empty here, so a further Fetch takes the buffered branch and stays at the end.
    buffered_ = true;
}

// The current row stays in current_; only the rows after it are read. The reader's position does
// not change, and later Fetch calls go on from rows_.
void Recordset::Buffer() {
    if (buffered_) {
        return;
    }
    std::vector<std::vector<RowValue>> rest;
    std::vector<RowValue> row;
    while (cursor_ && BelowLimit() && cursor_->Next(row)) {
        rest.push_back(std::move(row));
        ++fetched_;
    }
    ReleaseQuery();
    rows_ = std::move(rest);
    rowIndex_ = 0;
    buffered_ = true;
}

void Recordset::ReleaseQuery() {
    cursor_.reset();
}

bool Recordset::Eof() const {
    RequireOpen("EOF");
    return eof_;
}

int64_t Recordset::RecordCount() {
    RequireOpen("RecordCount");
    // Counted once for each Open; later calls return the stored number.
    if (recordCount_ >= 0) {
        return recordCount_;
    }
    // Count with a statement of its own, so that the rows are not fetched.
    static const QRegularExpression kOrderBy(QStringLiteral("\\s+order\\s+by\\s+[^)]*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString inner = sql_.trimmed();
    // The order does not affect the count, and some databases refuse ORDER BY inside a derived
    // table. The pattern allows no ")" after the clause, so an ORDER BY inside parentheses is left
    // in place.
    inner.remove(kOrderBy);
    recordCount_ = CountRows(*connection_, u'(' + inner + QStringLiteral(") As Counted"));
    if (maxRecords_ > 0) {
        // The count statement knows nothing of the limit: 500 counted rows with a limit of 100
        // give 100.
        recordCount_ = std::min(recordCount_, maxRecords_);
    }
    return recordCount_;
}

int Recordset::IndexOf(const QString& name) const {
    // Names are compared case-insensitively; the exact spelling is the
    // common case and is tried first, from the column after the one asked
    // for last: a caller reads the columns mostly in the select's order.
    const size_t n = shown_;
    for (size_t k = 0; k < n; ++k) {
        // After column 0 is found the search starts at 1, so reading in select order hits at once.
        // After the last of three columns nextField_ is 3, and 3 % 3 wraps to 0.
        const size_t i = (nextField_ + k) % n;
        if (Name(i) == name) {
            nextField_ = i + 1;
            return static_cast<int>(i);
        }
    }
    // Like the first loop it stops at shown_, so the hidden row number cannot be reached by name.
    for (size_t i = 0; i < n; ++i) {
        if (Name(i).compare(name, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    throw DbError(QStringLiteral("Item '%1' cannot be found in the collection corresponding to the "
                                 "requested name or ordinal.")
                      .arg(name),
                  QString(), sql_);
}

// A pending edit hides the value that was read, so callers see their own assignment before Update.
// The original stays in current_, where RowCriteria needs it.
const RowValue& Recordset::CurrentValue(int index) const {
    if (!edits_.empty()) {
        const auto edit = edits_.find(index);
        if (edit != edits_.end()) {
            return edit->second;
        }
    }
    return current_[static_cast<size_t>(index)];
}

Field Recordset::Fields(const QString& name) const {
    RequireOpen("Fields");
    if (adding_) {
        // Static because Field keeps a pointer to the value, which must outlive this call.
        static const RowValue kNull;
        // The lookup turns the caller's spelling into the column's own name, the key SetField
        // stores under. A column not yet assigned reads as Null.
        const int i = IndexOf(name);
        const auto it = newRow_.find(Name(static_cast<size_t>(i)));
        return Field(name, it == newRow_.end() ? kNull : it->second);
    }
    RequireRow("Fields");
    return Field(name, CurrentValue(IndexOf(name)));
}

void Recordset::MoveNext() {
    // RequireRow refuses a deleted row, yet a loop that deletes as it goes must be able to step
    // past it.
    if (!deleted_) {
        RequireRow("MoveNext");
    }
    // A new row that was not written with Update is dropped, as are pending edits, which Fetch
    // clears.
    adding_ = false;
    Fetch();
}

const QString& Recordset::RequireTable() const {
    if (table_.isEmpty()) {
        throw DbError(QStringLiteral("The recordset cannot be updated: it is not a select of the "
                                     "rows of one table."),
                      QString(), sql_);
    }
    return table_;
}

// Nothing reaches the database before Update. The current row stays loaded and is current again
// after the insert.
void Recordset::AddNew() {
    RequireOpen("AddNew");
    RequireTable();
    adding_ = true;
    newRow_.clear();
}

void Recordset::SetField(const QString& name, const QVariant& value) {
    RequireOpen("Field assignment");
    const int i = IndexOf(name);
    if (adding_) {
        newRow_[Name(static_cast<size_t>(i))] = RowValue(value);
        return;
    }
    RequireRow("Field assignment");
    edits_[i] = RowValue(value);
}

namespace {
// Renders a value as SQL. The NULL form suits Set and Values lists; RowCriteria writes "Is Null"
// itself, since "= NULL" matches no row.
QString Literal(const RowValue& value) {
    const QVariant v = value.ToVariant();
    if (v.isNull()) {
        return QStringLiteral("NULL");
    }
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UInt:
        case QMetaType::Bool:
            return SqlInt(v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return SqlReal(v.toDouble());
        default:
            if (v.canConvert<Currency>()) {
                return SqlMoney(v.value<Currency>());
            }
            return SqlText(v.toString());
    }
}
}  // namespace

// Uses current_ and not edits_, because the database still holds the old values. With row number
// 7, id 3 and a Null note it gives "rowid = 7 And id = 3 And note Is Null".
QString Recordset::RowCriteria() const {
    QStringList where;
    // The row number is the last value of the row, after the visible columns.
    if (hidden_ > 0 && !current_.back().IsNull()) {
        where << QStringLiteral("rowid = ") + SqlInt(current_.back().ToVariant().toLongLong());
    }
    // Optimistic: the row must still hold every value it was read with.
    for (size_t i = 0; i < shown_; ++i) {
        where << (current_[i].IsNull()
                      ? QString(Name(i) + QStringLiteral(" Is Null"))
                      : QString(Name(i) + QStringLiteral(" = ") + Literal(current_[i])));
    }
    return where.join(QStringLiteral(" And "));
}

// True when the condition from RowCriteria can match at most one row, so that WriteCurrentRow may
// skip its count.
bool Recordset::RowIdentified() {
    if (hidden_ > 0 && !current_.back().IsNull()) {
        return true;
    }
    // The table's primary key, when the recordset reads all of it.
    const std::vector<QString> key = connection_->PrimaryKey(table_);
    if (key.empty()) {
        return false;
    }
    for (const QString& column : key) {
        const auto shown = columnNames_->begin() + static_cast<std::ptrdiff_t>(shown_);
        const auto at = std::find_if(columnNames_->begin(), shown, [&](const QString& name) {
            return name.compare(column, Qt::CaseInsensitive) == 0;
        });
        // Each key column must be shown and hold a value. For a key of two columns where the
        // select reads one, the row is not identified.
        if (at == shown || current_[static_cast<size_t>(at - columnNames_->begin())].IsNull()) {
            return false;
        }
    }
    return true;
}

void Recordset::WriteCurrentRow(const QString& head, const char* verb) {
    const QString where = RowCriteria();
    const QString sql = head + where;
    if (!RowIdentified()) {
        // Nothing tells the row apart from others that hold the same values:
        // written only when it is the one row that holds them.
        const int32_t matching =
            CountRows(*connection_, table_ + QStringLiteral(" Where ") + where);
        // No match is let through: the statement below then changes no row and raises the error
        // for a row that was changed or removed.
        if (matching > 1) {
            throw DbError(QStringLiteral("Row cannot be located for %1: %2 rows of table %3 hold "
                                         "the values of the current row, and the recordset reads "
                                         "no key that tells them apart. Nothing was changed.")
                              .arg(QString::fromLatin1(verb))
                              .arg(matching)
                              .arg(table_),
                          QString(), sql);
        }
    }
    // Any count but one is an error; 0 means the row no longer holds the values it was read with.
    if (connection_->Execute(sql) != 1) {
        throw DbError(QStringLiteral("Row cannot be located for %1. Some values may have been "
                                     "changed since it was last read.")
                          .arg(QString::fromLatin1(verb)),
                      QString(), sql);
    }
}

void Recordset::Update() {
    RequireOpen("Update");
    const QString& table = RequireTable();
    if (adding_) {
        QStringList cols;
        QStringList vals;
        // Both lists are filled in the same pass, so each value stands at the position of its
        // column.
        for (const auto& [name, value] : newRow_) {
            cols << name;
            vals << Literal(value);
        }
        // The state is cleared only after this succeeds, so a failed insert keeps the new row and
        // its values for another Update. The single arg call also keeps a "%1" inside a value from
        // being replaced.
        connection_->Execute(
            QStringLiteral("Insert Into %1 (%2) Values (%3)")
                .arg(table, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", "))));
        adding_ = false;
        newRow_.clear();
        return;
    }
    RequireRow("Update");
    // Without changed fields no statement is sent.
    if (edits_.empty()) {
        return;
    }
    QStringList sets;
    for (const auto& [index, value] : edits_) {
        sets << Name(static_cast<size_t>(index)) + QStringLiteral(" = ") + Literal(value);
    }
    // If this throws, edits_ and current_ are untouched and the edits stay pending.
    WriteCurrentRow(
        QStringLiteral("Update %1 Set %2 Where ").arg(table, sets.join(QStringLiteral(", "))),
        "updating");
    // The written values become the originals. Without this a second Update of the same row would
    // look for the old values and fail to find it.
    for (const auto& [index, value] : edits_) {
        current_[static_cast<size_t>(index)] = value;
    }
    edits_.clear();
}

void Recordset::Delete() {
    RequireOpen("Delete");
    const QString& table = RequireTable();
    RequireRow("Delete");
    adding_ = false;
    WriteCurrentRow(QStringLiteral("Delete From %1 Where ").arg(table), "deleting");
    edits_.clear();
    // Set only after the row was deleted. It makes RequireRow refuse reads and writes until Fetch
    // clears it.
    deleted_ = true;
}

void Recordset::Close() {
    RequireOpen("Close");
    Reset();
}

// sql_ is kept, so an error raised on the closed recordset can still name its last statement.
void Recordset::Reset() {
    ReleaseQuery();
    if (connection_) {
        connection_->Detach(this);
    }
    connection_ = nullptr;
    open_ = false;
    eof_ = true;
    buffered_ = false;
    rows_.clear();
    current_.clear();
    edits_.clear();
    newRow_.clear();
    adding_ = false;
    deleted_ = false;
    table_.clear();
    hidden_ = 0;
    maxRecords_ = 0;
}

}  // namespace ado
