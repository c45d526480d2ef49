// The cleaners of the raw table PriceNew_1.
#include <gtest/gtest.h>

#include <tuple>

#include "prepare/New1Cleaners.h"
#include "tests/prepare/PrepareFixture.h"

namespace {

using fixtures::AddNamedValues;
using fixtures::AddRawValues;
using fixtures::NamedValues;
using preparetest::kNull;
using preparetest::PrepareTest;
using preparetest::U;

const QString kRaw1 = QStringLiteral("PriceNew_1");

// What one cleaner leaves in one column of its rows (in ID order, Nulls shown
// as "<null>").
struct CleanerCase {
    const char* name;
    // The cleaner under test; it gets the form state once the table is filled and the database is
    // open.
    void (*clean)(FormState&);
    std::vector<NamedValues> rows;
    // An SQL expression rather than a plain column name, so one case can check several columns
    // joined by "|". A Null operand makes the joined text Null, which would then show as "<null>".
    const char* column;
    // One text for each row left after the cleaner. It may be shorter than rows: TidyNames inserts
    // five rows and expects three, as the two with number and both names blank or Null are
    // deleted.
    QStringList want;
};

// GoogleTest picks this overload up to print the parameter; without it a failing case would be
// shown as raw bytes instead of its name.
void PrintTo(const CleanerCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows sit on both sides of each rule. Exactly four question marks are cleared, three or five
// stay. A model must be just "." to be emptied; ".." and " ." stay. Kinds "0.00", "1.00" and Null
// become "0", "1" and "0", while "0.0" and "2.00" are kept. "2018 set" is cleared but "2019 set"
// is not, and a Latin letter later in a Thai name does no harm. In the last case EName is copied
// over TName even when it is blank, so "t" and "u" are lost.
std::vector<CleanerCase> CleanerCases() {
    return {
        {"UnknownTNames",
         ClearUnknownTNames,
         {{{"TName", U("????")}},
          {{"TName", U("???")}},
          {{"TName", U("?????")}},
          {{"TName", kNull}}},
         "TName",
         {"", "???", "?????", "<null>"}},
        {"DotModels",
         ClearDotModels,
         {{{"Model_1", U(".")}, {"Model_12", U(".")}},
          {{"Model_1", U("..")}, {"Model_12", U("-")}},
          {{"Model_1", U(" ")}, {"Model_12", U(" .")}}},
         "Model_1 || '|' || Model_12",
         {"|", "..|-", " | ."}},
        {"KindsNew1",
         NormalizeKindsNew1,
         {{{"Kind", kNull}, {"AKind_1", U("0.00")}, {"AKind_5", U("1.00")}},
          {{"Kind", U("2.00")}, {"AKind_1", U("0.0")}, {"AKind_2", U("1.00")}},
          {{"Kind", U("1.00")}, {"AKind_1", U("0")}, {"AKind_3", U("0.00")}}},
         "Kind || '|' || typeof(Kind) || '|' || AKind_1 || AKind_2 || AKind_3 || AKind_4 || "
         "AKind_5",
         {"0|text|00001", "2.00|text|0.01000", "1|text|00000"}},
        {"LatinTNames",
         ClearLatinTNames,
         {{{"TName", U("Apple")}},
          {{"TName", U("apple")}},
          {{"TName", U("Quartz")}},
          {{"TName", U("Xenon")}},
          {{"TName", U("zinc")}},
          {{"TName", U("Yoke")}},
          {{"TName", U("2018 set")}},
          {{"TName", U("2019 set")}},
          {{"TName", U("ผ้าเบรก A")}}},
         "TName",
         {"", "", "Quartz", "Xenon", "zinc", "", "", "2019 set", U("ผ้าเบรก A")}},
        {"TidyNames",
         TidyNew1Names,
         {{{"PartNO", U("")}, {"TName", U("")}, {"EName", kNull}},
          {{"PartNO", U("")}, {"TName", U("")}, {"EName", U("SEAL")}},
          {{"PartNO", kNull}, {"TName", kNull}, {"EName", U("")}},
          {{"PartNO", U("P1")}, {"TName", kNull}, {"EName", kNull}},
          {{"PartNO", kNull}, {"TName", U("ซีล")}, {"EName", U("E")}}},
         "PartNO || '|' || TName || '|' || EName",
         {"|SEAL|SEAL", "P1||", U("|ซีล|E")}},
        {"GarbledENamesNoneFilled",
         ClearGarbledENames,
         {{{"EName", kNull}, {"TName", U("t")}}, {{"EName", U("")}, {"TName", U("u")}}},
         "EName || '|' || TName",
         {"|", "|"}},
    };
}

// The parameter pairs a case with the engine flag, so a new entry in CleanerCases() is run on both
// engines without further code.
class CleanerTest : public PrepareTest,
                    public ::testing::WithParamInterface<std::tuple<CleanerCase, bool>> {};

TEST_P(CleanerTest, LeavesItsColumnsAsTheCaseSays) {
    const auto& [c, odbc] = GetParam();
    // PriceNew_1 is created even when no table number is listed, and the cleaners work on it
    // directly.
    CreatePriceList({}, {});
    for (const NamedValues& row : c.rows) {
        AddRawValues(Db(), 1, row);
    }
    Open(QStringLiteral("MITSUBISHI"), odbc);

    c.clean(St());
    ExpectRecordsetsClosed();

    // Ordering by ID ties each expected text to the row inserted at that place; a cleaner that
    // deletes rows shortens the list without reordering it.
    EXPECT_EQ(Column(kRaw1, QString::fromLatin1(c.column), QStringLiteral("ID")), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cleaners, CleanerTest,
                         ::testing::Combine(::testing::ValuesIn(CleanerCases()),
                                            ::testing::Values(false, true)),
                         [](const auto& info) {
                             // GoogleTest accepts only unique names made of letters, digits and
                             // underscores here, so the case names have no blanks; an example is
                             // "DotModelsOdbc".
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Odbc" : "Embedded");
                         });

TEST_F(PrepareTest, ClearGarbledENamesEmptiesGarbledNamesByIdThenCopiesENameToTName) {
    CreatePriceList({}, {});
    AddRawValues(Db(), 1, {{"ID", 0}, {"EName", U("เธอ0")}, {"TName", U("a")}});
    AddRawValues(Db(), 1, {{"ID", 5}, {"EName", U("เธอ5")}, {"TName", U("b")}});
    AddRawValues(Db(), 1, {{"ID", 6}, {"EName", U(" เธ6")}, {"TName", U("c")}});
    AddRawValues(Db(), 1, {{"ID", 7}, {"EName", U("  ")}, {"TName", U("d")}});
    AddRawValues(Db(), 1, {{"ID", 8}, {"EName", kNull}, {"TName", U("e")}});
    AddRawValues(Db(), 1, {{"ID", 9}, {"EName", U("SEAL")}, {"TName", U("f")}});
    Open();

    ClearGarbledENames(St());
    ExpectRecordsetsClosed();

    EXPECT_EQ(
        Column(kRaw1, QStringLiteral("ID || ':' || EName || ':' || TName"), QStringLiteral("ID")),
        (QStringList{U("0:เธอ0:เธอ0"), "5::", U("6: เธ6: เธ6"), "7:  :  ", "8::", "9:SEAL:SEAL"}));
    ASSERT_EQ(Arrays().RawRows.Count(), 5);
    EXPECT_EQ(Arrays().RawRows[0].ID, 0);
    // Five rows read; three counted while fixing (not ID 0, not the blank name).
    EXPECT_EQ(StatusLine().Texts(),
              (QStringList{U("กำลังดึงข้อมูลมาแก้ไข (4)  20 %"), U("กำลังดึงข้อมูลมาแก้ไข (3)  40 %"),
                           U("กำลังดึงข้อมูลมาแก้ไข (2)  60 %"), U("กำลังดึงข้อมูลมาแก้ไข (1)  80 %"),
                           U("กำลังดึงข้อมูลมาแก้ไข (0)  100 %"), U("กำลังแก้ไข (4)  20 %"),
                           U("กำลังแก้ไข (3)  40 %"), U("กำลังแก้ไข (2)  60 %")}));
    EXPECT_EQ(PartLine().Texts().mid(5),
              (QStringList{U("5 - เธอ5"), U("6 -  เธ6"), QStringLiteral("9 - SEAL")}));
}

class RenameTest : public PrepareTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Rows of a table with a PartNO and an EName each, in order.
    void AddNames(const QString& table,
                  const std::vector<std::pair<const char*, const char*>>& rows) {
        for (const auto& [partNo, name] : rows) {
            // IDs are left to the table, so they follow the order of the list and the tests can
            // compare rows by ID.
            AddNamedValues(Db(), table, {{"PartNO", U(partNo)}, {"EName", U(name)}});
        }
    }
};

TEST_P(RenameTest, CopyPadENamesGivesEachPartTheLastPadNameOfPriceNewO) {
    CreatePriceList({}, {});
    AddNames(kRaw1, {{"P1", "OLD"},
                     {"P1", "OTHER"},
                     {"P2", "KEEP"},
                     {"P3", "PAD C"},
                     {"P3", "OTHER"},
                     {"", "BLANK"}});
    AddNames(QStringLiteral("PriceNew_O"), {{"P1", "PAD B "},
                                            {"P1", "PAD A"},
                                            {"P2", "Pad x"},
                                            {"P3", "PAD C"},
                                            {"MISSING", "PAD Z"},
                                            {"  ", "PAD E"},
                                            {"P9", "SHOE"}});
    Open(QStringLiteral("MITSUBISHI"), GetParam());

    CopyPadENames(St());
    ExpectRecordsetsClosed();

    // P1 takes "PAD A", then the trimmed "PAD B"; P2's small letters and P3,
    // which holds its name already, stay; MISSING changes nothing and the pass
    // ends.
    EXPECT_EQ(Column(kRaw1, QStringLiteral("PartNO || ':' || EName"), QStringLiteral("ID")),
              (QStringList{"P1:PAD B", "P1:PAD B", "P2:KEEP", "P3:PAD C", "P3:OTHER", ":BLANK"}));
    ASSERT_EQ(Arrays().RawRows.Count(), 6);
    EXPECT_EQ(StatusLine().Texts().front(), U("กำลังเตรียมรายการ EName นำมาแก้ไข  (5)  16 %"));
    EXPECT_EQ(StatusLine().Texts().back(), U("กำลังแก้ไขรายการ EName (0)  100 %"));
    EXPECT_EQ(StatusLine().Texts().size(), 12);
    EXPECT_EQ(PartLine().Texts().front(), QStringLiteral("   - PAD E"));
    EXPECT_EQ(PartLine().Texts().back(), QStringLiteral("PAD C"));
}

TEST_P(RenameTest, TrimStarENamesTakesOneStarOffOnEveryRowOfThePart) {
    CreatePriceList({}, {});
    // For B1 the name "BRAKE**" loses one star and the result replaces "SHOE" as well. C1 already
    // has "CLUTCH" on its other row and neither row changes. For D1 the lone star leaves an empty
    // name, which also wipes "X". The row without a part number keeps its star.
    AddNames(kRaw1, {{"B1", "BRAKE**"},
                     {"B1", "SHOE"},
                     {"C1", "CLUTCH *"},
                     {"C1", "CLUTCH"},
                     {"D1", "*"},
                     {"D1", "X"},
                     {"", "NONE*"}});
    Open(QStringLiteral("MITSUBISHI"), GetParam());

    TrimStarENames(St());
    ExpectRecordsetsClosed();

    EXPECT_EQ(Column(kRaw1, QStringLiteral("PartNO || ':' || EName"), QStringLiteral("ID")),
              (QStringList{"B1:BRAKE*", "B1:BRAKE*", "C1:CLUTCH *", "C1:CLUTCH",
                           "D1:", "D1:", ":NONE*"}));
    EXPECT_EQ(StatusLine().Texts().back(), U("กำลังแก้ไขรายการ EName (0)  100 %"));
}

INSTANTIATE_TEST_SUITE_P(Engines, RenameTest, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "Odbc" : "Embedded");
});

}  // namespace
