// Building the work table: the repairs of the raw tables, the prepared rows in
// their brand's form, the insert that is read back once.
#include <gtest/gtest.h>

#include "core/RunError.h"
#include "core/mduValue.h"
#include "platform/ado/DbError.h"
#include "prepare/WorkTable.h"
#include "tests/prepare/PrepareFixture.h"

namespace {

using fixtures::AddRawValues;
using preparetest::kNull;
using preparetest::PrepareTest;
using preparetest::U;

// Target table of the build. The raw rows it is built from stand in the numbered PriceNew tables,
// which the build repairs in place.
const QString kWork = QStringLiteral("PriceList");

// Sets up raw rows that each meet another rule, builds once, and checks the work table, the
// repaired raw table, the raw table numbers and the texts shown. Expected values depend on the
// set-up rows, so adding a raw row shifts the counts, percentages and lists further down.
TEST_F(PrepareTest, BuildWorkTableRepairsTheRawTablesAndInsertsPreparedRows) {
    CreatePriceList({1}, {2, 1});
    fixtures::AddPriceRows(Db(), 1, {Row("1", "OLD")});
    // OLD in PriceList_1 and LEFTOVER in the work table have to be gone after the build: the full
    // list of work rows and the zero count of PriceList_1 below would show either of them.
    fixtures::AddWorkRows(Db(), {Row("1", "LEFTOVER")});
    // Deleted from the raw table: no part number.
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", kNull}, {"TName", U("ไม่มีรหัส")}});
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", U("")}});
    // Every value apart; Sale Null takes the Price.
    fixtures::AddRawRows(Db(), 1, {preparetest::FullRow(QStringLiteral(" MB-123/45 "))});
    // The blanks around the part number belong to the key here, because the raw row is stored
    // untrimmed; only the prepared row loses them.
    Db().Exec(QStringLiteral("UPDATE PriceNew_1 SET Sale = NULL WHERE PartNO = ' MB-123/45 '"));
    // Placeholder models, a zero price and sale, texts beyond their limits.
    const QString ename = U("ที่").repeated(13) + QStringLiteral("AB");
    // Each text is one QChar over its limit, and the limit counts UTF-16 units, not bytes. EName
    // has 13 * 3 + 2 = 41 units and keeps 40, so only the B goes; TName has 30 * 2 + 1 = 61 and
    // keeps 60, so the X goes.
    const QString tname = U("ก้").repeated(30) + QStringLiteral("X");
    AddRawValues(Db(), 1,
                 {{"Kind", U("2")},
                  {"PartNO", U("LONG1")},
                  {"EName", ename},
                  {"TName", tname},
                  {"Model_1", U("-")},
                  {"Model_2", QString(31, QLatin1Char('m'))},
                  {"Model_12", U("xxxx")},
                  {"Description", QString(61, QLatin1Char('d'))},
                  {"Import", QString(21, QLatin1Char('i'))},
                  {"Price", 0.0},
                  {"Sale", 0.0}});
    // No search number: shown, not inserted.
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", U("-/ -")}});
    // One part twice, and once more in the second raw table.
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", U("TWICE")}, {"Price", 100.0}});
    // A Sale of 0 counts as no sale, so this row ends with 90 for both.
    AddRawValues(Db(), 1,
                 {{"Kind", U("1")}, {"PartNO", U("TWICE")}, {"Price", 90.0}, {"Sale", 0.0}});
    // The reverse does not hold: a missing Price becomes 0 and is not filled from the Sale, which
    // gives 0.0:80.0.
    AddRawValues(Db(), 2, {{"Kind", U("1")}, {"PartNO", U("TWICE")}, {"Sale", 80.0}});
    Open();

    BuildWorkTable(St());

    // The Sale was Null: it takes the Price.
    PriceRow want =
        preparetest::PreparedFullRow(QStringLiteral(" MB-123/45 "), QStringLiteral("MB12345"));
    want.Sale = want.Price;
    ExpectRow(kWork, QStringLiteral("FPartNew = 'MB12345'"), want);

    // Fields not set here are expected at their defaults; Model[0] and Model[11] held the
    // placeholders. Model[1] is column Model_2, as the array counts from 0.
    PriceRow cut;
    cut.Kind = QStringLiteral("2");
    cut.PartNO = cut.PartNew = cut.FPartNew = QStringLiteral("LONG1");
    cut.EName = ename.left(40);
    cut.TName = tname.left(60);
    cut.Model[1] = QString(30, QLatin1Char('m'));
    cut.Description = QString(60, QLatin1Char('d'));
    cut.Import = QString(20, QLatin1Char('i'));
    ExpectRow(kWork, QStringLiteral("PartNO = 'LONG1'"), cut);

    // Duplicates are kept: all three TWICE rows arrive, from both raw tables. The row "-/ -" is
    // missing since nothing is left of it as a search number.
    EXPECT_EQ(Column(kWork, QStringLiteral("PartNO || ':' || Price || ':' || Sale"),
                     QStringLiteral("PartNO, Price DESC, Sale")),
              (QStringList{"LONG1:0.0:0.0", "MB-123/45:1250.5:1250.5", "TWICE:100.0:100.0",
                           "TWICE:90.0:90.0", "TWICE:0.0:80.0"}));
    // The repairs stay in the raw table.
    EXPECT_EQ(Count(QStringLiteral("PriceNew_1")), 5);
    EXPECT_EQ(Count(QStringLiteral("PriceNew_1"),
                    QStringLiteral("PartNO = 'LONG1' AND Model_1 = '' AND Model_12 = ''")),
              1);
    EXPECT_EQ(Count(QStringLiteral("PriceNew_1"), QStringLiteral("Sale IS NULL")), 0);
    EXPECT_EQ(Count(QStringLiteral("PriceList_1")), 0);
    // The numbers were given as 2, 1 and come out ascending, which is also the order in which the
    // tables show up in the status texts.
    ASSERT_EQ(Arrays().RawTableNos.Count(), 2);
    EXPECT_EQ(Arrays().RawTableNos[0], 1);
    EXPECT_EQ(Arrays().RawTableNos[1], 2);

    // Every raw row read shows, the one not inserted too.
    ASSERT_EQ(StatusLine().Texts().size(), 7);
    EXPECT_EQ(StatusLine().Texts()[0], U("กำลังหา PartNO ซ้ำ"));
    // The bracket holds the rows still to come: after the first of five, 4 are left and 20 % is
    // done. One text for the duplicate search, five for table 1 and one for table 2 make the
    // seven.
    EXPECT_EQ(StatusLine().Texts()[1], U("กำลังสร้าง FPartNew  MITSUBISHI_1  (4)  20 %"));
    EXPECT_EQ(StatusLine().Texts()[6], U("กำลังสร้าง FPartNew  MITSUBISHI_2  (0)  100 %"));
    // Kind, a dash, the part number cut to "-/", then an empty name and empty models, each behind
    // two blanks.
    EXPECT_TRUE(PartLine().Texts().contains(QStringLiteral("1--/    ")));
    EXPECT_TRUE(PartLine().Texts().contains(U("1-MB-123/45  ผ้า เบรก  ") +
                                            mduValue::JoinModels(want.Model)));
    ExpectRecordsetsClosed();
}

// One raw row and what the brand makes of it. rawPartNo is stored both as PartNO and as AltNO_3,
// and partNo is expected for both; AKind_3 starts as "1.00" in every case.
struct BrandBuildCase {
    const char* brand;
    const char* rawKind;
    const char* rawPartNo;
    const char* kind;
    const char* akind3;
    const char* partNo;
    const char* partNew;
    const char* fPartNew;
};

class BrandBuildTest : public PrepareTest, public ::testing::WithParamInterface<BrandBuildCase> {};

TEST_P(BrandBuildTest, TheBrandDecidesKindsAndPartNumbers) {
    const BrandBuildCase& c = GetParam();
    CreatePriceList({1}, {1});
    AddRawValues(Db(), 1,
                 {{"Kind", U(c.rawKind)},
                  {"PartNO", U(c.rawPartNo)},
                  {"AKind_3", U("1.00")},
                  {"AltNO_3", U(c.rawPartNo)}});
    Open(U(c.brand));

    BuildWorkTable(St());

    const auto rows = Db().Rows(
        QStringLiteral("SELECT Kind, AKind_3, PartNO, AltNO_3, PartNew, FPartNew FROM PriceList"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), U(c.kind));
    EXPECT_EQ(rows[0][1].toString(), U(c.akind3));
    EXPECT_EQ(rows[0][2].toString(), U(c.partNo));
    EXPECT_EQ(rows[0][3].toString(), U(c.partNo));
    EXPECT_EQ(rows[0][4].toString(), U(c.partNew));
    EXPECT_EQ(rows[0][5].toString(), U(c.fPartNew));
    // The kind rewrite of ISUZU stays in the raw table.
    EXPECT_EQ(Column(QStringLiteral("PriceNew_1"), QStringLiteral("Kind")), QStringList{U(c.kind)});
}

// Only the exact name ISUZU shortens kinds such as "0.00" to "0"; the longer ISUZU name keeps them
// but strips dash and blank from PartNO. FORD strips too, yet keeps the apostrophe. BENZ drops the
// leading A from PartNew and FPartNew, not from PartNO. NISSAN regroups the number as 5, 5 and the
// rest, so A2034567890 becomes "A2034-56789 0", while FPartNew stays without separators.
INSTANTIATE_TEST_SUITE_P(
    Brands, BrandBuildTest,
    ::testing::Values(
        BrandBuildCase{"ISUZU", "0.00", "AB-1 2", "0", "1", "AB-1 2", "AB-1 2", "AB12"},
        BrandBuildCase{"MITSUBISHI", "0.00", "AB-1 2", "0.00", "1.00", "AB-1 2", "AB-1 2", "AB12"},
        BrandBuildCase{"ISUZU (ใหม่)", "0.00", "AB-1 2", "0.00", "1.00", "AB12", "AB12", "AB12"},
        BrandBuildCase{"FORD", "1.00", "O'12-34 5", "1.00", "1.00", "O'12345", "O'12345",
                       "O'12345"},
        BrandBuildCase{"BENZ", "1", "A2034567890", "1", "1.00", "A2034567890", "2034567890",
                       "2034567890"},
        BrandBuildCase{"NISSAN", "1", "A2034567890", "1", "1.00", "A2034-56789 0", "A2034-56789 0",
                       "A2034567890"}));

TEST_F(PrepareTest, ARowThatDoesNotReadBackFailsAfterOneInsert) {
    CreatePriceList({1}, {1});
    // FORD leaves the apostrophe in, so it reaches the SQL text: the statement below doubles it,
    // the message shows it as it is.
    AddRawValues(Db(), 1, {{"Kind", U("A")}, {"PartNO", U("P'1")}});
    // The database keeps the row under another part number.
    Db().Exec(
        QStringLiteral("CREATE TRIGGER rename AFTER INSERT ON PriceList BEGIN "
                       "UPDATE PriceList SET PartNO = PartNO || '#' WHERE rowid = NEW.rowid; "
                       "END"));
    Open(QStringLiteral("FORD"));

    try {
        BuildWorkTable(St());
        FAIL() << "the read-back miss did not fail";
    } catch (const RunError& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("a read-back did not find the row inserted into PriceList by "
                                 "Kind 'A' and PartNO 'P'1'"));
        EXPECT_EQ(
            e.Statement(),
            QStringLiteral("Select PartNO From PriceList Where Kind = 'A' And PartNO = 'P''1'"));
    }
    // The row stays although the read-back failed, and there is just one: the insert is neither
    // undone nor tried again.
    EXPECT_EQ(Count(kWork), 1);
    ExpectRecordsetsClosed();
}

