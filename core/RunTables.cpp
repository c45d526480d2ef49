#include "core/RunTables.h"

#include "core/FormState.h"
#include "core/mduValue.h"

namespace {

// How one family names a brand's tables: each name is its prefix followed by
// the brand's code.
struct FamilyNames {
    const char* parts;
    const char* alternates;
    const char* groups;
    const char* facilities;  // null where the family keeps no facility links
    const char* groupWork;
    const char* partCounter;
    bool counterPerBrand;  // the counter's name is followed by the code
    const char* brands;
    const char* brandNames;
};

constexpr FamilyNames kPerBrand{"Pta", "Alt", "AltG",  "FacD",     "AltGX",
                                "Pta", true,  "Brand", "BrandName"};
constexpr FamilyNames kPadded{"Pta_",   "Pta_Alt_", "Pta_AltG_",   nullptr,   "Pta_AltGX",
                              "PartID", false,      "Pta_BrandID", "BrandCar"};

const FamilyNames& NamesOf(CatalogueTables family) {
    return family == CatalogueTables::PerBrand ? kPerBrand : kPadded;
}

}  // namespace

QString TableCodeOf(CatalogueTables family, int32_t brandId) {
    switch (family) {
        case CatalogueTables::PerBrand:
            break;
        case CatalogueTables::Padded2:
            return mduValue::Pad2(brandId);
        case CatalogueTables::Padded3:
            return mduValue::Pad3(brandId);
    }
    return QString::number(brandId);
}

RunTables RunTables::Of(CatalogueTables family, int32_t brandId) {
    const FamilyNames& n = NamesOf(family);
    const auto named = [](const char* prefix, const QString& code) {
        return prefix == nullptr ? QString() : QString::fromLatin1(prefix) + code;
    };
    RunTables t;
    t.family = family;
    t.brandId = brandId;
    t.code = TableCodeOf(family, brandId);
    t.parts = named(n.parts, t.code);
    t.alternates = named(n.alternates, t.code);
    t.groups = named(n.groups, t.code);
    t.facilities = named(n.facilities, t.code);
    t.groupWork = QString::fromLatin1(n.groupWork);
    t.partCounter = named(n.partCounter, n.counterPerBrand ? t.code : QString());
    t.brands = QString::fromLatin1(n.brands);
    t.brandNames = QString::fromLatin1(n.brandNames);
    t.barCodes = QStringLiteral("Pta_BarCode");
    t.documents = QStringLiteral("Pta_Doc");
    t.modelIds = QStringLiteral("Pta_ModelID");
    t.brandCars = QStringLiteral("Pta_BrandCar");
    t.partModels = QStringLiteral("Pta_Model");
    return t;
}

const RunTables& RunTablesOf(const FormState& st) {
    const CatalogueTables family = st.Profile().tables;
    RunTables& held = st.tables;
    if (held.parts.isEmpty() || held.family != family || held.brandId != st.BrandInfo.ID) {
        held = RunTables::Of(family, st.BrandInfo.ID);
    }
    return held;
}
