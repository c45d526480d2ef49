// The ISUZU fixes of the raw tables: kinds normalised, short numbers removed,
// blank kinds filled from the catalogue.
#include <gtest/gtest.h>

#include "prepare/IsuzuFixes.h"
#include "tests/prepare/CatalogueFixture.h"

namespace {

using fixtures::AddRawValues;
using preparetest::CatalogueTest;
using preparetest::kNull;
using preparetest::PrepareTest;
using preparetest::U;

const QString kRaw1 = QStringLiteral("PriceNew_1");
const QString kIsuzu = QStringLiteral("ISUZU");

const QString kKinds = QStringLiteral(
    "ifnull(Kind, '<null>') || '|' || ifnull(AKind_1, '<null>') || '|' || ifnull(AKind_2, "
    "'<null>') || '|' || ifnull(AKind_3, '<null>') || '|' || ifnull(AKind_4, '<null>') || '|' "
    "|| ifnull(AKind_5, '<null>')");

TEST_F(PrepareTest, FixIsuzuKindsRewritesOnlyTheKindsWithTwoDecimals) {
    CreatePriceList({1}, {1, 2});
    AddRawValues(Db(), 1,
                 {{"Kind", U("0.00")},
                  {"AKind_1", U("1.00")},
                  {"AKind_2", U("0.0")},
                  {"AKind_3", U("2.00")},
                  {"AKind_5", U(" 1.00")}});
    AddRawValues(Db(), 1,
                 {{"Kind", U("1.00")},
                  {"AKind_1", U("0.00")},
                  {"AKind_2", U("1.00")},
                  {"AKind_3", U("0.00")},
                  {"AKind_4", U("1.00")},
                  {"AKind_5", U("0.00")}});
    AddRawValues(Db(), 2, {{"AKind_4", U("0.00")}});
    Db().Create({QStringLiteral("PriceNew_3"), fixtures::RawTableColumns()});
    AddRawValues(Db(), 3, {{"Kind", U("0.00")}});
    Open(kIsuzu);

    FixIsuzuKinds(St());

    EXPECT_EQ(Column(kRaw1, kKinds), (QStringList{"0|1|0.0|2.00|<null>| 1.00", "1|0|1|0|1|0"}));
    EXPECT_EQ(Column(QStringLiteral("PriceNew_2"), kKinds),
              QStringList{"<null>|<null>|<null>|<null>|0|<null>"});
    // Not listed in PriceNew_Count.
    EXPECT_EQ(Column(QStringLiteral("PriceNew_3"), QStringLiteral("Kind")), QStringList{"0.00"});
    EXPECT_EQ(StatusLine().Texts(), QStringList{U("กำลังแก้ไข Kind ของ ISUZU")});
    EXPECT_EQ(PartLine().Texts(), QStringList{""});
    EXPECT_EQ(Arrays().RawTableNos.Count(), 2);
    ExpectRecordsetsClosed();
}

TEST_F(PrepareTest, DropIsuzuShortPartNosRemovesShortNumbersWithTheirRowsAndKinds) {
    CreatePriceList({1}, {1});
    // 9 characters: every row of that Kind and PartNO goes, the kind compared
    // once rewritten.
    AddRawValues(Db(), 1, {{"Kind", U("0.00")}, {"PartNO", U("123456789")}, {"EName", U("a")}});
    AddRawValues(Db(), 1, {{"Kind", U("0")}, {"PartNO", U("123456789")}, {"EName", U("b")}});
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", U("O'NEIL123")}});
    // 10 characters, also with a leading blank: kept.
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", U("1234567890")}});
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", U(" 123456789")}});
    // Null or empty: removed by the blank delete, before the walk.
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", kNull}});
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", U("")}});
    // Blanks only: passed over, its short alternate kept.
    AddRawValues(
        Db(), 1,
        {{"Kind", U("1")}, {"PartNO", U("   ")}, {"AKind_1", U("1")}, {"AltNO_1", U("A1")}});
    // A long number: its short alternates go with their kinds, a blank one and
    // one of 10 characters stay.
    AddRawValues(Db(), 1,
                 {{"Kind", U("1.00")},
                  {"PartNO", U("123456789012")},
                  {"AKind_1", U("1")},
                  {"AltNO_1", U("  ")},
                  {"AKind_2", U("1")},
                  {"AltNO_2", U("12345678")},
                  {"AKind_3", U("0")},
                  {"AltNO_3", U("1234567890")},
                  {"AKind_5", U("0.00")},
                  {"AltNO_5", U("O'2345678")}});
    Open(kIsuzu);

    DropIsuzuShortPartNos(St());

    const QString rows = QStringLiteral(
        "Kind || '|' || PartNO || '|' || AKind_1 || ':' || AltNO_1 || '|' || AKind_2 || ':' || "
        "AltNO_2 || '|' || AKind_3 || ':' || AltNO_3 || '|' || AKind_4 || ':' || AltNO_4 || '|' "
        "|| AKind_5 || ':' || AltNO_5");
    EXPECT_EQ(Column(kRaw1, rows),
              (QStringList{"1|1234567890|:|:|:|:|:", "1| 123456789|:|:|:|:|:", "1|   |1:A1|:|:|:|:",
                           "1|123456789012|1:  |:|0:1234567890|:|:"}));
    // The walk read the table after the blank delete, in Kind, PartNO order.
    ASSERT_EQ(Arrays().RawRows.Count(), 7);
    EXPECT_EQ(Arrays().RawRows[0].PartNO, QStringLiteral("123456789"));
    EXPECT_EQ(Arrays().RawRows[3].PartNO, QStringLiteral(" 123456789"));
    // Only the part with its alternates is read.
    EXPECT_TRUE(Arrays().RawRows[0].EName.isEmpty());
    const QString status = U("กำลัง PartNO ที่จำนวนเพียง 9 ตัวอักษร ของ ISUZU");
    ASSERT_EQ(StatusLine().Texts().size(), 8) << StatusLine().Joined();
    EXPECT_EQ(StatusLine().Texts()[0], status);
    EXPECT_EQ(StatusLine().Texts()[1], status + QStringLiteral(" (6)  14 %"));
    EXPECT_EQ(StatusLine().Texts()[7], status + QStringLiteral(" (0)  100 %"));
    EXPECT_EQ(PartLine().Texts(),
              (QStringList{"", "0-123456789", "0-123456789", "1-   ", "1- 123456789",
                           "1-1234567890", "1-123456789012", "1-O'NEIL123"}));
    ExpectRecordsetsClosed();
}

class FillKindsTest : public CatalogueTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FillKindsTest, BlankKindsTakeTheKindOfTheOneCatalogueRow) {
    CreatePriceList({1}, {1});
    CreateCatalogue(QStringLiteral("V.31"));
    // One row of the number: its kind, whatever the Thai name.
    AddPart(1, "1", "8970000001", "ก");
    // Two rows with different names: the one of the row's name.
    AddPart(2, "0", "8970000002", "ก");
    AddPart(3, "1", "8970000002", "ข'");
    // Two rows with the same name: no kind.
    AddPart(4, "0", "8970000003", "ข");
    AddPart(5, "1", "8970000003", "ข");
    // Two rows equal in every selected column: both filled.
    for (int i = 0; i < 2; ++i) {
        AddRawValues(Db(), 1, {{"Kind", U("")}, {"PartNO", U("8970000001")}, {"TName", U("x")}});
    }
    AddRawValues(Db(), 1,
                 {{"Kind", kNull},
                  {"PartNO", U("8970000002")},
                  {"TName", U("ข'")},
                  {"AKind_1", U("")},
                  {"AltNO_1", U("8970000001")}});
    AddRawValues(Db(), 1,
                 {{"Kind", U("")},
                  {"PartNO", U("8970000002")},
                  {"TName", U("ค")},
                  {"AKind_1", kNull},
                  {"AltNO_1", U("8970000002")},
                  {"AKind_2", U("")}});
    AddRawValues(
        Db(), 1,
        {{"Kind", U("")}, {"PartNO", U("8970000003")}, {"TName", U("ข")}, {"AKind_1", U("")}});
    AddRawValues(Db(), 1, {{"Kind", U("")}, {"PartNO", U("8979999999")}, {"AKind_1", U("2")}});
    AddRawValues(Db(), 1, {{"Kind", U("0.00")}, {"PartNO", U("8970000001")}, {"AKind_1", U("7")}});
    OpenBoth(kIsuzu, GetParam());