// PriceNew_1 holds a row but is not among the listed raw tables, so its Null PartNO survives
// unrepaired. The work table is emptied all the same, and the array keeps its earlier content,
// here the marker 9.
TEST_F(PrepareTest, AnEmptyRawTableListLeavesTheWorkTableEmpty) {
    CreatePriceList({1}, {});
    fixtures::AddWorkRows(Db(), {Row("1", "LEFTOVER")});
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", kNull}});
    Open();
    Arrays().RawTableNos.Reset(1);
    Arrays().RawTableNos[0] = 9;

    BuildWorkTable(St());

    EXPECT_EQ(Count(kWork), 0);
    EXPECT_EQ(Count(QStringLiteral("PriceNew_1"), QStringLiteral("PartNO IS NULL")), 1);
    ASSERT_EQ(Arrays().RawTableNos.Count(), 1);
    EXPECT_EQ(Arrays().RawTableNos[0], 9);
}

TEST_F(PrepareTest, APriceThatIsNoNumberFailsTheBuildAndTheNextBuildRuns) {
    CreatePriceList({1}, {1});
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", U("GOOD")}, {"Price", 10.0}});
    // The text passes the repairs, which look for Null in Price, and fails only when the row is
    // prepared, after GOOD is already inserted.
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", U("BAD")}, {"Price", U("ten")}});
    Open();

    EXPECT_THROW(BuildWorkTable(St()), ado::DbError);
    ExpectRecordsetsClosed();
    EXPECT_EQ(Column(kWork, QStringLiteral("PartNO")), QStringList{"GOOD"});

    Db().Exec(QStringLiteral("UPDATE PriceNew_1 SET Price = 12.5 WHERE PartNO = 'BAD'"));
    // The second build starts from an emptied work table; otherwise GOOD would stand there twice.
    BuildWorkTable(St());
    EXPECT_EQ(Column(kWork, QStringLiteral("PartNO || ':' || Price")),
              (QStringList{"GOOD:10.0", "BAD:12.5"}));
}

}  // namespace

