/*
 * Shared steps of the preparation runs: builders for SQL texts and table names, a row reader,
 * progress display and checked inserts. A run wraps its work in RunPreparation, fills Nulls, loads
 * rows with ReadRows and then looks up or changes single parts through FindsRow and the key
 * conditions. The recordsets belong to FormState and are shared, so a helper must be given one
 * that no caller is still reading.
 */
#include "prepare/PrepareSteps.h"

#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/PriceTables.h"
#include "core/Progress.h"
#include "core/RunError.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"
#include "platform/forms/Yield.h"

namespace {

QString Ending(StatementEnd end) {
    return end == StatementEnd::Blank ? QStringLiteral(" ") : QString();
}

// The value is put into the statement as it stands, so it must already be an SQL literal, such as
// '' with its quotes or a bare 0.
QString FillStatement(const QString& table, const QString& column, const QString& value,
                      StatementEnd end) {
    return QStringLiteral("Update ") + table + QStringLiteral(" Set ") + column +
           QStringLiteral(" = ") + value + QStringLiteral(" Where ") + column +
           QStringLiteral(" Is Null") + Ending(end);
}

// Any column not named here is filled with ''. Kind codes therefore need ZeroFillStatement called
// directly to get a 0.
bool IsNumberColumn(const QString& column) {
    return column == QStringLiteral("Price") || column == QStringLiteral("Sale");
}

}  // namespace

QString RawTableName(int n) {
    return QStringLiteral("PriceNew_") + QString::number(n);
}

QString PriceTableName(int n) {
    return QStringLiteral("PriceList_") + QString::number(n);
}

QString NullFillStatement(const QString& table, const QString& column, StatementEnd end) {
    if (IsNumberColumn(column)) {
        return ZeroFillStatement(table, column, end);
    }
    return FillStatement(table, column, QStringLiteral("''"), end);
}

QString ZeroFillStatement(const QString& table, const QString& column, StatementEnd end) {
    return FillStatement(table, column, QStringLiteral("0"), end);
}

void ExecuteNullFills(FormState& st, const QString& table, const QStringList& columns,
                      StatementEnd end) {
    for (const QString& column : columns) {
        ExecutePriceList(st, NullFillStatement(table, column, end));
    }
}

QString KindRewriteStatement(const QString& table, const QString& column, QChar digit) {
    const QString d(digit);
    return QStringLiteral("Update ") + table + QStringLiteral(" Set ") + column +
           QStringLiteral(" = ") + ado::SqlText(d) + QStringLiteral(" Where ") + column +
           QStringLiteral(" = ") + ado::SqlText(d + QStringLiteral(".00")) + QStringLiteral(" ");
}

QString ClearValueStatement(const QString& table, const QString& column, const QString& value,
                            StatementEnd end) {
    return QStringLiteral("Update ") + table + QStringLiteral(" Set ") + column +
           QStringLiteral(" = '' Where ") + column + QStringLiteral(" = ") + ado::SqlText(value) +
           Ending(end);
}

// The kind is trimmed only for the blank test and enters the condition as given, so callers trim
// it first. Kind "2" with PartNO "A1" gives Kind = '2' And PartNO = 'A1'; a blank kind gives
// PartNO = 'A1' alone, which matches that part under every kind.
QString KindKeyCondition(const QString& kind, const QString& column, const QString& value) {
    const QString match = column + QStringLiteral(" = ") + ado::SqlText(value);
    if (mduValue::TrimBlanks(kind).isEmpty()) {
        return match;
    }
    return QStringLiteral("Kind = ") + ado::SqlText(kind) + QStringLiteral(" And ") + match;
}

QString PartNoLookUp(const QString& table, const QString& condition) {
    return QStringLiteral("Select ") + QStringLiteral("PartNO ") + QStringLiteral("From ") + table +
           QStringLiteral(" ") + QStringLiteral("Where ") + condition;
}

