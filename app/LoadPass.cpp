#include "app/LoadPass.h"

#include "app/Dispatch.h"
#include "app/Staging.h"
#include "core/Connections.h"
#include "core/FormState.h"
#include "core/PriceTables.h"
#include "core/Progress.h"
#include "core/Statements.h"
#include "core/mduDate.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"
#include "platform/forms/Yield.h"

namespace {

const QString kMovingData = QStringLiteral(u"กำลังย้ายข้อมูล  ");
const QString kChangingPrices = QStringLiteral(u"กำลังเปลี่ยนราคา  ");
const QString kAddingNewData = QStringLiteral(u"กำลังเพิ่มข้อมูลใหม่  ");

QString Numbered(const char* prefix, int k) {
    return QString::fromLatin1(prefix) + QString::number(k);
}

// The values of the current row shared by both passes: kind, part number,
// names, models, description, import and prices, the sale completed from the
// price when it is 0.
PartUpdateRec ReadItem(const ado::Recordset& rs, const QString& partNoColumn, int32_t todayNo) {
    PartUpdateRec item;
    item.Kind = ReadTrimmed(rs, QStringLiteral("Kind"));
    item.PartNO = ReadTrimmed(rs, partNoColumn);
    item.EName = ReadTrimmed(rs, QStringLiteral("EName"));
    item.TName = ReadTrimmed(rs, QStringLiteral("TName"));
    for (int k = 1; k <= 12; ++k) {
        item.Model[k - 1] = ReadTrimmed(rs, Numbered("Model_", k));
    }
    item.Description = ReadTrimmed(rs, QStringLiteral("Description"));
    item.Import = ReadTrimmed(rs, QStringLiteral("Import"));
    item.Price = rs.Fields(QStringLiteral("Price")).Money();
    item.DisPrice = ReadTrimmed(rs, QStringLiteral("DisPrice"));
    item.Sale = rs.Fields(QStringLiteral("Sale")).Money();
    item.DisSale = ReadTrimmed(rs, QStringLiteral("DisSale"));
    if (item.Sale.IsZero()) {
        item.Sale = item.Price;
    }
    item.TodayNo = todayNo;
    return item;
}

// Progress of one row, then the yield.
void ShowRow(FormState& st, const PartUpdateRec& item, const QString& tableLabel, int64_t handled,
             int64_t total) {
    ShowStatus(st, ChangingPricesText(st.BrandInfo.Name, tableLabel, handled, total));
    ShowPartLine(st, PartLineText(item, mduValue::JoinModels(item.Model)));
    forms::Yield();
}

void ShowInsertionDone(FormState& st) {
    ShowStatus(st, kAddingNewData + st.BrandInfo.Name + QStringLiteral("  100 %"));
}

void TransferTable(FormState& st, int16_t tableNo, const QString& partNoColumn, int32_t todayNo) {
    ReopenMainDb(st);
    DeleteBrandStagedRows(st);
    st.CurrentTableLabel = QString::number(tableNo);

    ado::Recordset& rs = st.rsPriceList();
    st.strSQL = QStringLiteral("Select ") +
                QStringLiteral(
                    "Kind, PartNO, PartNew, AKind_1, AltNO_1, AKind_2, AltNO_2, "
                    "AKind_3, AltNO_3, AKind_4, AltNO_4, AKind_5, AltNO_5, EName, "
                    "TName, Model_1, Model_2, Model_3, Model_4, Model_5, Model_6, "
                    "Model_7, Model_8, Model_9, Model_10, Model_11, Model_12, "
                    "Description, Import, Price, DisPrice, Sale, DisSale ") +
                QStringLiteral("From ") + QStringLiteral("PriceList_") + ado::SqlInt(tableNo) +
                QStringLiteral(" ") + QStringLiteral("Order By PartNO");
    rs.Open(st.strSQL, st.cnPriceList(), ado::adOpenKeyset, ado::adLockOptimistic);
    const int64_t total = rs.RecordCount();
    const QString tableLabel = QStringLiteral("_") + QString::number(tableNo);
    int64_t handled = 0;
    while (!rs.Eof()) {
        PartUpdateRec item = ReadItem(rs, partNoColumn, todayNo);
        for (int k = 1; k <= 5; ++k) {
            item.Alt[k - 1].AKind = ReadTrimmed(rs, Numbered("AKind_", k));
            item.Alt[k - 1].AltNO = ReadTrimmed(rs, Numbered("AltNO_", k));
        }
        CompactAlternates(item.Alt);

        ++handled;
        ShowRow(st, item, tableLabel, handled, total);

        UpdatePartByVersion(st, item);
        for (const AltPair& alt : item.Alt) {
            if (AlternateGetsCall(alt, item.Kind, item.PartNO)) {
                UpdatePartByVersion(st, AlternateItem(item, alt));
            }
        }
        rs.MoveNext();
    }
    rs.Close();

    InsertNewPartsByVersion(st, tableNo);
    ShowInsertionDone(st);
}

}  // namespace

