// The new-part insertion of the first series: the rows each version writes,
// the queue of staged rows, the groups, and the faults that must stop a part.
#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>

#include "app/CatalogueProfiles.h"
#include "app/Dispatch.h"
#include "core/RunError.h"
#include "core/mduDate.h"
#include "core/mduValue.h"
#include "insert/InsertMembers.h"
#include "insert/PartRows.h"
#include "platform/ado/DbError.h"
#include "platform/forms/Yield.h"
#include "tests/insert/InsertTestSupport.h"

namespace {

using fixtures::Money;
using inserttest::Catalogue;
using inserttest::FullMesh;
using inserttest::Staged;
using namespace insert;

// The insertion member of a version, as its profile names it.
const InsertionMember& MemberOf(const QString& version) {
    return *FindProfile(version)->insert;
}

Staged Part(const QString& kind, const QString& partNo) {
    return Staged(
        fixtures::PartRow(kind, partNo,
                          {.eName = QStringLiteral("O'RING"),
                           .tName = QStringLiteral(u"โอริง"),
                           .models = {QStringLiteral("L200"), {}, QStringLiteral(" PAJERO ")},
                           .description = QStringLiteral("D'1"),
                           .import = QStringLiteral("JP")},
                          "120.5", "99.25"));
}

const char* kNamed =
    "UpRec, Kind, PartNO, lAtNO, EName, IndTName, TName, Description, Model, "
    "Import, Price, Sale, BrandID, KindPartNO";

// The named columns of a row, in the order of kNamed.
std::vector<QVariant> Named(const QString& kind, const QString& partNo, const QString& altNo,
                            const QString& eName, const QString& tName, const QString& description,
                            const QString& model, const QString& import, double price,
                            double sale) {
    return {0,
            kind,
            partNo,
            altNo,
            eName,
            mduValue::ThaiSortForm(tName),
            tName,
            description,
            model,
            import,
            price,
            sale,
            inserttest::kBrand,
            kind.isEmpty() ? partNo : kind + u'-' + partNo};
}

// Every first-series version: new parts and alternates land in the right
// columns, alternates already in the catalogue are linked, and the queue is
// emptied.
TEST(InsertFirstSeries, EveryVersionWritesItsLayout) {
    for (const QString& version : fixtures::FirstSeriesVersions()) {
        SCOPED_TRACE(version.toStdString());
        Catalogue c(version);
        c.AddPart(1, QStringLiteral("A"), QStringLiteral("MD-100"));
        c.SetCounter(10);
        Staged a = Part(QStringLiteral("A"), QStringLiteral("MD-200"));
        a.Alt[0] = {QStringLiteral("B"), QStringLiteral("MD-201")};
        a.Alt[2] = {QString(), QStringLiteral("MD-202")};
        Staged b = Part(QStringLiteral("A"), QStringLiteral("MD-300"));
        b.Alt[0] = {QStringLiteral("A"), QStringLiteral("MD-100")};
        Staged d;
        d.PartNO = QStringLiteral("MD-400");
        d.EName = QStringLiteral("BOLT");
        d.Price = Money("7");
        d.Sale = Money("7");
        Staged other = Part(QStringLiteral("A"), QStringLiteral("MD-900"));
        other.BrandID = 6;
        c.Stage({d, b, a, other});
        c.OpenForMember();

        ASSERT_NE(FindProfile(version)->insert, nullptr);
        MemberOf(version)(c.State(), 4);

        const QString model = QStringLiteral("L200, PAJERO");
        const QString thai = QStringLiteral(u"โอริง");
        const QString name = QStringLiteral("O'RING");
        EXPECT_EQ(c.Db().Count(QStringLiteral("Pta5")), 6);
        EXPECT_EQ(c.PartColumns(11, QLatin1String(kNamed)),
                  Named("A", "MD-200", "MD-201", name, thai, "D'1", model, "JP", 120.5, 99.25));
        EXPECT_EQ(c.PartColumns(12, QLatin1String(kNamed)),
                  Named("B", "MD-201", "", name, thai, "", model, "", 120.5, 99.25));
        EXPECT_EQ(c.PartColumns(13, QLatin1String(kNamed)),
                  Named("", "MD-202", "", name, thai, "", model, "", 120.5, 99.25));
        EXPECT_EQ(c.PartColumns(14, QLatin1String(kNamed)),
                  Named("A", "MD-300", "MD-100", name, thai, "D'1", model, "JP", 120.5, 99.25));
        // No Thai name: the English one stands in for it.
        EXPECT_EQ(c.PartColumns(15, QLatin1String(kNamed)),
                  Named("", "MD-400", "", "BOLT", "BOLT", "", "", "", 7, 7));
        EXPECT_EQ(c.PartColumns(1, QStringLiteral("EName")),
                  (std::vector<QVariant>{QStringLiteral("OLD")}));

        const auto alt = c.Db().Rows(QStringLiteral("SELECT * FROM Alt5 ORDER BY AltID"));
        const std::vector<std::vector<QVariant>> expectedAlt = {
            {1, QStringLiteral("A"), QStringLiteral("MD-100"), 0.0},
            {11, QStringLiteral("A"), QStringLiteral("MD-200"), 120.5},
            {12, QStringLiteral("B"), QStringLiteral("MD-201"), 120.5},
            {13, QString(), QStringLiteral("MD-202"), 120.5},
            {14, QStringLiteral("A"), QStringLiteral("MD-300"), 120.5},
            {15, QString(), QStringLiteral("MD-400"), 7.0}};
        EXPECT_EQ(alt, expectedAlt);

        std::set<std::pair<int, int>> links = FullMesh({11, 12, 13});
        links.merge(FullMesh({14, 1}));
        links.emplace(15, 0);
        EXPECT_EQ(c.Links(), links);

        EXPECT_EQ(c.Db().Count(QStringLiteral("PriceList"), QStringLiteral("BrandID = 5")), 0);
        EXPECT_EQ(c.Db().Count(QStringLiteral("PriceList"), QStringLiteral("BrandID = 6")), 1);
        EXPECT_EQ(c.Db()
                      .Scalar(QStringLiteral("SELECT LastID FROM LastID WHERE NameID = "
                                             "'Pta5'"))
                      .toInt(),
                  15);
        EXPECT_EQ(c.Run().Sink().Status(), QStringLiteral(u"กำลังเพิ่มข้อมูลใหม่  ") +
                                               c.State().BrandInfo.Name +
                                               QStringLiteral("_4  (0)  100 %"));
        EXPECT_FALSE(c.State().cnADO2().InTransaction());
    }
}

// The values of a few versions that no other statement names.
TEST(InsertFirstSeries, VersionSpecificValues) {
    {
        SCOPED_TRACE("V.34");
        Catalogue c(QStringLiteral("V.34"));
        Staged differs = Part(QStringLiteral("A"), QStringLiteral("MD-1"));
        differs.Alt[0] = {QStringLiteral("A"), QStringLiteral("MD-2")};
        Staged same = Part(QStringLiteral("A"), QStringLiteral("MD-3"));
        same.Sale = same.Price;
        c.Stage({differs, same});
        c.OpenForMember();
        InsertNewPartsV34(c.State(), 1);
        const auto rows = c.Db().Rows(
            QStringLiteral("SELECT PartNO, IsMain, SaleDiffers FROM Pta5 ORDER BY PartNO"));
        const std::vector<std::vector<QVariant>> expected = {{QStringLiteral("MD-1"), 1, 1},
                                                             {QStringLiteral("MD-2"), 0, 1},
                                                             {QStringLiteral("MD-3"), 1, 0}};
        EXPECT_EQ(rows, expected);
    }
    {
        SCOPED_TRACE("V.46 (Bar)");
        mduDate::SetTodayForTesting(QDate(2023, 10, 1));
        Catalogue c(QStringLiteral("V.46 (Bar)"));
        Staged s = Part(QStringLiteral("A"), QStringLiteral("MD-1"));
        s.Alt[0] = {QStringLiteral("A"), QStringLiteral("MD-2")};
        c.Stage({s});
        c.OpenForMember();
        InsertNewPartsV46(c.State(), 1);
        mduDate::SetTodayForTesting(QDate());
        EXPECT_EQ(c.Db().Count(QStringLiteral("Pta5"), QStringLiteral("DateNo = 25661001")), 2);
    }
    {
        // "V.45" keeps Description behind Model, "P.43" two numbers more in
        // front of Sale: read back by position.
        struct Moved {
            const char* version;
            int descriptionAt;
            int saleAt;
        };
        for (const Moved& m : {Moved{"V.45", 14, 20}, Moved{"P.43", 12, 21}}) {
            const char* version = m.version;
            const int descriptionAt = m.descriptionAt;
            const int saleAt = m.saleAt;
            SCOPED_TRACE(version);
            Catalogue c(QString::fromLatin1(version));
            c.Stage({Part(QStringLiteral("A"), QStringLiteral("MD-1"))});
            c.OpenForMember();
            MemberOf(QString::fromLatin1(version))(c.State(), 1);
            const auto row = c.Db().Rows(QStringLiteral("SELECT * FROM Pta5")).at(0);
            EXPECT_EQ(row.at(static_cast<size_t>(descriptionAt - 1)).toString(),
                      QStringLiteral("D'1"));
            EXPECT_EQ(row.at(static_cast<size_t>(saleAt - 1)).toDouble(), 99.25);
        }
    }
}

// Each member's rows are as long as the tables of its versions, in both
// series.
TEST(InsertFirstSeries, LayoutsMatchTheirTables) {
    std::vector<QString> versions = fixtures::FirstSeriesVersions();
    versions.insert(versions.end(), fixtures::SecondSeriesVersions().begin(),
                    fixtures::SecondSeriesVersions().end());
    for (const QString& version : versions) {
        const CatalogueProfile* p = FindProfile(version);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->insert, nullptr);
        const insert::PartRowLayout& layout = *p->insert->rows;
        EXPECT_EQ(layout.partRow.size(), fixtures::PerBrandPartColumns(version).size())
            << version.toStdString();
        EXPECT_EQ(layout.altRow.size(), fixtures::PerBrandAltColumns(version).size())
            << version.toStdString();
        // The Alt<B> placeholder row the dispatch writes has as many values.
        EXPECT_EQ(layout.altRow.size(), static_cast<size_t>(p->placeholderValues.count(u',') + 1))
            << version.toStdString();
    }
}