// Closes the recordset before returning, so the same one can serve the next look-up in a loop.
bool FindsRow(FormState& st, ado::Recordset& rs, const QString& select) {
    OpenOnPriceList(st, rs, select);
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

// Expects an open recordset whose cursor reports its record count, since no more rows than that
// are read. The handler gets each row complete, with ModelText joined, and k counting from 1.
void ReadRows(ado::Recordset& rs, const PriceColumns& columns, WorkArray<PriceRow>& rows,
              const std::function<void(const PriceRow& row, int64_t k)>& shown) {
    rows.Reset(static_cast<int32_t>(rs.RecordCount()));
    int32_t filled = 0;
    while (filled < rows.Count() && !rs.Eof()) {
        PriceRow& row = rows[filled];
        columns.Read(rs, row, TextRead::AsStored);
        row.ModelText = mduValue::JoinModels(row.Model);
        ++filled;
        if (shown) {
            // A handler replaces the Yield below, so it should yield itself, as ShowRowProgress
            // does.
            shown(row, filled);
        } else {
            forms::Yield();
        }
        rs.MoveNext();
    }
    // Drops the places left unfilled when the recordset ends early: with 10 reported and 8 read, 8
    // rows remain.
    rows.Truncate(filled);
    rs.Close();
}

QString KindPartShown(const QString& kind, const QString& partNo) {
    return mduValue::TrimBlanks(kind).isEmpty() ? partNo : kind + QStringLiteral("-") + partNo;
}

QString RowPartLine(const QString& kind, const QString& partNo, const QString& tName,
                    const QString& modelText) {
    return KindPartShown(kind, partNo) + QStringLiteral("  ") + tName + QStringLiteral("  ") +
           modelText;
}

// The action text must end with the opening bracket, as the number left and the closing one are
// added here: 50 done of 200 continues it with "150)". The count done includes the current row, so
// the last row shows 0 left.
void ShowRowProgress(FormState& st, const QString& action, int64_t done, int64_t total,
                     const QString& partLine) {
    ShowStatus(st, action + QString::number(total - done) + QStringLiteral(")  ") +
                       QString::number(PercentDone(done, total)) + QStringLiteral(" %"));
    ShowPartLine(st, partLine);
    forms::Yield();
}

// Shorter texts stay as they are. The part numbers are not cut, so look-ups by key still find the
// row.
void CutToLimits(PriceRow& row) {
    row.EName.truncate(40);
    row.TName.truncate(60);
    for (QString& model : row.Model) {
        model.truncate(30);
    }
    row.Description.truncate(60);
    row.Import.truncate(20);
}

// The look-up uses the trimmed kind and part number, so the insert must store them trimmed. It
// runs on rsADO2Inner, which leaves rsPriceList and rsADO2 free for a caller's own reading.
void InsertAndReadBack(FormState& st, const QString& table, const QString& insert,
                       const QString& kind, const QString& partNo) {
    const QString k = mduValue::TrimBlanks(kind);
    const QString p = mduValue::TrimBlanks(partNo);
    ExecutePriceList(st, insert);
    if (!FindsRow(st, st.rsADO2Inner(),
                  PartNoLookUp(table, KindKeyCondition(k, QStringLiteral("PartNO"), p)))) {
        const QString key = k.isEmpty() ? QStringLiteral("PartNO '%1'").arg(p)
                                        : QStringLiteral("Kind '%1' and PartNO '%2'").arg(k, p);
        throw RunError(QStringLiteral("a read-back did not find the row inserted into ") + table +
                           QStringLiteral(" by ") + key,
                       st.strSQL);
    }
}

QString PerBrandTableName(const QString& prefix, int32_t brandId) {
    return prefix + QString::number(brandId);
}

void ForEachListedTable(FormState& st, const QString& listTable, WorkArray<int16_t>& tableNos,
                        const std::function<void(int n)>& handle) {
    if (!ReadTableNos(st, listTable, tableNos, EmptyTableList::Keep)) {
        return;
    }
    // The count is read again at each step, so the handler must not change tableNos while the loop
    // runs.
    for (int32_t i = 0; i < tableNos.Count(); ++i) {
        handle(tableNos[i]);
    }
}

// Only a failure closes the recordsets here; on success the operation must have closed its own. An
// exception from a progress handler inside ReadRows, for example, leaves the recordset open until
// this point. The bare throw passes the same exception on, so a RunError keeps its type and text.
void RunPreparation(FormState& st, const std::function<void()>& operation) {
    try {
        operation();
    } catch (...) {
        CloseQuietly(st.rsPriceList());
        CloseQuietly(st.rsADO2());
        CloseQuietly(st.rsADO2Inner());
        throw;
    }
}
