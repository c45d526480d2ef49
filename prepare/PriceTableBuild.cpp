/*
 * Turns the work table PriceList into the numbered tables PriceList_1 to PriceList_51.
 * BuildPriceTables has the work table built, thins each key of Kind and FPartNew to its top price,
 * then moves the rows out in PartNO order, 10000 to a table. Both passes first read what they need
 * into the arrays of PreparationArrays and close the recordset, and only then change the table.
 * Each row moves by an insert, a read-back and a delete, so the work table shrinks as the numbered
 * ones grow.
 */
#include "prepare/PriceTableBuild.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "core/FormState.h"
#include "core/PriceRow.h"
#include "core/PriceTables.h"
#include "core/RunError.h"
#include "core/RunSink.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"
#include "prepare/PrepareSteps.h"
#include "prepare/WorkTable.h"

using mduValue::TrimBlanks;

namespace {

const QString kWorkTable = QStringLiteral("PriceList");
constexpr int64_t kRowsPerTable = 10000;
constexpr int kLastTable = 51;

// The rows of the current pair below its first, highest-priced row, with that
// top price; false when the pair has fewer than two rows.
bool ReadLowerRows(ado::Recordset& rs, ado::Currency& top, std::vector<DuplicateRow>& lower) {
    if (rs.Eof()) {
        return false;
    }
    // The query's Order By Price Desc is what makes this first price the top one; without that
    // order RemoveLowerPrices would delete the wrong rows.
    top = rs.Fields(QStringLiteral("Price")).Money();
    rs.MoveNext();
    lower.clear();
    while (!rs.Eof()) {
        const PriceRow r = columns::DuplicateRead().Read(rs, TextRead::AsStored);
        lower.push_back({r.Kind, r.FPartNew, r.Price});
        rs.MoveNext();
    }
    return !lower.empty();
}

void ReadKindPartPairs(FormState& st, ado::Recordset& rs, WorkArray<KindPartPair>& pairs) {
    const QStringList names{QStringLiteral("Kind"), QStringLiteral("FPartNew")};
    pairs.Reset(static_cast<int32_t>(rs.RecordCount()));
    for (int32_t i = 0; i < pairs.Count() && !rs.Eof(); ++i) {
        ForRow(
            kWorkTable, [&] { return RowRead(rs, names, i + 1); },
            [&] {
                pairs[i] = {rs.Fields(names[0]).Text(), rs.Fields(names[1]).Text()};
            });
        rs.MoveNext();
        st.Sink().Yield();
    }
}

void RemoveLowerPrices(FormState& st, const KindPartPair& pair) {
    ado::Recordset& rs = st.rsADO2Inner();
    // With a blank Kind the condition is FPartNew alone, so rows of every kind holding that number
    // are compared and share one top price.
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + columns::DuplicateRead().Text() +
                        QStringLiteral(" ") + QStringLiteral("From ") +
                        QStringLiteral("PriceList ") + QStringLiteral("Where ") +
                        KindKeyCondition(pair.Kind, QStringLiteral("FPartNew"), pair.FPartNew) +
                        QStringLiteral(" ") + QStringLiteral("Order By Price Desc"));
    ado::Currency top;
    std::vector<DuplicateRow> lower;
    const bool repeated = ReadLowerRows(rs, top, lower);
    // The read ends before the deletes begin, and the next pair can open rsADO2Inner again.
    rs.Close();
    if (!repeated) {
        return;
    }
    WorkArray<DuplicateRow>& duplicates = PreparationArraysOf(st).DuplicateRows;
    duplicates.Reset(static_cast<int32_t>(lower.size()));
    for (int32_t k = 0; k < duplicates.Count(); ++k) {
        duplicates[k] = lower[static_cast<size_t>(k)];
    }
    for (const DuplicateRow& d : duplicates) {
        // Rows level with the top price stay, however many there are. With prices 120, 120, 90 and
        // 90 the lower rows are 120, 90 and 90: the first is skipped, the second deletes both rows
        // at 90, and the third finds nothing left to delete.
        if (d.Price != top) {
            ExecutePriceList(st,
                             QStringLiteral("Delete From PriceList Where ") +
                                 KindKeyCondition(d.Kind, QStringLiteral("FPartNew"), d.FPartNew) +
                                 QStringLiteral(" And Price = ") + ado::SqlMoney(d.Price));
        }
    }
}

// Fails, before any row moves, when PriceList_Count does not list every table
// from 1 to the last one the split writes: such a table was not emptied by the
// build, and the update run would never read it.
void RequireListedTargets(FormState& st, int lastTable) {
    WorkArray<int16_t> listed;
    ReadTableNos(st, QStringLiteral("PriceList_Count"), listed, EmptyTableList::Reset);
    QStringList missing;
    for (int t = 1; t <= lastTable; ++t) {
        if (std::find(listed.begin(), listed.end(), t) == listed.end()) {
            missing << PriceTableName(t);
        }
    }
    if (!missing.isEmpty()) {
        throw RunError(QStringLiteral("PriceList_Count does not list ") +
                       missing.join(QStringLiteral(", ")) +
                       QStringLiteral(", which the split of the work table writes; no row was "
                                      "moved"));
    }
}

}  // namespace

