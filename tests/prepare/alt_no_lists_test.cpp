// The alternate-number lists of the raw tables: the comma split and the
// cleaned AltNO_1.
#include <gtest/gtest.h>

#include "prepare/AltNoLists.h"
#include "tests/prepare/PrepareFixture.h"

namespace {

using fixtures::AddRawValues;
using preparetest::kNull;
using preparetest::PrepareTest;
using preparetest::U;

// Runs SplitAltNoLists and CleanAltNo1 on small raw tables and compares the stored alternates with
// expected texts. A test builds the price-list file, adds rows over the fixture's own connection,
// opens cnPriceList for the operation and then reads the table back beside it. The five AltNO
// columns are joined with bars into one text per row; joining with a Null gives Null in SQL, so a
// Null left in one of them would show as <null>.
const QString kAlts = QStringLiteral(
    "AltNO_1 || '|' || AltNO_2 || '|' || AltNO_3 || '|' || "
    "AltNO_4 || '|' || AltNO_5");

class AltNoListsTest : public PrepareTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AltNoListsTest, SplitAltNoListsSpreadsCommaListsAndEmptiesEveryKind) {
    struct Case {
        const char* list;
        const char* want;
    };
    // Spaces round a number and empty items between commas are dropped, so "A1,,B2" fills two
    // columns, not three. Columns the list does not reach are emptied, which the values o2 to o5
    // make visible. Of six numbers the sixth ends up in AltNO_5 in place of the fifth, and a
    // seventh or eighth is not stored.
    const Case cases[] = {
        {"A1, B2", "A1|B2|||"},
        {"A1,B2", "A1|B2|||"},
        {"A1,B", "A1|B|||"},
        {"A1,B2,", "A1|B2|||"},
        {"A1,,B2", "A1|B2|||"},
        {" A1 ,  B2 , C3", "A1|B2|C3||"},
        {"A1, B2, C3, D4, E5", "A1|B2|C3|D4|E5"},
        {"A1, B2, C3, D4, E5, F6", "A1|B2|C3|D4|F6"},
        {"A1, B2, C3, D4, E5, F6, G7, H8", "A1|B2|C3|D4|F6"},
        {",", "||||"},
        // Without a comma the row keeps its alternates.
        {"NOCOMMA", "NOCOMMA|o2|o3|o4|o5"},
        {"A1,B2", "A1|B2|||"},  // a row equal to an earlier one in every column
    };
    // The raw tables are given as 2, 1, so the ascending order expected in TableNos is not just
    // the order given here.
    CreatePriceList({}, {2, 1});
    for (const Case& c : cases) {
        AddRawValues(Db(), 1,
                     {{"PartNO", U("P")},
                      {"AKind_1", U("1")},
                      {"AKind_5", U("0")},
                      {"AltNO_1", U(c.list)},
                      {"AltNO_2", U("o2")},
                      {"AltNO_3", U("o3")},
                      {"AltNO_4", U("o4")},
                      {"AltNO_5", U("o5")}});
    }
    // There is no comma to split here, so x stays in AltNO_4, but the Null in AltNO_1 has to come
    // back as an empty text.
    AddRawValues(Db(), 1, {{"PartNO", U("NULLS")}, {"AltNO_1", kNull}, {"AltNO_4", U("x")}});
    AddRawValues(Db(), 2, {{"AKind_3", U("1")}, {"AltNO_1", U("C-1 ,D-2")}});
    Open(QStringLiteral("MITSUBISHI"), GetParam());

    SplitAltNoLists(St());
    ExpectRecordsetsClosed();

    // Ordering by ID keeps the rows in the order they were added, so row i belongs to cases[i] and
    // the extra last row is NULLS.
    const QStringList got = Column(QStringLiteral("PriceNew_1"), kAlts, QStringLiteral("ID"));
    ASSERT_EQ(got.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(got[static_cast<qsizetype>(i)], QString::fromLatin1(cases[i].want))
            << cases[i].list;
    }
    EXPECT_EQ(got.back(), QStringLiteral("|||x|"));
    EXPECT_EQ(Column(QStringLiteral("PriceNew_2"), kAlts), QStringList{"C-1|D-2|||"});
    for (const QString& table : {QStringLiteral("PriceNew_1"), QStringLiteral("PriceNew_2")}) {
        // A Null makes the whole joined text Null, which the <> '' test does not select, so
        // AKind_1 is checked for Null separately.
        EXPECT_EQ(Count(table, QStringLiteral("AKind_1 || AKind_2 || AKind_3 || AKind_4 || "
                                              "AKind_5 <> '' OR AKind_1 IS NULL")),
                  0)
            << table.toStdString();
    }
    ASSERT_EQ(St().TableNos.Count(), 2);
    EXPECT_EQ(St().TableNos[0], 1);
    EXPECT_EQ(St().TableNos[1], 2);
    EXPECT_TRUE(StatusLine().Texts().isEmpty());
}

TEST_P(AltNoListsTest, CleanAltNo1GivesTheSearchFormOfEveryAltNo1) {
    CreatePriceList({}, {1});
    // The same number with and without outer spaces, and one text twice, must each give X12; a
    // text of spaces gives an empty one.
    for (const char* alt : {" X-1 / 2 ", "O'K,1*", "   ", "X-1 / 2", " X-1 / 2 "}) {
        AddRawValues(Db(), 1, {{"AltNO_1", U(alt)}, {"AltNO_2", U("a-2")}});
    }
    AddRawValues(Db(), 1, {{"AltNO_1", kNull}, {"AltNO_2", U("a-2")}});
    Open(QStringLiteral("MITSUBISHI"), GetParam());

    CleanAltNo1(St());
    ExpectRecordsetsClosed();

    // AltNO_2 keeps its hyphen, which shows that only AltNO_1 is cleaned. The last row was Null
    // and is now empty.
    EXPECT_EQ(Column(QStringLiteral("PriceNew_1"), QStringLiteral("AltNO_1 || '|' || AltNO_2")),
              (QStringList{"X12|a-2", "OK1|a-2", "|a-2", "X12|a-2", "X12|a-2", "|a-2"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, AltNoListsTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Odbc" : "Embedded");
                         });

TEST_F(PrepareTest, AnEmptyPriceNewCountKeepsTheAlternatesAndTableNos) {
    // PriceNew_1 exists and holds a list that could be split, but PriceNew_Count does not name it,
    // so neither operation may touch it.
    CreatePriceList({}, {});
    AddRawValues(Db(), 1, {{"AKind_1", U("1")}, {"AltNO_1", U("A1,B2")}});
    Open();
    // The 6 is a marker: it would be lost if an operation set up TableNos again before finding
    // that no table is listed.
    St().TableNos.Reset(1);
    St().TableNos[0] = 6;

    SplitAltNoLists(St());
    CleanAltNo1(St());

    EXPECT_EQ(St().TableNos[0], 6);
    EXPECT_EQ(Column(QStringLiteral("PriceNew_1"), QStringLiteral("AKind_1 || ':' || AltNO_1")),
              QStringList{"1:A1,B2"});
}

}  // namespace
