// Removing lower-priced repeats from the work table and splitting it into the
// numbered price tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/RunError.h"
#include "platform/ado/DbError.h"
#include "prepare/PriceTableBuild.h"
#include "prepare/RawKinds.h"
#include "tests/prepare/PrepareFixture.h"

namespace {

using fixtures::AddRawValues;
using fixtures::Money;
using preparetest::PrepareTest;
using preparetest::U;

const QString kWork = QStringLiteral("PriceList");

// The same text goes into PartNO, PartNew and FPartNew, so a row put straight into the work table
// needs no brand rule before it can be matched or sorted. For a raw row the build forms the
// numbers again: "MB-3" given here ends with the search number "MB3". The texts are read as
// Latin-1, so Thai or emoji values need another helper.
PriceRow WorkRow(const char* kind, const char* fPartNew, const char* price) {
    PriceRow r = fixtures::PartRow(QString::fromLatin1(kind), QString::fromLatin1(fPartNew), {},
                                   price, price);
    r.PartNew = r.FPartNew = r.PartNO;
    return r;
}

// Padded to five digits so that text order is number order: P09999 sorts before P10000, while an
// unpadded P9999 would sort after it and land in the wrong table. This holds up to 99999.
QString NumberedPart(int i) {
    return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
}

// The key is Kind with FPartNew, and every row at the key's highest price stays, so both AB1 rows
// of kind 1 at 100 survive and only the 90 goes. AB1 of kind 2 is a key of its own and stays at 5.
// A row without a kind is compared by part number alone: EF3 at 50 has no kind, so it also removes
// EF3 of kind 2 at 40.
TEST_F(PrepareTest, RemovePriceDuplicatesKeepsTheRowsAtTheTopPriceOfEachKey) {
    CreatePriceList({1}, {1});
    // GH4 has its lower price first and JK5 has its top price between two lower ones, so keeping
    // the first or the last inserted row would not pass.
    fixtures::AddWorkRows(
        Db(), {WorkRow("1", "AB1", "100"), WorkRow("1", "AB1", "90"), WorkRow("1", "AB1", "100"),
               WorkRow("2", "AB1", "5"), WorkRow("", "EF3", "50"), WorkRow("2", "EF3", "40"),
               WorkRow("1", "GH4", "90"), WorkRow("1", "GH4", "100"), WorkRow("1", "JK5", "90"),
               WorkRow("1", "JK5", "100"), WorkRow("1", "JK5", "90"), WorkRow("1", "LM6", "10")});
    Open();

    RemovePriceDuplicates(St());

    // SQLite's || gives Null as soon as one operand is Null, so "EF3::50.0" also shows that the
    // missing kind is stored as an empty text. The order is given because the rows' storage order
    // is no part of the rule.
    EXPECT_EQ(Column(kWork, QStringLiteral("FPartNew || ':' || Kind || ':' || Price"),
                     QStringLiteral("FPartNew, Kind, Price")),
              (QStringList{"AB1:1:100.0", "AB1:1:100.0", "AB1:2:5.0", "EF3::50.0", "GH4:1:100.0",
                           "JK5:1:100.0", "LM6:1:10.0"}));
    // Counts the distinct pairs among the twelve rows put in, with EF3 of kind 2 still among them.
    // That seven rows are also left is a coincidence: one pair lost its only row and another kept
    // two.
    EXPECT_EQ(Arrays().KindPartPairs.Count(), 7);
    // The last key with repeats: its rows below the first.
    ASSERT_EQ(Arrays().DuplicateRows.Count(), 2);
    // LM6 has a single row, so it leaves the array as JK5 filled it. Of JK5's prices 100, 90 and
    // 90 the first row is the 100, which leaves the two rows at 90.
    EXPECT_EQ(Arrays().DuplicateRows[0].FPartNew, QStringLiteral("JK5"));
    EXPECT_EQ(Arrays().DuplicateRows[1].Price, Money("90"));
    // The number in brackets is what remains, so the last text shows 0 together with 100 %.
    EXPECT_EQ(StatusLine().Texts().back(), U("กำลังหา PartNO ซ้ำ  MITSUBISHI  (0)  100 %"));
    // A key without a kind is shown as the bare part number, the others as kind, "-" and part
    // number.
    EXPECT_TRUE(PartLine().Texts().contains(QStringLiteral("EF3")));
    EXPECT_TRUE(PartLine().Texts().contains(QStringLiteral("1-AB1")));
    ExpectRecordsetsClosed();
}

// Positions count from 0, so the table is position / 10000 + 1 with a ceiling of 51: 9999 gives 1,
// 10000 gives 2 and 499999 gives 50. From 500000 on every position gives 51, so the last table has
// no row limit of its own.
TEST(SplitRuleTest, TenThousandRowsATableUpToTable51) {
    struct Case {
        int64_t position;
        int table;
    };
    for (const Case& c : {Case{0, 1}, Case{9999, 1}, Case{10000, 2}, Case{19999, 2},
                          Case{499999, 50}, Case{500000, 51}, Case{600000, 51}}) {
        EXPECT_EQ(SplitTableOf(c.position), c.table) << c.position;
    }
}

// A row's table follows from its position in PartNO order, not from the order in which it was
// stored. The rows are moved: the work table is empty afterwards.
TEST_F(PrepareTest, SplitWorkTableMovesTheRowsInPartNumberOrder) {
    support::ScopedGroupCommits groups;
    CreatePriceList({1, 2, 3}, {1});
    std::vector<PriceRow> rows;
    for (int i = 0; i < 25000; ++i) {
        PriceRow r = WorkRow("1", "", "10");
        // Set after WorkRow has copied its empty text, so PartNew and FPartNew stay empty in these
        // rows and only PartNO can give the order.
        r.PartNO = NumberedPart(i);
        rows.push_back(r);
    }
    // One row with every value apart, apostrophes and Thai texts included.
    rows[12345] = preparetest::FullRow(NumberedPart(12345));
    // The work table holds kinds as the build cleaned them: trimmed.
    rows[12345].Kind = QStringLiteral("K");
    // Copied before the shuffle, since only until then does the index 12345 lead to part P12345.
    const PriceRow expected = rows[12345];
    // The fixed seed repeats the same order on each run with the same standard library, so a
    // failure can be reproduced.
    std::shuffle(rows.begin(), rows.end(), std::mt19937(7));
    fixtures::AddWorkRows(Db(), rows);
    Open();

    SplitWorkTable(St());
    ExpectRecordsetsClosed();
    CloseConnection();

    // 25000 rows fill two tables and leave positions 20000 to 24999, which is 5000 rows, for the
    // third.
    EXPECT_EQ(Count(QStringLiteral("PriceList_1")), 10000);
    EXPECT_EQ(Count(QStringLiteral("PriceList_2")), 10000);
    EXPECT_EQ(Count(QStringLiteral("PriceList_3")), 5000);
    EXPECT_EQ(Count(kWork), 0);
    EXPECT_EQ(Arrays().RawRows.Count(), 25000);
    // With the exact counts above, the highest number of one table and the lowest of the next pin
    // the boundary: P09999 is position 9999 and P10000 is position 10000.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT MAX(PartNO) FROM PriceList_1")).toString(),
              QStringLiteral("P09999"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT MIN(PartNO) FROM PriceList_2")).toString(),
              QStringLiteral("P10000"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT MIN(PartNO) FROM PriceList_3")).toString(),
              QStringLiteral("P20000"));
    // Position 12345 gives 12345 / 10000 + 1 = 2, so the row with all its values apart must be in
    // the second table.
    ExpectRow(QStringLiteral("PriceList_2"), QStringLiteral("PartNO = 'P12345'"), expected);
    // The count is taken after the row in hand: the first text of 25000 rows already shows 24999.
    EXPECT_EQ(StatusLine().Texts().front(), U("กำลังแยกรายการสินค้า  (24999)  0 %"));
    EXPECT_EQ(StatusLine().Texts().back(), U("กำลังแยกรายการสินค้า  (0)  100 %"));
}

// No numbered table is listed here, so an attempt to put a row into one would raise. Both steps
// have to accept a work table without rows.
TEST_F(PrepareTest, AnEmptyWorkTableSplitsIntoNoTable) {
    CreatePriceList({}, {1});
    Open();
    // Three elements left from earlier work: the count of 0 below shows that the split resets the
    // shared array even when it reads nothing.
    Arrays().RawRows.Reset(3);

    SplitWorkTable(St());
    RemovePriceDuplicates(St());

    EXPECT_EQ(Arrays().RawRows.Count(), 0);
    EXPECT_EQ(Arrays().KindPartPairs.Count(), 0);
    ExpectRecordsetsClosed();
}

// The split checks that each table it needs is listed before it moves the first row. Otherwise the
// first 10000 rows would already be in PriceList_1 when the second table turned out to be
// unlisted.
TEST_F(PrepareTest, ABuildWhoseSplitReachesAnUnlistedTableMovesNothing) {
    support::ScopedGroupCommits groups;
    CreatePriceList({1}, {1});
    // The table exists but has no entry in PriceList_Count, and that entry is what decides.
    Db().Create({QStringLiteral("PriceList_2"), fixtures::PriceTableColumns()});
    fixtures::AddPriceRows(Db(), 1, {WorkRow("1", "OLD1", "1")});
    fixtures::AddPriceRows(Db(), 2, {WorkRow("1", "OLD2", "1")});
    std::vector<PriceRow> raw;
    // Runs to 10000 inclusive: 10001 parts, so exactly one row, at position 10000, needs the
    // second table.
    for (int i = 0; i <= 10000; ++i) {
        raw.push_back(WorkRow("1", NumberedPart(i).toLatin1().constData(), "20"));
    }
    // A repeat at a lower price, removed before the split.
    raw.push_back(WorkRow("1", "P00007", "15"));
    fixtures::AddRawRows(Db(), 1, raw);
    Open();

    try {
        BuildPriceTables(St());
        FAIL() << "the unlisted table did not fail the split";
    } catch (const RunError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("PriceList_2"))) << e.what();
        EXPECT_FALSE(e.Message().contains(QStringLiteral("PriceList_1"))) << e.what();
    }
    ExpectRecordsetsClosed();
    CloseConnection();
    // The listed table was emptied, the unlisted one is as it was, and the
    // work table holds every row left after the duplicates.
    EXPECT_EQ(Count(QStringLiteral("PriceList_1")), 0);
    EXPECT_EQ(Column(QStringLiteral("PriceList_2"), QStringLiteral("PartNO")), QStringList{"OLD2"});
    // 10002 raw rows less the repeat of P00007 at 15.
    EXPECT_EQ(Count(kWork), 10001);

