#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/ado/Currency.h"
#include "platform/ado/RowValue.h"

namespace ado {

namespace detail {
class Cursor;
struct RowSource;
struct StatementShape;
}  // namespace detail

// One value of the current row, as the recordset holds it: valid until the
// recordset moves, changes the row or closes. Reads are strict: a Null, a
// non-number or a number out of range raises DbError, never a silent default.
class Field {
  public:
    Field(QString name, const RowValue& value) : name_(std::move(name)), value_(&value) {}

    bool IsNull() const { return value_->IsNull(); }
    // True when the value is bytes rather than a text or a number: a BLOB, or
    // a text whose bytes are not UTF-8 (on the embedded engine, and on ODBC
    // where texts are read as UTF-8). Text() reads such a value as UTF-8,
    // what cannot be read replaced.
    bool IsBytes() const { return value_->IsBytes(); }
    QVariant Value() const { return value_->ToVariant(); }
    // The value as a text whatever it holds (a number in its text form,
    // bytes read as UTF-8), as Value().toString() gives it; "" for a Null.
    QString AnyText() const;
    // The text, where the value is one (else null): read without a copy.
    const QString* TextIf() const { return value_->Text(); }
    QString Text() const;
    int16_t Int16() const;
    int32_t Int32() const;
    Currency Money() const;

  private:
    [[noreturn]] void Fail(const char* what) const;
    QString name_;
    const RowValue* value_;
};

// A recordset over one statement. Rows are fetched as they are handed out;
// RecordCount is computed when it is asked for.
class Recordset {
  public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Opening an open recordset is an error. The cursor and lock arguments are
    // accepted for the callers' sake: every recordset reads forward and writes
    // with optimistic checks. A select from one table without DISTINCT,
    // grouping, aggregates or UNION can write its rows back.
    void Open(const QString& sql, Connection& connection, CursorTypeEnum cursor = adOpenKeyset,
              LockTypeEnum lock = adLockOptimistic);
    // The most rows the next Open hands out (0, the default: all of them); set
    // while the recordset is closed, and back to all of them at Close. A
    // driver that copies a whole result when its statement runs copies only
    // these rows. RecordCount counts at most as many.
    void SetMaxRecords(int64_t rows);
    int64_t MaxRecords() const { return maxRecords_; }
    // True past the last row (the recordset's EOF).
    bool Eof() const;
    int64_t RecordCount();
    Field Fields(const QString& name) const;
    // The number of columns the statement returns (known also without rows).
    int FieldCount() const;
    void MoveNext();
    // Starts a new row of the recordset's one table; SetField fills it and
    // Update inserts it.
    void AddNew();
    void SetField(const QString& name, const QVariant& value);
    // Writes the new row, or the changed fields of the current row.
    //
    // The current row is written alone, also where other rows hold the same
    // values: on the embedded engine it is found by its row number, over
    // ODBC by the table's primary key when the recordset reads it. Where
    // neither tells the row apart and its values match more than one row,
    // nothing is written and DbError says why. The row must still hold every
    // value it was read with: another writer's change makes the write fail.
    void Update();
    // Deletes the current row, found as Update finds it. The recordset stays
    // on the deleted row until MoveNext; its fields can no longer be read.
    void Delete();
    void Close();
    ObjectStateEnum State() const { return open_ ? adStateOpen : adStateClosed; }

  private:
    friend class Connection;
    void RequireOpen(const char* what) const;
    void RequireRow(const char* what) const;
    int IndexOf(const QString& name) const;
    const RowValue& CurrentValue(int index) const;
    // Starts the select's cursor, with the row number where it writes back
    // by it.
    void OpenCursor(Connection& connection, const QString& sql, const detail::StatementShape* shape,
                    const detail::RowSource& source);
    void Fetch();
    // True while the row limit lets the cursor be read for one more row.
    bool BelowLimit() const { return maxRecords_ == 0 || fetched_ < maxRecords_; }
    // Reads the remaining rows into memory and frees the statement.
    void Buffer();
    bool Pending() const { return open_ && !buffered_ && !eof_; }
    // The one table the recordset writes to; raises DbError when its select
    // cannot be written back.
    const QString& RequireTable() const;
    // The condition that matches the current row with its original values.
    QString RowCriteria() const;
    bool RowIdentified();
    // Runs `head` + the row's condition, which must change exactly one row.
    void WriteCurrentRow(const QString& head, const char* verb);
    void ReleaseQuery();
    // Back to the closed state; it throws nothing, so the destructor can
    // close an open recordset.
    void Reset();

    Connection* connection_ = nullptr;
    std::unique_ptr<detail::Cursor> cursor_;
    QString sql_;
    // The names of the columns the recordset shows: the first shown_ of the
    // statement's (the row number, when read, follows them).
    std::shared_ptr<const std::vector<QString>> columnNames_;
    size_t shown_ = 0;
    const QString& Name(size_t index) const { return (*columnNames_)[index]; }
    mutable size_t nextField_ = 0;  // where IndexOf starts looking
    QString table_;                 // the one table of a select that can be written back
    size_t hidden_ = 0;             // 1 when the row number follows the visible columns
    bool open_ = false;
    bool eof_ = true;
    bool buffered_ = false;
    std::vector<std::vector<RowValue>> rows_;  // buffered rows still to hand out
    size_t rowIndex_ = 0;
    std::vector<RowValue> current_;  // the current row's values
    bool deleted_ = false;           // the current row was deleted
    bool adding_ = false;
    std::map<int, RowValue> edits_;       // by column index
    std::map<QString, RowValue> newRow_;  // AddNew values by name
    int64_t recordCount_ = -1;
    int64_t maxRecords_ = 0;
    int64_t fetched_ = 0;  // rows read from the cursor since Open
};

}  // namespace ado
