#include "core/CatalogueProfile.h"

#include "core/FormState.h"
#include "core/mduValue.h"

QString CatalogueProfile::TableCode(int32_t brandId) const {
    switch (tables) {
        case CatalogueTables::PerBrand:
            break;
        case CatalogueTables::Padded2:
            return mduValue::Pad2(brandId);
        case CatalogueTables::Padded3:
            return mduValue::Pad3(brandId);
    }
    return QString::number(brandId);
}

QString CatalogueProfile::PartTable(int32_t brandId) const {
    return (IsPadded() ? QStringLiteral("Pta_") : QStringLiteral("Pta")) + TableCode(brandId);
}

QString BrandTableCode(const FormState& st) {
    const CatalogueProfile& p = st.Profile();
    return p.IsPadded() ? p.TableCode(st.BrandInfo.ID) : QString();
}
