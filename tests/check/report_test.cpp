// Check pass 2: the result grid lists each part still new or different, one
// finding a row from row 1 down. (How the window's grid grows is a test of
// the window, tests/app/result_grid_test.cpp.)
#include <gtest/gtest.h>

#include "check/PriceCheck.h"
#include "tests/check/CheckPassFixture.h"
#include "tests/fixtures/CheckTables.h"

namespace {

using checktest::CheckPassTest;
using fixtures::Money;
using fixtures::PriceRow;

TEST_F(CheckPassTest, FindingsFillTheSevenColumns) {
    CreatePriceList({1});
    CreateCatalogue({Part(1, "K", "P-1", "100", "80"), Part(2, "", "S-1", "100", "90"),
                     Part(3, "K", "U-1", "100", "90")});
    PriceRow fresh = Row("K", "N-1", "1250", "0");
    fresh.TName = QStringLiteral(u"ซีลยาง");
    fresh.Model[0] = QStringLiteral("M1");
    fresh.Model[1] = QStringLiteral("M2");
    PriceRow freshSaleOnly = Row("", "N-2", "0", "5");
    freshSaleOnly.EName = QStringLiteral("SEAL");  // TName blank: column 4 stays empty
    PriceRow repriced = Row("K", "P-1", "99.5", "1");
    repriced.TName = QStringLiteral(u"ปะเก็น");
    AddRows(1, {fresh, freshSaleOnly, repriced, Row("", "S-1", "100", "0.25"),
                Row("K", "U-1", "100", "90"),  // unchanged
                Row("K", "Z-1", "0", "0")});   // skipped, though not catalogued
    Open();

    ReportPriceChanges(St());

    const support::RecordingSink& g = Sink();
    EXPECT_EQ(g.findings.size(), 4u) << "rows 1 to 4, the headings of row 0 untouched";
    EXPECT_EQ(g.Finding(1),
              QStringList({"1", "New", "K - N-1", QStringLiteral(u"ซีลยาง"), "M1, M2", "", "1250"}));
    EXPECT_EQ(g.Finding(2), QStringList({"2", "New", "N-2", "", "", "", "0"}));
    EXPECT_EQ(g.Finding(3),
              QStringList({"3", "", "K-P-1", QStringLiteral(u"ปะเก็น"), "", "100", "99.5"}));
    EXPECT_EQ(g.Finding(4), QStringList({"4", "", "S-1", "", "", "90", "0.25"}));
    ExpectRecordsetsClosed();
}

// Pass 2 opens the catalogue anew for every table, and lists a part that
// still differs once for each table that holds it.
TEST_F(CheckPassTest, ReopensTheCatalogueForEveryTable) {
    CreatePriceList({1, 2});
    CreateCatalogue({Part(1, "B", "B-1", "10", "9")});
    AddRows(1, {Row("B", "B-1", "11", "9")});
    AddRows(2, {Row("B", "B-1", "12", "9")});
    Open();
    St().cnADO2().Close();
    St().ReleaseMainDb();

    ReportPriceChanges(St());

    EXPECT_EQ(Sink().Finding(1), QStringList({"1", "", "B-B-1", "", "", "10", "11"}));
    EXPECT_EQ(Sink().Finding(2), QStringList({"2", "", "B-B-1", "", "", "10", "12"}));
    EXPECT_EQ(St().cnADO2().State(), ado::adStateOpen);
}

TEST_F(CheckPassTest, ReportOverTheZeroPaddedCatalogue) {
    CreatePriceList({1});
    {
        fixtures::SqliteFile db(Run().CataloguePath());
        fixtures::CreatePricedPartTable(db, QStringLiteral("Pta_005"));
        fixtures::PricedPart p;
        p.FPartNO = QStringLiteral("AB12345X");
        p.Price = Money("30");
        p.Sale = Money("29");
        fixtures::AddPricedPart(db, QStringLiteral("Pta_005"), p);
    }
    AddRows(1, {Row("X", "AB-12/34 5", "30", "28")});
    Open(QStringLiteral("P.68 (Bar)"));

    ReportPriceChanges(St());

    EXPECT_EQ(Sink().Finding(1), QStringList({"1", "", "X-AB-12/34 5", "", "", "29", "28"}));
}

}  // namespace