namespace {

TEST(RawTableRepairsTest, FiftySevenStatementsSixtyNineForIsuzu) {
    const QStringList plain =
        RawTableRepairs(QStringLiteral("PriceNew_3"), QStringLiteral("MITSUBISHI"));
    const QStringList isuzu =
        RawTableRepairs(QStringLiteral("PriceNew_3"), QStringLiteral("ISUZU"));
    // 32 Null repairs (0 to 31), one Delete (32) and 24 placeholder repairs (33 to 56): two
    // placeholders for each of twelve models.
    ASSERT_EQ(plain.size(), 57);
    ASSERT_EQ(isuzu.size(), 69);
    EXPECT_EQ(plain[0], QStringLiteral("Update PriceNew_3 Set Kind = '' Where Kind Is Null"));
    EXPECT_EQ(plain[3], QStringLiteral("Update PriceNew_3 Set AltNO_1 = '' Where AltNO_1 Is Null"));
    EXPECT_EQ(isuzu[12], QStringLiteral("Update PriceNew_3 Set Kind = '0' Where Kind = '0.00' "));
    EXPECT_EQ(isuzu[15],
              QStringLiteral("Update PriceNew_3 Set AKind_1 = '1' Where AKind_1 = '1.00' "));
    EXPECT_EQ(plain[28], QStringLiteral("Update PriceNew_3 Set Price = 0 Where Price Is Null"));
    EXPECT_EQ(plain[31],
              QStringLiteral("Update PriceNew_3 Set DisSale = '' Where DisSale Is Null"));
    // Has to follow the Null repairs: in SQL a Null PartNO does not equal '', so such a row is
    // deleted only once it has been set to ''.
    EXPECT_EQ(plain[32], QStringLiteral("Delete From PriceNew_3 Where PartNO = ''"));
    EXPECT_EQ(plain[33], QStringLiteral("Update PriceNew_3 Set Model_1 = '' Where Model_1 = '-'"));
    EXPECT_EQ(plain[56],
              QStringLiteral("Update PriceNew_3 Set Model_12 = '' Where Model_12 = 'xxxx'"));
    // ISUZU adds its rewrites and changes nothing else.
    QStringList withoutRewrites = isuzu;
    // The rewrites fill places 12 to 23, in the middle of the Null repairs; without them both
    // lists must match in order too.
    withoutRewrites.remove(12, 12);
    EXPECT_EQ(withoutRewrites, plain);
    EXPECT_EQ(RawTableRepairs(QStringLiteral("PriceNew_3"), QStringLiteral(u"ISUZU (ใหม่)")), plain);
}

}  // namespace
