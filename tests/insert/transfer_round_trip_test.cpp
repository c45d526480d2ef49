// Whole transfers into the per-brand catalogue of both series through a
// press of "UpDate": existing parts updated, new parts and alternates
// inserted and grouped, the check finding nothing left, and a second run
// that changes nothing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include "app/CatalogueProfiles.h"
#include "core/mduValue.h"
#include "platform/forms/MsgBox.h"
#include "tests/insert/InsertTestSupport.h"
#include "tests/support/Profiles.h"
#include "tests/support/RunFiles.h"

namespace {

using fixtures::Money;
using fixtures::PriceRow;
using inserttest::Catalogue;
using inserttest::FullMesh;
using support::kDone;
using support::kFailed;
using support::Texts;

PriceRow Row(const QString& kind, const QString& partNo, const char* price, const char* sale) {
    return fixtures::PartRow(kind, partNo,
                             {.eName = QStringLiteral("O'RING"),
                              .tName = QStringLiteral(u"โอริง 'ใหญ่'"),
                              .models = {QStringLiteral("L200"), QStringLiteral("PAJERO")},
                              .description = QStringLiteral("NEW"),
                              .import = QStringLiteral("JP")},
                             price, sale);
}

void AddPriceRows(Catalogue& c, const std::vector<PriceRow>& rows) {
    fixtures::SqliteFile db(c.Window().PriceListPath());
    fixtures::AddPriceRows(db, 1, rows);
}

void AddOldPart(Catalogue& c, int id, const QString& partNo, int upRec) {
    fixtures::AddPerBrandPart(c.Db(), c.Version(), inserttest::kBrand,
                              fixtures::OldPart(id, QStringLiteral("A"), partNo, "10", "9", upRec));
    fixtures::AddPartCopies(
        c.Db(), inserttest::kBrand, id,
        {QStringLiteral("OLD E"), QStringLiteral("OLD T"), QStringLiteral("OLD M"), Money("10")});
}

// The price list of the round trip: an existing part whose texts and prices
// change, a protected one whose price changes, a new part with two new
// alternates and a new part whose alternate is already in the catalogue.
void MakeRoundTrip(Catalogue& c) {
    AddOldPart(c, 1, QStringLiteral("MD-100"), 0);
    AddOldPart(c, 2, QStringLiteral("MD-200"), 1);
    c.SetCounter(10);
    PriceRow changed = Row(QStringLiteral("A"), QStringLiteral("MD-100"), "150", "140");
    PriceRow protectedRow = Row(QStringLiteral("A"), QStringLiteral("MD-200"), "80", "0");
    PriceRow fresh = Row(QStringLiteral("A"), QStringLiteral("MD-300"), "120.5", "99.25");
    fresh.Alt[0].AKind = QStringLiteral("B");
    fresh.Alt[0].AltNO = QStringLiteral("MD-301");
    fresh.Alt[2].AltNO = QStringLiteral("MD-302");
    PriceRow linked = Row(QStringLiteral("A"), QStringLiteral("MD-400"), "55", "50");
    linked.Alt[0].AKind = QStringLiteral("A");
    linked.Alt[0].AltNO = QStringLiteral("MD-100");
    AddPriceRows(c, {changed, protectedRow, fresh, linked});
    c.CloseDb();
}

// The links between distinct parts; lone rows (AltID 0) aside.
std::set<std::pair<int, int>> PartnerLinks(Catalogue& c) {
    return c.Db().Pairs(QStringLiteral("SELECT PartID, AltID FROM AltG5 WHERE AltID <> 0"));
}

// The per-brand versions of both series: every profile of the per-brand
// family.
std::vector<QString> PerBrandVersions() {
    return support::VersionsWhere(
        [](const CatalogueProfile& p) { return p.tables == CatalogueTables::PerBrand; });
}

// How the window reaches the catalogue: the Access file on the embedded
// engine, or the SQL Server branch, which the test's odbcinst.ini sends to the
// SQLite ODBC driver.
enum class Route { Access, SqlServer };

void RoundTripForEveryVersion(Route route) {
    for (const QString& version : PerBrandVersions()) {
        SCOPED_TRACE(version.toStdString());
        const CatalogueProfile& profile = *FindProfile(version);
        const QString prices = profile.priceColumn + QStringLiteral(", ") + profile.saleColumn;
        Catalogue c(version);
        if (route == Route::SqlServer) {
            c.Window().Window().optSQL->click();
            c.Window().Window().txtServer->setText(QStringLiteral("srv"));
            c.Window().Window().txtdbq->setText(c.Window().CataloguePath());
        }
        MakeRoundTrip(c);
        EXPECT_EQ(Texts(c.Window().Press()), std::vector<QString>{kDone});

        const QString thai = QStringLiteral(u"โอริง 'ใหญ่'");
        const QString model = QStringLiteral("L200, PAJERO");
        const QString cols = QStringLiteral("EName, TName, Model, Description, Import, ") + prices;
        EXPECT_EQ(
            c.PartColumns(1, cols),
            (std::vector<QVariant>{QStringLiteral("O'RING"), thai, model, QStringLiteral("NEW"),
                                   QStringLiteral("JP"), 150.0, 140.0}));
        EXPECT_EQ(c.PartColumns(2, cols),
                  (std::vector<QVariant>{QStringLiteral("OLD E"), QStringLiteral("OLD T"),
                                         QStringLiteral("OLD M"), QStringLiteral("OLD D"),
                                         QStringLiteral("OLD I"), 80.0, 80.0}));
        // The search texts the update writes with the names: EFind and TFind,
        // or the Thai sort form.
        const bool findTexts = profile.nameTexts == NameSearchTexts::FindTexts;
        const QString searchCols =
            findTexts ? QStringLiteral("EFind, TFind") : QStringLiteral("IndTName");
        const std::vector<QVariant> search =
            findTexts ? std::vector<QVariant>{QStringLiteral("O'RING  ") + model,
                                              thai + QStringLiteral("  ") + model}
                      : std::vector<QVariant>{mduValue::ThaiSortForm(thai)};
        EXPECT_EQ(c.PartColumns(1, searchCols), search);
        auto& db = c.Db();
        EXPECT_EQ(db.Rows(QStringLiteral("SELECT AltID, APrice FROM Alt5 WHERE AltID IN (1, 2) "
                                         "ORDER BY AltID")),
                  (std::vector<std::vector<QVariant>>{{1, 150.0}, {2, 80.0}}));
        EXPECT_EQ(db.Rows(QStringLiteral("SELECT m.EName, m.TName, m.Model, s.Price, p.TName, "
                                         "x.Model FROM MovementStock m, SPG s, Price p, Sale x "
                                         "WHERE m.PartID = 1 AND s.PartID = 1 AND p.PartID = 1 "
                                         "AND x.PartID = 1")),
                  (std::vector<std::vector<QVariant>>{
                      {QStringLiteral("O'RING"), thai, model, 150.0, thai, model}}));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Price FROM SPG WHERE PartID = 2")).toDouble(),
                  80.0);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT TName FROM MovementStock WHERE PartID = 2"))
                      .toString(),
                  QStringLiteral("OLD T"));

