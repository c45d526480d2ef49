// A price list from a supplier's raw table to the catalogue: the raw table
// repaired, a newer list merged into it, the numbered price tables built, then
// one press of "UpDate" that transfers them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "prepare/AltNoLists.h"
#include "prepare/New1Cleaners.h"
#include "prepare/NewPriceLists.h"
#include "prepare/PriceTableBuild.h"
#include "prepare/RawKinds.h"
#include "tests/fixtures/PreparationTables.h"
#include "tests/support/RunFiles.h"
#include "tests/support/TestWindow.h"

namespace {

using fixtures::Money;
using fixtures::PriceRow;
using support::kDone;

PriceRow RawRow(const char* kind, const char* partNo, const char* price) {
    return fixtures::PartRow(QString::fromUtf8(kind), QString::fromUtf8(partNo),
                             {.eName = QStringLiteral("O'RING, BIG"),
                              .tName = QStringLiteral(u"โอริง'ใหญ่"),
                              .models = {QStringLiteral("L200"), QStringLiteral("-")}},
                             price);
}

TEST(PreparationRoad, RawListArrivesInTheCatalogueInItsBrandsForm) {
    support::TestWindow t;
    fixtures::CreatePriceListDb(t.PriceListPath(), {1});
    fixtures::CreateVantoriaDb(t.CataloguePath());
    {
        fixtures::SqliteFile db(t.PriceListPath());
        fixtures::AddPreparationTables(db, {1});
        // A part with a comma list of alternates and a kind written as a
        // decimal, the same part again at a lower price, and a part whose
        // prices a newer list changes.
        PriceRow withAlternates = RawRow("1.00", " MB-100 ", "120.5");
        withAlternates.Alt[0] = {QStringLiteral("9"), QStringLiteral("MB-101, MB-102")};
        withAlternates.Sale = Money("110");
        PriceRow cheaper = RawRow("1", "MB-100", "99");
        PriceRow repriced = RawRow("1", "MB-200", "50");
        fixtures::AddRawRows(db, 1, {withAlternates, cheaper, repriced});
        PriceRow newer = RawRow("1", "MB-200", "75.25");
        newer.Sale = Money("70");
        newer.DisPrice = QStringLiteral("5%");
        db.Insert(QStringLiteral("PriceList_New"), fixtures::PriceValues(newer));
    }

    t.OpenConnections(5, QStringLiteral("V.31"));
    FormState& st = t.State();
    st.BrandInfo.Name = QStringLiteral("MITSUBISHI");
    FixRawKinds(st);
    SplitAltNoLists(st);
    CleanAltNo1(st);
    MergeNewPriceList(st);
    BuildPriceTables(st);
    st.cnPriceList().Close();
    st.cnADO2().Close();

    {
        fixtures::SqliteFile prices(t.PriceListPath());
        EXPECT_EQ(prices.Count(QStringLiteral("PriceList")), 0) << "the work table is empty";
        EXPECT_EQ(prices.Count(QStringLiteral("PriceList_1")), 2) << "the cheaper repeat is gone";
    }

    const auto messages = t.Press();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text, kDone);

    fixtures::SqliteFile catalogue(t.CataloguePath());
    std::map<QString, std::vector<QVariant>> parts;
    for (const auto& r : catalogue.Rows(QStringLiteral(
             "SELECT PartNO, PartID, Kind, EName, TName, Model, Price, Sale FROM Pta5"))) {
        parts[r[0].toString()] = r;
    }
    // The first alternate cleaned of its separators, the second as split.
    ASSERT_EQ(parts.size(), 4u);
    ASSERT_TRUE(parts.count(QStringLiteral("MB-100")) && parts.count(QStringLiteral("MB101")) &&
                parts.count(QStringLiteral("MB-102")) && parts.count(QStringLiteral("MB-200")));
    // The names cleaned as the work table takes them, the models without "-",
    // the kind cut to its first character, the higher price of the repeats.
    const auto& main = parts[QStringLiteral("MB-100")];
    EXPECT_EQ(main,
              (std::vector<QVariant>{QStringLiteral("MB-100"), main[1], QStringLiteral("1"),
                                     QStringLiteral("O RING  BIG"), QStringLiteral(u"โอริง ใหญ่"),
                                     QStringLiteral("L200"), 120.5, 110.0}));
    // The alternates of the comma list have no kind.
    EXPECT_EQ(parts[QStringLiteral("MB101")][2].toString(), QString());
    EXPECT_EQ(parts[QStringLiteral("MB-102")][2].toString(), QString());
    // The newer list's prices.
    EXPECT_EQ(parts[QStringLiteral("MB-200")][6].toDouble(), 75.25);
    EXPECT_EQ(parts[QStringLiteral("MB-200")][7].toDouble(), 70.0);

    const auto links =
        catalogue.Pairs(QStringLiteral("SELECT PartID, AltID FROM AltG5 WHERE AltID <> 0"));
    const int a = main[1].toInt();
    const int b = parts[QStringLiteral("MB101")][1].toInt();
    const int c = parts[QStringLiteral("MB-102")][1].toInt();
    EXPECT_EQ(links,
              (std::set<std::pair<int, int>>{{a, b}, {a, c}, {b, a}, {b, c}, {c, a}, {c, b}}));
    EXPECT_EQ(catalogue.Count(QStringLiteral("PriceList")), 0) << "no staged row stays";

    // A second press finds nothing left to do.
    const auto again = t.Press();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again[0].text, kDone);
    EXPECT_EQ(fixtures::SqliteFile(t.CataloguePath()).Count(QStringLiteral("Pta5")), 4);
    EXPECT_EQ(fixtures::SqliteFile(t.PriceListPath()).Count(QStringLiteral("PriceListAll")), 0);
}

}  // namespace
