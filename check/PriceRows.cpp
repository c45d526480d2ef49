#include "check/PriceRows.h"

#include <QStringList>
#include <optional>

#include "core/BrandProfile.h"
#include "core/Connections.h"
#include "core/FormState.h"
#include "core/PriceTables.h"
#include "core/Progress.h"
#include "core/RunSink.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/Recordset.h"

namespace {

// The row of table PriceList_<label>, or nothing for a row given up.
std::optional<CheckedRow> ReadCheckedRow(FormState& st, const ado::Recordset& rs,
                                         const QString& partNoColumn, const QString& table,
                                         const QString& label) {
    std::optional<PriceRow> rec =
        ReadPriceListRow(st, rs, columns::PriceTable(), partNoColumn, table, label);
    if (!rec) {
        return std::nullopt;
    }
    CheckedRow row;
    row.rec = std::move(*rec);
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
    const QString partNoColumn = BrandProfileOf(brand).partNoColumn;
    if (LoadTableNos(st)) {
        for (int32_t i = 0; i < st.TableNos.Count(); ++i) {
            const int n = st.TableNos[i];
            if (walk.reopenMainDb) {
                ReopenMainDb(st);
            }
            ado::Recordset& rs = st.rsPriceList();
            OpenOnPriceList(st, rs, PriceTableSelect(n));
            const int64_t total = rs.RecordCount();
            const QString label = QString::number(n);
            const QString table = QStringLiteral("PriceList_") + label;
            int64_t done = 0;
            while (!rs.Eof()) {
                const std::optional<CheckedRow> read =
                    ReadCheckedRow(st, rs, partNoColumn, table, label);
                ++done;
                ShowStatus(st, QStringLiteral(u"กำลังตรวจสอบข้อมูล  ") + brand + QStringLiteral("_") +
                                   label + walk.beforeRowsLeft + QString::number(total - done) +
                                   QStringLiteral(")  ") +
                                   QString::number(PercentDone(done, total)) +
                                   QStringLiteral(" %"));
                // A row given up has its part line already; it is neither
                // copied nor listed.
                if (read) {
                    ShowPartLine(st,
                                 KindPartText(read->rec.Kind, read->partNo, QStringLiteral("-")) +
                                     QStringLiteral(" - ") + read->name + QStringLiteral("   ") +
                                     read->models);
                }
                st.Sink().Yield();
                if (read && !SkipsPriceCheck(read->rec.Price, read->rec.Sale) &&
                    !SkipsLookup(lookup, read->partNo)) {
                    const CheckedRow& row = *read;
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
            st.RowInHand.clear();
        }
    }
    st.Sink().Yield();
    ShowStatus(st, QStringLiteral(u"กำลังตรวจสอบข้อมูล  ") + brand + QStringLiteral("  100 %"));
}
