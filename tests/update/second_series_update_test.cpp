// The existing-part update of the catalogues found by FPartNO: the match on
// the number without separators, the search texts EFind and TFind, the price
// columns of "P.45 (Bar)", the discount texts of "P.48 (Bar)" and "P.49
// (Bar)", and the numbers that leave no key.
#include <gtest/gtest.h>

#include <map>

#include "app/CatalogueProfiles.h"
#include "app/Dispatch.h"
#include "tests/support/Profiles.h"
#include "tests/support/StatementLog.h"
#include "tests/update/UpdateTestSupport.h"

namespace {

using fixtures::Money;
using updatetest::Item;
using updatetest::kBrand;
using updatetest::OldPart;
using updatetest::PartUpdate;

// The per-brand versions that find parts by FPartNO.
std::vector<QString> FPartNOVersions() {
    return support::VersionsWhere(
        [](const CatalogueProfile& p) { return p.key == PartKey::KindAndFPartNO; });
}

class SecondSeriesUpdate : public PartUpdate {
  protected:
    void Add(const fixtures::CataloguePart& p) {
        fixtures::AddSecondSeriesPart(Given(), version_, kBrand, p);
    }
    // The profile's price and sale columns of a part.
    std::vector<QVariant> Prices(int partId) {
        const CatalogueProfile& p = *FindProfile(version_);
        return Row(QStringLiteral("SELECT %1, %2 FROM Pta5 WHERE PartID = %3")
                       .arg(p.priceColumn, p.saleColumn, QString::number(partId)));
    }
    void Update(const PriceRow& item) { UpdatePartByVersion(st(), item); }
};

// The number without separators finds the part, under its kind, or under
// every kind for a blank kind, each matched row with its own price check. A
// part not found is staged with its number as received, and read back by it.
TEST_F(SecondSeriesUpdate, MatchesByFPartNO) {
    for (const QString& version : FPartNOVersions()) {
        SCOPED_TRACE(version.toStdString());
        Reset();
        Make(version);
        Add(OldPart(1, "P", "AB123456C"));
        Add(OldPart(2, "Q", "AB 123456C"));
        Add(OldPart(3, "P", "AB123456D"));
        Add(OldPart(4, "P", "XY1"));
        Add(OldPart(5, "Q", "X-Y 1"));
        Open();
        PriceRow r = Item(QStringLiteral("P"), QStringLiteral("AB-123 456/C"));
        // Written only where the catalogue has the columns.
        r.DisPrice = QStringLiteral("5%");
        r.DisSale = QStringLiteral("3%");
        Update(r);
        PriceRow anyKind = Item(QString(), QStringLiteral("X/Y-1"));
        anyKind.Price = Money("130");
        anyKind.Sale = Money("125");
        Update(anyKind);
        Update(Item(QStringLiteral("P"), QStringLiteral("AB-999 /1")));
        EXPECT_EQ(Prices(1), (std::vector<QVariant>{120.5, 99.25}));
        EXPECT_EQ(Prices(2), (std::vector<QVariant>{1.0, 2.0}));
        EXPECT_EQ(Prices(3), (std::vector<QVariant>{1.0, 2.0}));
        EXPECT_EQ(Prices(4), (std::vector<QVariant>{130.0, 125.0}));
        EXPECT_EQ(Prices(5), (std::vector<QVariant>{130.0, 125.0}));
        EXPECT_EQ(Row(QStringLiteral("SELECT Kind, PartNO FROM PriceList")),
                  (std::vector<QVariant>{QStringLiteral("P"), QStringLiteral("AB-999 /1")}));
        EXPECT_TRUE(st().GiveUps.empty());
    }
}

// EFind and TFind are written with the names: the name, exactly two blanks
// and the model text; the name alone without models. A blank name leaves
// both alone, and a protected row keeps them.
TEST_F(SecondSeriesUpdate, SearchTextsBesideTheNames) {
    std::map<std::string, std::vector<QString>> statements;
    const std::vector<QString> findTexts = support::VersionsWhere(
        [](const CatalogueProfile& p) { return p.nameTexts == NameSearchTexts::FindTexts; });
    for (const QString& version : findTexts) {
        SCOPED_TRACE(version.toStdString());
        Reset();
        Make(version);
        for (int id : {1, 2, 3, 4}) {
            Add(OldPart(id, "A", QStringLiteral("MD-%1").arg(id), id == 4 ? 1 : 0));
        }
        Given().Exec(QStringLiteral("UPDATE Pta5 SET EFind = 'OLD EF', TFind = 'OLD TF'"));
        Open();
        PriceRow models = Item(QStringLiteral("A"), QStringLiteral("MD-1"));
        models.EName = QStringLiteral("FILTER");
        models.TName = QStringLiteral(u"ไส้กรอง");
        models.Model = {};
        models.Model[0] = QStringLiteral("X1");
        models.Model[1] = QStringLiteral("X2");
        PriceRow noModels = models;
        noModels.PartNO = QStringLiteral("MD-2");
        noModels.Model = {};
        PriceRow noNames = models;
        noNames.PartNO = QStringLiteral("MD-3");
        noNames.EName.clear();
        noNames.TName.clear();
        PriceRow protectedRow = models;
        protectedRow.PartNO = QStringLiteral("MD-4");
        {
            const support::StatementLog log;
            for (const PriceRow& item : {models, noModels, noNames, protectedRow}) {
                Update(item);
            }
            statements[version.toStdString()] = log.statements;
        }

        const QString sql =
            QStringLiteral("SELECT EFind, EName, TFind, TName, Model FROM Pta5 WHERE PartID = %1");
        const QString thai = QStringLiteral(u"ไส้กรอง");
        EXPECT_EQ(Row(sql.arg(1)),
                  (std::vector<QVariant>{QStringLiteral("FILTER  X1, X2"), QStringLiteral("FILTER"),
                                         thai + QStringLiteral("  X1, X2"), thai,
                                         QStringLiteral("X1, X2")}));
        EXPECT_EQ(Row(sql.arg(2)),
                  (std::vector<QVariant>{QStringLiteral("FILTER"), QStringLiteral("FILTER"), thai,
                                         thai, QStringLiteral("OLD M")}));
        EXPECT_EQ(Row(sql.arg(3)),
                  (std::vector<QVariant>{QStringLiteral("OLD EF"), QStringLiteral("OLD E"),
                                         QStringLiteral("OLD TF"), QStringLiteral("OLD T"),
                                         QStringLiteral("X1, X2")}));
        EXPECT_EQ(Row(sql.arg(4)),
                  (std::vector<QVariant>{QStringLiteral("OLD EF"), QStringLiteral("OLD E"),
                                         QStringLiteral("OLD TF"), QStringLiteral("OLD T"),
                                         QStringLiteral("OLD M")}));
    }
    // "P.65 (Bar)" is "P.64 (Bar)" statement for statement.
    EXPECT_EQ(statements["P.64 (Bar)"], statements["P.65 (Bar)"]);
    EXPECT_FALSE(statements["P.64 (Bar)"].empty());
}

// "P.45 (Bar)" keeps its prices in Price1 and Sale1 (its table has no Price
// and no Sale): each is written and checked alone when the other is 0, and
// the alternate table and SPG follow the price.
TEST_F(SecondSeriesUpdate, PriceColumnsOfP45) {
    struct Case {
        const char* price;
        const char* sale;
        double price1, sale1, altPrice;
    };
    for (const Case& k :
         {Case{"120", "0", 120, 2, 120}, Case{"0", "95.5", 1, 95.5, 1}, Case{"0", "0", 1, 2, 1}}) {
        SCOPED_TRACE(std::string(k.price) + "/" + k.sale);
        Reset();
        Make(QStringLiteral("P.45 (Bar)"));
        Add(OldPart(1, "A", "MD-1"));
        fixtures::AddPartCopies(Given(), kBrand, 1, {"OLD E", "OLD T", "OLD M", Money("1")});
        Open();
        PriceRow r = Item(QStringLiteral("A"), QStringLiteral("MD-1"));
        r.Price = Money(k.price);
        r.Sale = Money(k.sale);
        Update(r);
        EXPECT_EQ(Prices(1), (std::vector<QVariant>{k.price1, k.sale1}));
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT APrice FROM Alt5")).toDouble(), k.altPrice);
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Price FROM SPG")).toDouble(), k.altPrice);
        EXPECT_TRUE(st().GiveUps.empty());
    }
}

// "P.48 (Bar)" and "P.49 (Bar)" write the discount texts of every matched
// row, protected or not, also when both prices are 0; a blank text leaves
// its column alone.
TEST_F(SecondSeriesUpdate, DiscountTextsOfP48AndP49) {
    std::map<std::string, std::vector<QString>> statements;
    for (const char* version : {"P.48 (Bar)", "P.49 (Bar)"}) {
        SCOPED_TRACE(version);
        Reset();
        Make(QString::fromLatin1(version));
        Add(OldPart(1, "A", "MD-1", 0));
        Add(OldPart(2, "B", "MD-1", 1));
        Add(OldPart(3, "A", "MD-3", 0));
        Given().Exec(QStringLiteral("UPDATE Pta5 SET DisPrice = 'x', DisSale = 'y'"));
        Open();
        PriceRow r = Item(QString(), QStringLiteral("MD-1"));
        r.Price = Money("0");
        r.Sale = Money("0");
        r.DisPrice = QStringLiteral("5%");
        r.DisSale = QStringLiteral("3%");
        PriceRow saleOnly = Item(QStringLiteral("A"), QStringLiteral("MD-3"));
        saleOnly.DisSale = QStringLiteral("net");
        {
            const support::StatementLog log;
            Update(r);
            Update(saleOnly);
            statements[version] = log.statements;
        }
        EXPECT_EQ(Db().Rows(QStringLiteral("SELECT DisPrice, DisSale, Price, Sale FROM Pta5 "
                                           "ORDER BY PartID")),
                  (std::vector<std::vector<QVariant>>{
                      {QStringLiteral("5%"), QStringLiteral("3%"), 1.0, 2.0},
                      {QStringLiteral("5%"), QStringLiteral("3%"), 1.0, 2.0},
                      {QStringLiteral("x"), QStringLiteral("net"), 120.5, 99.25}}));
    }
    // The two versions issue the same statements.
    EXPECT_EQ(statements["P.48 (Bar)"], statements["P.49 (Bar)"]);
}

// A number of separators only has no key under FPartNO: the item is given up
// with the reason, neither matched with the catalogue part whose FPartNO is
// blank nor staged. Where parts are found by PartNO it is a number like any
// other.
TEST_F(SecondSeriesUpdate, NumberWithoutKeyIsGivenUp) {
    std::vector<QString> versions = FPartNOVersions();
    versions.push_back(QStringLiteral("P.46 (Bar)"));
    for (const QString& version : versions) {
        SCOPED_TRACE(version.toStdString());
        Reset();
        Make(version);
        Add(OldPart(1, "", "--"));
        Open();
        const bool byFPartNO = FindProfile(version_)->key == PartKey::KindAndFPartNO;
        for (const char* number : {"-", "/", " -- "}) {
            Update(Item(QString(), QString::fromLatin1(number).trimmed()));
        }
        if (byFPartNO) {
            EXPECT_EQ(Prices(1), (std::vector<QVariant>{1.0, 2.0}));
            EXPECT_EQ(Db().Count(QStringLiteral("PriceList")), 0);
            ASSERT_EQ(st().GiveUps.size(), 3u);
            EXPECT_EQ(st().GiveUps[0].PartNO, QStringLiteral("-"));
            EXPECT_EQ(st().GiveUps[2].PartNO, QStringLiteral("--"));
            EXPECT_EQ(st().GiveUps[1].Reason, BlankKeyReason());
        } else {
            // "--" is the catalogue part; "-" and "/" are staged.
            EXPECT_EQ(Prices(1), (std::vector<QVariant>{120.5, 99.25}));
            EXPECT_EQ(Db().Count(QStringLiteral("PriceList")), 2);
            EXPECT_TRUE(st().GiveUps.empty());
        }
    }
}

}  // namespace
