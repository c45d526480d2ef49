// The HONDA and FORD part-number fixes of the raw tables.
#include <gtest/gtest.h>

#include "prepare/BrandFixes.h"
#include "tests/prepare/CatalogueFixture.h"

namespace {

using fixtures::AddRawValues;
using preparetest::CatalogueTest;
using preparetest::kNull;
using preparetest::U;

const QString kRaw1 = QStringLiteral("PriceNew_1");
const QString kRaw2 = QStringLiteral("PriceNew_2");

// The parameter is the `odbc` flag of OpenBoth: each test runs once on the embedded engine and
// once through the ODBC driver, with the same expectations.
class HondaTest : public CatalogueTest, public ::testing::WithParamInterface<bool> {};

// A row with a blank PartNew gets FPartNO, its PartNO without blanks, hyphens and slashes, and
// that number finds the catalogue's spelling for PartNew: "12 345-AB/1" gives "12345AB1", which
// finds "12345-AB1".
TEST_P(HondaTest, RowsWithoutPartNewTakeTheSearchNumberAndTheCataloguesForm) {
    // Listed as 2, 1, yet worked in ascending order: the status lines of table 1 come first and
    // RawTableNos[0] is 1.
    CreatePriceList({1}, {2, 1});
    // Found by FPartNO "12345AB1"; the catalogue writes the number with a
    // trailing blank.
    CreateCatalogue(QStringLiteral("P.48 (Bar)"));
    // AddPart writes for the version that CreateCatalogue stored, so the catalogue must be created
    // first.
    AddPart(1, "1", "12345-AB1 ");
    AddPart(2, "1", "ZZ-8");
    // Two rows equal in every selected column (and all others): both fixed.
    for (int i = 0; i < 2; ++i) {
        // Columns not named here stay Null, so PartNew is Null in these rows and an empty text in
        // the next one; both count as not filled.
        AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", U("12 345-AB/1")}});
    }
    // Unknown to the catalogue: PartNew becomes its own PartNO.
    AddRawValues(
        Db(), 1,
        {{"Kind", U("2")}, {"PartNO", U("ZZ-9/1")}, {"PartNew", U("")}, {"FPartNO", U("x")}});
    // PartNew already filled: not looked up, FPartNO kept.
    AddRawValues(Db(), 1,
                 {{"PartNO", U("12 345-AB/1")}, {"PartNew", U("KEEP")}, {"FPartNO", U("OLD")}});
    // Nothing to strip here: the hyphen in the expected PartNew can come only from the catalogue.
    AddRawValues(Db(), 2, {{"PartNO", U("12345AB1")}, {"Description", U("d")}});
    OpenBoth(QStringLiteral("HONDA"), GetParam());

    FixHondaPartNos(St());

    EXPECT_EQ(Column(kRaw1, QStringLiteral("FPartNO")),
              (QStringList{"12345AB1", "12345AB1", "ZZ91", "OLD"}));
    EXPECT_EQ(Column(kRaw1, QStringLiteral("PartNew")),
              (QStringList{"12345-AB1", "12345-AB1", "ZZ-9/1", "KEEP"}));
    // PartNO itself keeps its separators, unlike in the FORD fix.
    EXPECT_EQ(Column(kRaw1, QStringLiteral("PartNO")),
              (QStringList{"12 345-AB/1", "12 345-AB/1", "ZZ-9/1", "12 345-AB/1"}));
    // In SQL a Null on either side makes the whole concatenation Null, so this also proves that
    // both columns are filled.
    EXPECT_EQ(Column(kRaw2, QStringLiteral("FPartNO || '|' || PartNew")),
              QStringList{"12345AB1|12345-AB1"});
    // Every Null filled but Description's.
    EXPECT_EQ(Column(kRaw1, QStringLiteral("Kind")), (QStringList{"1", "1", "2", ""}));
    // A Null never equals '', so a count of 4 means that every row was filled, the KEEP row
    // included, though it is not looked up.
    for (const char* column :
         {"AKind_1", "AltNO_5", "EName", "TName", "Model_12", "Import", "DisPrice", "DisSale"}) {
        EXPECT_EQ(Count(kRaw1, QString::fromLatin1(column) + QStringLiteral(" = ''")), 4) << column;
    }
    EXPECT_EQ(Count(kRaw1, QStringLiteral("Price = 0 AND Sale = 0")), 4);
    EXPECT_EQ(Count(kRaw1, QStringLiteral("Description IS NULL")), 4);
    EXPECT_EQ(Column(kRaw2, QStringLiteral("Description")), QStringList{"d"});

    // Each table counts its own rows, in PartNO order.
    EXPECT_EQ(StatusLine().Texts(),
              (QStringList{U("กำลังแก้ไข PartNO (HONDA)"), U("กำลังแก้ไข PartNO (HONDA)  (2)  33 %"),
                           U("กำลังแก้ไข PartNO (HONDA)  (1)  66 %"),
                           U("กำลังแก้ไข PartNO (HONDA)  (0)  100 %"),
                           U("กำลังแก้ไข PartNO (HONDA)  (0)  100 %")}))
        << StatusLine().Joined();
    // Three lines for the four rows of table 1: the KEEP row is not walked. The percentages above
    // therefore go in thirds, cut off and not rounded (2 of 3 is 66).
    EXPECT_EQ(PartLine().Texts(),
              (QStringList{"12 345-AB/1", "12 345-AB/1", "ZZ-9/1", "12345AB1"}));
    ASSERT_EQ(Arrays().RawTableNos.Count(), 2);
    EXPECT_EQ(Arrays().RawTableNos[0], 1);
    ExpectRecordsetsClosed();
}

INSTANTIATE_TEST_SUITE_P(Engines, HondaTest, ::testing::Values(false, true),
                         preparetest::EngineName);

// The FORD fix works on the raw tables alone, so its test creates no catalogue and opens only
// cnPriceList.
class FordTest : public CatalogueTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FordTest, SeparatorsLeavePartAndAlternateNumbersRowsReadOnceEach) {
    CreatePriceList({1}, {1, 2});
    // With an index on PartNO a rewritten number moves its row further on in
    // the order of the read ("A-1" becomes "A1", after the other "A-1").
    Db().Exec(QStringLiteral("CREATE INDEX PriceNew_1_PartNO ON PriceNew_1 (PartNO)"));
    // Covers an alternate of blanks only, which ends up empty, one with outer blanks, and AltNO_3
    // left Null.
    AddRawValues(Db(), 1,
                 {{"PartNO", U("AB-12/3 4")},
                  {"AltNO_1", U("   ")},
                  {"AltNO_2", U("X-1/2 3")},
                  {"AltNO_4", U(" Y ")},
                  {"AltNO_5", U("")},
                  {"Kind", U("k")}});
    for (int i = 0; i < 2; ++i) {
        AddRawValues(Db(), 1, {{"PartNO", U("A-1")}, {"AltNO_1", U("B-2")}});
    }
    // A Null PartNO does not exclude the row: its alternate is still fixed. The apostrophe is no
    // separator and must survive the update, giving "O'12".
    AddRawValues(Db(), 1, {{"PartNO", kNull}, {"AltNO_3", U("O'1-2")}});
    AddRawValues(Db(), 2, {{"PartNO", U("C 3")}});
    Open(QStringLiteral("FORD"), GetParam());

