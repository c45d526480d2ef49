/*
 * Finds a part's catalogue price and sale and decides how a price-list row differs from them. A
 * profile and a brand number give the look-up, which becomes one Select per part, and the row it
 * returns is then classified. The look-up reads through rsADO2, so a caller can keep rsPriceList
 * open on its own rows meanwhile.
 */
#include "check/PriceLookup.h"

#include "core/FormState.h"

CatalogueLookup LookupForProfile(const CatalogueProfile& profile, int32_t brandId) {
    return {profile.PartTable(brandId), profile.priceColumn, profile.saleColumn, profile.key};
}

QString CataloguePriceSql(const CatalogueLookup& lookup, const QString& kind,
                          const QString& partNo) {
    return QStringLiteral("Select ") + lookup.priceColumn + QStringLiteral(", ") +
           lookup.saleColumn + QStringLiteral(" From ") + lookup.table + QStringLiteral(" Where ") +
           PartKeyCondition(lookup.key, kind, partNo);
}

CataloguePrice FindCataloguePrice(FormState& st, const CatalogueLookup& lookup, const QString& kind,
                                  const QString& partNo) {
    st.strSQL = CataloguePriceSql(lookup, kind, partNo);
    ado::Recordset& rs = st.rsADO2();
    rs.Open(st.strSQL, st.cnADO2(), ado::adOpenKeyset, ado::adLockOptimistic);
    CataloguePrice found;
    if (!rs.Eof()) {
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

PriceCheckOutcome ClassifyPriceChange(ado::Currency listPrice, ado::Currency listSale,
                                      const CataloguePrice& catalogue) {
    // Tested first, because a part that was not found has no catalogue prices to compare.
    if (!catalogue.found) {
        return PriceCheckOutcome::NewPart;
    }
    // With 100 and sale 90 in the catalogue, a list row of 100 and sale 80 is SaleChanged, but 100
    // and sale 0 is Unchanged.
    if (listPrice == catalogue.Price) {
        return (listSale != catalogue.Sale && !listSale.IsZero()) ? PriceCheckOutcome::SaleChanged
                                                                  : PriceCheckOutcome::Unchanged;
    }
    // Against the same catalogue row, 120 and sale 80 is PriceChanged, which takes precedence over
    // the differing sale; 0 and sale 80 is Unchanged.
    return listPrice.IsZero() ? PriceCheckOutcome::Unchanged : PriceCheckOutcome::PriceChanged;
}
