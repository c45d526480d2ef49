/*
 * Fills the one work table from the raw tables. BuildWorkTable first empties the work table and
 * the numbered tables, then takes the listed raw tables in turn: PrepareRawTable repairs a table
 * with whole-table SQL, and LoadRawTable reads it back through the shared rsPriceList, shapes each
 * row with PrepareRawRow and inserts it. The repairs must be done before the read, which counts on
 * Nulls being filled and rows without a PartNO being gone.
 */
#include "prepare/WorkTable.h"

#include "core/BrandProfile.h"
#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/Progress.h"
#include "core/RunSink.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "prepare/PartNumbers.h"
#include "prepare/PrepareSteps.h"
#include "prepare/RawKinds.h"

using mduValue::CleanFieldText;

namespace {

const QString kWorkTable = QStringLiteral("PriceList");

// Reads the rows of raw table n and inserts each prepared row into the work
// table.
void LoadRawTable(FormState& st, int n) {
    const QString brand = st.BrandInfo.Name;
    const QString table = RawTableName(n);
    ado::Recordset& rs = st.rsPriceList();
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + columns::RawRead().Text() + QStringLiteral(" ") +
                        QStringLiteral("From ") + table);
    const int64_t total = rs.RecordCount();
    const QString action = QStringLiteral(u"กำลังสร้าง FPartNew  ") + brand + QStringLiteral("_") +
                           QString::number(n) + QStringLiteral("  (");
    int64_t done = 0;
    while (!rs.Eof()) {
        // Counted before the row is handled, so progress and a reported failure both give its
        // position from 1.
        ++done;
        // The raw table's name and the row's key as stored name a row that
        // fails, whichever statement failed.
        ForRow(
            table, [&] { return RowRead(rs, columns::RawRead().Names(), done); },
            [&] {
                const PriceRow row =
                    PrepareRawRow(brand, columns::RawRead().Read(rs, TextRead::AsStored));
                ShowRowProgress(st, action, done, total,
                                RowPartLine(row.Kind, row.PartNO, row.TName, row.ModelText));
                // Tested after the progress line, so skipped rows count too and the progress still
                // reaches the total.
                if (!mduValue::TrimBlanks(row.FPartNew).isEmpty()) {
                    InsertAndReadBack(st, kWorkTable,
                                      QStringLiteral("Insert Into PriceList Values( ") +
                                          columns::PriceTable().Values(row) + QStringLiteral(" )"),
                                      row.Kind, row.PartNO);
                }
            });
        rs.MoveNext();
    }
    rs.Close();
}

}  // namespace

QStringList RawTableRepairs(const QString& table, const QString& brand) {
    QStringList repairs;
    for (const QString& column :
         QStringList{QStringLiteral("Kind"), QStringLiteral("PartNO")} + columns::AltPairs()) {
        repairs << NullFillStatement(table, column);
    }
    // Six kind codes by two digits give the twelve extra statements. They follow the Null fills of
    // Kind and the pairs.
    if (BrandProfileOf(brand).rawKindsRewritten) {
        for (const QString& kind : columns::KindCodes()) {
            repairs << KindRewriteStatement(table, kind, QLatin1Char('0'))
                    << KindRewriteStatement(table, kind, QLatin1Char('1'));
        }
    }
    for (const QString& column : columns::NamesModelsAndPrices()) {
        repairs << NullFillStatement(table, column);
    }
    // Must follow the Null fill of PartNO: in SQL a Null never equals '', so an unfilled row would
    // escape this delete.
    repairs << QStringLiteral("Delete From ") + table + QStringLiteral(" Where PartNO = ''");
    // Two placeholders over twelve models make 24 statements, so the list holds 12 + 20 + 1 + 24 =
    // 57.
    for (const QString& placeholder : {QStringLiteral("-"), QStringLiteral("xxxx")}) {
        for (const QString& model : columns::Models()) {
            repairs << ClearValueStatement(table, model, placeholder);
        }
    }
    return repairs;
}

void PrepareRawTable(FormState& st, int n) {
    // Each statement reads the whole table: the window is let live between them.
    for (const QString& sql : RawTableRepairs(RawTableName(n), st.BrandInfo.Name)) {
        ExecutePriceList(st, sql);
        st.Sink().Yield();
    }
}

PriceRow PrepareRawRow(const QString& brand, const PriceRow& raw) {
    PriceRow row = raw;
    // Cleaned ahead of the brand rule, which therefore sees a clean Kind but every other text as
    // stored.
    row.Kind = CleanFieldText(raw.Kind);
    ApplyBrandRule(brand, row);
    for (AltPair& alt : row.Alt) {
        // Only the kind of a pair is cleaned here; the rest of the pair stays as ApplyBrandRule
        // left it.
        alt.AKind = CleanFieldText(alt.AKind);
    }
    for (QString* text :
         {&row.EName, &row.TName, &row.Description, &row.Import, &row.DisPrice, &row.DisSale}) {
        *text = CleanFieldText(*text);
    }
    for (QString& model : row.Model) {
        model = CleanFieldText(model);
    }
    // A Null Sale was filled with 0 by the repairs, so it ends here as well: Price 120 with Sale 0
    // gives Sale 120.
    if (row.Sale.IsZero()) {
        row.Sale = row.Price;
    }
    // The cut comes before the join, so ModelText never holds more of a model than its own column
    // does.
    CutToLimits(row);
    row.ModelText = mduValue::JoinModels(row.Model);
    return row;
}

void BuildWorkTable(FormState& st) {
    RunPreparation(st, [&] {
        ShowStatus(st, QStringLiteral(u"กำลังหา PartNO ซ้ำ"));
        st.Sink().Yield();
        ExecutePriceList(st, QStringLiteral("Delete From PriceList"));
        ClearPriceTables(st);
        // The raw table numbers go into an array of their own, apart from TableNos, which
        // ClearPriceTables uses for the numbered tables.
        ForEachListedTable(st, QStringLiteral("PriceNew_Count"),
                           PreparationArraysOf(st).RawTableNos, [&](int n) {
                               PrepareRawTable(st, n);
                               LoadRawTable(st, n);
                           });
    });
}
