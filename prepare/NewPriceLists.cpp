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
// rows (RawRows), showing each row when a handler is given.
void LoadNewList(FormState& st, WorkArray<PriceRow>& rows, const PriceColumns& columns,
                 const std::function<void(const PriceRow& row, int64_t k)>& shown = {}) {
    ado::Recordset& rs = st.rsPriceList();
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + columns.Text() + QStringLiteral(" ") +
                        QStringLiteral("From ") + kNewList + QStringLiteral(" ") +
                        QStringLiteral("Order By PartNO"));
    ReadRows(st, kNewList, rs, columns, rows, shown);
}

// A row of the newer list by its key as read and its place in the read.
QString NewListRowShown(const PriceRow& row, int64_t k) {
    return KeyShown(row.Kind, QStringLiteral("PartNO"), row.PartNO) + ReadPositionShown(k);
}

// Shows row k (from 1) of the rows read.
void ShowPricing(FormState& st, const WorkArray<PriceRow>& rows, const PriceRow& row, int64_t k) {
    ShowRowProgress(st, kPricing, k, rows.Count(),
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

// "Price <p> and Sale <s>".
QString PricesShown(const QString& price, const QString& sale) {
    return QStringLiteral("Price ") + price + QStringLiteral(" and Sale ") + sale;
}

// What PriceNew_1 holds of a key: how many rows, whether one of them holds
// the row's Price and Sale, both read as currency (to four decimals), and the
// prices of the first of them. A Null or a price that is no number equals
// nothing.
struct HeldPrices {
    int64_t rows = 0;
    bool same = false;
    QString first;
};

HeldPrices ReadHeldPrices(FormState& st, const QString& key, const PriceRow& row) {
    ado::Recordset& rs = st.rsADO2Inner();
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select PartNO, Price, Sale From ") + kRawTable +
                        QStringLiteral(" Where ") + key);
    HeldPrices held;
    while (!rs.Eof()) {
        const QVariant price = rs.Fields(QStringLiteral("Price")).Value();
        const QVariant sale = rs.Fields(QStringLiteral("Sale")).Value();
        ado::Currency p;
        ado::Currency s;
        const bool readable =
            ado::Currency::TryFromVariant(price, p) && ado::Currency::TryFromVariant(sale, s);
        held.same = held.same || (readable && p == row.Price && s == row.Sale);
        if (held.rows == 0) {
            held.first = PricesShown(price.isNull() ? QStringLiteral("Null") : price.toString(),
                                     sale.isNull() ? QStringLiteral("Null") : sale.toString());
        }
        ++held.rows;
        rs.MoveNext();
    }
    rs.Close();
    return held;
}

// Merges one row of the newer list into PriceNew_1 by its trimmed key.
//
// Prices are compared as currency, to four decimals, as they are read: a
// stored REAL such as 0.1 + 0.2 or 12.34567 never equals the rounded literal
// of the same-price statement, but it is the same price. So a held key whose
// prices read back equal is left alone, and a copy is not followed by the
// price update, which would give every copied row of a key listed twice at
// different prices the prices of one of them.
void MergeRow(FormState& st, const PriceRow& row) {
    const QString k = TrimBlanks(row.Kind);
    const QString p = TrimBlanks(row.PartNO);
    const QString key = KindKeyCondition(k, QStringLiteral("PartNO"), p);
    if (FindsRow(st, st.rsADO2Inner(),
                 PartNoLookUp(kRawTable, key) + QStringLiteral(" And Price = ") +
                     ado::SqlMoney(row.Price) + QStringLiteral(" And Sale = ") +
                     ado::SqlMoney(row.Sale))) {
        return;
    }
    const QString wanted = PricesShown(row.Price.ToString(), row.Sale.ToString());
    // One update or copy a part, then one more check: when the prices still
    // do not read back, the merge stops here with the cause instead of trying
    // again for ever.
    QString cause;
    if (FindsRow(st, st.rsADO2Inner(), PartNoLookUp(kRawTable, key))) {
        if (ReadHeldPrices(st, key, row).same) {
            return;
        }
        ExecutePriceList(st, PriceUpdate(kRawTable, row, key));
        const HeldPrices after = ReadHeldPrices(st, key, row);
        if (after.same) {
            return;
        }
        cause = after.rows == 0 ? QStringLiteral("after the price update no row holds the key")
                                : QStringLiteral("after the price update its first row holds ") +
                                      after.first + QStringLiteral(", not ") + wanted;
    } else {
        // The copy without a kind names DisPrice "Disprice", as it always has.
        QString names = columns::RawRead().Text();
        if (k.isEmpty()) {
            names.replace(QStringLiteral("DisPrice"), QStringLiteral("Disprice"));
        }
        const int64_t added = ExecutePriceList(
            st, QStringLiteral("Insert Into ") + kRawTable + QStringLiteral(" (") + names +
                    QStringLiteral(") ") + QStringLiteral("Select ") + names +
                    QStringLiteral(" From ") + kNewList + QStringLiteral(" Where ") + key);
        const HeldPrices after = ReadHeldPrices(st, key, row);
        if (after.same) {
            return;
        }
        if (added == 0) {
            cause = QStringLiteral("the copy added no row: no row of ") + kNewList +
                    QStringLiteral(
                        " holds that key exactly (a number stored with blanks "
                        "around it, for instance)");
        } else if (after.rows == 0) {
            cause = QStringLiteral("the copy added %1 rows, and none of them reads back by the key")
                        .arg(added);
        } else {
            cause = QStringLiteral("the copy added %1 rows, and the first row of the key holds ")
                        .arg(added) +
                    after.first + QStringLiteral(", not ") + wanted;
        }
    }
    throw RunError(QStringLiteral("the merge into ") + kRawTable + QStringLiteral(" of ") +
                       KeyShown(k, QStringLiteral("PartNO"), p) +
                       QStringLiteral(" did not take: ") + cause,
                   st.strSQL);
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
        WorkArray<PriceRow>& rows = PreparationArraysOf(st).RawRows;
        LoadNewList(st, rows, columns::RawRead(), [&](const PriceRow& row, int64_t k) {
            ShowRowProgress(st, QStringLiteral(u"กำลังดึงข้อมูลมาแก้  ("), k, rows.Count(),
                            RowPartLine(row.Kind, row.PartNO, row.TName, row.ModelText));
        });
        for (int32_t i = 0; i < rows.Count(); ++i) {
            const PriceRow& row = rows[i];
            ShowPricing(st, rows, row, i + 1);
            // A part number of blanks only is no part number: merged, it would
            // rewrite the prices of every row without one.
            if (!TrimBlanks(row.PartNO).isEmpty()) {
                ForRow(
                    kNewList, [&] { return NewListRowShown(row, i + 1); },
                    [&] { MergeRow(st, row); });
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
        WorkArray<PriceRow>& rows = PreparationArraysOf(st).RawRows;
        LoadNewList(st, rows, columns::PriceTable());
        for (int32_t i = 0; i < rows.Count(); ++i) {
            const PriceRow& row = rows[i];
            ShowPricing(st, rows, row, i + 1);
            // A blank search number would match every other part without one,
            // and rewrite its prices: such a row is neither looked up nor added.
            if (!row.PartNO.isEmpty() && !TrimBlanks(row.FPartNew).isEmpty()) {
                ForRow(
                    kNewList, [&] { return NewListRowShown(row, i + 1); },
                    [&] { ApplyRow(st, row, highest); });
            }
        }
    });
}
