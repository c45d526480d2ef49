/*
 * Builds the SQL texts, messages and row passes that the preparation operations on the price-list
 * database have in common. The statement builders only return text; functions that take the
 * FormState run it. Row passes work on a recordset the caller has opened, and ForRow adds the
 * table and row to a database error on its way up. UpdateById and InsertAndReadBack borrow
 * rsADO2Inner for their checks, so a caller must not be reading from it at that moment.
 * RunPreparation wraps a whole operation and closes the shared recordsets when it throws.
 */
#include "prepare/PrepareSteps.h"

#include "core/Characters.h"
#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/PriceTables.h"
#include "core/Progress.h"
#include "core/RunError.h"
#include "core/RunSink.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"

namespace {

QString Ending(StatementEnd end) {
    return end == StatementEnd::Blank ? QStringLiteral(" ") : QString();
}

// The value is put in as raw SQL, so the caller passes it already written as a literal, such as ''
// with its apostrophes or a bare 0.
QString FillStatement(const QString& table, const QString& column, const QString& value,
                      StatementEnd end) {
    return QStringLiteral("Update ") + table + QStringLiteral(" Set ") + column +
           QStringLiteral(" = ") + value + QStringLiteral(" Where ") + column +
           QStringLiteral(" Is Null") + Ending(end);
}

bool IsNumberColumn(const QString& column) {
    return column == QStringLiteral("Price") || column == QStringLiteral("Sale");
}

// A value of the current row as it is, between apostrophes when asked; or
// Null.
QString ValueShown(const ado::Recordset& rs, const QString& column, bool quoted = true) {
    const ado::Field field = rs.Fields(column);
    if (field.IsNull()) {
        return QStringLiteral("Null");
    }
    const QString text = field.AnyText();
    return quoted ? QLatin1Char('\'') + text + QLatin1Char('\'') : text;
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

// For the digit 4 and the column Kind, rows holding '4.00' become '4'; another spelling such as
// '4.0' does not match and stays.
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

QString KindKeyCondition(const QString& kind, const QString& column, const QString& value) {
    const QString match = column + QStringLiteral(" = ") + ado::SqlText(value);
    // Blankness is judged on the trimmed kind, but the kind goes into the condition untrimmed, so
    // a caller that wants a trimmed match trims first, as InsertAndReadBack does. With a blank
    // kind the condition matches the part under any Kind.
    if (mduValue::TrimBlanks(kind).isEmpty()) {
        return match;
    }
    return QStringLiteral("Kind = ") + ado::SqlText(kind) + QStringLiteral(" And ") + match;
}

QString KeyShown(const QString& kind, const QString& column, const QString& value) {
    const QString match = column + QStringLiteral(" '") + value + QLatin1Char('\'');
    if (mduValue::TrimBlanks(kind).isEmpty()) {
        return match;
    }
    return QStringLiteral("Kind '") + kind + QStringLiteral("' and ") + match;
}

QString PartNoLookUp(const QString& table, const QString& condition) {
    return QStringLiteral("Select ") + QStringLiteral("PartNO ") + QStringLiteral("From ") + table +
           QStringLiteral(" ") + QStringLiteral("Where ") + condition;
}

bool FindsRow(FormState& st, ado::Recordset& rs, const QString& select) {
    OpenOnPriceList(st, rs, select);
    const bool found = !rs.Eof();
    // Closing before the return lets the same recordset serve the next look-up.
    rs.Close();
    return found;
}

void ReadRows(FormState& st, const QString& table, ado::Recordset& rs, const PriceColumns& columns,
              WorkArray<PriceRow>& rows,
              const std::function<void(const PriceRow& row, int64_t k)>& shown) {
    // Room is made from RecordCount before the first read, so the recordset has to report its real
    // count. The loop also stops at Eof, and Truncate then drops the elements that got no row.
    rows.Reset(static_cast<int32_t>(rs.RecordCount()));
    int32_t filled = 0;
    while (filled < rows.Count() && !rs.Eof()) {
        PriceRow& row = rows[filled];
        ForRow(
            table, [&] { return RowRead(rs, columns.Names(), filled + 1); },
            [&] { columns.Read(rs, row, TextRead::AsStored); });
        row.ModelText = mduValue::JoinModels(row.Model);
        ++filled;
        if (shown) {
            // The handler takes the place of the yield, so one that should yield during a long
            // read must do that itself.
            shown(row, filled);
        } else {
            st.Sink().Yield();
        }
        rs.MoveNext();
    }
    rows.Truncate(filled);
    rs.Close();
}

void ForRow(const QString& table, const std::function<QString()>& row,
            const std::function<void()>& handle) {
    try {
        handle();
    } catch (const ado::DbError& e) {
        // The name is built only after a failure, while the row is still current. Nested calls
        // would each put their own table and row in front.
        throw ado::DbError(
            table + QStringLiteral(" row ") + row() + QStringLiteral(": ") + e.Message(),
            e.NativeCode(), e.Statement());
    }
}

void ForEachRow(const QString& table, ado::Recordset& rs, const QStringList& columns,
                const std::function<void(int64_t position)>& handle) {
    for (int64_t position = 1; !rs.Eof(); ++position) {
        // The handler must leave the recordset open and on its row: on failure the name is read
        // from the current row, and otherwise MoveNext follows.
        ForRow(
            table, [&] { return RowRead(rs, columns, position); }, [&] { handle(position); });
        rs.MoveNext();
    }
}

QString RowRead(const ado::Recordset& rs, const QStringList& columns, int64_t position) {
    if (columns.contains(QStringLiteral("ID"))) {
        return QStringLiteral("ID ") + ValueShown(rs, QStringLiteral("ID"), false);
    }
    // Only columns the read holds are asked for: naming the row must not
    // raise an error of its own.
    QStringList key;
    // PartNO is preferred, and FPartNew stands in when the read lacks it. A read of Kind and
    // FPartNew at position 7 gives "Kind 'A' and FPartNew '123' (row 7 of the read)".
    for (const QString& column : {QStringLiteral("Kind"), columns.contains(QStringLiteral("PartNO"))
                                                              ? QStringLiteral("PartNO")
                                                              : QStringLiteral("FPartNew")}) {
        if (columns.contains(column)) {
            key << column + QLatin1Char(' ') + ValueShown(rs, column);
        }
    }
    return key.join(QStringLiteral(" and ")) + ReadPositionShown(position);
}

QString ReadPositionShown(int64_t position) {
    return QStringLiteral(" (row ") + QString::number(position) + QStringLiteral(" of the read)");
}

QString IdShown(int32_t id) {
    return QStringLiteral("ID ") + QString::number(id);
}

PriceColumns WithRowKey(const PriceColumns& columns) {
    return PriceColumns(QStringList{QStringLiteral("ID")} + columns.Names());
}

void UpdateById(FormState& st, const QString& table, const QString& assignments, int32_t id) {
    const QString where = QStringLiteral(" Where ID = ") + ado::SqlInt(id);
    // An update whose Where matches no row raises no database error, and one that matches several
    // changes them all, so the count has to come first.
    const int32_t holding = CountOnPriceList(
        st, st.rsADO2Inner(), QStringLiteral("Select Count(*) As Rec_Count From ") + table + where);
    if (holding != 1) {
        throw RunError(QStringLiteral("%1 holds %2 rows with ID %3, so an update by that ID "
                                      "would not change exactly its own row; nothing was changed")
                           .arg(table, QString::number(holding), ado::SqlInt(id)),
                       st.strSQL);
    }
    ExecutePriceList(
        st, QStringLiteral("Update ") + table + QStringLiteral(" Set ") + assignments + where);
}

QString KindPartShown(const QString& kind, const QString& partNo) {
    return mduValue::TrimBlanks(kind).isEmpty() ? partNo : kind + QStringLiteral("-") + partNo;
}

QString RowPartLine(const QString& kind, const QString& partNo, const QString& tName,
                    const QString& modelText) {
    return KindPartShown(kind, partNo) + QStringLiteral("  ") + tName + QStringLiteral("  ") +
           modelText;
}

void ShowRowProgress(FormState& st, const QString& action, int64_t done, int64_t total,
                     const QString& partLine) {
    // The count done includes the row being shown: at 3 of 10 the line shows 7 left, and at the
    // last row it shows 0.
    ShowStatus(st, action + QString::number(total - done) + QStringLiteral(")  ") +
                       QString::number(PercentDone(done, total)) + QStringLiteral(" %"));
    ShowPartLine(st, partLine);
    st.Sink().Yield();
}

// ModelText is not touched, so a row whose models were joined earlier keeps the uncut text there
// until it is joined again.
void CutToLimits(PriceRow& row) {
    row.EName = characters::Left(row.EName, 40);
    row.TName = characters::Left(row.TName, 60);
    for (QString& model : row.Model) {
        model = characters::Left(model, 30);
    }
    row.Description = characters::Left(row.Description, 60);
    row.Import = characters::Left(row.Import, 20);
}

void InsertAndReadBack(FormState& st, const QString& table, const QString& insert,
                       const QString& kind, const QString& partNo) {
    // Only the look-up uses the trimmed key; the insert runs as the caller built it. The read-back
    // asks whether a row with the key exists, not whether its other values match.
    const QString k = mduValue::TrimBlanks(kind);
    const QString p = mduValue::TrimBlanks(partNo);
    ExecutePriceList(st, insert);
    if (!FindsRow(st, st.rsADO2Inner(),
                  PartNoLookUp(table, KindKeyCondition(k, QStringLiteral("PartNO"), p)))) {
        throw RunError(QStringLiteral("a read-back did not find the row inserted into ") + table +
                           QStringLiteral(" by ") + KeyShown(k, QStringLiteral("PartNO"), p),
                       st.strSQL);
    }
}

RunTables PerBrandTables(int32_t brandId) {
    return RunTables::Of(CatalogueTables::PerBrand, brandId);
}

void ForEachListedTable(FormState& st, const QString& listTable, WorkArray<int16_t>& tableNos,
                        const std::function<void(int n)>& handle) {
    // Keep leaves the numbers of an earlier read in the array, so going on here would run the
    // handler on tables this read did not list.
    if (!ReadTableNos(st, listTable, tableNos, EmptyTableList::Keep)) {
        return;
    }
    for (int32_t i = 0; i < tableNos.Count(); ++i) {
        handle(tableNos[i]);
    }
}

void RunPreparation(FormState& st, const std::function<void()>& operation) {
    try {
        operation();
    } catch (...) {
        // The operation may have failed with any of these still open. Operations nest, as in
        // BuildPriceTables, so this can run more than once for one error and meet recordsets that
        // are already closed.
        CloseQuietly(st.rsPriceList());
        CloseQuietly(st.rsADO2());
        CloseQuietly(st.rsADO2Inner());
        throw;
    }
}
