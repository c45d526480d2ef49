// A whole press in which the first load pass leaves a part different: check
// pass 1 collects it, the second load pass transfers it again, and check
// pass 2 lists only what still differs.
#include <gtest/gtest.h>

#include "platform/forms/FlexGrid.h"
#include "tests/support/TestWindow.h"

namespace {

using fixtures::Money;

fixtures::PriceRow Row(const char* partNo, const char* price) {
    return fixtures::PartRow(QStringLiteral("A"), QString::fromLatin1(partNo),
                             {.eName = QStringLiteral("BELT"),
                              .tName = QStringLiteral(u"สายพาน"),
                              .models = {QStringLiteral("L200")}},
                             price, price);
}

TEST(ChangeCheckWholeRun, OnlyWhatStillDiffersIsListed) {
    support::TestWindow t;
    fixtures::CreateVantoriaDb(t.CataloguePath());
    {
        fixtures::SqliteFile db(t.CataloguePath());
        fixtures::AddCataloguePart(
            db, 5,
            {1, QStringLiteral("A"), QStringLiteral("MD-1"), 0, QStringLiteral("BELT"),
             QStringLiteral(u"สายพาน"), QStringLiteral("L200"), QString(), QString(), Money("100"),
             Money("100")});
        db.Insert(QStringLiteral("AltG5"), {0, 1, 0});
        db.Insert(QStringLiteral("LastID"), {QStringLiteral("Pta5"), 1});
    }
    // The same part in two tables with two prices: the second table's price
    // is what the first load pass leaves.
    fixtures::CreatePriceListDb(t.PriceListPath(), {1, 2});
    {
        fixtures::SqliteFile db(t.PriceListPath());
        fixtures::AddPriceRows(db, 1, {Row("MD-1", "150"), Row("MD-2", "80")});
        fixtures::AddPriceRows(db, 2, {Row("MD-1", "200")});
    }

    const auto messages = support::Texts(t.Press());
    ASSERT_EQ(messages, (std::vector<QString>{QStringLiteral(u"เสร็จแล้วจ้า")}));

    fixtures::SqliteFile prices(t.PriceListPath());
    const auto collected = prices.Rows(QStringLiteral("SELECT PartNO, Price FROM PriceListAll"));
    ASSERT_EQ(collected.size(), 1u) << "only table 1's row differed after the first pass";
    EXPECT_EQ(collected[0][0].toString(), QStringLiteral("MD-1"));
    EXPECT_EQ(collected[0][1].toDouble(), 150.0);

    fixtures::SqliteFile catalogue(t.CataloguePath());
    EXPECT_EQ(
        catalogue.Scalar(QStringLiteral("SELECT Price FROM Pta5 WHERE PartNO = 'MD-1'")).toDouble(),
        150.0)
        << "the second load pass transferred the collected row again";
    EXPECT_EQ(catalogue.Count(QStringLiteral("Pta5"), QStringLiteral("PartNO = 'MD-2'")), 1);

    // Pass 2: table 2's row now differs; the new part and table 1's row do not.
    const forms::FlexGrid& grid = *t.Window().msgDetail;
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QString());
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("A-MD-1"));
    EXPECT_EQ(grid.TextMatrix(1, 4), QStringLiteral(u"สายพาน"));
    EXPECT_EQ(grid.TextMatrix(1, 6), QStringLiteral("150"));
    EXPECT_EQ(grid.TextMatrix(1, 7), QStringLiteral("200"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QString()) << "nothing else is listed";
}

}  // namespace