// Positions count from 0: 0 to 9999 give table 1, 10000 gives 2 and 499999 gives 50. From 500000
// on every row goes to 51, so that table alone can pass 10000 rows.
int SplitTableOf(int64_t position) {
    if (position >= (kLastTable - 1) * kRowsPerTable) {
        return kLastTable;
    }
    return static_cast<int>(position / kRowsPerTable) + 1;
}

void RemovePriceDuplicates(FormState& st) {
    RunPreparation(st, [&] {
        ado::Recordset& rs = st.rsPriceList();
        OpenOnPriceList(st, rs,
                        QStringLiteral("Select Distinct ") + QStringLiteral("Kind, FPartNew ") +
                            QStringLiteral("From ") + QStringLiteral("PriceList ") +
                            QStringLiteral("Order By FPartNew"));
        if (rs.Eof()) {
            rs.Close();
            return;
        }
        WorkArray<KindPartPair>& pairs = PreparationArraysOf(st).KindPartPairs;
        ReadKindPartPairs(st, rs, pairs);
        rs.Close();
        const int64_t total = pairs.Count();
        const QString action =
            QStringLiteral(u"กำลังหา PartNO ซ้ำ  ") + st.BrandInfo.Name + QStringLiteral("  (");
        int64_t done = 0;
        for (int32_t i = 0; i < pairs.Count(); ++i) {
            const KindPartPair pair = pairs[i];
            ++done;
            ShowRowProgress(st, action, done, total, KindPartShown(pair.Kind, pair.FPartNew));
            ForRow(
                kWorkTable,
                [&] { return KeyShown(pair.Kind, QStringLiteral("FPartNew"), pair.FPartNew); },
                [&] { RemoveLowerPrices(st, pair); });
        }
    });
}

void SplitWorkTable(FormState& st) {
    RunPreparation(st, [&] {
        ado::Recordset& rs = st.rsPriceList();
        OpenOnPriceList(st, rs,
                        QStringLiteral("Select ") + columns::PriceTable().Text() +
                            QStringLiteral(" ") + QStringLiteral("From ") +
                            QStringLiteral("PriceList ") + QStringLiteral("Order By PartNO"));
        WorkArray<PriceRow>& rows = PreparationArraysOf(st).RawRows;
        ReadRows(st, kWorkTable, rs, columns::PriceTable(), rows);
        const int64_t total = rows.Count();
        if (total > 0) {
            // The last row stands at total - 1. With 12345 rows that is 12344, which falls in
            // table 2, so PriceList_1 and PriceList_2 must both be listed.
            RequireListedTargets(st, SplitTableOf(total - 1));
        }
        for (int32_t j = 0; j < rows.Count(); ++j) {
            const PriceRow& row = rows[j];
            ShowRowProgress(st, QStringLiteral(u"กำลังแยกรายการสินค้า  ("), j + 1, total,
                            RowPartLine(row.Kind, row.PartNO, row.TName, row.ModelText));
            const QString table = PriceTableName(SplitTableOf(j));
            ForRow(
                kWorkTable,
                [&]() -> QString {
                    // Several rows may share Kind and PartNO, so the position tells them apart in
                    // the message.
                    return KeyShown(row.Kind, QStringLiteral("PartNO"), row.PartNO) +
                           ReadPositionShown(j + 1);
                },
                [&] {
                    // The insert names no columns, so the values must follow the column order of
                    // the numbered tables. It comes before the delete, which is not reached when
                    // the insert or its read-back fails.
                    InsertAndReadBack(st, table,
                                      QStringLiteral("Insert Into ") + table +
                                          QStringLiteral(" Values( ") +
                                          columns::PriceTable().Values(row) + QStringLiteral(" )"),
                                      row.Kind, row.PartNO);
                    // The delete goes by key, so it takes all rows of that Kind and PartNO at
                    // once, or of the PartNO under any kind when Kind is blank. Later rows of the
                    // key are still inserted, since they come from the array and not from the
                    // table.
                    ExecutePriceList(
                        st, QStringLiteral("Delete From PriceList Where ") +
                                KindKeyCondition(TrimBlanks(row.Kind), QStringLiteral("PartNO"),
                                                 TrimBlanks(row.PartNO)));
                });
        }
    });
}

void BuildPriceTables(FormState& st) {
    RunPreparation(st, [&] {
        BuildWorkTable(st);
        // This has to come before the split, because it compares and deletes in PriceList only,
        // and the split moves the rows out of that table.
        RemovePriceDuplicates(st);
        SplitWorkTable(st);
    });
}
