#include "check/PriceCheck.h"

#include <QStringList>

#include "check/PriceRows.h"
#include "core/FormState.h"
#include "core/Progress.h"
#include "core/RunError.h"
#include "core/RunSink.h"
#include "core/Statements.h"
#include "platform/ado/DbError.h"
#include "platform/ado/SqlLiteral.h"

namespace {

// The row's 34 values as read, by position in the column order of the table.
QString PriceListAllInsert(const PriceRow& r) {
    return QStringLiteral("Insert Into PriceListAll Values( ") + columns::PriceTable().Values(r) +
           QStringLiteral(" )");
}

// Copies one row into PriceListAll. The insert runs once: anything but one
// row written fails the run, rather than repeating it into duplicates.
void CopyToPriceListAll(FormState& st, const PriceRow& r) {
    const int64_t written = ExecutePriceList(st, PriceListAllInsert(r));
    if (written != 1) {
        throw RunError(QStringLiteral("The row was not copied into PriceListAll (%1 rows written).")
                           .arg(written),
                       st.strSQL);
    }
}

void CollectPriceChangesWith(FormState& st, const CatalogueLookup& lookup) {
    ShowStatus(st, QStringLiteral(u"กำลังครวจสอบข้อมูล  ") + st.BrandInfo.Name);
    st.Sink().Yield();
    ExecutePriceList(st, QStringLiteral("Delete From PriceListAll"));
    WalkPriceTables(st, lookup, {QStringLiteral(" ("), false},
                    [&st](const CheckedRow& row, PriceCheckOutcome, const CataloguePrice&) {
                        CopyToPriceListAll(st, row.rec);
                    });
}

}  // namespace

void CollectPriceChanges(FormState& st) {
    CollectPriceChangesWith(st, LookupForProfile(st.Profile(), st.BrandInfo.ID, st.BrandInfo.Name));
}

int16_t HasPriceChanges(FormState& st) {
    ado::Recordset& rs = st.rsPriceList();
    OpenOnPriceList(st, rs,
                    QStringLiteral("Select ") + QStringLiteral("PartNO ") +
                        QStringLiteral("From ") + QStringLiteral("PriceListAll"));
    const bool any = !rs.Eof();
    rs.Close();
    return any ? 1 : 0;
}
