#include "app/LoadPass.h"

#include <optional>

#include "app/Dispatch.h"
#include "app/Staging.h"
#include "core/BrandProfile.h"
#include "core/Connections.h"
#include "core/FormState.h"
#include "core/PriceTables.h"
#include "core/Progress.h"
#include "core/RunSink.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"

namespace {

const QString kMovingData = QStringLiteral(u"กำลังย้ายข้อมูล  ");
const QString kChangingPrices = QStringLiteral(u"กำลังเปลี่ยนราคา  ");
const QString kAddingNewData = QStringLiteral(u"กำลังเพิ่มข้อมูลใหม่  ");

// The row's values as the update takes them: texts trimmed, the part number
// from the brand's column, the sale completed from the price when it is 0.
// Nothing for a row given up.
std::optional<PriceRow> ReadItem(FormState& st, const ado::Recordset& rs,
                                 const PriceColumns& columns, const QString& partNoColumn,
                                 const QString& table) {
    std::optional<PriceRow> item =
        ReadPriceListRow(st, rs, columns, partNoColumn, table, st.CurrentTableLabel);
    if (!item) {
        return item;
    }
    if (partNoColumn != QStringLiteral("PartNO")) {
        item->PartNO = ReadTrimmed(rs, partNoColumn);
    }
    if (item->Sale.IsZero()) {
        item->Sale = item->Price;
    }
    return item;
}

// Progress of one row, then the yield. The part line of a row given up is
// shown already.
void ShowProgress(FormState& st, const QString& tableLabel, int64_t handled, int64_t total) {
    ShowStatus(st, ChangingPricesText(st.BrandInfo.Name, tableLabel, handled, total));
    st.Sink().Yield();
}

void ShowRow(FormState& st, const PriceRow& item, const QString& tableLabel, int64_t handled,
             int64_t total) {
    ShowPartLine(st, PartLineText(item, mduValue::JoinModels(item.Model)));
    ShowProgress(st, tableLabel, handled, total);
}

void ShowInsertionDone(FormState& st) {
    ShowStatus(st, kAddingNewData + st.BrandInfo.Name + QStringLiteral("  100 %"));
}

void TransferTable(FormState& st, int16_t tableNo, const QString& partNoColumn) {
    ReopenMainDb(st);
    DeleteBrandStagedRows(st);
    st.CurrentTableLabel = QString::number(tableNo);

    ado::Recordset& rs = st.rsPriceList();
    const PriceColumns& columns = columns::LoadPass();
    const QString tableName = QStringLiteral("PriceList_") + ado::SqlInt(tableNo);
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + columns.Text() + QStringLiteral(" ") +
                        QStringLiteral("From ") + tableName + QStringLiteral(" ") +
                        QStringLiteral("Order By PartNO"));
    const int64_t total = rs.RecordCount();
    const QString tableLabel = QStringLiteral("_") + QString::number(tableNo);
    int64_t handled = 0;
    while (!rs.Eof()) {
        ++handled;
        std::optional<PriceRow> read = ReadItem(st, rs, columns, partNoColumn, tableName);
        if (!read) {
            ShowProgress(st, tableLabel, handled, total);
            rs.MoveNext();
            continue;
        }
        PriceRow& item = *read;
        CompactAlternates(item.Alt);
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
    st.RowInHand.clear();

    InsertNewPartsByVersion(st, tableNo);
    ShowInsertionDone(st);
}

}  // namespace

void CompactAlternates(std::array<AltPair, 5>& alt) {
    // The last slot is not a target, as nothing stands behind it. Numbers "", A1, "", A2, ""
    // become A1, "", "", A2, "" after the first target and A1, A2, "", "", "" after the second.
    for (size_t target = 0; target + 1 < alt.size(); ++target) {
        if (!alt[target].AltNO.isEmpty()) {
            continue;
        }
        for (size_t source = target + 1; source < alt.size(); ++source) {
            if (!alt[source].AltNO.isEmpty()) {
                alt[target] = alt[source];
                alt[source] = AltPair{};
                // Taking only the nearest filled slot keeps the alternates in their order.
                break;
            }
        }
    }
}

bool AlternateGetsCall(const AltPair& alt, const QString& kind, const QString& partNo) {
    // For part 123 of kind A, alternate 123 is refused whatever its kind, and 456 of kind A is
    // refused too; 456 of kind B or with a blank kind gets a call. A blank kind passes even when
    // the part's kind is blank as well.
    return !alt.AltNO.isEmpty() && alt.AltNO != partNo &&
           (alt.AKind.isEmpty() || alt.AKind != kind);
}

PriceRow AlternateItem(const PriceRow& part, const AltPair& alt) {
    PriceRow item = part;
    // A blank kind of the alternate replaces the part's kind; the part's is not kept as a
    // fallback.
    item.Kind = alt.AKind;
    item.PartNO = alt.AltNO;
    item.Alt = {};
    return item;
}

QString PartLineText(const PriceRow& item, const QString& modelText) {
    const QString name = item.TName.isEmpty() ? item.EName : item.TName;
    return KindPartText(item.Kind, item.PartNO, QStringLiteral("-")) + QStringLiteral(" - ") +
           name + QStringLiteral("   ") + modelText;
}

QString ChangingPricesText(const QString& brand, const QString& tableLabel, int64_t handled,
                           int64_t total) {
    // With 30 of 120 rows handled the line shows (90) and 25 %.
    return kChangingPrices + brand + tableLabel + QStringLiteral("  (") +
           QString::number(total - handled) + QStringLiteral(")  ") +
           QString::number(PercentDone(handled, total)) + QStringLiteral(" %");
}

void TransferPriceTables(FormState& st) {
    ShowStatus(st, kMovingData + st.BrandInfo.Name);
    st.Sink().Yield();
    if (!LoadTableNos(st)) {
        return;
    }
    const QString partNoColumn = BrandProfileOf(st.BrandInfo.Name).partNoColumn;
    for (const int16_t tableNo : st.TableNos) {
        TransferTable(st, tableNo, partNoColumn);
    }
}

void TransferPriceListAll(FormState& st) {
    ShowStatus(st, kMovingData + st.BrandInfo.Name);
    st.Sink().Yield();
    DeleteBrandStagedRows(st);
    st.CurrentTableLabel = QStringLiteral("All");

    const QString partNoColumn = BrandProfileOf(st.BrandInfo.Name).partNoColumn;
    // A build that takes the part number from another column selects it too.
    QStringList names = {QStringLiteral("Kind"), QStringLiteral("PartNO")};
    if (partNoColumn != QStringLiteral("PartNO")) {
        names << partNoColumn;
    }
    const PriceColumns columns(names + columns::NamesModelsAndPrices());
    ado::Recordset& rs = st.rsPriceList();
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + columns.Text() + QStringLiteral(" ") +
                        QStringLiteral("From ") + QStringLiteral("PriceListAll"));
    const int64_t total = rs.RecordCount();
    int64_t handled = 0;
    while (!rs.Eof()) {
        ++handled;
        const std::optional<PriceRow> item =
            ReadItem(st, rs, columns, partNoColumn, QStringLiteral("PriceListAll"));
        if (!item) {
            ShowProgress(st, QStringLiteral("_All"), handled, total);
            rs.MoveNext();
            continue;
        }
        ShowRow(st, *item, QStringLiteral("_All"), handled, total);
        UpdatePartByVersion(st, *item);
        rs.MoveNext();
    }
    rs.Close();
    st.RowInHand.clear();

    InsertNewPartsByVersion(st, 0);
    ShowInsertionDone(st);
}
