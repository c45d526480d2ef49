/*
 * Asks the main connection which schema version and which brand number a run works with. Both
 * questions go through the state's shared rsADO2, so each look-up closes it before the next one
 * opens it. FindBrandID takes its table names and its fall-back rule from the profile that
 * CheckDbVersion selects, so the version check comes first.
 */
#include "app/VersionBrand.h"

#include "app/CatalogueProfiles.h"

#include "core/BrandProfile.h"
#include "core/FormState.h"
#include "core/Statements.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"

int16_t CheckDbVersion(FormState& st) {
    ado::Recordset& rs = st.rsADO2();
    OpenOnMain(st, rs,
               QStringLiteral("Select ") + QStringLiteral("Ver ") + QStringLiteral("From ") +
                   QStringLiteral("System "));
    if (rs.Eof()) {
        rs.Close();
        return 0;
    }
    // The text is copied out before Close, while the recordset still stands on its row.
    const QString version = rs.Fields(QStringLiteral("Ver")).Text();
    rs.Close();
    return SelectProfile(st, version) ? 1 : 0;
}

namespace {
// Opens one brand look-up; takes the first row's BrandID when there is one.
bool TryBrandLookup(FormState& st, const QString& sql) {
    ado::Recordset& rs = st.rsADO2();
    OpenOnMain(st, rs, sql);
    const bool found = !rs.Eof();
    // A miss leaves the ID as it was, so the 0 set by FindBrandID stays until a look-up succeeds.
    if (found) {
        st.BrandInfo.ID = rs.Fields(QStringLiteral("BrandID")).Int32();
    }
    rs.Close();
    return found;
}

QString BrandSelect(const QString& table, const QString& column, const QString& name) {
    return QStringLiteral("Select ") + QStringLiteral("BrandID ") + QStringLiteral("From ") +
           table + QStringLiteral(" ") + QStringLiteral("Where ") + column + QStringLiteral(" = ") +
           ado::SqlText(name);
}
}  // namespace

void FindBrandID(FormState& st) {
    st.BrandInfo.ID = 0;
    const CatalogueProfile& profile = st.Profile();
    const RunTables& t = RunTablesOf(st);
    const QString& brand = st.BrandInfo.Name;
    // A hit ends the search at once; a miss goes on only where the profile allows it. Brand X is
    // then tried as X_U.
    if (TryBrandLookup(st, BrandSelect(t.brands, t.brandNames, brand)) ||
        !profile.brandNameFallbacks) {
        return;
    }
    if (TryBrandLookup(st, BrandSelect(t.brands, t.brandNames, brand + QStringLiteral("_U")))) {
        return;
    }
    // The fall-back name is the rule of the brand's name trimmed.
    const QString fallback = BrandProfileOf(mduValue::TrimBlanks(brand)).brandRowFallback;
    if (!fallback.isEmpty()) {
        TryBrandLookup(st, BrandSelect(t.brands, t.brandNames, fallback));
    }
}