    FillIsuzuKindsFromCatalogue(St());

    EXPECT_EQ(Column(kRaw1, QStringLiteral("Kind || '|' || AKind_1 || '|' || AKind_2")),
              (QStringList{"1|0|", "1|0|", "1|1|", "0|0|", "0|0|", "0|2|", "0|7|"}));
    // The other Nulls filled with the kinds'.
    EXPECT_EQ(Count(kRaw1, QStringLiteral("AltNO_5 = '' AND TName IS NOT NULL")), 7);
    EXPECT_EQ(Count(kRaw1, QStringLiteral("EName IS NULL")), 7);
    EXPECT_EQ(
        StatusLine().Texts(),
        (QStringList{
            U("กำลังแก้ไข Kind (ISUZU_ 1)  (5)  16 %"), U("กำลังแก้ไข Kind (ISUZU_ 1)  (4)  33 %"),
            U("กำลังแก้ไข Kind (ISUZU_ 1)  (3)  50 %"), U("กำลังแก้ไข Kind (ISUZU_ 1)  (2)  66 %"),
            U("กำลังแก้ไข Kind (ISUZU_ 1)  (1)  83 %"), U("กำลังแก้ไข Kind (ISUZU_ 1)  (0)  100 %"),
            U("กำลังแก้ไข AKind (ISUZU_ 1)  (4)  20 %"), U("กำลังแก้ไข AKind (ISUZU_ 1)  (3)  40 %"),
            U("กำลังแก้ไข AKind (ISUZU_ 1)  (2)  60 %"), U("กำลังแก้ไข AKind (ISUZU_ 1)  (1)  80 %"),
            U("กำลังแก้ไข AKind (ISUZU_ 1)  (0)  100 %")}))
        << StatusLine().Joined();
    // An empty AltNO_1 is looked up like any other number.
    EXPECT_TRUE(PartLine().Texts().contains(QStringLiteral(" - x")));
    EXPECT_TRUE(PartLine().Texts().contains(U("8970000002 - ข'")));
    ExpectRecordsetsClosed();
}