    // The entry in PriceList_Count is the only change before the second build. The work table
    // still holds 10001 rows, and the build must clear them first: repeats at an equal price are
    // kept, so leftovers would double each part.
    Db().Exec(QStringLiteral("INSERT INTO PriceList_Count VALUES (2)"));
    Open();
    BuildPriceTables(St());
    CloseConnection();

    EXPECT_EQ(Count(QStringLiteral("PriceList_1")), 10000);
    // OLD2 is gone now, because a build empties the tables that are listed.
    EXPECT_EQ(Column(QStringLiteral("PriceList_2"), QStringLiteral("PartNO")),
              QStringList{"P10000"});
    // The repeat at the lower price did not reach the tables.
    EXPECT_EQ(Count(QStringLiteral("PriceList_1"), QStringLiteral("PartNO = 'P00007'")), 1);
    EXPECT_EQ(Count(QStringLiteral("PriceList_1"), QStringLiteral("Price = 20")), 10000);
    EXPECT_EQ(Count(kWork), 0);
}

}  // namespace

namespace {

// The parameter goes to Open and selects the engine: false is the embedded one, true is ODBC. Both
// must give the same tables.
class WholeBuildTest : public PrepareTest, public ::testing::WithParamInterface<bool> {};

// The rows of all raw tables are pooled before repeats are removed, so MB/3 at 20 from the second
// table loses to MB-3 at 30 from the first. The old row of the numbered table must be gone.
TEST_P(WholeBuildTest, BuildsTheNumberedTablesFromTheRawTables) {
    CreatePriceList({1}, {1, 2});
    fixtures::AddPriceRows(Db(), 1, {WorkRow("1", "OLD", "1")});
    PriceRow named = preparetest::FullRow(QStringLiteral("MB-2/2"));
    fixtures::AddRawRows(
        Db(), 1,
        {WorkRow("1", "MB-3", "30"), named, WorkRow("", "MB-1", "10"), WorkRow("1", "MB3", "25")});
    // The same search number at a lower price, and under another kind.
    fixtures::AddRawRows(Db(), 2, {WorkRow("2", "MB 3", "35"), WorkRow("1", "MB/3", "20")});
    Open(QStringLiteral("MITSUBISHI"), GetParam());

    BuildPriceTables(St());

    // Read without an order, so this also shows the order of storing: by PartNO, where a blank
    // sorts before "-" and puts "MB 3" first. Kind 1 with MB3 had prices 30, 25 and 20 and keeps
    // the 30, while kind 2 keeps its own row at 35.
    EXPECT_EQ(Column(QStringLiteral("PriceList_1"),
                     QStringLiteral("Kind || ':' || PartNO || ':' || FPartNew || ':' || Price")),
              (QStringList{"2:MB 3:MB3:35.0", ":MB-1:MB1:10.0", "1:MB-2/2:MB22:1250.5",
                           "1:MB-3:MB3:30.0"}));
    EXPECT_EQ(Count(kWork), 0);
    // The raw rows are read and not moved, so a build can be repeated from them.
    EXPECT_EQ(Count(QStringLiteral("PriceNew_1")), 4);
    const PriceRow moved =
        preparetest::PreparedFullRow(QStringLiteral("MB-2/2"), QStringLiteral("MB22"));
    ExpectRow(QStringLiteral("PriceList_1"), QStringLiteral("FPartNew = 'MB22'"), moved);
    ExpectRecordsetsClosed();
}

// Characters beyond 16 bits and Thai combining marks count one character
// each in the brand's forms, the cuts of the work table and the kind cut.
TEST_P(WholeBuildTest, CharactersBeyondSixteenBitsReachTheTablesWhole) {
    CreatePriceList({1}, {1});
    const QString tName = U("ผ้าเบรก").repeated(8) + U("น้ำมัน");  // 62 characters
    AddRawValues(Db(), 1,
                 {{"Kind", U("😀1")},
                  {"PartNO", U("ABCD😀EFG")},
                  {"AltNO_1", U("𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀")},
                  {"EName", QString(39, QLatin1Char('E')) + U("😀😀")},
                  {"TName", tName},
                  {"Model_1", QString(29, QLatin1Char('M')) + U("𩸽x")},
                  {"Price", 10.0}});
    Open(QStringLiteral("NISSAN"), GetParam());
    if (!CarriesCharactersBeyond16Bits()) {
        GTEST_SKIP() << "the driver does not carry characters beyond 16 bits";
    }

    // Cuts the kind in the raw table itself, so it has to run before the build copies the rows.
    // The last check reads PriceNew_1 for that reason.
    FixRawKinds(St());
    BuildPriceTables(St());
    CloseConnection();

    const auto row = Db().OneRow(
        QStringLiteral("SELECT Kind, PartNO, PartNew, FPartNew, AltNO_1, EName, TName, Model_1 "
                       "FROM PriceList_1"));
    ASSERT_EQ(row.size(), 8u);
    // ABCD😀EFG is nine UTF-16 units but eight characters, and the dash comes after the fifth
    // character. Counting units would put it inside the emoji's pair. The eleven characters of
    // AltNO_1 become five, "-", five, a blank and one. The names and the model are cut at 40, 60
    // and 30 characters.
    EXPECT_EQ(row[0].toString(), U("😀"));
    EXPECT_EQ(row[1].toString(), U("ABCD😀-EFG"));
    EXPECT_EQ(row[2].toString(), U("ABCD😀-EFG"));
    EXPECT_EQ(row[3].toString(), U("ABCD😀EFG"));
    EXPECT_EQ(row[4].toString(), U("𠀀𠀀𠀀𠀀𠀀-𠀀𠀀𠀀𠀀𠀀 𠀀"));
    EXPECT_EQ(row[5].toString(), QString(39, QLatin1Char('E')) + U("😀"));
    EXPECT_EQ(row[6].toString(), U("ผ้าเบรก").repeated(8) + U("น้ำม"));
    EXPECT_EQ(row[7].toString(), QString(29, QLatin1Char('M')) + U("𩸽"));
    EXPECT_EQ(Column(QStringLiteral("PriceNew_1"), QStringLiteral("Kind")), QStringList{U("😀")});
}

INSTANTIATE_TEST_SUITE_P(Engines, WholeBuildTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Odbc" : "Embedded");
                         });

