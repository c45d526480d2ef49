#include "platform/ado/Recordset.h"

#include <QRegularExpression>
#include <QStringList>
#include <limits>

#include "platform/ado/DbError.h"
#include "platform/ado/Engine.h"
#include "platform/ado/SqlLiteral.h"

namespace ado {

// ---- Field ----------------------------------------------------------------

void Field::Fail(const char* what) const {
    throw DbError(QStringLiteral("Field '%1': %2 (value: %3)")
                      .arg(name_, QString::fromLatin1(what),
                           value_.isNull() ? QStringLiteral("Null") : value_.toString()));
}

QString Field::Text() const {
    if (value_.isNull()) {
        Fail("invalid use of Null");
    }
    return value_.toString();
}

namespace {
// A whole number from an integer, a real with no fraction or numeric text.
bool WholeNumber(const QVariant& v, qlonglong& out) {
    bool ok = false;
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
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
    if (value_.isNull()) {
        Fail("invalid use of Null");
    }
    qlonglong v = 0;
    if (!WholeNumber(value_, v)) {
        Fail("type mismatch");
    }
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) {
        Fail("overflow");
    }
    return static_cast<int16_t>(v);
}

int32_t Field::Int32() const {
    if (value_.isNull()) {
        Fail("invalid use of Null");
    }
    qlonglong v = 0;
    if (!WholeNumber(value_, v)) {
        Fail("type mismatch");
    }
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        Fail("overflow");
    }
    return static_cast<int32_t>(v);
}

Currency Field::Money() const {
    if (value_.isNull()) {
        Fail("invalid use of Null");
    }
    Currency c;
    if (!Currency::TryFromVariant(value_, c)) {
        Fail("type mismatch");
    }
    return c;
}

// ---- Recordset ------------------------------------------------------------

Recordset::Recordset() = default;

Recordset::~Recordset() {
    if (open_) {
        Close();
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
    if (eof_ && !adding_) {
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                     "deleted (%1).")
                          .arg(QString::fromLatin1(what)),
                      QString(), sql_);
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
    connection.Notify(sql);
    connection.AfterAutocommitStatement();
    for (int attempt = 0;; ++attempt) {
        try {
            cursor_ = connection.Impl().Query(sql);
            break;
        } catch (const DbError&) {
            if (attempt == 0 && connection.Impl().ServesOneResultAtATime() &&
                connection.BufferPendingResults(this)) {
                continue;
            }
            throw;
        }
    }
    connection_ = &connection;
    connection.Attach(this);
    sql_ = sql;
    names_.resize(static_cast<size_t>(cursor_->ColumnCount()));
    for (size_t i = 0; i < names_.size(); ++i) {
        names_[i] = cursor_->ColumnName(static_cast<int>(i));
    }
    open_ = true;
    buffered_ = false;
    rows_.clear();
    rowIndex_ = 0;
    adding_ = false;
    edits_.clear();
    newRow_.clear();
    recordCount_ = -1;
    Fetch();
}

int Recordset::FieldCount() const {
    RequireOpen("Fields.Count");
    return static_cast<int>(names_.size());
}

