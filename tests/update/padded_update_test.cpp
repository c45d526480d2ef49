// The existing-part update of the zero-padded catalogue: the search key, the
// group brands and their tables, the texts with their name groups, the
// prices with their checks, Pta_Doc and DetailSaleRem, and the part-number
// rewrite of the brand whose keys keep their separators.
#include <gtest/gtest.h>

#include "core/RunError.h"
#include "tests/support/PaddedDb.h"
#include "tests/support/RunFiles.h"
#include "tests/support/StatementLog.h"
#include "update/PaddedUpdate.h"

namespace {

using fixtures::Money;
using support::PaddedDb;
using support::Rows;

using support::kP66;
using support::kP68;

int16_t Update(const QString& version, FormState& st, const PriceRow& item) {
    return version == kP68 ? UpdatePartP68(st, item) : UpdatePartP66(st, item);
}

PriceRow Item(const QString& kind, const QString& partNo) {
    return fixtures::PartRow(kind, partNo,
                             {.eName = QStringLiteral("O'RING"),
                              .tName = QStringLiteral(u"แหวน"),
                              .models = {QStringLiteral("L200"), {}, {}, QStringLiteral("PAJERO")},
                              .description = QStringLiteral("NEW"),
                              .import = QStringLiteral("JP")},
                             "120.5", "99.25", QStringLiteral("-5%"), QStringLiteral("net"));
}

fixtures::PaddedPart Old(int id, int brandId, const QString& partNo, const QString& fPartNo,
                         int upRec = 0) {
    fixtures::PaddedPart p;
    p.partId = id;
    p.brandId = brandId;
    p.upRec = upRec;
    p.PartNO = partNo;
    p.FPartNO = fPartNo;
    p.ENameID = 1;
    p.ChrEName = QStringLiteral("X");
    p.FEName = QStringLiteral("OLDE");
    p.EName = QStringLiteral("OLD E");
    p.TNameID = 2;
    p.ChrTName = QStringLiteral("Y");
    p.FTName = QStringLiteral("OLDT");
    p.TName = QStringLiteral("OLD T");
    p.Model = QStringLiteral("OLD M");
    p.Description = QStringLiteral("OLD D");
    p.Import = QStringLiteral("OLD I");
    p.Price = Money("1");
    p.DisPrice = QStringLiteral("x");
    p.Sale = Money("2");
    p.DisSale = QStringLiteral("y");
    return p;
}

// Brand 5 with part 100 ("MB-123 456/A" of kind P), listed under the same
// PartID in the tables of brands 7 and 12, which its alternates 200 and 300
// name; alternate 400 is of brand 5 itself, and 999 is no part of Pta_<5>.
struct GroupFixture {
    explicit GroupFixture(const QString& version) : c(version, 5) {
        auto& db = c.Db();
        for (int brand : {7, 12}) {
            fixtures::AddPaddedBrandTables(db, version, brand);
            c.AddPart(Old(100, 5, "MB123456A-P", "MB123456AP"), brand);
        }
        c.AddPart(Old(100, 5, "MB123456A-P", "MB123456AP"));
        c.AddPart(Old(200, 7, "B200", "B200"));
        c.AddPart(Old(300, 12, "B300", "B300"));
        c.AddPart(Old(400, 5, "B400", "B400"));
        for (int alt : {300, 200, 400, 999}) {
            db.Insert(c.PtaAltG(), {100, alt});
        }
        db.Insert(QStringLiteral("Pta_Doc"),
                  {100, QStringLiteral("MB123456A-P"), QStringLiteral("OLD E"),
                   QStringLiteral("OLD T"), QStringLiteral("OLD M")});
        db.Insert(QStringLiteral("DetailSaleRem"), {100, 0, 50.0});
        db.Insert(QStringLiteral("DetailSaleRem"), {100, 5, 50.0});
        db.Insert(QStringLiteral("DetailSaleRem"), {100, 0, 0.0});
        db.Insert(QStringLiteral("DetailSaleRem"), {200, 0, 50.0});
        c.SetCounter(QStringLiteral("ENameID"), 40);
        c.SetCounter(QStringLiteral("TNameID"), 70);
        c.SetCounter(QStringLiteral("ModelID"), 900);
    }
    QString Table(int brand) const { return QStringLiteral("Pta_") + c.Code(brand); }
    std::vector<QVariant> Texts(int brand) {
        return c.Row(QStringLiteral("SELECT ENameID, ChrEName, FEName, EName, TNameID, ChrTName, "
                                    "FTName, TName, Model, Description, Import, Price, DisPrice, "
                                    "Sale, DisSale FROM ") +
                     Table(brand) + QStringLiteral(" WHERE PartID = 100"));
    }
    PaddedDb c;
};

// The tables whose Price the log's writes set, in order.
std::vector<QString> PriceWrites(const support::StatementLog& log) {
    return log.TablesWritten(QStringLiteral(" Set Price = "));
}

TEST(PaddedUpdate, GroupBrandsAreWrittenInTurnEachWithItsCheck) {
    for (const QString& version : {kP66, kP68}) {
        SCOPED_TRACE(version.toStdString());
        GroupFixture f(version);
        f.c.Open();
        support::StatementLog log;
        EXPECT_EQ(
            Update(version, f.c.State(), Item(QStringLiteral("P"), QStringLiteral("MB-123 456/A"))),
            0);

        const std::vector<QVariant> written = {41,
                                               QStringLiteral("O"),
                                               QStringLiteral("ORING"),
                                               QStringLiteral("O'RING"),
                                               71,
                                               QStringLiteral(u"ห"),
                                               QStringLiteral(u"แหวน"),
                                               QStringLiteral(u"แหวน"),
                                               QStringLiteral("L200, PAJERO"),
                                               QStringLiteral("NEW"),
                                               QStringLiteral("JP"),
                                               120.5,
                                               QStringLiteral("-5%"),
                                               99.25,
                                               QStringLiteral("net")};
        for (int brand : {5, 7, 12}) {
            EXPECT_EQ(f.Texts(brand), written) << brand;
            EXPECT_EQ(f.c.Row(QStringLiteral("SELECT APrice, ASale FROM Pta_Alt_") +
                              f.c.Code(brand) + QStringLiteral(" WHERE AltID = 100")),
                      (std::vector<QVariant>{120.5, 99.25}))
                << brand;
        }
        // The alternates' own rows are not touched.
        EXPECT_EQ(f.c.Part(200, QStringLiteral("EName, Price")),
                  (std::vector<QVariant>{QStringLiteral("OLD E"), 1.0}));
        // This brand first, then the others in the order the join returns
        // them (here the order of the group rows).
        const std::vector<QString> order = {f.Table(5), f.Table(12), f.Table(7)};
        EXPECT_EQ(PriceWrites(log), (std::vector<QString>{order[0], order[1], order[2]}));
        for (const QString& t : order) {
            EXPECT_EQ(std::count(log.statements.begin(), log.statements.end(),
                                 QStringLiteral("Select PartID From ") + t +
                                     QStringLiteral(" Where PartID = 100 And Price = 120.5 And "
                                                    "Sale = 99.25")),
                      1)
                << t.toStdString();
        }
        EXPECT_EQ(f.c.Row(QStringLiteral("SELECT PartNO, EName, TName, Model FROM Pta_Doc")),
                  (std::vector<QVariant>{QStringLiteral("MB123456A-P"), QStringLiteral("O'RING"),
                                         QStringLiteral(u"แหวน"), QStringLiteral("L200, PAJERO")}));
        EXPECT_EQ(f.c.Select(QStringLiteral(
                      "SELECT PartID, Discount, Price FROM DetailSaleRem ORDER BY 1, 2, 3")),
                  (Rows{{100, 0.0, 0.0}, {100, 5.0, 50.0}, {200, 0.0, 50.0}}));
        // One name group each, drawn once for the three brands.
        EXPECT_EQ(f.c.Counter(QStringLiteral("ENameID")), 41);
        EXPECT_EQ(f.c.Counter(QStringLiteral("TNameID")), 71);
        // The matched part's model links, once.
        EXPECT_EQ(f.c.Select(QStringLiteral("SELECT PartID, ModelID, Model FROM Pta_BrandCar "
                                            "ORDER BY ModelID")),
                  (Rows{{100, 901, QStringLiteral("L200")}, {100, 902, QStringLiteral("PAJERO")}}));
        EXPECT_TRUE(f.c.State().GiveUps.empty());
        EXPECT_EQ(f.c.Db().Count(QStringLiteral("PriceList")), 0);
    }
}

// A group brand whose table lacks the part never passes its check: it is
// given up after three bodies with its table and the PartID, and the next
// item is handled.
TEST(PaddedUpdate, GroupBrandWithoutThePartIsGivenUp) {
    GroupFixture f(kP66);
    f.c.Db().Exec(QStringLiteral("DELETE FROM Pta_07 WHERE PartID = 100"));
    f.c.Open();
    support::StatementLog log;
    UpdatePartP66(f.c.State(), Item(QStringLiteral("P"), QStringLiteral("MB-123 456/A")));
    UpdatePartP66(f.c.State(), Item(QString(), QStringLiteral("B-400")));

    EXPECT_EQ(PriceWrites(log),
              (std::vector<QString>{"Pta_05", "Pta_12", "Pta_07", "Pta_07", "Pta_07", "Pta_05"}));
    EXPECT_EQ(f.Texts(12).at(3), QStringLiteral("O'RING"));
    EXPECT_EQ(f.c.Part(400, QStringLiteral("Price")), (std::vector<QVariant>{120.5}));
    ASSERT_EQ(f.c.State().GiveUps.size(), 1u);
    const GiveUp& g = f.c.State().GiveUps.front();
    EXPECT_EQ(g.PartNO, QStringLiteral("MB-123 456/A"));
    EXPECT_TRUE(g.Reason.contains(QStringLiteral("Pta_07")) &&
                g.Reason.contains(QStringLiteral("PartID 100")))
        << g.Reason.toStdString();
    // The repeated bodies drew no further name group, and the second item
    // found the group the first one drew.
    EXPECT_EQ(f.c.Counter(QStringLiteral("ENameID")), 41);
}

// A group brand whose tables cannot be written (a BrandID with more digits
// than its code holds, or a brand whose Pta_<code> the catalogue lacks) is
// given up with its PartID; the other brands are written, the next item is
// handled, and a press ends as usual, the next row transferred, every time.
TEST(PaddedUpdate, GroupBrandWithoutATableIsGivenUpAndTheRunGoesOn) {
    for (const bool odbc : {false, true}) {
        for (const QString& version : {kP66, kP68}) {
            SCOPED_TRACE((odbc ? "ODBC " : "embedded ") + version.toStdString());
            GroupFixture f(version);
            f.c.AddPart(Old(600, 1500, "B600", "B600"));
            f.c.AddPart(Old(700, 9, "B700", "B700"));
            f.c.Db().Insert(f.c.PtaAltG(), {100, 600});
            f.c.Db().Insert(f.c.PtaAltG(), {100, 700});
            f.c.Open(odbc);
            support::StatementLog log;
            Update(version, f.c.State(), Item(QStringLiteral("P"), QStringLiteral("MB-123 456/A")));
            Update(version, f.c.State(), Item(QString(), QStringLiteral("B-400")));

            std::vector<QString> written = PriceWrites(log);
            std::sort(written.begin(), written.end());
            EXPECT_EQ(written,
                      (std::vector<QString>{f.Table(5), f.Table(5), f.Table(7), f.Table(12)}));
            for (int brand : {5, 7, 12}) {
                EXPECT_EQ(f.Texts(brand).at(11).toDouble(), 120.5) << brand;
            }
            EXPECT_EQ(f.c.Part(400, QStringLiteral("Price")), (std::vector<QVariant>{120.5}));
            std::vector<QString> reasons;
            for (const GiveUp& g : f.c.State().GiveUps) {
                EXPECT_EQ(g.PartNO, QStringLiteral("MB-123 456/A"));
                EXPECT_TRUE(g.Reason.contains(QStringLiteral("PartID 100")))
                    << g.Reason.toStdString();
                reasons.push_back(g.Reason);
            }
            ASSERT_EQ(reasons.size(), 2u);
            std::sort(reasons.begin(), reasons.end());
            EXPECT_TRUE(reasons[0].contains(QStringLiteral("BrandID 1500")))
                << reasons[0].toStdString();
            EXPECT_TRUE(reasons[1].contains(f.Table(9))) << reasons[1].toStdString();
        }
    }
    for (const QString& version : {kP66, kP68}) {
        SCOPED_TRACE("press " + version.toStdString());
        GroupFixture f(version);
        f.c.AddPart(Old(700, 9, "B700", "B700"));
        f.c.Db().Insert(f.c.PtaAltG(), {100, 700});
        f.c.SetCounter(QStringLiteral("PartID"), 800);
        f.c.AddPriceRows({Item(QStringLiteral("P"), QStringLiteral("MB-123 456/A")),
                          Item(QString(), QStringLiteral("NEW-1"))});
        f.c.CloseDb();
        for (int press = 1; press <= 2; ++press) {
            const std::vector<QString> messages = support::Texts(f.c.Window().Press());
            ASSERT_EQ(messages.size(), 2u) << press;
            EXPECT_EQ(messages[0], support::kDone);
            EXPECT_TRUE(messages[1].contains(f.Table(9))) << messages[1].toStdString();
            EXPECT_EQ(f.c.Db().Count(f.Table(5), QStringLiteral("PartNO = 'NEW1'")), 1) << press;
            EXPECT_EQ(f.Texts(12).at(11).toDouble(), 120.5);
            f.c.CloseDb();
        }
    }
}

// A renamed part draws one number per name for all its brands, and the next
// update of the same name finds it: the name is written with its search
// form. A name found in this brand's table lends its group to every brand.
TEST(PaddedUpdate, RenamedPartDrawsOneNumberAndTheNextRunNone) {
    GroupFixture f(kP68);
    fixtures::PaddedPart named = Old(500, 5, "N500", "N500");
    named.FEName = QStringLiteral("GASKET");
    named.ENameID = 33;
    f.c.AddPart(named);
    f.c.Open();
    PriceRow item = Item(QStringLiteral("P"), QStringLiteral("MB-123 456/A"));
    item.EName = QStringLiteral("NEW-NAME");
    for (int run = 0; run < 2; ++run) {
        UpdatePartP68(f.c.State(), item);
    }
    EXPECT_EQ(f.c.Counter(QStringLiteral("ENameID")), 41);
    EXPECT_EQ(f.c.Counter(QStringLiteral("TNameID")), 71);
    for (int brand : {5, 7, 12}) {
        EXPECT_EQ(f.Texts(brand).at(2), QStringLiteral("NEWNAME")) << brand;
    }

    item.EName = QStringLiteral("GAS KET");
    f.c.Open();
    UpdatePartP68(f.c.State(), item);
    for (int brand : {5, 7, 12}) {
        EXPECT_EQ(f.Texts(brand).at(0), 33) << brand;
    }
    EXPECT_EQ(f.c.Counter(QStringLiteral("ENameID")), 41);
}

// A protected row keeps its texts but takes the prices in every brand;
// blank texts write nothing; DetailSaleRem loses rows only when a sale price
// is written.
TEST(PaddedUpdate, TextsFollowUpRecAndPricesFollowTheirValues) {
    struct Case {
        const char* name;
        int upRec;
        bool blankTexts;
        const char* price;
        const char* sale;
        double storedPrice, storedSale;
        int64_t detailRows;
    };
    const Case cases[] = {
        {"protected", 1, false, "120.5", "99.25", 120.5, 99.25, 3},
        {"blank texts", 0, true, "120.5", "99.25", 120.5, 99.25, 3},
        {"price only", 0, false, "120", "0", 120, 2, 4},
        {"sale only", 0, false, "0", "95.5", 1, 95.5, 3},
        {"no prices", 0, false, "0", "0", 1, 2, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GroupFixture f(kP66);
        f.c.Db().Exec(
            QStringLiteral("UPDATE Pta_05 SET UpRec = %1 WHERE PartID = 100").arg(k.upRec));
        f.c.Open();
        PriceRow item = Item(QStringLiteral("P"), QStringLiteral("MB-123 456/A"));
        if (k.blankTexts) {
            item.EName = QStringLiteral("  ");
            item.TName.clear();
            item.Model = {};
            item.Description.clear();
            item.Import.clear();
        }
        item.Price = Money(k.price);
        item.Sale = Money(k.sale);
        UpdatePartP66(f.c.State(), item);
        const bool texts = k.upRec == 0 && !k.blankTexts;
        for (int brand : {5, 7, 12}) {
            const auto row = f.Texts(brand);
            ASSERT_EQ(row.size(), 15u);
            EXPECT_EQ(row[3], texts ? QStringLiteral("O'RING") : QStringLiteral("OLD E")) << brand;
            EXPECT_EQ(row[7], texts ? QStringLiteral(u"แหวน") : QStringLiteral("OLD T")) << brand;
            EXPECT_EQ(row[8], texts ? QStringLiteral("L200, PAJERO") : QStringLiteral("OLD M"))
                << brand;
            EXPECT_EQ(row[11].toDouble(), k.storedPrice) << brand;
            EXPECT_EQ(row[13].toDouble(), k.storedSale) << brand;
            // The discount texts are written whatever UpRec says.
            EXPECT_EQ(row[12], QStringLiteral("-5%")) << brand;
        }
        EXPECT_EQ(f.c.Db().Count(QStringLiteral("DetailSaleRem")), k.detailRows);
        EXPECT_EQ(f.c.Row(QStringLiteral("SELECT EName FROM Pta_Doc")).at(0),
                  texts ? QStringLiteral("O'RING") : QStringLiteral("OLD E"));
        EXPECT_EQ(f.c.Counter(QStringLiteral("ENameID")), texts ? 41 : 40);
        EXPECT_TRUE(f.c.State().GiveUps.empty());
    }
}

// Under "P.68 (Bar)" the brand whose keys keep their separators gets its
// part numbers written back as given, first in every brand's body and
// whatever UpRec says; no other brand, and never under "P.66 (Bar)".
TEST(PaddedUpdate, PartNumbersWrittenBackForTheBrandThatKeepsSeparators) {
    struct Case {
        QString version;
        const char* brand;
        bool rewrites;
    };
    for (const Case& k : {Case{kP68, "SUZUKI", true}, Case{kP68, "MITSUBISHI", false},
                          Case{kP66, "SUZUKI", false}}) {
        SCOPED_TRACE(k.version.toStdString() + " " + k.brand);
        GroupFixture f(k.version);
        f.c.Db().Exec(QStringLiteral("UPDATE ") + f.Table(5) +
                      QStringLiteral(" SET UpRec = 1 WHERE PartID = 100"));
        f.c.Open();
        f.c.State().BrandInfo.Name = QString::fromLatin1(k.brand);
        support::StatementLog log;
        Update(k.version, f.c.State(), Item(QStringLiteral("P"), QStringLiteral("MB-123 456/A")));
        const QString expected =
            k.rewrites ? QStringLiteral("MB-123 456/A") : QStringLiteral("MB123456A-P");
        for (int brand : {5, 7, 12}) {
            EXPECT_EQ(f.c.Row(QStringLiteral("SELECT p.PartNO, a.AltNO FROM ") + f.Table(brand) +
                              QStringLiteral(" p, Pta_Alt_") + f.c.Code(brand) +
                              QStringLiteral(" a WHERE p.PartID = 100 AND a.AltID = 100")),
                      (std::vector<QVariant>{expected, expected}))
                << brand;
        }
        EXPECT_EQ(f.c.Row(QStringLiteral("SELECT PartNO FROM Pta_Doc")).at(0), expected);
        if (k.rewrites) {
            // Each brand's body begins with the rewrite and ends with the
            // prices.
            std::vector<QString> steps;
            for (const QString& w : log.Writes()) {
                const QString table = w.section(u' ', 1, 1);
                if (table.startsWith(QStringLiteral("Pta_0")) &&
                    (w.contains(QStringLiteral(" Set PartNO = ")) ||
                     w.contains(QStringLiteral(" Set Price = ")))) {
                    steps.push_back(table + (w.contains(QStringLiteral(" Set PartNO = "))
                                                 ? QStringLiteral(" PartNO")
                                                 : QStringLiteral(" Price")));
                }
            }
            EXPECT_EQ(steps,
                      (std::vector<QString>{"Pta_005 PartNO", "Pta_005 Price", "Pta_012 PartNO",
                                            "Pta_012 Price", "Pta_007 PartNO", "Pta_007 Price"}));
            const auto writes = log.Writes();
            EXPECT_NE(std::find(writes.begin(), writes.end(),
                                QStringLiteral("Update Pta_005 Set PartNO = 'MB-123 456/A' Where "
                                               "PartID = 100")),
                      writes.end());
        }
    }
}

// An item whose key cleans to nothing is given up: it is neither looked up
// nor staged, and the catalogue's parts without a number keep their values.
TEST(PaddedUpdate, BlankKeyIsGivenUp) {
    GroupFixture f(kP66);
    f.c.AddPart(Old(600, 5, "", ""));
    f.c.Open();
    support::StatementLog log;
    UpdatePartP66(f.c.State(), Item(QString(), QStringLiteral(" * ")));
    EXPECT_TRUE(log.statements.empty());
    EXPECT_EQ(f.c.Part(600, QStringLiteral("Price")), (std::vector<QVariant>{1.0}));
    EXPECT_EQ(f.c.Db().Count(QStringLiteral("PriceList")), 0);
    ASSERT_EQ(f.c.State().GiveUps.size(), 1u);
    EXPECT_EQ(f.c.State().GiveUps[0].PartNO, QStringLiteral(" * "));
}

// A part the brand's table lacks is staged with every value, by its number
// as given; nothing else is written.
TEST(PaddedUpdate, UnknownPartIsStaged) {
    GroupFixture f(kP68);
    f.c.Open();
    PriceRow item = Item(QStringLiteral("P"), QStringLiteral("MB-123 456/B"));
    item.Alt[0] = {QStringLiteral("K"), QStringLiteral("ALT-1")};
    UpdatePartP68(f.c.State(), item);
    EXPECT_EQ(f.c.Row(QStringLiteral("SELECT BrandID, PartNO, Kind, AltNO_1, AKind_1, EName, "
                                     "Model_4, Price, DisSale FROM PriceList")),
              (std::vector<QVariant>{5, QStringLiteral("MB-123 456/B"), QStringLiteral("P"),
                                     QStringLiteral("ALT-1"), QStringLiteral("K"),
                                     QStringLiteral("O'RING"), QStringLiteral("PAJERO"), 120.5,
                                     QStringLiteral("net")}));
    EXPECT_EQ(f.Texts(5).at(3), QStringLiteral("OLD E"));
    EXPECT_EQ(f.c.Db().Count(QStringLiteral("Pta_BrandCar")), 0);
}

// A name-group counter that gives no number ends the run before the matched
// row's texts and prices are written.
TEST(PaddedUpdate, NameCounterRefusedEndsTheRunBeforeTheRow) {
    GroupFixture f(kP66);
    f.c.RefuseCounter(QStringLiteral("ENameID"));
    f.c.Open();
    EXPECT_THROW(
        UpdatePartP66(f.c.State(), Item(QStringLiteral("P"), QStringLiteral("MB-123 456/A"))),
        RunError);
    EXPECT_EQ(f.Texts(5).at(11).toDouble(), 1.0);
    EXPECT_EQ(f.Texts(5).at(3), QStringLiteral("OLD E"));
}

}  // namespace
