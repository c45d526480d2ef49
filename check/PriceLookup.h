#pragma once

#include <QString>
#include <cstdint>

#include "platform/ado/Currency.h"

class FormState;

// What comparing one price-list row with the catalogue found.
enum class PriceCheckOutcome { NewPart, PriceChanged, SaleChanged, Unchanged };

// How a part is matched in the catalogue.
enum class CatalogueKey {
    // Pta<B>.PartNO, with Kind when the kind is not blank.
    PartNO,
    // Pta<B>.FPartNO against the part number without blanks, "/" and "-",
    // with Kind when the kind is not blank.
    FPartNO,
    // Pta_<NN>.FPartNO against the cleaned part number followed by the
    // cleaned kind; no Kind condition.
    PaddedKey,
};

// The catalogue table of a schema version and the columns its look-up reads.
struct CatalogueLookup {
    QString table;
    QString priceColumn;
    QString saleColumn;
    CatalogueKey key = CatalogueKey::PartNO;
};

// The look-up in Pta<B> of every version before the zero-padded catalogue:
// Price1/Sale1 by FPartNO under "P.45 (Bar)", Price/Sale by FPartNO under
// "P.48 (Bar)", "P.49 (Bar)", "P.64 (Bar)" and "P.65 (Bar)", Price/Sale by
// PartNO under every other version. The version is trimmed here.
CatalogueLookup OrdinaryLookup(const QString& dbVersion, int32_t brandId);
// The look-up in the zero-padded catalogue: Pta_<Pad3 of the brand> under
// "P.68 (Bar)", Pta_<Pad2 of the brand> otherwise. A brand number too large
// for its code leaves the bare "Pta_", whose look-up then fails.
CatalogueLookup PaddedLookup(const QString& dbVersion, int32_t brandId);
// The look-up of the catalogue that DbVersion names.
CatalogueLookup LookupForVersion(const QString& dbVersion, int32_t brandId);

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

// The outcome of a row that was looked up. Exact comparisons, in this order:
// no catalogue row is a new part; the same price is a sale change when the
// list sale differs and is not 0; another price is a price change unless the
// list price is 0.
PriceCheckOutcome ClassifyPriceChange(ado::Currency listPrice, ado::Currency listSale,
                                      const CataloguePrice& catalogue);