void Recordset::Fetch() {
    edits_.clear();
    if (buffered_) {
        if (rowIndex_ < rows_.size()) {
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
        row = cursor_ && cursor_->Next(current_);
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
    buffered_ = true;
}

void Recordset::Buffer() {
    if (buffered_) {
        return;
    }
    std::vector<std::vector<QVariant>> rest;
    std::vector<QVariant> row;
    while (cursor_ && cursor_->Next(row)) {
        rest.push_back(std::move(row));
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
    if (recordCount_ >= 0) {
        return recordCount_;
    }
    // Count with a statement of its own, so that the rows are not fetched.
    static const QRegularExpression kOrderBy(QStringLiteral("\\s+order\\s+by\\s+[^)]*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString inner = sql_.trimmed();
    inner.remove(kOrderBy);
    Recordset counter;
    counter.Open(QStringLiteral("Select Count(*) As Rec_Count From (") + inner +
                     QStringLiteral(") As Counted"),
                 *connection_);
    recordCount_ = counter.Fields(QStringLiteral("Rec_Count")).Int32();
    counter.Close();
    return recordCount_;
}

int Recordset::IndexOf(const QString& name) const {
    // Names are compared case-insensitively; the exact spelling is the
    // common case and is tried first.
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) {
            return static_cast<int>(i);
        }
    }
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    throw DbError(QStringLiteral("Item '%1' cannot be found in the collection corresponding to the "
                                 "requested name or ordinal.")
                      .arg(name),
                  QString(), sql_);
}

QVariant Recordset::CurrentValue(int index) const {
    const auto edit = edits_.find(index);
    if (edit != edits_.end()) {
        return edit->second;
    }
    return current_[index];
}

Field Recordset::Fields(const QString& name) const {
    RequireOpen("Fields");
    if (adding_) {
        const int i = IndexOf(name);
        const auto it = newRow_.find(names_[static_cast<size_t>(i)]);
        return Field(name, it == newRow_.end() ? QVariant() : it->second);
    }
    RequireRow("Fields");
    return Field(name, CurrentValue(IndexOf(name)));
}

void Recordset::MoveNext() {
    RequireRow("MoveNext");
    adding_ = false;
    Fetch();
}

QString Recordset::TableName() const {
    static const QRegularExpression kFrom(
        QStringLiteral("\\bfrom\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?\\s*(where\\b.*|order\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = kFrom.match(sql_.trimmed());
    if (!m.hasMatch()) {
        throw DbError(QStringLiteral("The recordset cannot be updated: it is not a select from "
                                     "one table."),
                      QString(), sql_);
    }
    return m.captured(1);
}

void Recordset::AddNew() {
    RequireOpen("AddNew");
    TableName();
    adding_ = true;
    newRow_.clear();
}

void Recordset::SetField(const QString& name, const QVariant& value) {
    RequireOpen("Field assignment");
    const int i = IndexOf(name);
    if (adding_) {
        newRow_[names_[static_cast<size_t>(i)]] = value;
        return;
    }
    RequireRow("Field assignment");
    edits_[i] = value;
}

namespace {
QString Literal(const QVariant& v) {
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
        case QMetaType::Float: {
            Currency c;
            Currency::TryFromVariant(v, c);
            return SqlMoney(c);
        }
        default:
            if (v.canConvert<Currency>()) {
                return SqlMoney(v.value<Currency>());
            }
            return SqlText(v.toString());
    }
}
}  // namespace

void Recordset::Update() {
    RequireOpen("Update");
    const QString table = TableName();
    QString sql;
    if (adding_) {
        QStringList cols;
        QStringList vals;
        for (const auto& [name, value] : newRow_) {
            cols << name;
            vals << Literal(value);
        }
        sql = QStringLiteral("Insert Into %1 (%2) Values (%3)")
                  .arg(table, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
    } else {
        RequireRow("Update");
        if (edits_.empty()) {
            return;
        }
        QStringList sets;
        for (const auto& [index, value] : edits_) {
            sets << names_[static_cast<size_t>(index)] + QStringLiteral(" = ") + Literal(value);
        }
        // Optimistic: the row must still hold every value it was read with.
        QStringList where;
        for (int i = 0; i < static_cast<int>(names_.size()); ++i) {
            const QString col = names_[static_cast<size_t>(i)];
            where << (current_[i].isNull() ? col + QStringLiteral(" Is Null")
                                           : col + QStringLiteral(" = ") + Literal(current_[i]));
        }
        sql = QStringLiteral("Update %1 Set %2 Where %3")
                  .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" And ")));
    }
    const int64_t affected = connection_->Execute(sql);
    if (affected != 1 && !adding_) {
        throw DbError(QStringLiteral("Row cannot be located for updating. Some values may have "
                                     "been changed since it was last read."),
                      QString(), sql);
    }
    if (adding_) {
        adding_ = false;
        newRow_.clear();
    } else {
        for (const auto& [index, value] : edits_) {
            current_[index] = value;
        }
        edits_.clear();
    }
}

void Recordset::Close() {
    RequireOpen("Close");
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
}

}  // namespace ado
