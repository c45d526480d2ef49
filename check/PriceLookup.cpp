#include "check/PriceLookup.h"

#include "app/VersionBrand.h"
#include "core/FormState.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"

using mduValue::CleanPartNo;
using mduValue::CleanText;

CatalogueLookup OrdinaryLookup(const QString& dbVersion, int32_t brandId) {
    const QString v = mduValue::TrimBlanks(dbVersion);
    CatalogueLookup l;
    l.table = QStringLiteral("Pta") + QString::number(brandId);
    if (v == u"P.45 (Bar)") {
        l.priceColumn = QStringLiteral("Price1");
        l.saleColumn = QStringLiteral("Sale1");
        l.key = CatalogueKey::FPartNO;
        return l;
    }
    l.priceColumn = QStringLiteral("Price");
    l.saleColumn = QStringLiteral("Sale");
    l.key = (v == u"P.48 (Bar)" || v == u"P.49 (Bar)" || v == u"P.64 (Bar)" || v == u"P.65 (Bar)")
                ? CatalogueKey::FPartNO
                : CatalogueKey::PartNO;
    return l;
}

CatalogueLookup PaddedLookup(const QString& dbVersion, int32_t brandId) {
    const bool threeDigits = mduValue::TrimBlanks(dbVersion) == u"P.68 (Bar)";
    CatalogueLookup l;
    l.table =
        QStringLiteral("Pta_") + (threeDigits ? mduValue::Pad3(brandId) : mduValue::Pad2(brandId));
    l.priceColumn = QStringLiteral("Price");
    l.saleColumn = QStringLiteral("Sale");
    l.key = CatalogueKey::PaddedKey;
    return l;
}

CatalogueLookup LookupForVersion(const QString& dbVersion, int32_t brandId) {
    return IsPaddedCatalogue(dbVersion) ? PaddedLookup(dbVersion, brandId)
                                        : OrdinaryLookup(dbVersion, brandId);
}

QString CataloguePriceSql(const CatalogueLookup& lookup, const QString& kind,
                          const QString& partNo) {
    QString sql = QStringLiteral("Select ") + lookup.priceColumn + QStringLiteral(", ") +
                  lookup.saleColumn + QStringLiteral(" From ") + lookup.table +
                  QStringLiteral(" Where ");
    if (lookup.key == CatalogueKey::PaddedKey) {
        QString raw = CleanText(partNo);
        if (!kind.isEmpty()) {
            raw += CleanText(kind);
        }
        return sql + QStringLiteral("FPartNO = ") + ado::SqlText(CleanPartNo(raw));
    }
    if (!kind.isEmpty()) {
        sql += QStringLiteral("Kind = ") + ado::SqlText(kind) + QStringLiteral(" And ");
    }
    if (lookup.key == CatalogueKey::FPartNO) {
        return sql + QStringLiteral("FPartNO = ") +
               ado::SqlText(mduValue::RemoveSeparators(partNo));
    }
    return sql + QStringLiteral("PartNO = ") + ado::SqlText(partNo);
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
    if (!catalogue.found) {
        return PriceCheckOutcome::NewPart;
    }
    if (listPrice == catalogue.Price) {
        return (listSale != catalogue.Sale && !listSale.IsZero()) ? PriceCheckOutcome::SaleChanged
                                                                  : PriceCheckOutcome::Unchanged;
    }
    return listPrice.IsZero() ? PriceCheckOutcome::Unchanged : PriceCheckOutcome::PriceChanged;
}