        // The new parts, in the order their rows were taken from the queue.
        const QString named =
            QStringLiteral("Kind, PartNO, lAtNO, TName, Description, ") + profile.priceColumn;
        EXPECT_EQ(
            c.PartColumns(11, named),
            (std::vector<QVariant>{QStringLiteral("A"), QStringLiteral("MD-300"),
                                   QStringLiteral("MD-301"), thai, QStringLiteral("NEW"), 120.5}));
        EXPECT_EQ(c.PartColumns(12, named),
                  (std::vector<QVariant>{QStringLiteral("B"), QStringLiteral("MD-301"), QString(),
                                         thai, QString(), 120.5}));
        EXPECT_EQ(c.PartColumns(13, named),
                  (std::vector<QVariant>{QString(), QStringLiteral("MD-302"), QString(), thai,
                                         QString(), 120.5}));
        EXPECT_EQ(
            c.PartColumns(14, named),
            (std::vector<QVariant>{QStringLiteral("A"), QStringLiteral("MD-400"),
                                   QStringLiteral("MD-100"), thai, QStringLiteral("NEW"), 55.0}));
        // A new part's search texts: the insert writes none in "P.45 (Bar)"
        // (EFind, TFind) and "P.52" (IndTName); only the update of a later
        // press does.
        const bool laterPress =
            version == QStringLiteral("P.45 (Bar)") || version == QStringLiteral("P.52");
        EXPECT_EQ(c.PartColumns(11, searchCols),
                  laterPress ? std::vector<QVariant>(search.size(), QString()) : search);
        EXPECT_EQ(db.Count(QStringLiteral("Pta5")), 6);
        EXPECT_EQ(db.Count(QStringLiteral("Alt5"), QStringLiteral("AltID BETWEEN 11 AND 14")), 4);
        std::set<std::pair<int, int>> groups = FullMesh({11, 12, 13});
        groups.merge(FullMesh({14, 1}));
        EXPECT_EQ(PartnerLinks(c), groups);
        EXPECT_EQ(db.Count(QStringLiteral("PriceList"), QStringLiteral("BrandID = 5")), 0);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT LastID FROM LastID")).toInt(), 14);
        fixtures::SqliteFile priceList(c.Window().PriceListPath());
        EXPECT_EQ(priceList.Count(QStringLiteral("PriceListAll")), 0);
        c.CloseDb();