// A row that fails names its table and its row and keeps the cause: of two
// U+0000 in a row the cleaning removes one, and no statement takes the other.
// (The SQLite ODBC driver hands such a text over cut at its first U+0000.)
TEST_F(PrepareTest, ARowThatCannotBeWrittenNamesItsTableAndRowAndKeepsTheCause) {
    CreatePriceList({1}, {1});
    fixtures::AddPriceRows(Db(), 1, {WorkRow("1", "OLD", "1")});
    // Read before the failing row, so it shows that the rows already written are kept, and it
    // makes the failing row number 2, counted from 1.
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", U("GOOD")}});
    AddRawValues(Db(), 1,
                 {{"Kind", U("1")},
                  {"PartNO", U("NUL-1")},
                  {"EName", QStringLiteral("A") + QChar(0) + QChar(0) + QStringLiteral("B")}});
    Open();

    try {
        BuildPriceTables(St());
        FAIL() << "the build went through";
    } catch (const ado::DbError& e) {
        // The raw table, the row's key as it stands in the raw table and its place in the read
        // come first, then the driver's own text, where the character 0 is shown as a backslash
        // and a 0.
        EXPECT_EQ(e.Message(),
                  QStringLiteral("PriceNew_1 row Kind '1' and PartNO 'NUL-1' (row 2 of the read): "
                                 "A text holds the character 0, which cannot be written: A\\0B"));
    }
    ExpectRecordsetsClosed();
    // What ran before stays: the numbered table emptied, the row before it in
    // the work table.
    EXPECT_EQ(Count(QStringLiteral("PriceList_1")), 0);
    EXPECT_EQ(Column(kWork, QStringLiteral("PartNO")), QStringList{"GOOD"});
}

}  // namespace