    FixFordPartNos(St());

    const QString numbers = QStringLiteral(
        "PartNO || '|' || AltNO_1 || '|' || AltNO_2 || '|' || AltNO_3 || '|' || "
        "AltNO_4 || '|' || AltNO_5");
    // The empty places include former Nulls, now empty texts; one Null left over would turn its
    // whole line into "<null>".
    const QStringList fixed{"AB1234||X123||Y|", "A1|B2||||", "A1|B2||||", "|||O'12||"};
    EXPECT_EQ(Column(kRaw1, numbers), fixed);
    EXPECT_EQ(Column(kRaw2, numbers), QStringList{"C3|||||"});
    // Columns outside the fix stay as they were.
    EXPECT_EQ(Column(kRaw1, QStringLiteral("Kind")),
              (QStringList{"k", "<null>", "<null>", "<null>"}));
    const QString status = U("กำลังแก้ไข PartNO (FORD)");
    EXPECT_EQ(StatusLine().Texts(), (QStringList{status, status + QStringLiteral("  (3)  25 %"),
                                                 status + QStringLiteral("  (2)  50 %"),
                                                 status + QStringLiteral("  (1)  75 %"),
                                                 status + QStringLiteral("  (0)  100 %"),
                                                 status + QStringLiteral("  (0)  100 %")}))
        << StatusLine().Joined();
    // The numbers as read, in PartNO order.
    EXPECT_EQ(PartLine().Texts(), (QStringList{"", "A-1", "A-1", "AB-12/3 4", "C 3"}));
    ExpectRecordsetsClosed();

    // A second run finds nothing more to remove.
    FixFordPartNos(St());
    EXPECT_EQ(Column(kRaw1, numbers), fixed);
    EXPECT_EQ(Column(kRaw2, numbers), QStringList{"C3|||||"});
}

INSTANTIATE_TEST_SUITE_P(Engines, FordTest, ::testing::Values(false, true),
                         preparetest::EngineName);

TEST_F(CatalogueTest, AnEmptyRawTableListShowsOnlyTheFirstStatusAndTouchesNoTable) {
    CreatePriceList({1}, {});
    AddRawValues(Db(), 1, {{"PartNO", U("A-1")}});
    CreateCatalogue(QStringLiteral("P.48 (Bar)"));
    // The brand stays HONDA for both calls; the FORD fix shows its status all the same.
    OpenBoth(QStringLiteral("HONDA"), false);
    // A leftover entry: an empty list leaves the array as it was, and 9 must not be taken for a
    // table to work on.
    Arrays().RawTableNos.Reset(1);
    Arrays().RawTableNos[0] = 9;

    FixHondaPartNos(St());
    FixFordPartNos(St());

    EXPECT_EQ(StatusLine().Texts(),
              (QStringList{U("กำลังแก้ไข PartNO (HONDA)"), U("กำลังแก้ไข PartNO (FORD)")}));
    // Had the FORD fix reached the table, this would read "A1".
    EXPECT_EQ(Column(kRaw1, QStringLiteral("PartNO")), QStringList{"A-1"});
    // The HONDA fix would have filled both Nulls, as PartNew is blank here.
    EXPECT_EQ(Count(kRaw1, QStringLiteral("PartNew IS NULL AND Kind IS NULL")), 1);
    ASSERT_EQ(Arrays().RawTableNos.Count(), 1);
    EXPECT_EQ(Arrays().RawTableNos[0], 9);
}

}  // namespace
