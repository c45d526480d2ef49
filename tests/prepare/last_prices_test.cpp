// Merging the last FORD price lists into the raw table PriceNew_1.
#include <gtest/gtest.h>

#include "prepare/LastPrices.h"
#include "tests/prepare/PrepareFixture.h"

namespace {

using fixtures::Money;
using preparetest::kNull;
using preparetest::PrepareTest;
using preparetest::U;

const QString kRaw1 = QStringLiteral("PriceNew_1");

// A row whose texts all differ, each marked with the tag.
PriceRow Tagged(const QString& partNo, const QString& tag) {
    return fixtures::WithNumberedAltsAndModels(
        fixtures::PartRow(QStringLiteral("K") + tag, partNo,
                          {.eName = QStringLiteral("E") + tag,
                           .tName = U("ท") + tag,
                           .description = QStringLiteral("D") + tag,
                           .import = QStringLiteral("I") + tag},
                          "10", "11", QStringLiteral("P") + tag, QStringLiteral("S") + tag),
        QStringLiteral("a%1") + tag, QStringLiteral("N%1") + tag, QStringLiteral("M%1") + tag);
}

void AddLastValues(fixtures::SqliteFile& db, int n, const fixtures::NamedValues& values) {
    fixtures::AddNamedValues(db, QStringLiteral("PriceLast_%1").arg(n), values);
}

class LastPricesTest : public PrepareTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LastPricesTest, TidiesTheLastTablesInsertsNewPartsAndUpdatesKnownOnes) {
    CreatePriceList({1}, {1}, {2, 1});
    // Known under its bare number; a stored number with separators is not.
    fixtures::AddRawRows(Db(), 1,
                         {Tagged(QStringLiteral("AB12345"), QStringLiteral("o")),
                          Tagged(QStringLiteral("AB12345"), QStringLiteral("p")),
                          Tagged(QStringLiteral("CD-1"), QStringLiteral("q"))});
    const int64_t lastId =
        Db().Scalar(QStringLiteral("SELECT MAX(ID) FROM PriceNew_1")).toLongLong();
    // Table 1: the known part with blank and filled texts, a Null price, "-"
    // models; rows without a part number, deleted.
    AddLastValues(Db(), 1,
                  {{"Kind", U("9")},
                   {"PartNO", U(" AB-12 34/5")},
                   {"AKind_1", U("z")},
                   {"AltNO_1", U("X-1 2/3")},
                   {"AltNO_2", U("  ")},
                   {"EName", U("O'RING*")},
                   {"TName", U("ผ้า'เบรก")},
                   {"Model_1", U("-")},
                   {"Model_2", U("M2 new.")},
                   {"Import", U("JP")},
                   {"DisPrice", U("")},
                   {"Price", 55.5},
                   {"DisSale", U("ds'1")}});
    AddLastValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", U("")}, {"Price", 1.0}});
    AddLastValues(Db(), 1, {{"Kind", U("1")}, {"PartNO", kNull}, {"Price", 2.0}});
    AddLastValues(Db(), 1, {{"PartNO", U("CD 1")}, {"TName", U("ใหม่")}, {"Price", 3.0}});
    // Table 2: a new part with every value apart and apostrophes in its number.
    PriceRow fresh = Tagged(QStringLiteral("F'D-7 7"), QStringLiteral("n"));
    fresh.EName = QStringLiteral("BRAKE, REAR");
    fresh.TName = U("ผ้าเบรก");
    fresh.Model[3] = QStringLiteral("-");
    fixtures::AddRows(Db(), QStringLiteral("PriceLast_2"), columns::RawRead(), {fresh});
    Open(QStringLiteral("FORD"), GetParam());

    MergeFordLastPrices(St());
    ExpectRecordsetsClosed();