// A part already in the catalogue writes no row; alternates equal to the part
// number are skipped, repeated ones are found again in the same transaction,
// and a number that differs only in letter case is a part of its own.
TEST(InsertFirstSeries, FoundPartsAndRepeatedAlternates) {
    Catalogue c(QStringLiteral("V.31"));
    c.AddPart(1, QStringLiteral("A"), QStringLiteral("MD-100"));
    c.SetCounter(10);
    Staged s = Part(QStringLiteral("A"), QStringLiteral("MD-100"));
    s.Alt[0] = {QStringLiteral("B"), QStringLiteral("MD-100")};
    s.Alt[1] = {QStringLiteral("B"), QStringLiteral("MD-500")};
    s.Alt[2] = {QStringLiteral("B"), QStringLiteral("MD-500")};
    s.Alt[3] = {QStringLiteral("A"), QStringLiteral("md-100")};
    Staged lone = Part(QStringLiteral("A"), QStringLiteral("MD-600"));
    c.Stage({s, lone});
    c.OpenForMember();
    InsertNewPartsV31(c.State(), 2);

    EXPECT_EQ(c.Db().Count(QStringLiteral("Pta5")), 4);
    EXPECT_EQ(c.Db().Count(QStringLiteral("Pta5"), QStringLiteral("PartNO = 'MD-100'")), 1);
    EXPECT_EQ(c.PartColumns(11, QStringLiteral("PartNO")),
              (std::vector<QVariant>{QStringLiteral("MD-500")}));
    EXPECT_EQ(c.PartColumns(12, QStringLiteral("Kind, PartNO")),
              (std::vector<QVariant>{QStringLiteral("A"), QStringLiteral("md-100")}));
    std::set<std::pair<int, int>> links = FullMesh({1, 11, 12});
    links.emplace(13, 0);
    EXPECT_EQ(c.Links(), links);
}

