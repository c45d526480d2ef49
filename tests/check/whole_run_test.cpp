// A whole press in which the first load pass leaves a part different: check
// pass 1 collects it, the second load pass transfers it again, and check
// pass 2 lists only what still differs.
#include <gtest/gtest.h>

#include "core/FormState.h"
#include "platform/forms/FlexGrid.h"
#include "tests/fixtures/VersionCatalogue.h"
#include "tests/support/CatalogueFile.h"
#include "tests/support/RunFiles.h"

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
    ASSERT_EQ(messages, (std::vector<QString>{support::kDone}));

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

// The catalogue of a version for brand 5, with an empty price-list table 1.
struct VersionFiles : support::CatalogueFile {
    explicit VersionFiles(const QString& version) { CreateFiles(version, 5); }
};

// Under every version that finds parts by a search form, a price-list row
// whose number has none is given up by the update and passed over by the
// check: it is listed once, never collected into PriceListAll, and the
// catalogue's part without a number lends it no old price.
TEST(ChangeCheckWholeRun, RowWithoutAKeyIsListedOnceAsGivenUp) {
    for (const bool sqlServer : {false, true}) {
        for (const char* version : {"P.64 (Bar)", "P.66 (Bar)", "P.68 (Bar)"}) {
            SCOPED_TRACE(std::string(sqlServer ? "SQL Server form " : "Access form ") + version);
            VersionFiles f{QString::fromLatin1(version)};
            {
                fixtures::SqliteFile& db = f.Db();
                fixtures::AddPartOfVersion(
                    db, QString::fromLatin1(version), 5,
                    {1, QString(), QStringLiteral("--"), 0, QStringLiteral("NO NUMBER"), QString(),
                     QString(), QString(), QString(), Money("5"), Money("5")});
                fixtures::AddPartOfVersion(
                    db, QString::fromLatin1(version), 5,
                    {2, QString(), QStringLiteral("MD-1"), 0, QStringLiteral("BELT"), QString(),
                     QString(), QString(), QString(), Money("100"), Money("100")});
                f.CloseDb();
            }
            {
                fixtures::SqliteFile prices(f.Window().PriceListPath());
                fixtures::AddPriceRows(
                    prices, 1,
                    {fixtures::PartRow(QString(), QStringLiteral("-"),
                                       {.eName = QStringLiteral("JUNK")}, "1", "1"),
                     fixtures::PartRow(QStringLiteral("K"), QStringLiteral("-"),
                                       {.eName = QStringLiteral("JUNK")}, "1", "1"),
                     fixtures::PartRow(QString(), QStringLiteral("MD-1"),
                                       {.eName = QStringLiteral("BELT")}, "100", "100")});
            }
            if (sqlServer) {
                f.Window().UseSqlServerForm();
            }
            const auto messages = support::Texts(f.Window().Press());
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[0], support::kDone);
            std::vector<std::pair<QString, QString>> given;
            for (const GiveUp& g : f.Window().State().GiveUps) {
                given.emplace_back(g.Kind, g.PartNO);
                EXPECT_EQ(g.Table, QStringLiteral("1"));
            }
            std::sort(given.begin(), given.end());
            EXPECT_EQ(given, (std::vector<std::pair<QString, QString>>{
                                 {QString(), QStringLiteral("-")},
                                 {QStringLiteral("K"), QStringLiteral("-")}}));
            fixtures::SqliteFile prices(f.Window().PriceListPath());
            EXPECT_EQ(prices.Count(QStringLiteral("PriceListAll")), 0);
            EXPECT_EQ(f.Window().Window().msgDetail->TextMatrix(1, 1), QString());
            EXPECT_EQ(
                f.ColumnsOfPart(fixtures::TablesOfVersion(QString::fromLatin1(version), 5).parts, 1,
                                QStringLiteral("Price")),
                std::vector<QVariant>{5.0});
        }
    }
}

}  // namespace
