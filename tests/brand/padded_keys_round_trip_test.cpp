// The part numbers of new parts of a "P.68 (Bar)" catalogue through three
// presses, in builds for different brands. Only the "SUZUKI" build keeps the
// blanks, "/" and "-" of number and kind in a part's key, and has the update
// of a later press write the number back as the price list gives it; every
// build finds the part again by the same search form and inserts nothing
// more.
#include <gtest/gtest.h>

#include "app/BuildSettings.h"
#include "tests/fixtures/VersionCatalogue.h"
#include "tests/support/QStringPrint.h"
#include "tests/support/TestWindow.h"

namespace {

using Rows = std::vector<std::vector<QVariant>>;

constexpr int kBrand = 5;

TEST(PaddedKeys, PartNumbersThroughThreePresses) {
    const bool suzuki = build::Brand() == QStringLiteral("SUZUKI");
    const QString version = QStringLiteral("P.68 (Bar)");
    support::TestWindow t;
    fixtures::CatalogueOptions o;
    o.version = version;
    o.brandId = kBrand;
    o.brandName = build::Brand();
    fixtures::CreateCatalogueOfVersion(t.CataloguePath(), o);
    fixtures::CreatePriceListDb(t.PriceListPath(), {1});
    {
        const fixtures::PriceRow row = fixtures::WithAlt(
            fixtures::PartRow(
                QStringLiteral("K"), QStringLiteral("AB 12-3/4"),
                {.eName = QStringLiteral("BOLT"), .models = {QStringLiteral("CAR A")}}, "10", "9"),
            0, QStringLiteral("L"), QStringLiteral("CD 9/8"));
        fixtures::SqliteFile prices(t.PriceListPath());
        fixtures::AddPriceRows(prices, 1, {row});
    }
    const QString parts = QStringLiteral(
        "SELECT p.PartID, p.PartNO, p.FPartNO, a.AltNO FROM "
        "Pta_005 p JOIN Pta_Alt_005 a ON a.AltID = p.PartID "
        "ORDER BY p.PartID");
    const QString done = QStringLiteral(u"เสร็จแล้วจ้า");

    EXPECT_EQ(support::Texts(t.Press()), std::vector<QString>{done});
    const Rows inserted = suzuki ? Rows{{1, QStringLiteral("AB 12-3/4-K"),
                                         QStringLiteral("AB1234K"), QStringLiteral("AB 12-3/4-K")},
                                        {2, QStringLiteral("CD 9/8-L"), QStringLiteral("CD98L"),
                                         QStringLiteral("CD 9/8-L")}}
                                 : Rows{{1, QStringLiteral("AB1234-K"), QStringLiteral("AB1234K"),
                                         QStringLiteral("AB1234-K")},
                                        {2, QStringLiteral("CD98-L"), QStringLiteral("CD98L"),
                                         QStringLiteral("CD98-L")}};
    {
        fixtures::SqliteFile db(t.CataloguePath());
        EXPECT_EQ(db.Rows(parts), inserted);
        // The bar code carries the key the part was inserted under.
        EXPECT_EQ(db.Rows(QStringLiteral("SELECT PartID, BarCode FROM Pta_BarCode ORDER BY 1")),
                  (Rows{{1, inserted[0][1]}, {2, inserted[1][1]}}));
    }

    // The update finds both parts; under "SUZUKI" it writes their numbers
    // back as given, without the kind.
    EXPECT_EQ(support::Texts(t.Press()), std::vector<QString>{done});
    const Rows updated =
        suzuki
            ? Rows{{1, QStringLiteral("AB 12-3/4"), QStringLiteral("AB1234K"),
                    QStringLiteral("AB 12-3/4")},
                   {2, QStringLiteral("CD 9/8"), QStringLiteral("CD98L"), QStringLiteral("CD 9/8")}}
            : inserted;
    {
        fixtures::SqliteFile db(t.CataloguePath());
        EXPECT_EQ(db.Rows(parts), updated);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT LastID FROM LastID WHERE NameID = 'PartID'")),
                  QVariant(2));
        EXPECT_EQ(db.Count(QStringLiteral("Pta_BarCode")), 2);
        EXPECT_EQ(db.Count(QStringLiteral("PriceList")), 0);
    }

    EXPECT_EQ(support::Texts(t.Press()), std::vector<QString>{done});
    fixtures::SqliteFile db(t.CataloguePath());
    EXPECT_EQ(db.Rows(parts), updated);
    EXPECT_EQ(db.Count(QStringLiteral("Pta_BarCode")), 2);
}

}  // namespace