        // The second run finds everything in place.
        EXPECT_EQ(Texts(c.Window().Press()), std::vector<QString>{kDone});
        EXPECT_EQ(c.Db().Count(QStringLiteral("Pta5")), 6);
        EXPECT_EQ(c.Db().Scalar(QStringLiteral("SELECT LastID FROM LastID")).toInt(), 14);
        EXPECT_EQ(c.Db().Count(QStringLiteral("PriceList")), 0);
        EXPECT_EQ(PartnerLinks(c), groups);
        EXPECT_EQ(priceList.Count(QStringLiteral("PriceListAll")), 0);
        EXPECT_EQ(c.PartColumns(11, searchCols), search);
        EXPECT_TRUE(c.Window().State().GiveUps.empty());
        EXPECT_EQ(c.Window().State().cnADO2().ConnectionString().startsWith(
                      QStringLiteral("driver={SQL Server};")),
                  route == Route::SqlServer);
    }
}

TEST(PerBrandTransfer, RoundTripForEveryVersion) {
    RoundTripForEveryVersion(Route::Access);
}

TEST(PerBrandTransfer, RoundTripForEveryVersionOverOdbc) {
    RoundTripForEveryVersion(Route::SqlServer);
}

// The counter fails on the third new part: the two parts before it stay,
// the failing part leaves nothing and its staged row is still there.
TEST(PerBrandTransfer, FailureHalfWayKeepsCommittedParts) {
    for (const char* version : {"V.43", "P.45 (Bar)", "P.46 (Bar)", "P.48 (Bar)", "P.49 (Bar)",
                                "P.52", "P.61 (Bar)", "P.64 (Bar)"}) {
        SCOPED_TRACE(version);
        Catalogue c(QString::fromLatin1(version));
        c.Db().Exec(QStringLiteral(
            "CREATE TRIGGER Full BEFORE UPDATE ON LastID WHEN NEW.LastID > 2 BEGIN SELECT "
            "RAISE(ABORT, 'full'); END"));
        c.CloseDb();
        AddPriceRows(c, {Row(QStringLiteral("A"), QStringLiteral("MD-1"), "10", "9"),
                         Row(QStringLiteral("A"), QStringLiteral("MD-2"), "10", "9"),
                         Row(QStringLiteral("A"), QStringLiteral("MD-3"), "10", "9")});
        EXPECT_EQ(Texts(c.Window().Press()), std::vector<QString>{kFailed});
        EXPECT_EQ(c.Db().Rows(QStringLiteral("SELECT PartID, PartNO FROM Pta5 ORDER BY PartID")),
                  (std::vector<std::vector<QVariant>>{{1, QStringLiteral("MD-1")},
                                                      {2, QStringLiteral("MD-2")}}));
        EXPECT_EQ(c.Db().Count(QStringLiteral("Alt5")), 2);
        EXPECT_EQ(c.Links(), (std::set<std::pair<int, int>>{{1, 0}, {2, 0}}));
        EXPECT_EQ(c.Db().Rows(QStringLiteral("SELECT PartNO FROM PriceList")),
                  (std::vector<std::vector<QVariant>>{{QStringLiteral("MD-3")}}));
    }
}

// A stored price that never equals the one written: the row is given up
// after three bodies and listed after the completion message.
TEST(FirstSeriesTransfer, PriceThatNeverHoldsIsListedAfterTheRun) {
    Catalogue c(QStringLiteral("V.31"));
    AddOldPart(c, 1, QStringLiteral("MD-100"), 0);
    c.Db().Exec(QStringLiteral("CREATE TABLE Bodies (PartID INTEGER)"));
    c.Db().Exec(QStringLiteral(
        "CREATE TRIGGER Bodies AFTER UPDATE OF EName ON Pta5 BEGIN INSERT INTO Bodies "
        "VALUES (NEW.PartID); END"));
    c.Db().Exec(QStringLiteral(
        "CREATE TRIGGER Skew AFTER UPDATE OF Price ON Pta5 BEGIN UPDATE Pta5 SET Price = "
        "NEW.Price + 0.01 WHERE PartID = NEW.PartID; END"));
    c.CloseDb();
    AddPriceRows(c, {Row(QStringLiteral("A"), QStringLiteral("MD-100"), "150", "140")});
    const auto messages = Texts(c.Window().Press());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], kDone);
    EXPECT_TRUE(messages[1].contains(QStringLiteral("A-MD-100"))) << messages[1].toStdString();
    // Three bodies in the first load pass, three more when the check hands
    // the row over again.
    EXPECT_EQ(c.Db().Count(QStringLiteral("Bodies")), 6);
    ASSERT_EQ(c.Window().State().GiveUps.size(), 2u);
    EXPECT_EQ(c.Window().State().GiveUps[0].Table, QStringLiteral("1"));
    EXPECT_EQ(c.Window().State().GiveUps[1].Table, QStringLiteral("All"));
    EXPECT_TRUE(messages[1].contains(QStringLiteral(u"ตาราง 1"))) << messages[1].toStdString();
}

}  // namespace
