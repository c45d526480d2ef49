#include "check/PriceCheck.h"
#include "check/PriceRows.h"
#include "core/FormState.h"
#include "core/Progress.h"
#include "core/RunSink.h"

namespace {

// The cells of finding r, the r-th row of the result grid.
FindingCells Finding(int r, const CheckedRow& row, PriceCheckOutcome outcome,
                     const CataloguePrice& catalogue) {
    const PriceRow& rec = row.rec;
    const bool isNew = outcome == PriceCheckOutcome::NewPart;
    const bool saleOnly = outcome == PriceCheckOutcome::SaleChanged;
    QString oldValue;
    if (!isNew) {
        oldValue = (saleOnly ? catalogue.Sale : catalogue.Price).ToString();
    }
    return {QString::number(r),
            isNew ? QStringLiteral("New") : QString(),
            KindPartText(rec.Kind, row.partNo, isNew ? QStringLiteral(" - ") : QStringLiteral("-")),
            rec.TName,
            row.models,
            oldValue,
            (saleOnly ? rec.Sale : rec.Price).ToString()};
}

void ReportPriceChangesWith(FormState& st, const CatalogueLookup& lookup) {
    ShowStatus(st, QStringLiteral(u"กำลังครวจสอบข้อมูล  ") + st.BrandInfo.Name);
    st.Sink().Yield();
    int r = 1;
    WalkPriceTables(
        st, lookup, {QStringLiteral("  ("), true},
        [&](const CheckedRow& row, PriceCheckOutcome outcome, const CataloguePrice& catalogue) {
            st.Sink().ShowFinding(r, Finding(r, row, outcome, catalogue));
            // Throttled: the grid repaints with the next event round,
            // not once per row.
            st.Sink().Yield();
            ++r;
        });
}

}  // namespace

void ReportPriceChanges(FormState& st) {
    ReportPriceChangesWith(st, LookupForProfile(st.Profile(), st.BrandInfo.ID, st.BrandInfo.Name));
}