void CompactAlternates(std::array<AltPair, 5>& alt) {
    for (size_t target = 0; target + 1 < alt.size(); ++target) {
        if (!alt[target].AltNO.isEmpty()) {
            continue;
        }
        for (size_t source = target + 1; source < alt.size(); ++source) {
            if (!alt[source].AltNO.isEmpty()) {
                alt[target] = alt[source];
                alt[source] = AltPair{};
                break;
            }
        }
    }
}

bool AlternateGetsCall(const AltPair& alt, const QString& kind, const QString& partNo) {
    return !alt.AltNO.isEmpty() && alt.AltNO != partNo &&
           (alt.AKind.isEmpty() || alt.AKind != kind);
}

PartUpdateRec AlternateItem(const PartUpdateRec& part, const AltPair& alt) {
    PartUpdateRec item = part;
    item.Kind = alt.AKind;
    item.PartNO = alt.AltNO;
    item.Alt = {};
    return item;
}

QString PartLineText(const PartUpdateRec& item, const QString& modelText) {
    const QString name = item.TName.isEmpty() ? item.EName : item.TName;
    return KindPartText(item.Kind, item.PartNO, QStringLiteral("-")) + QStringLiteral(" - ") +
           name + QStringLiteral("   ") + modelText;
}

QString ChangingPricesText(const QString& brand, const QString& tableLabel, int64_t handled,
                           int64_t total) {
    return kChangingPrices + brand + tableLabel + QStringLiteral("  (") +
           QString::number(total - handled) + QStringLiteral(")  ") +
           QString::number(PercentDone(handled, total)) + QStringLiteral(" %");
}

void TransferPriceTables(FormState& st) {
    ShowStatus(st, kMovingData + st.BrandInfo.Name);
    forms::Yield();
    const int32_t todayNo = mduDate::TodayNumber();
    if (!LoadTableNos(st)) {
        return;
    }
    const QString partNoColumn = PriceListPartNoColumn(st.BrandInfo.Name);
    for (const int16_t tableNo : st.TableNos) {
        TransferTable(st, tableNo, partNoColumn, todayNo);
    }
}

void TransferPriceListAll(FormState& st) {
    ShowStatus(st, kMovingData + st.BrandInfo.Name);
    forms::Yield();
    const int32_t todayNo = mduDate::TodayNumber();
    DeleteBrandStagedRows(st);
    st.CurrentTableLabel = QStringLiteral("All");

    const QString partNoColumn = PriceListPartNoColumn(st.BrandInfo.Name);
    // A build that takes the part number from another column selects it too.
    const QString extraColumn =
        partNoColumn == QStringLiteral("PartNO") ? QString() : partNoColumn + QStringLiteral(", ");
    ado::Recordset& rs = st.rsPriceList();
    st.strSQL = QStringLiteral("Select ") + QStringLiteral("Kind, PartNO, ") + extraColumn +
                QStringLiteral(
                    "EName, TName, Model_1, Model_2, Model_3, Model_4, Model_5, "
                    "Model_6, Model_7, Model_8, Model_9, Model_10, Model_11, Model_12, "
                    "Description, Import, Price, DisPrice, Sale, DisSale ") +
                QStringLiteral("From ") + QStringLiteral("PriceListAll");
    rs.Open(st.strSQL, st.cnPriceList(), ado::adOpenKeyset, ado::adLockOptimistic);
    const int64_t total = rs.RecordCount();
    int64_t handled = 0;
    while (!rs.Eof()) {
        const PartUpdateRec item = ReadItem(rs, partNoColumn, todayNo);
        ++handled;
        ShowRow(st, item, QStringLiteral("_All"), handled, total);
        UpdatePartByVersion(st, item);
        rs.MoveNext();
    }
    rs.Close();

    InsertNewPartsByVersion(st, 0);
    ShowInsertionDone(st);
}
