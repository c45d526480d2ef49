#include "app/VersionBrand.h"

#include "core/FormState.h"
#include "core/mduValue.h"
#include "platform/ado/SqlLiteral.h"

const QStringList& KnownDbVersions() {
    static const QStringList versions = {
        QStringLiteral("Ver 3.1 SQL"), QStringLiteral("V.31"),
        QStringLiteral("V.32"),        QStringLiteral("V.33"),
        QStringLiteral("V.34"),        QStringLiteral("V.41"),
        QStringLiteral("V.42"),        QStringLiteral("V.43"),
        QStringLiteral("V.45"),        QStringLiteral("V.46 (Bar)"),
        QStringLiteral("V.51"),        QStringLiteral("V.61"),
        QStringLiteral("P.42"),        QStringLiteral("P.43"),
        QStringLiteral("P.44 (Bar)"),  QStringLiteral("P.45 (Bar)"),
        QStringLiteral("P.46 (Bar)"),  QStringLiteral("P.47001 (Bar)"),
        QStringLiteral("P.48 (Bar)"),  QStringLiteral("P.49 (Bar)"),
        QStringLiteral("P.52"),        QStringLiteral("P.61 (Bar)"),
        QStringLiteral("P.62 (Bar)"),  QStringLiteral("P.64 (Bar)"),
        QStringLiteral("P.65 (Bar)"),  QStringLiteral("P.66 (Bar)"),
        QStringLiteral("P.68 (Bar)"),  QStringLiteral("D.47 (Bar)"),
    };
    return versions;
}

bool IsPaddedCatalogue(const QString& dbVersion) {
    const QString v = mduValue::TrimBlanks(dbVersion);
    return v == QStringLiteral("P.66 (Bar)") || v == QStringLiteral("P.68 (Bar)");
}

int16_t CheckDbVersion(FormState& st) {
    ado::Recordset& rs = st.rsADO2();
    st.strSQL = QStringLiteral("Select ") + QStringLiteral("Ver ") + QStringLiteral("From ") +
                QStringLiteral("System ");
    rs.Open(st.strSQL, st.cnADO2(), ado::adOpenKeyset, ado::adLockOptimistic);
    if (rs.Eof()) {
        rs.Close();
        return 0;
    }
    st.DbVersion = mduValue::TrimBlanks(rs.Fields(QStringLiteral("Ver")).Text());
    rs.Close();
    return KnownDbVersions().contains(st.DbVersion) ? 1 : 0;
}

namespace {
// Opens one brand look-up; takes the first row's BrandID when there is one.
bool TryBrandLookup(FormState& st, const QString& sql) {
    ado::Recordset& rs = st.rsADO2();
    st.strSQL = sql;
    rs.Open(st.strSQL, st.cnADO2(), ado::adOpenKeyset, ado::adLockOptimistic);
    const bool found = !rs.Eof();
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

void FindBrandIDPta(FormState& st) {
    TryBrandLookup(st, BrandSelect(QStringLiteral("Pta_BrandID"), QStringLiteral("BrandCar"),
                                   st.BrandInfo.Name));
}

void FindBrandIDStd(FormState& st) {
    const QString& brand = st.BrandInfo.Name;
    const QString table = QStringLiteral("Brand");
    const QString column = QStringLiteral("BrandName");
    if (TryBrandLookup(st, BrandSelect(table, column, brand))) {
        return;
    }
    if (TryBrandLookup(st, BrandSelect(table, column, brand + QStringLiteral("_U")))) {
        return;
    }
    if (mduValue::TrimBlanks(brand) == QStringLiteral("UD_VOLVO")) {
        TryBrandLookup(st, BrandSelect(table, column, QStringLiteral("UD")));
    }
}

void FindBrandID(FormState& st) {
    st.BrandInfo.ID = 0;
    if (IsPaddedCatalogue(st.DbVersion)) {
        FindBrandIDPta(st);
    } else {
        FindBrandIDStd(st);
    }
}
