// Emptying the listed price tables and fixing the kinds of the raw tables.
#include <gtest/gtest.h>

#include "platform/ado/DbError.h"
#include "prepare/RawKinds.h"
#include "tests/prepare/PrepareFixture.h"

namespace {

using fixtures::AddRawValues;
using fixtures::Money;
using preparetest::kNull;
using preparetest::PrepareTest;
using preparetest::U;

// Table 3 exists but is not in PriceList_Count, so its row must survive. The list of numbers
// itself is only read and keeps its two rows.
TEST_F(PrepareTest, ClearPriceTablesEmptiesOnlyTheListedTables) {
    CreatePriceList({1, 2}, {1});
    Db().Create({QStringLiteral("PriceList_3"), fixtures::PriceTableColumns()});
    fixtures::AddPriceRows(Db(), 1, {Row("1", "A1")});
    fixtures::AddPriceRows(Db(), 2, {Row("1", "B1"), Row("1", "B2")});
    fixtures::AddPriceRows(Db(), 3, {Row("1", "C1")});
    Open();

    ClearPriceTables(St());
    ClearPriceTables(St());  // a listed table already empty is fine

    EXPECT_EQ(Count(QStringLiteral("PriceList_1")), 0);
    EXPECT_EQ(Count(QStringLiteral("PriceList_2")), 0);
    EXPECT_EQ(Count(QStringLiteral("PriceList_3")), 1);
    EXPECT_EQ(Count(QStringLiteral("PriceList_Count")), 2);
    // Still two entries after two calls: each call refills the list and does not append to it.
    ASSERT_EQ(St().TableNos.Count(), 2);
    EXPECT_EQ(St().TableNos[0], 1);
    EXPECT_EQ(St().TableNos[1], 2);
    ExpectRecordsetsClosed();
}

// Without a listed number both steps return before any change: the Null and the uncut kind stay,
// and no status text is shown.
TEST_F(PrepareTest, AnEmptyPriceListCountTouchesNoTableAndKeepsTableNos) {
    CreatePriceList({1}, {1});
    fixtures::AddPriceRows(Db(), 1, {Row("1", "A1")});
    AddRawValues(Db(), 1, {{"Kind", U("1.00")}, {"PartNO", kNull}});
    Db().Exec(QStringLiteral("DELETE FROM PriceList_Count"));
    Open();
    // PriceList_Count never held 7 or 8. They show that an empty list neither clears the old
    // numbers nor makes the steps fall back on them.
    St().TableNos.Reset(2);
    St().TableNos[0] = 7;
    St().TableNos[1] = 8;

    ClearPriceTables(St());
    FixRawKinds(St());

    ASSERT_EQ(St().TableNos.Count(), 2);
    EXPECT_EQ(St().TableNos[1], 8);
    EXPECT_EQ(Count(QStringLiteral("PriceList_1")), 1);
    EXPECT_EQ(Column(QStringLiteral("PriceNew_1"), QStringLiteral("Kind")), QStringList{"1.00"});
    EXPECT_EQ(Column(QStringLiteral("PriceNew_1"), QStringLiteral("PartNO")),
              QStringList{"<null>"});
    EXPECT_TRUE(StatusLine().Texts().isEmpty());
}

// For each listed raw table the Nulls of the kinds, PartNO, TName and the models become empty
// texts, then each kind is cut to its first character: "0.00" gives "0" and "AB" gives "A".
TEST_F(PrepareTest, FixRawKindsFillsNullsAndCutsKindsOfTheListedRawTables) {
    // The raw tables carry the numbers of PriceList_Count, not of PriceNew_Count.
    CreatePriceList({1, 2}, {2, 3});
    AddRawValues(Db(), 1,
                 {{"Kind", U("0.00")},
                  {"AKind_1", U("1.00")},
                  {"AKind_5", U("0")},
                  {"PartNO", U("P1")},
                  {"TName", U("ผ้าเบรก")},
                  {"Model_1", U("M1")},
                  {"Model_3", U("M3")}});
    AddRawValues(Db(), 1, {{"AKind_2", U("AB")}});
    AddRawValues(Db(), 1, {{"Kind", U(" 5")}, {"PartNO", U("P3")}, {"EName", U("KEEP")}});
    // Table 3 is in PriceNew_Count only, so this kind must keep its decimals.
    AddRawValues(Db(), 3, {{"Kind", U("0.00")}});
    Open();

    FixRawKinds(St());

    const QString raw1 = QStringLiteral("PriceNew_1");
    // The cut does not trim first: " 5" becomes a single blank, not "5".
    EXPECT_EQ(Column(raw1, QStringLiteral("Kind")), (QStringList{"0", "", " "}));
    EXPECT_EQ(Column(raw1, QStringLiteral("AKind_1")), (QStringList{"1", "", ""}));
    EXPECT_EQ(Column(raw1, QStringLiteral("AKind_2")), (QStringList{"", "A", ""}));
    EXPECT_EQ(Column(raw1, QStringLiteral("AKind_5")), (QStringList{"0", "", ""}));
    EXPECT_EQ(Column(raw1, QStringLiteral("PartNO")), (QStringList{"P1", "", "P3"}));
    EXPECT_EQ(Column(raw1, QStringLiteral("TName")), (QStringList{U("ผ้าเบรก"), "", ""}));
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(Count(raw1, QStringLiteral("Model_%1 IS NULL").arg(k)), 0) << k;
    }
    // Columns outside the fix stay as they were, Null or not.
    EXPECT_EQ(Column(raw1, QStringLiteral("EName")), (QStringList{"<null>", "<null>", "KEEP"}));
    // Code that reads the raw tables after this step must still expect Null in the alternates and
    // prices.
    EXPECT_EQ(Count(raw1, QStringLiteral("AltNO_1 IS NULL AND Price IS NULL")), 3);
    EXPECT_EQ(Column(QStringLiteral("PriceNew_3"), QStringLiteral("Kind")), QStringList{"0.00"});

