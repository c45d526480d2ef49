/*
 * Turns a profile and brand into a look-up, runs it for one price-list row and classifies the
 * difference. The table, columns and key rule travel in CatalogueLookup, so the functions after
 * LookupForProfile need no profile. FindCataloguePrice does not apply the two skip tests itself;
 * they are left to its caller.
 */
#include "check/PriceLookup.h"

#include "core/FormState.h"
#include "core/Statements.h"

CatalogueLookup LookupForProfile(const CatalogueProfile& profile, int32_t brandId,
                                 const QString& brandName) {
    return {profile.PartTable(brandId), profile.priceColumn, profile.saleColumn,
            profile.KeyRule(brandName)};
}

QString CataloguePriceSql(const CatalogueLookup& lookup, const QString& kind,
                          const QString& partNo) {
    return QStringLiteral("Select ") + lookup.priceColumn + QStringLiteral(", ") +
           lookup.saleColumn + QStringLiteral(" From ") + lookup.table + QStringLiteral(" Where ") +
           lookup.rule.Condition(kind, partNo);
}

CataloguePrice FindCataloguePrice(FormState& st, const CatalogueLookup& lookup, const QString& kind,
                                  const QString& partNo) {
    ado::Recordset& rs = st.rsADO2();
    OpenOnMain(st, rs, CataloguePriceSql(lookup, kind, partNo));
    CataloguePrice found;
    if (!rs.Eof()) {
        // Fields are fetched by the same names the Select was built from, so both must change
        // together.
        found.Price = rs.Fields(lookup.priceColumn).Money();
        found.Sale = rs.Fields(lookup.saleColumn).Money();
        found.found = true;
    }
    rs.Close();
    return found;
}

bool SkipsPriceCheck(ado::Currency listPrice, ado::Currency listSale) {
    return listPrice.IsZero() && listSale.IsZero();
}

bool SkipsLookup(const CatalogueLookup& lookup, const QString& partNo) {
    return lookup.rule.IsBlank(partNo);
}

PriceCheckOutcome ClassifyPriceChange(ado::Currency listPrice, ado::Currency listSale,
                                      const CataloguePrice& catalogue) {
    // Comes before the zero tests: a list row of 0 with sale 80 is still a new part.
    if (!catalogue.found) {
        return PriceCheckOutcome::NewPart;
    }
    if (listPrice == catalogue.Price) {
        // List 100/0 against catalogue 100/90 is unchanged; 100/80 is a sale change.
        return (listSale != catalogue.Sale && !listSale.IsZero()) ? PriceCheckOutcome::SaleChanged
                                                                  : PriceCheckOutcome::Unchanged;
    }
    // With list 0/80 against catalogue 100/90, the differing sale goes unreported too.
    return listPrice.IsZero() ? PriceCheckOutcome::Unchanged : PriceCheckOutcome::PriceChanged;
}
