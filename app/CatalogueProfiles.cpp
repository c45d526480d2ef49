#include "app/CatalogueProfiles.h"

#include "core/FormState.h"
#include "core/mduValue.h"
#include "insert/InsertMembers.h"
#include "links/AltGroupLayout.h"
#include "update/PaddedUpdate.h"
#include "update/PartUpdate.h"

namespace {

// Appended to "Insert Into Alt<B>" without a column list, so the count and order of the values
// must match the columns of the brand's Alt table.
const QString kFourValues = QStringLiteral(" Values( 0, '', '', 0 )");
const QString kSixValues = QStringLiteral(" Values( 0, 0, '', '', 0, 0 )");

// A per-brand catalogue found by Kind and PartNO, its groups in AltG<B> and
// FacD<B>, its brand looked up with the fall-backs, its rows tidied with the
// four-value placeholder.
CatalogueProfile PerBrand(const char* version, const UpdateMember* update,
                          const insert::InsertionMember* insert) {
    CatalogueProfile p;
    p.version = QString::fromLatin1(version);
    p.groups = &PerBrandGroupLayout();
    p.brandNameFallbacks = true;
    p.update = update;
    p.insert = insert;
    p.placeholderValues = kFourValues;
    return p;
}

// The same, found by Kind and FPartNO.
CatalogueProfile ByFPartNO(CatalogueProfile p) {
    // p is the function's own copy, so the wrappers can be nested freely without touching another
    // profile.
    p.key = PartKey::KindAndFPartNO;
    return p;
}

// The same, whose update writes DisPrice and DisSale when they are set.
CatalogueProfile WithDiscounts(CatalogueProfile p) {
    p.updateWritesDiscounts = true;
    return p;
}

// The same, carrying EFind and TFind in place of IndTName.
CatalogueProfile WithFindTexts(CatalogueProfile p) {
    p.nameTexts = NameSearchTexts::FindTexts;
    return p;
}

// The zero-padded catalogue, found by the padded key, its groups in
// Pta_AltG_<NN>; its update writes DisPrice and DisSale when they are set,
// and nothing is tidied after an insertion call.
CatalogueProfile Padded(const char* version, CatalogueTables tables, const UpdateMember* update,
                        const insert::InsertionMember* insert) {
    CatalogueProfile p;
    p.version = QString::fromLatin1(version);
    p.tables = tables;
    p.groups = &PaddedGroupLayout();
    p.key = PartKey::PaddedKey;
    p.updateWritesDiscounts = true;
    p.update = update;
    p.insert = insert;
    return p;
}

std::vector<CatalogueProfile> BuildProfiles() {
    using namespace insert;
    const UpdateMember* ref = &kUpdatePartStd;
    CatalogueProfile p45 =
        WithFindTexts(ByFPartNO(PerBrand("P.45 (Bar)", &kUpdatePartP45, &InsertNewPartsP45)));
    p45.priceColumn = QStringLiteral("Price1");
    p45.saleColumn = QStringLiteral("Sale1");
    CatalogueProfile p49 =
        WithDiscounts(ByFPartNO(PerBrand("P.49 (Bar)", &kUpdatePartP49, &InsertNewPartsP49)));
    p49.placeholderValues = kSixValues;
    CatalogueProfile p68 =
        Padded("P.68 (Bar)", CatalogueTables::Padded3, &kUpdatePartP68, &InsertNewPartsP68);
    p68.brandKeysMayKeepSeparators = true;
    return {
        PerBrand("Ver 3.1 SQL", ref, &InsertNewPartsVer31Sql),
        PerBrand("V.31", ref, &InsertNewPartsV31),
        PerBrand("V.32", ref, &InsertNewPartsV31),
        PerBrand("V.33", ref, &InsertNewPartsV33),
        PerBrand("V.34", ref, &InsertNewPartsV34),
        PerBrand("V.41", ref, &InsertNewPartsV31),
        PerBrand("V.42", ref, &InsertNewPartsV42),
        PerBrand("V.43", ref, &InsertNewPartsV43),
        PerBrand("V.45", ref, &InsertNewPartsV45),
        PerBrand("V.46 (Bar)", ref, &InsertNewPartsV46),
        PerBrand("V.51", ref, &InsertNewPartsV31),
        PerBrand("V.61", ref, &InsertNewPartsV31),
        PerBrand("P.42", ref, &InsertNewPartsV31),
        PerBrand("P.43", ref, &InsertNewPartsP43),
        PerBrand("P.44 (Bar)", ref, &InsertNewPartsP44),
        p45,
        WithDiscounts(PerBrand("P.46 (Bar)", ref, &InsertNewPartsP46)),
        WithDiscounts(PerBrand("P.47001 (Bar)", ref, &InsertNewPartsP46)),
        WithDiscounts(ByFPartNO(PerBrand("P.48 (Bar)", &kUpdatePartP48, &InsertNewPartsP48))),
        p49,
        PerBrand("P.52", ref, &InsertNewPartsP52),
        WithDiscounts(PerBrand("P.61 (Bar)", &kUpdatePartP61, &InsertNewPartsP61)),
        WithDiscounts(PerBrand("P.62 (Bar)", ref, &InsertNewPartsP46)),
        WithFindTexts(ByFPartNO(PerBrand("P.64 (Bar)", &kUpdatePartP64, &InsertNewPartsP64))),
        WithFindTexts(ByFPartNO(PerBrand("P.65 (Bar)", &kUpdatePartP65, &InsertNewPartsP64))),
        Padded("P.66 (Bar)", CatalogueTables::Padded2, &kUpdatePartP66, &InsertNewPartsP66),
        p68,
        WithDiscounts(PerBrand("D.47 (Bar)", ref, &InsertNewPartsP46)),
    };
}

}  // namespace

const std::vector<CatalogueProfile>& CatalogueProfiles() {
    // Built once, at the first call, and not changed afterwards, so pointers to its elements stay
    // valid for the rest of the run. BuildProfiles copies the text constants above, so do not call
    // this from another file's static initializer.
    static const std::vector<CatalogueProfile> profiles = BuildProfiles();
    return profiles;
}

QStringList KnownDbVersions() {
    QStringList versions;
    for (const CatalogueProfile& p : CatalogueProfiles()) {
        versions << p.version;
    }
    return versions;
}

// The comparison is exact and respects case: " V.31 " finds V.31, while "v.31" finds nothing and
// "V.46" does not find "V.46 (Bar)".
const CatalogueProfile* FindProfile(const QString& dbVersion) {
    const QString v = mduValue::TrimBlanks(dbVersion);
    for (const CatalogueProfile& p : CatalogueProfiles()) {
        if (p.version == v) {
            return &p;
        }
    }
    return nullptr;
}

const CatalogueProfile& OtherVersionProfile() {
    // The empty version text is a signal: InsertNewPartsByVersion skips the insertion for it but
    // still tidies the placeholder rows.
    static const CatalogueProfile other = PerBrand("", &kUpdatePartStd, nullptr);
    return other;
}

bool SelectProfile(FormState& st, const QString& dbVersion) {
    st.DbVersion = mduValue::TrimBlanks(dbVersion);
    const CatalogueProfile* p = FindProfile(st.DbVersion);
    // The profile is set for an unknown text too, so it does not keep pointing at an earlier
    // selection; only the return value tells the two cases apart.
    st.profile = p != nullptr ? p : &OtherVersionProfile();
    return p != nullptr;
}
