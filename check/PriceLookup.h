#pragma once

#include <QString>
#include <cstdint>

#include "core/CatalogueProfile.h"
#include "platform/ado/Currency.h"

class FormState;

// What comparing one price-list row with the catalogue found.
enum class PriceCheckOutcome { NewPart, PriceChanged, SaleChanged, Unchanged };

// The catalogue table of a schema version and the columns its look-up reads.
struct CatalogueLookup {
    QString table;
    QString priceColumn;
    QString saleColumn;
    // How a part is matched: Pta<B>.PartNO or FPartNO (against the number
    // without blanks, "/" and "-"), with Kind when the kind is not blank; or
    // Pta_<NN>.FPartNO against the search form of number and kind, with no
    // Kind condition. A row whose number leaves nothing to find it by is not
    // looked up.
    PartKeyRule rule;
};

// The look-up of the catalogue of a profile for a brand: its part table
// (Pta<B>, or Pta_<NN> / Pta_<NNN>, whose look-up fails when the brand number
// is too large for its code), its key with the brand's rule and its price
// columns.
CatalogueLookup LookupForProfile(const CatalogueProfile& profile, int32_t brandId,
                                 const QString& brandName);

// The look-up statement of a part, from its trimmed kind and part number.
QString CataloguePriceSql(const CatalogueLookup& lookup, const QString& kind,
                          const QString& partNo);

// The catalogue's price and sale of the first row the look-up returns.
struct CataloguePrice {
    bool found = false;
    ado::Currency Price;
    ado::Currency Sale;
};

// Runs the look-up in rsADO2 over cnADO2 (statement in strSQL) and closes
// rsADO2 again. A Null price or sale in the row read is an error.
CataloguePrice FindCataloguePrice(FormState& st, const CatalogueLookup& lookup, const QString& kind,
                                  const QString& partNo);

// A row priced 0 with a sale of 0 is not compared at all.
bool SkipsPriceCheck(ado::Currency listPrice, ado::Currency listSale);
// Nor is a row whose number leaves nothing to find its part by: the update
// gave it up, and its look-up would take some other part's prices.
bool SkipsLookup(const CatalogueLookup& lookup, const QString& partNo);

// The outcome of a row that was looked up. Exact comparisons, in this order:
// no catalogue row is a new part; the same price is a sale change when the
// list sale differs and is not 0; another price is a price change unless the
// list price is 0.
PriceCheckOutcome ClassifyPriceChange(ado::Currency listPrice, ado::Currency listSale,
                                      const CataloguePrice& catalogue);
