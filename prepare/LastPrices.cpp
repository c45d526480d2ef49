#include "prepare/LastPrices.h"

#include <variant>

#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"
#include "prepare/PrepareSteps.h"

using mduValue::CleanFieldText;
using mduValue::RemoveSeparators;
using mduValue::TrimBlanks;

namespace {

// The target of every merge, whichever PriceLast_<n> the rows come from.
const QString kRawTable = QStringLiteral("PriceNew_1");

// A row of a last-price table (its 32 columns as stored) as the merge writes
// it: PartNO and AltNO_1 to AltNO_5 without blanks, "/" and "-", the other
// texts CleanFieldText of themselves, Description left out.
PriceRow LastPriceMergeRow(const PriceRow& read) {
    PriceRow row = read;
    // "AB-12/3 4" becomes "AB1234"; the look-up, the update and the insert all use this form.
    row.PartNO = RemoveSeparators(read.PartNO);
    for (AltPair& alt : row.Alt) {
        alt.AltNO = RemoveSeparators(alt.AltNO);
        alt.AKind = CleanFieldText(alt.AKind);
    }
    for (QString* text :
         {&row.Kind, &row.EName, &row.TName, &row.Import, &row.DisPrice, &row.DisSale}) {
        *text = CleanFieldText(*text);
    }
    for (QString& model : row.Model) {
        model = CleanFieldText(model);
    }
    row.Description.clear();
    return row;
}

// Writes the texts and prices of the row into every PriceNew_1 row of its part
// number; a blank text leaves the stored one.
void UpdateKnownPart(FormState& st, const PriceRow& row) {
    const QString where = QStringLiteral(" Where PartNO = ") + ado::SqlText(row.PartNO);
    const PriceColumns& texts = columns::LastPriceTexts();
    for (int i = 0; i < texts.Size(); ++i) {
        const QString value = std::get<QString>(texts.ValueAt(row, i));
        // One statement for each text, so that a blank one can be skipped without holding back the
        // others.
        if (!TrimBlanks(value).isEmpty()) {
            ExecutePriceList(st, QStringLiteral("Update ") + kRawTable + QStringLiteral(" Set ") +
                                     texts.Names()[i] + QStringLiteral(" = ") +
                                     ado::SqlText(value) + where);
        }
    }
    // Unlike the texts, both prices are written whatever their value: a 0 replaces the stored
    // price too.
    ExecutePriceList(st, QStringLiteral("Update ") + kRawTable + QStringLiteral(" Set Price = ") +
                             ado::SqlMoney(row.Price) + QStringLiteral(", Sale = ") +
                             ado::SqlMoney(row.Sale) + where);
    if (!TrimBlanks(row.DisSale).isEmpty()) {
        ExecutePriceList(st, QStringLiteral("Update ") + kRawTable +
                                 QStringLiteral(" Set DisSale = ") + ado::SqlText(row.DisSale) +
                                 where);
    }
}

// Merges one row of a last-price table into PriceNew_1 by its part number:
// the texts and prices of a known part, or the row added.
void MergeLastRow(FormState& st, const PriceRow& row, int64_t done, int64_t total) {
    ShowRowProgress(st, QStringLiteral(u"กำลังรวมข้อมูล FORD ("), done, total,
                    row.PartNO + QStringLiteral(" - ") + row.TName);
    if (FindsRow(st, st.rsADO2Inner(),
                 PartNoLookUp(kRawTable, QStringLiteral("PartNO = ") + ado::SqlText(row.PartNO)))) {
        UpdateKnownPart(st, row);
    } else {
        // The insert names its columns: PriceNew_1 also holds ID, PartNew,
        // FPartNO and Description, which the merge does not give.
        ExecutePriceList(st, QStringLiteral("Insert Into ") + kRawTable + QStringLiteral(" (") +
                                 columns::LastPriceInsert().Text() + QStringLiteral(") Values( ") +
                                 columns::LastPriceInsert().Values(row) + QStringLiteral(" )"));
    }
}

void MergeLastTable(FormState& st, int n) {
    const QString table = QStringLiteral("PriceLast_") + QString::number(n);
    ExecuteNullFills(st, table, columns::RawRead().Names());
    ExecutePriceList(st,
                     QStringLiteral("Delete From ") + table + QStringLiteral(" Where PartNO = ''"));
    for (const QString& model : columns::Models()) {
        ExecutePriceList(st, ClearValueStatement(table, model, QStringLiteral("-")));
    }
    ado::Recordset& rs = st.rsPriceList();
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + columns::RawRead().Text() + QStringLiteral(" ") +
                        QStringLiteral("From ") + table + QStringLiteral(" ") +
                        QStringLiteral("Order By PartNO"));
    const int64_t total = rs.RecordCount();
    ForEachRow(table, rs, columns::RawRead().Names(), [&](int64_t done) {
        MergeLastRow(st, LastPriceMergeRow(columns::RawRead().Read(rs, TextRead::AsStored)), done,
                     total);
    });
    rs.Close();
}

}  // namespace

void MergeFordLastPrices(FormState& st) {
    RunPreparation(st, [&] {
        ForEachListedTable(st, QStringLiteral("PriceLast_Count"),
                           PreparationArraysOf(st).LastTableNos,
                           [&](int n) { MergeLastTable(st, n); });
    });
}