TEST_P(FillKindsTest, ANullCatalogueKindIsNoKindAndTheFillGoesOn) {
    CreatePriceList({1}, {1, 2});
    CreateCatalogue(QStringLiteral("V.31"));
    // The catalogue's index on PartNO, Kind delivers a Null kind first.
    AddPart(1, "1", "8970000010", "ก");
    AddPart(2, "x", "8970000010", "ก");
    // A Null kind alone: no kind.
    AddPart(3, "x", "8970000011", "ก");
    // Several counted rows: the Thai name singles out one counted row, beside
    // a Null one of the same name.
    AddPart(4, "0", "8970000012", "ก");
    AddPart(5, "1", "8970000012", "ข");
    AddPart(6, "x", "8970000012", "ข");
    Catalogue().Exec(QStringLiteral("UPDATE Pta5 SET Kind = NULL WHERE Kind = 'x'"));
    AddRawValues(Db(), 1,
                 {{"Kind", U("")},
                  {"PartNO", U("8970000010")},
                  {"AKind_1", U("")},
                  {"AltNO_1", U("8970000012")},
                  {"TName", U("ข")}});
    AddRawValues(Db(), 1, {{"Kind", U("")}, {"PartNO", U("8970000011")}, {"AKind_1", U("")}});
    AddRawValues(Db(), 1, {{"Kind", U("")}, {"PartNO", U("8970000012")}, {"TName", U("ข")}});
    AddRawValues(Db(), 2, {{"Kind", U("")}, {"PartNO", U("8970000010")}, {"AKind_1", U("")}});
    OpenBoth(kIsuzu, GetParam());

    FillIsuzuKindsFromCatalogue(St());

    EXPECT_EQ(Column(kRaw1, QStringLiteral("PartNO || ':' || Kind || '|' || AKind_1")),
              (QStringList{"8970000010:1|1", "8970000011:0|0", "8970000012:1|0"}));
    // The later table is filled as well.
    EXPECT_EQ(Column(QStringLiteral("PriceNew_2"), QStringLiteral("Kind || '|' || AKind_1")),
              QStringList{"1|0"});
    ExpectRecordsetsClosed();
}

