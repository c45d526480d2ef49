#include "check/PriceRows.h"

#include <QStringList>

#include "core/Connections.h"
#include "core/FormState.h"
#include "core/PriceTables.h"
#include "core/Progress.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/Yield.h"

namespace {

CheckedRow ReadCheckedRow(const ado::Recordset& rs, const QString& partNoColumn) {
    CheckedRow row;
    row.rec = columns::PriceTable().Read(rs);
    row.partNo = ReadTrimmed(rs, partNoColumn);
    row.models = mduValue::JoinModels(row.rec.Model);
    row.name = row.rec.TName.isEmpty() ? row.rec.EName : row.rec.TName;
    return row;
}

}  // namespace

QString PriceTableSelect(int n) {
    return QStringLiteral("Select ") + columns::PriceTable().Text() + QStringLiteral(" ") +
           QStringLiteral("From ") + QStringLiteral("PriceList_") + QString::number(n) +
           QStringLiteral(" ") + QStringLiteral("Order By PartNO");
}

void WalkPriceTables(FormState& st, const CatalogueLookup& lookup, const PriceTableWalk& walk,
                     const PriceChangeSink& sink) {
    const QString brand = st.BrandInfo.Name;
    const QString partNoColumn = PriceListPartNoColumn(brand);
    if (LoadTableNos(st)) {
        for (int32_t i = 0; i < st.TableNos.Count(); ++i) {
            const int n = st.TableNos[i];
            if (walk.reopenMainDb) {
                ReopenMainDb(st);
            }
            ado::Recordset& rs = st.rsPriceList();
            st.strSQL = PriceTableSelect(n);
            rs.Open(st.strSQL, st.cnPriceList(), ado::adOpenKeyset, ado::adLockOptimistic);
            const int64_t total = rs.RecordCount();
            int64_t done = 0;
            while (!rs.Eof()) {
                const CheckedRow row = ReadCheckedRow(rs, partNoColumn);
                ++done;
                ShowStatus(st, QStringLiteral(u"กำลังตรวจสอบข้อมูล  ") + brand + QStringLiteral("_") +
                                   QString::number(n) + walk.beforeRowsLeft +
                                   QString::number(total - done) + QStringLiteral(")  ") +
                                   QString::number(PercentDone(done, total)) +
                                   QStringLiteral(" %"));
                ShowPartLine(st, KindPartText(row.rec.Kind, row.partNo, QStringLiteral("-")) +
                                     QStringLiteral(" - ") + row.name + QStringLiteral("   ") +
                                     row.models);
                forms::Yield();
                if (!SkipsPriceCheck(row.rec.Price, row.rec.Sale) &&
                    !SkipsLookup(lookup, row.partNo)) {
                    const CataloguePrice catalogue =
                        FindCataloguePrice(st, lookup, row.rec.Kind, row.partNo);
                    const PriceCheckOutcome outcome =
                        ClassifyPriceChange(row.rec.Price, row.rec.Sale, catalogue);
                    if (outcome != PriceCheckOutcome::Unchanged) {
                        sink(row, outcome, catalogue);
                    }
                }
                rs.MoveNext();
            }
            rs.Close();
        }
    }
    forms::Yield();
    ShowStatus(st, QStringLiteral(u"กำลังตรวจสอบข้อมูล  ") + brand + QStringLiteral("  100 %"));
}