    // The last-price tables keep their tidy-up.
    const QString last1 = QStringLiteral("PriceLast_1");
    EXPECT_EQ(Column(last1, QStringLiteral("PartNO")), (QStringList{" AB-12 34/5", "CD 1"}));
    EXPECT_EQ(Column(last1, QStringLiteral("Sale || ':' || Model_1 || ':' || Model_3 || ':' || "
                                           "AltNO_5 || ':' || Description")),
              (QStringList{"0.0::::", "0.0::::"}));
    EXPECT_EQ(Column(QStringLiteral("PriceLast_2"), QStringLiteral("Model_4")),
              QStringList{QString()});

    // The known part: every text that is not blank, always the two prices,
    // DisSale when given; its kinds and Description stay.
    for (const char* tag : {"o", "p"}) {
        PriceRow want = Tagged(QStringLiteral("AB12345"), QString::fromLatin1(tag));
        want.Alt[0].AltNO = QStringLiteral("X123");
        want.EName = QStringLiteral("O RING");
        want.TName = U("ผ้า เบรก");
        want.Model[1] = QStringLiteral("M2 new");
        want.Import = QStringLiteral("JP");
        want.Price = Money("55.5");
        want.Sale = Money("0");
        want.DisSale = QStringLiteral("ds 1");
        ExpectRawRow(kRaw1,
                     QStringLiteral("PartNO = 'AB12345' AND Kind = 'K") + QString::fromLatin1(tag) +
                         QStringLiteral("'"),
                     want, 0, {QStringLiteral("PartNew"), QStringLiteral("FPartNO")});
    }
    // "CD 1" is "CD1": the stored "CD-1" does not match, so it is inserted.
    EXPECT_EQ(Column(kRaw1, QStringLiteral("PartNO || ':' || TName"), QStringLiteral("ID")),
              (QStringList{U("AB12345:ผ้า เบรก"), U("AB12345:ผ้า เบรก"), U("CD-1:ทq"), U("CD1:ใหม่"),
                           U("F'D77:ผ้าเบรก")}));
    // The new part: Import in its place, its number without separators, the
    // texts cleaned; ID, PartNew, FPartNO and Description take the defaults.
    PriceRow inserted = fresh;
    inserted.PartNO = QStringLiteral("F'D77");
    inserted.EName = QStringLiteral("BRAKE  REAR");
    inserted.Model[3].clear();
    ExpectRawRow(
        kRaw1, QStringLiteral("PartNO = 'F''D77'"), inserted, lastId,
        {QStringLiteral("PartNew"), QStringLiteral("FPartNO"), QStringLiteral("Description")});

    ASSERT_EQ(Arrays().LastTableNos.Count(), 2);
    EXPECT_EQ(Arrays().LastTableNos[0], 1);
    EXPECT_EQ(Arrays().LastTableNos[1], 2);
    EXPECT_EQ(StatusLine().Texts(),
              (QStringList{U("กำลังรวมข้อมูล FORD (1)  50 %"), U("กำลังรวมข้อมูล FORD (0)  100 %"),
                           U("กำลังรวมข้อมูล FORD (0)  100 %")}));
    EXPECT_EQ(PartLine().Texts(),
              (QStringList{U("AB12345 - ผ้า เบรก"), U("CD1 - ใหม่"), U("F'D77 - ผ้าเบรก")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, LastPricesTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Odbc" : "Embedded");
                         });

TEST_F(PrepareTest, AnEmptyPriceLastCountTouchesNothing) {
    CreatePriceList({1}, {1}, {});
    Db().Create({QStringLiteral("PriceLast_1"), fixtures::PriceTableColumns()});
    AddLastValues(Db(), 1, {{"PartNO", kNull}});
    Open(QStringLiteral("FORD"));
    Arrays().LastTableNos.Reset(1);
    Arrays().LastTableNos[0] = 4;

    MergeFordLastPrices(St());

    EXPECT_EQ(Arrays().LastTableNos[0], 4);
    EXPECT_EQ(Count(QStringLiteral("PriceLast_1"), QStringLiteral("PartNO IS NULL")), 1);
    EXPECT_EQ(Count(kRaw1), 0);
    EXPECT_TRUE(StatusLine().Texts().isEmpty());
}

}  // namespace