INSTANTIATE_TEST_SUITE_P(Engines, FillKindsTest, ::testing::Values(false, true),
                         preparetest::EngineName);

class DropShortTest : public PrepareTest, public ::testing::WithParamInterface<bool> {};

// Each row's part number with its first four alternates and their kinds.
const QString kAlternates = QStringLiteral(
    "PartNO || '|' || AKind_1 || ':' || AltNO_1 || '|' || AKind_2 || ':' || AltNO_2 || '|' || "
    "AKind_3 || ':' || AltNO_3 || '|' || AKind_4 || ':' || AltNO_4");

TEST_P(DropShortTest, AShortAlternateIsClearedOnItsOwnRowAlone) {
    CreatePriceList({1}, {1});
    // Two rows of one part: only the short alternate goes.
    AddRawValues(Db(), 1,
                 {{"Kind", U("1")},
                  {"PartNO", U("1234567890AB")},
                  {"AKind_1", U("1")},
                  {"AltNO_1", U("O'1")}});
    AddRawValues(Db(), 1,
                 {{"Kind", U("1")},
                  {"PartNO", U("1234567890AB")},
                  {"AKind_1", U("2")},
                  {"AltNO_1", U("LONGENOUGH")},
                  {"AKind_4", U("0")},
                  {"AltNO_4", U("SHORT")}});
    Open(kIsuzu, GetParam());

    DropIsuzuShortPartNos(St());
    CloseConnection();

    EXPECT_EQ(Column(kRaw1, kAlternates, QStringLiteral("ID")),
              (QStringList{"1234567890AB|:|:|:|:", "1234567890AB|2:LONGENOUGH|:|:|:"}));
    ExpectRecordsetsClosed();
}

TEST_P(DropShortTest, LengthsCountCharacters) {
    CreatePriceList({1}, {1});
    // Nine characters in ten units: short; ten characters with an emoji and
    // Thai marks: long enough, as its alternate of ten characters.
    AddRawValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", U("12345678😀")}});
    AddRawValues(Db(), 1,
                 {{"Kind", U("1")},
                  {"PartNO", U("น้ำ123456😀")},
                  {"AKind_2", U("1")},
                  {"AltNO_2", U("𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀")},
                  {"AKind_3", U("1")},
                  {"AltNO_3", U("𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀")}});
    Open(kIsuzu, GetParam());
    if (!CarriesCharactersBeyond16Bits()) {
        GTEST_SKIP() << "the driver does not carry characters beyond 16 bits";
    }

    DropIsuzuShortPartNos(St());
    CloseConnection();

    EXPECT_EQ(Column(kRaw1, kAlternates, QStringLiteral("ID")),
              QStringList{U("น้ำ123456😀|:|1:𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀|:|:")});
    ExpectRecordsetsClosed();
}

INSTANTIATE_TEST_SUITE_P(Engines, DropShortTest, ::testing::Values(false, true),
                         preparetest::EngineName);

}  // namespace
