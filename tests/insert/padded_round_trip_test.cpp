// Whole transfers into the zero-padded catalogue through a press of "UpDate":
// the existing part updated, new parts and alternates inserted and grouped,
// the check finding nothing left, a second press that brings the new parts'
// texts in line with the price list and a third that changes nothing.
#include <gtest/gtest.h>

#include "tests/support/PaddedDb.h"
#include "tests/support/RunFiles.h"

namespace {

using fixtures::Money;
using support::kDone;
using support::kFailed;
using support::PaddedDb;
using support::Rows;
using support::Texts;

const QString kThai = QStringLiteral(u"โอริง 'ใหญ่'");

PriceRow Row(const QString& kind, const QString& partNo, const char* price, const char* sale) {
    return fixtures::PartRow(kind, partNo,
                             {.eName = QStringLiteral("O'RING"),
                              .tName = kThai,
                              .models = {QStringLiteral("L200"), QStringLiteral("PAJERO")},
                              .description = QStringLiteral("NEW"),
                              .import = QStringLiteral("JP")},
                             price, sale, QStringLiteral("-5%"));
}

// The catalogue holds part 100 ("MD-100" of kind A); the price list changes
// it and brings two new parts, one with two new alternates and one whose
// alternate is part 100.
void MakeRoundTrip(PaddedDb& c) {
    fixtures::PaddedPart old;
    old.partId = 100;
    old.brandId = c.Brand();
    old.PartNO = QStringLiteral("MD100-A");
    old.FPartNO = QStringLiteral("MD100A");
    old.EName = QStringLiteral("OLD E");
    old.TName = QStringLiteral("OLD T");
    old.Price = Money("10");
    old.Sale = Money("9");
    c.AddPart(old);
    c.Db().Insert(c.PtaAltG(), {100, 0});
    c.Db().Insert(QStringLiteral("Pta_Doc"),
                  {100, QStringLiteral("MD100-A"), QStringLiteral("OLD E"), QStringLiteral("OLD T"),
                   QStringLiteral("OLD M")});
    c.SetCounter(QStringLiteral("PartID"), 500);
    PriceRow fresh = Row(QStringLiteral("A"), QStringLiteral("MD-300"), "120.5", "99.25");
    fresh.Alt[0] = {QStringLiteral("B"), QStringLiteral("MD-301")};
    fresh.Alt[2] = {QString(), QStringLiteral("MD-302")};
    PriceRow linked = Row(QStringLiteral("A"), QStringLiteral("MD-400"), "55", "50");
    linked.Alt[0] = {QStringLiteral("A"), QStringLiteral("MD-100")};
    c.AddPriceRows(
        {Row(QStringLiteral("A"), QStringLiteral("MD-100"), "150", "140"), fresh, linked});
    c.CloseDb();
}

// The links between distinct parts; lone rows (AltID 0) aside.
Rows PartnerLinks(PaddedDb& c) {
    return c.Select(QStringLiteral("SELECT PartID, AltID FROM ") + c.PtaAltG() +
                    QStringLiteral(" WHERE AltID <> 0 ORDER BY 1, 2"));
}

TEST(PaddedTransfer, RoundTripForBothVersions) {
    for (const QString& version : {support::kP66, support::kP68}) {
        SCOPED_TRACE(version.toStdString());
        const bool p68 = version == support::kP68;
        PaddedDb c(version);
        MakeRoundTrip(c);
        EXPECT_EQ(Texts(c.Window().Press()), std::vector<QString>{kDone});

        const QString cols =
            QStringLiteral("PartNO, EName, TName, Model, Description, Import, Price, Sale");
        const QString model = QStringLiteral("L200, PAJERO");
        const std::vector<QVariant> given = {
            QStringLiteral("MD100-A"), QStringLiteral("O'RING"), kThai, model,
            QStringLiteral("NEW"),     QStringLiteral("JP"),     150.0, 140.0};
        EXPECT_EQ(c.Part(100, cols), given);
        // The insertion writes the names cleaned, the first model alone and,
        // in "P.66 (Bar)", no model, description or import text.
        const QString cleanThai = QStringLiteral(u"โอริง  ใหญ่");
        EXPECT_EQ(c.Part(501, cols),
                  (std::vector<QVariant>{QStringLiteral("MD300-A"), QStringLiteral("O RING"),
                                         cleanThai, p68 ? QStringLiteral("L200") : QString(),
                                         p68 ? QStringLiteral("NEW") : QString(),
                                         p68 ? QStringLiteral("JP") : QString(), 120.5, 99.25}));
        EXPECT_EQ(c.Select(QStringLiteral("SELECT PartID, PartNO, FPartNO FROM ") + c.Pta() +
                           QStringLiteral(" ORDER BY PartID")),
                  (Rows{{100, QStringLiteral("MD100-A"), QStringLiteral("MD100A")},
                        {501, QStringLiteral("MD300-A"), QStringLiteral("MD300A")},
                        {502, QStringLiteral("MD301-B"), QStringLiteral("MD301B")},
                        {503, QStringLiteral("MD302"), QStringLiteral("MD302")},
                        {504, QStringLiteral("MD400-A"), QStringLiteral("MD400A")}}));
        const Rows groups = {{100, 504}, {501, 502}, {501, 503}, {502, 501},
                             {502, 503}, {503, 501}, {503, 502}, {504, 100}};
        EXPECT_EQ(PartnerLinks(c), groups);
        // The update drew the name groups for part 100, which the new parts
        // found.
        EXPECT_EQ(c.Select(QStringLiteral("SELECT DISTINCT ENameID, TNameID FROM ") + c.Pta()),
                  (Rows{{1, 1}}));
        EXPECT_EQ(c.Db().Count(QStringLiteral("Pta_BarCode")), p68 ? 4 : 0);
        EXPECT_EQ(c.Row(QStringLiteral("SELECT EName, TName, Model FROM Pta_Doc")),
                  (std::vector<QVariant>{QStringLiteral("O'RING"), kThai, model}));
        EXPECT_EQ(c.Db().Count(QStringLiteral("PriceList")), 0);
        {
            fixtures::SqliteFile priceList(c.Window().PriceListPath());
            EXPECT_EQ(priceList.Count(QStringLiteral("PriceListAll")), 0);
        }
        EXPECT_TRUE(c.Window().State().GiveUps.empty());
        c.CloseDb();

        // The second press finds every part: the update writes the new
        // parts' texts as the price list gives them, and draws nothing.
        EXPECT_EQ(Texts(c.Window().Press()), std::vector<QString>{kDone});
        for (int id : {501, 502, 503, 504}) {
            const std::vector<QVariant> row = c.Part(id, cols);
            ASSERT_EQ(row.size(), 8u);
            EXPECT_EQ(std::vector<QVariant>(row.begin() + 1, row.begin() + 6),
                      std::vector<QVariant>(given.begin() + 1, given.begin() + 6))
                << id;
        }
        EXPECT_EQ(c.Counter(QStringLiteral("PartID")), 504);
        EXPECT_EQ(c.Counter(QStringLiteral("ENameID")), 1);
        EXPECT_EQ(c.Counter(QStringLiteral("TNameID")), 1);
        EXPECT_EQ(PartnerLinks(c), groups);
        const Rows afterSecond = c.Snapshot();
        c.CloseDb();

        // And a third changes nothing at all.
        EXPECT_EQ(Texts(c.Window().Press()), std::vector<QString>{kDone});
        EXPECT_EQ(c.Snapshot(), afterSecond);
        EXPECT_TRUE(c.Window().State().GiveUps.empty());
    }
}

// A brand whose BrandID has more digits than its table code holds stops the
// run at its start: the staging table is not touched and nothing is written.
TEST(PaddedTransfer, BrandWithoutTableCodeStopsAtTheStart) {
    struct Case {
        const char* version;
        int brandId;
    };
    for (const Case& k : {Case{"P.66 (Bar)", 100}, Case{"P.68 (Bar)", 1000}}) {
        SCOPED_TRACE(k.version);
        PaddedDb c(QString::fromLatin1(k.version));
        c.Db().Exec(QStringLiteral("UPDATE Pta_BrandID SET BrandID = %1").arg(k.brandId));
        PriceRow staged = Row(QString(), QStringLiteral("MD-1"), "1", "1");
        staged.BrandID = k.brandId;
        c.Db().Insert(QStringLiteral("PriceList"),
                      fixtures::RowValues(columns::StagingTable(), staged));
        c.AddPriceRows({Row(QString(), QStringLiteral("MD-2"), "1", "1")});
        c.CloseDb();
        EXPECT_EQ(Texts(c.Window().Press()), std::vector<QString>{kFailed});
        EXPECT_EQ(c.Select(QStringLiteral("SELECT BrandID, PartNO FROM PriceList")),
                  (Rows{{k.brandId, QStringLiteral("MD-1")}}));
        EXPECT_EQ(c.Db().Count(QStringLiteral("LastID")), 0);
    }
}

}  // namespace