// Three staged rows count down in the status line; the part line shows the
// kind and number, the name and the models.
TEST(InsertFirstSeries, ProgressLines) {
    Catalogue c(QStringLiteral("V.31"));
    Staged first = Part(QStringLiteral("A"), QStringLiteral("MD-1"));
    Staged second = Part(QString(), QStringLiteral("MD-2"));
    second.TName.clear();
    c.Stage({first, second, Part(QStringLiteral("A"), QStringLiteral("MD-3"))});
    c.OpenForMember();
    FormState& st = c.State();
    const support::LineRecorder statusLine(c.Run().Sink().status);
    const support::LineRecorder partLine(c.Run().Sink().partLines);
    InsertNewPartsV31(st, 0);
    const QStringList statusTexts = statusLine.Texts();
    const QStringList partTexts = partLine.Texts();
    const std::vector<QString> status(statusTexts.begin(), statusTexts.end());
    const std::vector<QString> parts(partTexts.begin(), partTexts.end());

    const QString head = QStringLiteral(u"กำลังเพิ่มข้อมูลใหม่  ") + st.BrandInfo.Name;
    EXPECT_EQ(status, (std::vector<QString>{head + QStringLiteral("_0  (2)  33 %"),
                                            head + QStringLiteral("_0  (1)  66 %"),
                                            head + QStringLiteral("_0  (0)  100 %")}));
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], QStringLiteral(u"A-MD-1 - โอริง   L200, PAJERO"));
    EXPECT_EQ(parts[1], QStringLiteral("MD-2 - O'RING   L200, PAJERO"));
}

