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

const QStringList& AltKindColumns() {
    static const QStringList names = [] {
        QStringList n;
        for (int k = 1; k <= 5; ++k) {
            n << QStringLiteral("AKind_%1").arg(k);
        }
        return n;
    }();
    return names;
}

const QStringList& AltNoColumns() {
    static const QStringList names = [] {
        QStringList n;
        for (int k = 1; k <= 5; ++k) {
            n << QStringLiteral("AltNO_%1").arg(k);
        }
        return n;
    }();
    return names;
}

const QStringList& ModelColumns() {
    static const QStringList names = [] {
        QStringList n;
        for (int k = 1; k <= 12; ++k) {
            n << QStringLiteral("Model_%1").arg(k);
        }
        return n;
    }();
    return names;
}

CheckedRow ReadCheckedRow(const ado::Recordset& rs, const QString& partNoColumn) {
    CheckedRow row;
    row.rec = ReadPriceTableRec(rs);
    row.partNo = ReadTrimmed(rs, partNoColumn);
    row.models = mduValue::JoinModels(row.rec.Model);
    row.name = row.rec.TName.isEmpty() ? row.rec.EName : row.rec.TName;
    return row;
}

}  // namespace

QString PriceTableSelect(int n) {
    return QStringLiteral("Select ") +
           QStringLiteral(
               "Kind, PartNO, PartNew, FPartNew, AKind_1, AltNO_1, AKind_2, AltNO_2, AKind_3, "
               "AltNO_3, AKind_4, AltNO_4, AKind_5, AltNO_5, EName, TName, Model_1, Model_2, "
               "Model_3, Model_4, Model_5, Model_6, Model_7, Model_8, Model_9, Model_10, "
               "Model_11, Model_12, Description, Import, Price, DisPrice, Sale, DisSale ") +
           QStringLiteral("From ") + QStringLiteral("PriceList_") + QString::number(n) +
           QStringLiteral(" ") + QStringLiteral("Order By PartNO");
}

PriceTableRec ReadPriceTableRec(const ado::Recordset& rs) {
    PriceTableRec r;
    r.Kind = ReadTrimmed(rs, "Kind");
    r.PartNO = ReadTrimmed(rs, "PartNO");
    r.PartNew = ReadTrimmed(rs, "PartNew");
    r.FPartNew = ReadTrimmed(rs, "FPartNew");
    for (int k = 0; k < 5; ++k) {
        r.Alt[k].AKind = ReadTrimmed(rs, AltKindColumns()[k]);
        r.Alt[k].AltNO = ReadTrimmed(rs, AltNoColumns()[k]);
    }
    r.EName = ReadTrimmed(rs, "EName");
    r.TName = ReadTrimmed(rs, "TName");
    for (int k = 0; k < 12; ++k) {
        r.Model[k] = ReadTrimmed(rs, ModelColumns()[k]);
    }
    r.Description = ReadTrimmed(rs, "Description");
    r.Import = ReadTrimmed(rs, "Import");
    r.Price = rs.Fields(QStringLiteral("Price")).Money();
    r.DisPrice = ReadTrimmed(rs, "DisPrice");
    r.Sale = rs.Fields(QStringLiteral("Sale")).Money();
    r.DisSale = ReadTrimmed(rs, "DisSale");
    return r;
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
                if (!SkipsPriceCheck(row.rec.Price, row.rec.Sale)) {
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
