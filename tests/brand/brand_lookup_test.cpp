// The brand's number in builds for different brands: only the "UD_VOLVO"
// build falls back to the row of "UD", and only in the Brand table.
#include <gtest/gtest.h>

#include "app/BuildSettings.h"
#include "app/VersionBrand.h"
#include "tests/support/TestWindow.h"

namespace {

using support::TestWindow;

// Builds a price list and a catalogue, lets the run look for its brand in them, and compares the
// number found with the one the current build should get. The first test calls CheckDbVersion and
// FindBrandID directly, on brand rows that change per case; the second goes through a whole press
// of the window and looks at the messages and the brand's table. Both choose what to expect
// through UdVolvoBuild.
bool UdVolvoBuild() {
    return build::Brand() == QStringLiteral("UD_VOLVO");
}

TEST(BrandLookUp, FallBackToUdOnlyInTheUdVolvoBuild) {
    struct Case {
        const char* name;
        QString version;
        QString brandRows;     // inserted into Brand
        QString ptaBrandRows;  // inserted into Pta_BrandID
        int32_t udVolvo;       // the number a UD_VOLVO build finds
    };
    const Case cases[] = {
        {"only UD", QStringLiteral("V.31"), QStringLiteral("(9, 'UD')"), QString(), 9},
        {"the name with _U before UD", QStringLiteral("V.31"),
         QStringLiteral("(9, 'UD'), (4, 'UD_VOLVO_U')"), QString(), 4},
        {"the exact name first", QStringLiteral("V.31"),
         QStringLiteral("(9, 'UD'), (4, 'UD_VOLVO_U'), (3, 'UD_VOLVO')"), QString(), 3},
        {"UD in another case", QStringLiteral("V.31"), QStringLiteral("(9, 'ud')"), QString(), 0},
        {"zero-padded catalogue: no fall-back", QStringLiteral("P.66 (Bar)"),
         QStringLiteral("(9, 'UD')"), QStringLiteral("(8, 'UD')"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::TestRun t;
        fixtures::CreatePriceListDb(t.PriceListPath(), {});
        fixtures::CatalogueOptions o;
        o.version = c.version;
        fixtures::CreateVantoriaDb(t.CataloguePath(), o);
        {
            fixtures::SqliteFile db(t.CataloguePath());
            // Rows the fixture put there would compete with those of the case, so the table is
            // emptied first.
            db.Exec(QStringLiteral("DELETE FROM Brand"));
            db.Exec(QStringLiteral("INSERT INTO Brand VALUES ") + c.brandRows);
            db.Exec(QStringLiteral("CREATE TABLE Pta_BrandID (BrandID INTEGER, BrandCar TEXT)"));
            // Without this condition an empty ptaBrandRows would leave an INSERT with nothing
            // after VALUES, which SQLite rejects.
            if (!c.ptaBrandRows.isEmpty()) {
                db.Exec(QStringLiteral("INSERT INTO Pta_BrandID VALUES ") + c.ptaBrandRows);
            }
        }
        t.OpenConnections(0, QString());
        FormState& st = t.State();
        // The connections open with no version given, so CheckDbVersion has to settle it before
        // the search; a failure here ends the whole test, later cases included.
        ASSERT_EQ(CheckDbVersion(st), 1);
        // No case expects 77, so a search that finds nothing and leaves the old number in place
        // fails against the expected 0.
        st.BrandInfo.ID = 77;
        FindBrandID(st);
        EXPECT_EQ(st.BrandInfo.ID, UdVolvoBuild() ? c.udVolvo : 0);
    }
}

// A whole press against a catalogue that knows the brand only as "UD": the
// UD_VOLVO build transfers into brand 9's tables, every other build refuses.
TEST(BrandLookUp, PressWithOnlyUdInTheCatalogue) {
    TestWindow t;
    fixtures::CreatePriceListDb(t.PriceListPath(), {1});
    fixtures::CatalogueOptions o;
    o.brandId = 9;
    o.brandName = QStringLiteral("UD");
    fixtures::CreateVantoriaDb(t.CataloguePath(), o);
    {
        fixtures::SqliteFile prices(t.PriceListPath());
        fixtures::AddPriceRows(
            prices, 1,
            {fixtures::PartRow(QStringLiteral("A"), QStringLiteral("12345-AB678"),
                               {.eName = QStringLiteral("BOLT")}, "10", "9")});
    }
    const auto messages = support::Texts(t.Press());
    fixtures::SqliteFile db(t.CataloguePath());
    if (UdVolvoBuild()) {
        EXPECT_EQ(messages, std::vector<QString>{QStringLiteral(u"เสร็จแล้วจ้า")});
        EXPECT_EQ(t.State().BrandInfo.ID, 9);
        // Brand 9 shows twice, in the table's name and in the BrandID column, while the new part
        // takes number 1.
        EXPECT_EQ(db.Rows(QStringLiteral("SELECT PartID, Kind, PartNO, BrandID FROM Pta9")),
                  (std::vector<std::vector<QVariant>>{
                      {1, QStringLiteral("A"), QStringLiteral("12345-AB678"), 9}}));
    } else {
        EXPECT_EQ(messages,
                  std::vector<QString>{QStringLiteral(u"ไม่สามารถหา Files ") + build::Brand() +
                                       QStringLiteral(u"ในฐานข้อมูล ไม่สามารถบันทึกได้")});
        EXPECT_EQ(t.State().BrandInfo.ID, 0);
        // A refusal must leave the brand's table empty as well as show its message.
        EXPECT_EQ(db.Count(QStringLiteral("Pta9")), 0);
    }
}

}  // namespace