// A staged row with a blank kind takes only the staged rows with a blank
// kind out of the queue: the same number under another kind gets its turn.
TEST(InsertFirstSeries, BlankKindDeletesOnlyItsOwnRow) {
    Catalogue c(QStringLiteral("V.31"));
    c.Stage({Part(QString(), QStringLiteral("MD-1")),
             Part(QStringLiteral("B"), QStringLiteral("MD-1"))});
    c.OpenForMember();
    InsertNewPartsV31(c.State(), 1);
    EXPECT_EQ(c.Db().Count(QStringLiteral("PriceList")), 0);
    EXPECT_EQ(
        c.Db().Count(QStringLiteral("Pta5"), QStringLiteral("Kind = 'B' AND PartNO = 'MD-1'")), 1);
    EXPECT_EQ(c.Db().Count(QStringLiteral("Pta5")), 2);
}

// Faults that stop the call with the current part's transaction open: once it
// is rolled back, the parts committed before stay, the failing part leaves
// nothing, its staged row is still queued and the counter is as it was. The
// error names the cause: a counter that gives no number says why.
TEST(InsertFirstSeries, FaultsStopThePartAndKeepItsStagedRow) {
    struct Case {
        const char* name;
        // Applied after the first call, before the second.
        const char* fault;
        const char* message;
    };
    const Case cases[] = {
        {"counter refused by the database",
         "CREATE TRIGGER NoMore BEFORE UPDATE ON LastID BEGIN SELECT RAISE(ABORT, 'full'); END",
         "The counter Pta5 of table LastID gave no new PartID for the part A-MD-2: full"},
        {"counter at its highest number", "UPDATE LastID SET LastID = 2147483647",
         "The counter Pta5 of table LastID gave no new PartID for the part A-MD-2: it has "
         "reached its highest number, 2147483647"},
        {"counter name on two rows", "INSERT INTO LastID VALUES ('Pta5', 1)",
         "The counter Pta5 of table LastID gave no new PartID for the part A-MD-2: its name has "
         "more than one row in LastID"},
        {"part table one column short", "ALTER TABLE Pta5 DROP COLUMN Flag7", "Pta5 has 38"},
        {"delete that removes nothing",
         "CREATE TRIGGER Keep BEFORE DELETE ON PriceList BEGIN SELECT RAISE(IGNORE); END",
         "not removed"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Catalogue c(QStringLiteral("V.31"));
        c.Stage({Part(QStringLiteral("A"), QStringLiteral("MD-1"))});
        c.OpenForMember();
        InsertNewPartsV31(c.State(), 1);
        c.Db().Exec(QString::fromLatin1(k.fault));
        const auto counter = c.Db().Rows(QStringLiteral("SELECT NameID, LastID FROM LastID"));
        Staged next = Part(QStringLiteral("A"), QStringLiteral("MD-2"));
        next.Alt[0] = {QStringLiteral("A"), QStringLiteral("MD-3")};
        c.Stage({next});
        c.CloseDb();
        try {
            InsertNewPartsV31(c.State(), 2);
            ADD_FAILURE() << "no error";
        } catch (const RunError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(k.message))) << e.what();
        }
        // The row's transaction is rolled back as the error leaves the member.
        EXPECT_FALSE(c.State().cnADO2().InTransaction());

        EXPECT_EQ(c.Db().Rows(QStringLiteral("SELECT PartNO FROM Pta5")),
                  (std::vector<std::vector<QVariant>>{{QStringLiteral("MD-1")}}));
        EXPECT_EQ(c.Db().Count(QStringLiteral("Alt5")), 1);
        EXPECT_EQ(c.Links(), (std::set<std::pair<int, int>>{{1, 0}}));
        EXPECT_EQ(c.Db().Rows(QStringLiteral("SELECT PartNO FROM PriceList")),
                  (std::vector<std::vector<QVariant>>{{QStringLiteral("MD-2")}}));
        EXPECT_EQ(c.Db().Rows(QStringLiteral("SELECT NameID, LastID FROM LastID")), counter);
    }
}

}  // namespace
