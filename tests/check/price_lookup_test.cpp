// The catalogue look-up of the price check per schema version, and the
// classification of what it finds.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/CatalogueProfiles.h"
#include "check/PriceLookup.h"
#include "core/FormState.h"
#include "core/RunSink.h"
#include "platform/ado/DbError.h"
#include "tests/fixtures/CheckTables.h"
#include "tests/fixtures/Databases.h"
#include "tests/support/TestRun.h"

namespace {

using fixtures::Money;

// Tests the two halves of the price check apart: the rules that turn list prices and a
// CataloguePrice into an outcome, and the look-up that delivers the CataloguePrice. The look-up
// goes from the version text through FindProfile and LookupForProfile to a statement run on the
// open catalogue. The fixture gives each table and price pair its own amounts, so the price that
// comes back shows which columns were read. One FormState serves all look-ups of a test, so its
// recordset must be closed again after each.
TEST(PriceClassification, RulesInTheirOrder) {
    struct Case {
        const char* what;
        const char* price;
        const char* sale;
        bool found;
        const char* catPrice;
        const char* catSale;
        PriceCheckOutcome expected;
    };
    // A missing catalogue row decides first, even at list price 0. Next comes price equality: 0
    // against 0 is equal, so a sale of 5 against 3 is a change, while a list sale of 0 never is.
    // When the prices differ, the sale no longer counts, and a list price of 0 means unchanged: 0
    // against 10 stays Unchanged although the sales are 5 and 1.
    const Case cases[] = {
        {"no catalogue row", "0", "5", false, "0", "0", PriceCheckOutcome::NewPart},
        {"no catalogue row, priced", "12", "15", false, "0", "0", PriceCheckOutcome::NewPart},
        {"price equal, sale differs", "10", "15", true, "10", "9", PriceCheckOutcome::SaleChanged},
        {"price 0 equal, sale differs", "0", "5", true, "0", "3", PriceCheckOutcome::SaleChanged},
        {"price equal, sale equal", "10", "9", true, "10", "9", PriceCheckOutcome::Unchanged},
        {"price equal, list sale 0", "10", "0", true, "10", "7", PriceCheckOutcome::Unchanged},
        {"price differs", "12", "15", true, "10", "9", PriceCheckOutcome::PriceChanged},
        {"price differs, sale equal", "12", "9", true, "10", "9", PriceCheckOutcome::PriceChanged},
        {"list price 0 differs", "0", "5", true, "10", "1", PriceCheckOutcome::Unchanged},
        {"fourth decimal of the price", "10.0001", "9", true, "10", "9",
         PriceCheckOutcome::PriceChanged},
        {"fourth decimal of the sale", "10", "9.0001", true, "10", "9",
         PriceCheckOutcome::SaleChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order is found, price, sale. For a row not found the amounts are zeros, which must
        // not be taken for an equal price.
        const CataloguePrice cat{c.found, Money(c.catPrice), Money(c.catSale)};
        EXPECT_EQ(ClassifyPriceChange(Money(c.price), Money(c.sale), cat), c.expected);
    }
}

TEST(PriceClassification, SkipOnlyWhenBothPricesAreZero) {
    EXPECT_TRUE(SkipsPriceCheck(Money("0"), Money("0")));
    EXPECT_FALSE(SkipsPriceCheck(Money("0"), Money("5")));
    EXPECT_FALSE(SkipsPriceCheck(Money("10"), Money("0")));
    // The smallest amount with four decimals is still a price; rounding to two places first would
    // skip the row.
    EXPECT_FALSE(SkipsPriceCheck(Money("0.0001"), Money("0")));
}

// One catalogue file with the ordinary table Pta5 and the zero-padded tables
// of brand 7 under both padded versions.
class CatalogueLookupTest : public ::testing::Test {
  protected:
    // Writes all tables through a fixture handle in its own block, and only then opens the file as
    // the run's catalogue connection.
    void SetUp() override {
        path_ = dir_.filePath(QStringLiteral("Vantoria.accdb"));
        {
            fixtures::SqliteFile db(path_);
            const QString pta5 = QStringLiteral("Pta5");
            fixtures::CreatePricedPartTable(db, pta5);
            // The catalogue writes the number its own way; FPartNO holds the
            // search form.
            fixtures::AddPricedPart(
                db, pta5,
                {1, 5, QStringLiteral("X"), QStringLiteral("AB-1234-5"), QStringLiteral("AB12345"),
                 Money("10"), Money("9"), Money("20"), Money("19")});
            // This number keeps its apostrophe in both columns, so each kind of look-up has to
            // quote it properly in its SQL.
            fixtures::AddPricedPart(
                db, pta5,
                {2, 5, QStringLiteral("K"), QStringLiteral("O'RING"), QStringLiteral("O'RING"),
                 Money("3"), Money("2"), Money("4"), Money("1")});
            // The same part goes into both tables because the padded versions write brand 7 with
            // different widths, 07 under "P.66 (Bar)" and 007 under "P.68 (Bar)". The kind X is
            // part of the key in FPartNO.
            for (const QString& t : {QStringLiteral("Pta_07"), QStringLiteral("Pta_007")}) {
                fixtures::CreatePricedPartTable(db, t);
                fixtures::AddPricedPart(
                    db, t,
                    {1, 7, QStringLiteral("X"), QStringLiteral("AB-12/34 5"),
                     QStringLiteral("AB12345X"), Money("30"), Money("29"), Money("0"), Money("0")});
            }
        }
        support::OpenFile(st_.cnADO2(), path_);
    }

    CataloguePrice Find(const QString& version, int brandId, const QString& kind,
                        const QString& partNo) {
        // The version must be one that FindProfile knows, as its result is dereferenced at once.
        return FindCataloguePrice(st_, LookupForProfile(*FindProfile(version), brandId, QString()),
                                  kind, partNo);
    }

    // Declared first and so destroyed last: the directory is removed only after the state that has
    // a file in it open.
    QTemporaryDir dir_;
    QString path_;
    SilentSink sink_;
    // Built from sink_, which therefore has to be declared above it.
    FormState st_{sink_};
};

TEST_F(CatalogueLookupTest, EachVersionFamilyMatchesByItsKey) {
    struct Case {
        const char* version;
        const char* kind;
        const char* partNo;
        bool found;
        const char* price;
        const char* sale;
    };
    // An empty kind matches any kind where number and kind are separate columns, so "V.31" finds
    // the X part without one. In the padded tables the kind is part of the key: without it the
    // search is for AB12345, which is not AB12345X.
    const Case cases[] = {
        // By PartNO as the catalogue writes it.
        {"V.31", "X", "AB-1234-5", true, "10", "9"},
        {"V.31", "", "AB-1234-5", true, "10", "9"},
        {"V.31", "Y", "AB-1234-5", false, "0", "0"},
        {"V.31", "X", "AB-12/34 5", false, "0", "0"},
        {"V.31", "", "O'RING", true, "3", "2"},
        {"P.52", "X", "AB-1234-5", true, "10", "9"},
        {"P.61 (Bar)", "X", "AB-12/34 5", false, "0", "0"},
        {"D.47 (Bar)", "", "AB-1234-5", true, "10", "9"},
        {"Ver 3.1 SQL", "X", "AB-1234-5", true, "10", "9"},
        // By FPartNO against the number without blanks, "/" and "-".
        {"P.48 (Bar)", "X", "AB-12/34 5", true, "10", "9"},
        {"P.49 (Bar)", "", "AB 12345", true, "10", "9"},
        {"P.64 (Bar)", "Y", "AB-12/34 5", false, "0", "0"},
        {"P.65 (Bar)", "K", "O'RING", true, "3", "2"},
        // Under "P.45 (Bar)" the pair is Price1/Sale1.
        {"P.45 (Bar)", "X", "AB-12/34 5", true, "20", "19"},
        {"P.45 (Bar)", "", "AB-1234-5", true, "20", "19"},
        // The zero-padded key: part number and kind cleaned and joined.
        {"P.66 (Bar)", "X", "AB-12/34 5", true, "30", "29"},
        {"P.68 (Bar)", "X", "AB-12/34 5", true, "30", "29"},
        {"P.66 (Bar)", "", "AB-12/34 5", false, "0", "0"},
        {"P.68 (Bar)", "Y", "AB-12/34 5", false, "0", "0"},
    };
    for (const Case& c : cases) {
        const QString version = QString::fromLatin1(c.version);
        SCOPED_TRACE(std::string(c.version) + " / " + c.kind + " / " + c.partNo);
        // Only brand 7 has padded tables here and only brand 5 an ordinary one, so the brand
        // follows from the profile.
        const int brand = FindProfile(version)->IsPadded() ? 7 : 5;
        const CataloguePrice got =
            Find(version, brand, QString::fromLatin1(c.kind), QString::fromLatin1(c.partNo));
        EXPECT_EQ(got.found, c.found);
        // The zeros in the cases that find nothing are fillers and are not compared.
        if (c.found) {
            EXPECT_EQ(got.Price, Money(c.price));
            EXPECT_EQ(got.Sale, Money(c.sale));
        }
        // Holds after a miss as well as a hit; the next case uses the same recordset.
        EXPECT_EQ(st_.rsADO2().State(), ado::adStateClosed);
    }
}

TEST_F(CatalogueLookupTest, StatementsOfTheZeroPaddedCatalogue) {
    EXPECT_EQ(CataloguePriceSql(
                  LookupForProfile(*FindProfile(QStringLiteral("P.66 (Bar)")), 7, QString()),
                  QStringLiteral("X"), QStringLiteral("AB-12/34 5")),
              QStringLiteral("Select Price, Sale From Pta_07 Where FPartNO = 'AB12345X'"));
    // With no kind the key is the cleaned number alone. Here cleaning also takes out the
    // apostrophe, giving ORING, whereas the FPartNO search of "P.65 (Bar)" above still finds
    // O'RING with it.
    EXPECT_EQ(CataloguePriceSql(
                  LookupForProfile(*FindProfile(QStringLiteral("P.68 (Bar)")), 7, QString()),
                  QString(), QStringLiteral("O'RING")),
              QStringLiteral("Select Price, Sale From Pta_007 Where FPartNO = 'ORING'"));
    // A brand number too large for its code names no table of the brand.
    EXPECT_THROW(
        Find(QStringLiteral("P.66 (Bar)"), 100, QStringLiteral("X"), QStringLiteral("AB-12/34 5")),
        ado::DbError);
}

TEST_F(CatalogueLookupTest, NullCataloguePriceIsAnError) {
    {
        fixtures::SqliteFile db(path_);
        fixtures::PricedPart p;
        p.Kind = QStringLiteral("N");
        p.PartNO = QStringLiteral("NULL-1");
        // The part itself can be found by number and kind, so the error can only come from its
        // prices. A null must not pass for a price of 0 or for a missing part, since either would
        // give a wrong outcome in the classification.
        p.nullPrices = true;
        fixtures::AddPricedPart(db, QStringLiteral("Pta5"), p);
    }
    EXPECT_THROW(Find(QStringLiteral("V.31"), 5, QStringLiteral("N"), QStringLiteral("NULL-1")),
                 ado::DbError);
}

}  // namespace