    // PriceNew_2 has no rows: its Null fills run and it shows nothing.
    EXPECT_EQ(StatusLine().Texts(), (QStringList{U("กำลังแก้ Kind  MITSUBISHI_1  (2)  33 %"),
                                                 U("กำลังแก้ Kind  MITSUBISHI_1  (1)  66 %"),
                                                 U("กำลังแก้ Kind  MITSUBISHI_1  (0)  100 %")}));
    // The line is kind, "-", part number, two blanks, TName, two blanks, models. It shows the kind
    // already cut, and empty models are skipped, so M1 and M3 stand together. Without a kind the
    // "-" goes too, and the blank kind of P3 counts as none. The row with no values leaves just
    // the four blanks.
    EXPECT_EQ(PartLine().Texts(), (QStringList{U("0-P1  ผ้าเบรก  M1, M3"), QStringLiteral("    "),
                                               QStringLiteral("P3    ")}));
    ExpectRecordsetsClosed();
}

// The parameter selects the engine through the second argument of Open.
class EqualRowsTest : public PrepareTest, public ::testing::WithParamInterface<bool> {};

// The three rows differ only in Price, which the fix does not select. An update that found its row
// by the selected values could not tell them apart, so each must still be fixed and keep its own
// price.
TEST_P(EqualRowsTest, FixRawKindsFixesRowsEqualInEverySelectedColumn) {
    CreatePriceList({1}, {1});
    for (const char* price : {"100", "90"}) {
        AddRawValues(Db(), 1,
                     {{"Kind", U("1.00")},
                      {"AKind_1", U("0.00")},
                      {"PartNO", U("AB1")},
                      {"Price", fixtures::MoneyValue(Money(price))}});
    }
    // Price is left out and stays Null, so even the one column that differs has no value here.
    AddRawValues(Db(), 1, {{"Kind", U("1.00")}, {"AKind_1", U("0.00")}, {"PartNO", U("AB1")}});
    Open(QStringLiteral("MITSUBISHI"), GetParam());

    FixRawKinds(St());

    EXPECT_EQ(Column(QStringLiteral("PriceNew_1"), QStringLiteral("Kind || '/' || AKind_1")),
              (QStringList{"1/0", "1/0", "1/0"}));
    EXPECT_EQ(Column(QStringLiteral("PriceNew_1"), QStringLiteral("Price")),
              (QStringList{"100", "90", "<null>"}));
    ExpectRecordsetsClosed();
}

INSTANTIATE_TEST_SUITE_P(Engines, EqualRowsTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Odbc" : "Embedded");
                         });

// Covers two failures: an update refused in the middle of a table, then a table that is missing.
// Neither may leave a recordset open, since the next operation uses the same state.
TEST_F(PrepareTest, AFailedFixLeavesTheRecordsetsClosedAndTheNextOperationRuns) {
    // Raw table 4 is listed but missing.
    CreatePriceList({1, 4}, {1});
    AddRawValues(Db(), 1, {{"Kind", U("XY")}, {"PartNO", kNull}});
    AddRawValues(Db(), 1, {{"Kind", U("1.00")}, {"PartNO", U("P2")}});
    // The trigger fires only for the new kind 'X', which is "XY" after the cut, so the Null fill
    // of Kind passes. ABORT in SQLite undoes only the statement that failed and keeps the earlier
    // ones.
    Db().Exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE OF Kind ON PriceNew_1 WHEN NEW.Kind = 'X' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Open();

    EXPECT_THROW(FixRawKinds(St()), ado::DbError);
    ExpectRecordsetsClosed();
    // The Null fills ran before the row that failed.
    EXPECT_EQ(Column(QStringLiteral("PriceNew_1"), QStringLiteral("PartNO")),
              (QStringList{"", "P2"}));

    // With the trigger gone the same call gets through table 1 and goes on to table 4.
    Db().Exec(QStringLiteral("DROP TRIGGER refuse"));
    try {
        FixRawKinds(St());
        FAIL() << "the missing raw table did not fail";
    } catch (const ado::DbError& e) {
        // The Null fill of Kind is the first statement run on a table, so it is the one that meets
        // the missing table.
        EXPECT_TRUE(e.Statement().startsWith(QStringLiteral("Update PriceNew_4 Set Kind = ''")))
            << e.what();
    }
    ExpectRecordsetsClosed();
    // The table before it keeps its changes.
    EXPECT_EQ(Column(QStringLiteral("PriceNew_1"), QStringLiteral("Kind")),
              (QStringList{"X", "1"}));
}

}  // namespace
