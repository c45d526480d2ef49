// The names of a brand's catalogue tables in each family, as every statement
// of the run takes them, and the run's own set following its profile and
// brand.
#include <gtest/gtest.h>

#include "app/CatalogueProfiles.h"
#include "core/FormState.h"
#include "core/RunSink.h"
#include "core/RunTables.h"
#include "tests/support/QStringPrint.h"

namespace {

struct NamesCase {
    CatalogueTables family;
    int32_t brandId;
    const char* code;
    const char* parts;
    const char* alternates;
    const char* groups;
    const char* facilities;
    const char* counter;
};

TEST(RunTables, NamesOfEveryFamilyOnHardBrandNumbers) {
    using F = CatalogueTables;
    const NamesCase cases[] = {
        {F::PerBrand, 5, "5", "Pta5", "Alt5", "AltG5", "FacD5", "Pta5"},
        {F::PerBrand, 0, "0", "Pta0", "Alt0", "AltG0", "FacD0", "Pta0"},
        {F::PerBrand, 1000, "1000", "Pta1000", "Alt1000", "AltG1000", "FacD1000", "Pta1000"},
        {F::Padded2, 5, "05", "Pta_05", "Pta_Alt_05", "Pta_AltG_05", "", "PartID"},
        {F::Padded2, 12, "12", "Pta_12", "Pta_Alt_12", "Pta_AltG_12", "", "PartID"},
        {F::Padded2, 99, "99", "Pta_99", "Pta_Alt_99", "Pta_AltG_99", "", "PartID"},
        // A BrandID the code cannot hold names the prefixes alone.
        {F::Padded2, 100, "", "Pta_", "Pta_Alt_", "Pta_AltG_", "", "PartID"},
        {F::Padded3, 5, "005", "Pta_005", "Pta_Alt_005", "Pta_AltG_005", "", "PartID"},
        {F::Padded3, 12, "012", "Pta_012", "Pta_Alt_012", "Pta_AltG_012", "", "PartID"},
        {F::Padded3, 999, "999", "Pta_999", "Pta_Alt_999", "Pta_AltG_999", "", "PartID"},
        {F::Padded3, 1000, "", "Pta_", "Pta_Alt_", "Pta_AltG_", "", "PartID"},
    };
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.family) << " / " << c.brandId);
        const RunTables t = RunTables::Of(c.family, c.brandId);
        EXPECT_EQ(t.code, QString::fromLatin1(c.code));
        EXPECT_EQ(TableCodeOf(c.family, c.brandId), t.code);
        EXPECT_EQ(t.parts, QString::fromLatin1(c.parts));
        EXPECT_EQ(t.alternates, QString::fromLatin1(c.alternates));
        EXPECT_EQ(t.groups, QString::fromLatin1(c.groups));
        EXPECT_EQ(t.facilities, QString::fromLatin1(c.facilities));
        EXPECT_EQ(t.partCounter, QString::fromLatin1(c.counter));
        const bool perBrand = c.family == F::PerBrand;
        EXPECT_EQ(t.groupWork, perBrand ? QStringLiteral("AltGX") : QStringLiteral("Pta_AltGX"));
        EXPECT_EQ(t.brands, perBrand ? QStringLiteral("Brand") : QStringLiteral("Pta_BrandID"));
        EXPECT_EQ(t.brandNames,
                  perBrand ? QStringLiteral("BrandName") : QStringLiteral("BrandCar"));
        EXPECT_EQ(t.barCodes, QStringLiteral("Pta_BarCode"));
        EXPECT_EQ(t.documents, QStringLiteral("Pta_Doc"));
        EXPECT_EQ(t.modelIds, QStringLiteral("Pta_ModelID"));
        EXPECT_EQ(t.brandCars, QStringLiteral("Pta_BrandCar"));
        EXPECT_EQ(t.partModels, QStringLiteral("Pta_Model"));
    }
}

// Every profile's part table is its family's, and the run's tables are made
// again when the profile's family or the brand changes, not otherwise.
TEST(RunTables, TheRunsTablesFollowItsProfileAndBrand) {
    for (const CatalogueProfile& p : CatalogueProfiles()) {
        EXPECT_EQ(p.PartTable(7), RunTables::Of(p.tables, 7).parts) << p.version.toStdString();
    }
    SilentSink sink;
    FormState st{sink};
    st.BrandInfo.ID = 7;
    SelectProfile(st, QStringLiteral("V.31"));
    const RunTables* held = &RunTablesOf(st);
    EXPECT_EQ(held->parts, QStringLiteral("Pta7"));
    EXPECT_EQ(&RunTablesOf(st), held);
    SelectProfile(st, QStringLiteral("P.66 (Bar)"));
    EXPECT_EQ(RunTablesOf(st).groups, QStringLiteral("Pta_AltG_07"));
    SelectProfile(st, QStringLiteral("P.68 (Bar)"));
    EXPECT_EQ(RunTablesOf(st).groups, QStringLiteral("Pta_AltG_007"));
    st.BrandInfo.ID = 12;
    EXPECT_EQ(RunTablesOf(st).parts, QStringLiteral("Pta_012"));
    SelectProfile(st, QStringLiteral("V.99"));
    EXPECT_EQ(RunTablesOf(st).parts, QStringLiteral("Pta12"));
}

}  // namespace
