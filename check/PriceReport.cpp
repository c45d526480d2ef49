#include "check/PriceCheck.h"
#include "check/PriceRows.h"
#include "core/FormState.h"
#include "core/Progress.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Yield.h"

namespace {

// Writes finding r into row r of the grid, growing the grid first when row r
// is its last row.
void WriteFinding(forms::FlexGrid& grid, int r, const CheckedRow& row, PriceCheckOutcome outcome,
                  const CataloguePrice& catalogue) {
    if (r == grid.Rows() - 1) {
        grid.SetRows(grid.Rows() + 1);
    }
    const PriceRow& rec = row.rec;
    const bool isNew = outcome == PriceCheckOutcome::NewPart;
    const bool saleOnly = outcome == PriceCheckOutcome::SaleChanged;
    QString oldValue;
    if (!isNew) {
        oldValue = (saleOnly ? catalogue.Sale : catalogue.Price).ToString();
    }
    grid.SetTextMatrix(r, 1, QString::number(r));
    grid.SetTextMatrix(r, 2, isNew ? QStringLiteral("New") : QString());
    grid.SetTextMatrix(
        r, 3,
        KindPartText(rec.Kind, row.partNo, isNew ? QStringLiteral(" - ") : QStringLiteral("-")));
    grid.SetTextMatrix(r, 4, rec.TName);
    grid.SetTextMatrix(r, 5, row.models);
    grid.SetTextMatrix(r, 6, oldValue);
    grid.SetTextMatrix(r, 7, (saleOnly ? rec.Sale : rec.Price).ToString());
}

void ReportPriceChangesWith(FormState& st, const CatalogueLookup& lookup) {
    ShowStatus(st, QStringLiteral(u"กำลังครวจสอบข้อมูล  ") + st.BrandInfo.Name);
    forms::Yield();
    forms::FlexGrid& grid = *st.ui.msgDetail;
    int r = 1;
    WalkPriceTables(
        st, lookup, {QStringLiteral("  ("), true},
        [&](const CheckedRow& row, PriceCheckOutcome outcome, const CataloguePrice& catalogue) {
            WriteFinding(grid, r, row, outcome, catalogue);
            // Throttled: the grid repaints with the next event round,
            // not once per row.
            forms::Yield();
            ++r;
        });
}

}  // namespace

void ReportPriceChanges(FormState& st) {
    ReportPriceChangesWith(st, LookupForProfile(st.Profile(), st.BrandInfo.ID, st.BrandInfo.Name));
}
