#include "prepare/NewPriceLists.h"

#include <algorithm>

#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/PriceTables.h"
#include "core/RunError.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"
#include "prepare/PrepareSteps.h"

using mduValue::TrimBlanks;

namespace {

const QString kNewList = QStringLiteral("PriceList_New");
const QString kRawTable = QStringLiteral("PriceNew_1");
const QString kPricing = QStringLiteral(u"กำลังแก้ไขราคา  (");

// Opens PriceList_New in PartNO order with the columns and reads it into
// RawRows, showing each row when a handler is given.
void LoadNewList(FormState& st, const PriceColumns& columns,
                 const std::function<void(const PriceRow& row, int64_t k)>& shown = {}) {
    ado::Recordset& rs = st.rsPriceList();
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + columns.Text() + QStringLiteral(" ") +
                        QStringLiteral("From ") + kNewList + QStringLiteral(" ") +
                        QStringLiteral("Order By PartNO"));
    ReadRows(rs, columns, st.RawRows, shown);
}

void ShowPricing(FormState& st, const PriceRow& row, int64_t k) {
    ShowRowProgress(st, kPricing, k, st.RawRows.Count(),
                    RowPartLine(row.Kind, row.PartNO, row.TName, row.ModelText));
}

// "Update <table> Set Price = .., DisPrice = '..', Sale = .., DisSale = '..'
// Where <condition>", the four prices of the row as read.
QString PriceUpdate(const QString& table, const PriceRow& row, const QString& condition) {
    return QStringLiteral("Update ") + table + QStringLiteral(" Set Price = ") +
           ado::SqlMoney(row.Price) + QStringLiteral(", DisPrice = ") + ado::SqlText(row.DisPrice) +
           QStringLiteral(", Sale = ") + ado::SqlMoney(row.Sale) + QStringLiteral(", DisSale = ") +
           ado::SqlText(row.DisSale) + QStringLiteral(" Where ") + condition;
}

// Merges one row of the newer list into PriceNew_1 by its trimmed key.
void MergeRow(FormState& st, const PriceRow& row) {
    const QString k = TrimBlanks(row.Kind);
    const QString p = TrimBlanks(row.PartNO);
    const QString key = KindKeyCondition(k, QStringLiteral("PartNO"), p);
    const auto samePrice = [&] {
        return FindsRow(st, st.rsADO2Inner(),
                        PartNoLookUp(kRawTable, key) + QStringLiteral(" And Price = ") +
                            ado::SqlMoney(row.Price) + QStringLiteral(" And Sale = ") +
                            ado::SqlMoney(row.Sale));
    };
    if (samePrice()) {
        return;
    }
    QString step;
    if (FindsRow(st, st.rsADO2Inner(), PartNoLookUp(kRawTable, key))) {
        ExecutePriceList(st, PriceUpdate(kRawTable, row, key));
        step = QStringLiteral("the price did not read back equal");
    } else {
        // The copy without a kind names DisPrice "Disprice", as it always has.
        QString names = columns::RawRead().Text();
        if (k.isEmpty()) {
            names.replace(QStringLiteral("DisPrice"), QStringLiteral("Disprice"));
        }
        ExecutePriceList(st, QStringLiteral("Insert Into ") + kRawTable + QStringLiteral(" (") +
                                 names + QStringLiteral(") ") + QStringLiteral("Select ") + names +
                                 QStringLiteral(" From ") + kNewList + QStringLiteral(" Where ") +
                                 key);
        step = QStringLiteral("the copy added no row");
    }
    // One update or copy a part: when the prices still do not read back (a
    // stored PartNO with blanks around it is never copied, for instance), the
    // merge stops here instead of trying again for ever.
    if (!samePrice()) {
        const QString shown = k.isEmpty() ? QStringLiteral("PartNO '%1'").arg(p)
                                          : QStringLiteral("Kind '%1' and PartNO '%2'").arg(k, p);
        throw RunError(QStringLiteral("the merge into ") + kRawTable + QStringLiteral(" of ") +
                           shown + QStringLiteral(" did not take: ") + step,
                       st.strSQL);
    }
}

// Applies one row of the newer list to the first numbered table that holds
// its key, or adds it to the table of the highest number.
void ApplyRow(FormState& st, const PriceRow& row, int highest) {
    const QString key = KindKeyCondition(TrimBlanks(row.Kind), QStringLiteral("FPartNew"),
                                         TrimBlanks(row.FPartNew));
    for (const int16_t n : st.TableNos) {
        const QString table = PriceTableName(n);
        if (FindsRow(st, st.rsADO2Inner(), PartNoLookUp(table, key))) {
            ExecutePriceList(st, PriceUpdate(table, row, key));
            return;
        }
    }
    ExecutePriceList(st, QStringLiteral("Insert Into ") + PriceTableName(highest) +
                             QStringLiteral(" Values( ") + columns::PriceTable().Values(row) +
                             QStringLiteral(" )"));
}

}  // namespace

void MergeNewPriceList(FormState& st) {
    RunPreparation(st, [&] {
        ExecuteNullFills(st, kNewList, columns::RawRead().Names());
        LoadNewList(st, columns::RawRead(), [&](const PriceRow& row, int64_t k) {
            ShowRowProgress(st, QStringLiteral(u"กำลังดึงข้อมูลมาแก้  ("), k, st.RawRows.Count(),
                            RowPartLine(row.Kind, row.PartNO, row.TName, row.ModelText));
        });
        for (int32_t i = 0; i < st.RawRows.Count(); ++i) {
            const PriceRow& row = st.RawRows[i];
            ShowPricing(st, row, i + 1);
            // A part number of blanks only is no part number: merged, it would
            // rewrite the prices of every row without one.
            if (!TrimBlanks(row.PartNO).isEmpty()) {
                MergeRow(st, row);
            }
        }
    });
}

void ApplyNewPrices(FormState& st) {
    RunPreparation(st, [&] {
        if (!ReadTableNos(st, QStringLiteral("PriceList_Count"), st.TableNos,
                          EmptyTableList::Keep)) {
            return;
        }
        int highest = 0;
        for (const int16_t n : st.TableNos) {
            highest = std::max<int>(highest, n);
        }
        LoadNewList(st, columns::PriceTable());
        for (int32_t i = 0; i < st.RawRows.Count(); ++i) {
            const PriceRow& row = st.RawRows[i];
            ShowPricing(st, row, i + 1);
            // A blank search number would match every other part without one,
            // and rewrite its prices: such a row is neither looked up nor added.
            if (!row.PartNO.isEmpty() && !TrimBlanks(row.FPartNew).isEmpty()) {
                ApplyRow(st, row, highest);
            }
        }
    });
}
