// The new-part insertion of the zero-padded catalogue: the rows of both
// versions at every position, the part keys, which alternate slots are taken,
// the name groups, and a counter that fails half-way through a staged row.
#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>

#include "app/CatalogueProfiles.h"
#include "core/RunError.h"
#include "core/mduDate.h"
#include "insert/InsertMembers.h"
#include "insert/PaddedRows.h"
#include "platform/forms/Yield.h"
#include "tests/support/PaddedDb.h"
#include "tests/support/StatementLog.h"

namespace {

using support::PaddedDb;
using support::Rows;

using support::kP66;
using support::kP68;

const insert::InsertionMember& MemberOf(const QString& version) {
    return *FindProfile(version)->insert;
}

// A staged part with every value set and distinct.
PriceRow Golden() {
    return fixtures::PartRow(QStringLiteral("1"), QStringLiteral("XY 12-3/A"),
                             {.eName = QStringLiteral("O'RING"),
                              .models = {QStringLiteral("CAR A")},
                              .description = QStringLiteral("DESC"),
                              .import = QStringLiteral("JP")},
                             "2350.5", "2100", QStringLiteral("5'%"), QStringLiteral("net"));
}

PriceRow Staged(const QString& kind, const QString& partNo, const QString& eName = "BOLT") {
    return fixtures::PartRow(kind, partNo, {.eName = eName}, "10", "9");
}

// A catalogue with the counters set apart from one another, so that every
// number drawn shows where it came from.
struct Fixture {
    explicit Fixture(const QString& version) : c(version) {
        c.SetCounter(QStringLiteral("PartID"), 500);
        c.SetCounter(QStringLiteral("ENameID"), 40);
        c.SetCounter(QStringLiteral("TNameID"), 70);
        c.SetCounter(QStringLiteral("ModelID"), 900);
    }
    void Run(int16_t tableNo = 3) {
        c.Open();
        MemberOf(c.Version())(c.State(), tableNo);
    }
    PaddedDb c;
};

std::vector<QVariant> Values(std::initializer_list<QVariant> values) {
    return values;
}

// Stages the golden part with a new alternate (kind B, ZZ-9) and runs the
// member of the version on 1 October 2566; gives the part lines shown and
// the tables of the inserts, in order.
struct GoldenRun {
    std::vector<QString> partLines;
    std::vector<QString> inserts;
};
GoldenRun RunGolden(Fixture& f) {
    mduDate::SetTodayForTesting(QDate(2023, 10, 1));
    PriceRow s = Golden();
    s.Alt[0] = {QStringLiteral("B"), QStringLiteral("ZZ-9")};
    f.c.Stage({s});
    GoldenRun run;
    support::StatementLog log;
    f.c.Open();
    {
        const support::LineRecorder partLine(f.c.Run().Sink().partLines);
        MemberOf(f.c.Version())(f.c.State(), 3);
        for (const QString& t : partLine.Texts()) {
            run.partLines.push_back(t);
        }
    }
    mduDate::SetTodayForTesting(QDate());
    run.inserts = log.TablesWritten(QStringLiteral("Insert Into "));
    return run;
}

// The texts of the golden part's rows: the cleaned name, the brand, the
// discount texts, the first sort character, the name's search form, ''.
namespace golden {
const QString e = QStringLiteral("O RING");
const QString brand = QStringLiteral("MITSUBISHI");
const QString dis = QStringLiteral("5'%");
const QString net = QStringLiteral("net");
const QString o = QStringLiteral("O");
const QString sf = QStringLiteral("ORING");
const QString n;
}  // namespace golden

TEST(InsertPadded, GoldenRowsOfP66) {
    Fixture f(kP66);
    const GoldenRun run = RunGolden(f);

    const auto row = [](int id, const char* search, const char* key) {
        using namespace golden;
        const QString dealer = QStringLiteral(u"แท้เบิกห้าง");
        const QString s = QString::fromLatin1(search);
        const QString k = QString::fromLatin1(key);
        const std::vector<QVariant> values = {
            1,      0,        0,      0,   0,   // 1
            7,      0,        0,      0,   0,   // 6
            id,     0,        41,     71,  1,   // 11
            dealer, n,        n,      s,   k,   // 16
            o,      sf,       e,      o,   sf,  // 21
            e,      n,        brand,  n,   n,   // 26
            2350.5, dis,      2100.0, net, n,   // 31
            n,      0,        0,      0,   0,   // 36
            0,      n,        0,      0,   0,   // 41
            0,      25661001,                   // 46
        };
        return values;
    };
    EXPECT_EQ(f.c.Select(QStringLiteral("SELECT * FROM Pta_07 ORDER BY PartID")),
              (Rows{row(501, "XY123A1", "XY123A-1"), row(502, "ZZ9B", "ZZ9-B")}));
    EXPECT_EQ(f.c.Select(QStringLiteral("SELECT * FROM Pta_Alt_07 ORDER BY AltID")),
              (Rows{{501, 0, 7, QStringLiteral(u"แท้เบิกห้าง"), QString(), QStringLiteral("XY123A-1"),
                     2350.5, 2100.0, 0, 0},
                    {502, 0, 7, QStringLiteral(u"แท้เบิกห้าง"), QString(), QStringLiteral("ZZ9-B"),
                     2350.5, 2100.0, 0, 0}}));
    EXPECT_EQ(f.c.Select(QStringLiteral("SELECT PartID, AltID FROM Pta_AltG_07 ORDER BY 1")),
              (Rows{{501, 502}, {502, 501}}));
    // No bar code and no model link in this version.
    EXPECT_EQ(f.c.Db().Count(QStringLiteral("Pta_BarCode")), 0);
    EXPECT_EQ(f.c.Db().Count(QStringLiteral("Pta_BrandCar")), 0);
    EXPECT_EQ(f.c.Db().Count(QStringLiteral("Pta_ModelID")), 0);
    EXPECT_EQ(run.inserts, (std::vector<QString>{"Pta_07", "Pta_Alt_07", "Pta_07", "Pta_Alt_07",
                                                 "Pta_AltG_07", "Pta_AltG_07"}));
    EXPECT_EQ(run.partLines, std::vector<QString>{QStringLiteral("XY123A-1 - O RING   CAR A")});
    EXPECT_EQ(f.c.Counter(QStringLiteral("PartID")), 502);
    EXPECT_EQ(f.c.Counter(QStringLiteral("ENameID")), 41);
    EXPECT_EQ(f.c.Counter(QStringLiteral("TNameID")), 71);
    EXPECT_EQ(f.c.Db().Count(QStringLiteral("PriceList")), 0);
}

TEST(InsertPadded, GoldenRowsOfP68) {
    Fixture f(kP68);
    const GoldenRun run = RunGolden(f);

    const auto row = [](int id, const char* key, const char* search) {
        using namespace golden;
        const QString genuine = QStringLiteral(u"แท้");
        const QString desc = QStringLiteral("DESC");
        const QString car = QStringLiteral("CAR A");
        const QString jp = QStringLiteral("JP");
        const QString k = QString::fromLatin1(key);
        const QString s = QString::fromLatin1(search);
        const std::vector<QVariant> values = {
            0,    0,        0,   0,     0,        // 1
            0,    1,        0,   0,     7,        // 6
            0,    0,        0,   id,    0,        // 11
            41,   71,       0,   brand, genuine,  // 16
            n,    k,        s,   k,     o,        // 21
            sf,   e,        o,   sf,    e,        // 26
            desc, n,        n,   car,   jp,       // 31
            1,    2350.5,   dis, 0.0,   2100.0,   // 36
            net,  0,        n,   n,     0,        // 41
            n,    0,        n,   0,     0,        // 46
            0,    0,        0,   0,     0,        // 51
            0,    n,        0,   0,     0,        // 56
            0,    25661001,                       // 61
        };
        return values;
    };
    // The alternate carries the staged row's Description, model and Import.
    EXPECT_EQ(f.c.Select(QStringLiteral("SELECT * FROM Pta_007 ORDER BY PartID")),
              (Rows{row(501, "XY123A-1", "XY123A1"), row(502, "ZZ9-B", "ZZ9B")}));
    EXPECT_EQ(f.c.Select(QStringLiteral("SELECT * FROM Pta_Alt_007 ORDER BY AltID")),
              (Rows{{501, 0, 7, 0, QStringLiteral("XY123A-1"), QStringLiteral("XY123A-1"),
                     QStringLiteral(u"แท้"), 2350.5, 2100.0, 0, 0},
                    {502, 0, 7, 0, QStringLiteral("ZZ9-B"), QStringLiteral("ZZ9-B"),
                     QStringLiteral(u"แท้"), 2350.5, 2100.0, 0, 0}}));
    EXPECT_EQ(f.c.Select(QStringLiteral("SELECT * FROM Pta_BarCode ORDER BY PartID")),
              (Rows{{501, 7, QStringLiteral("XY123A-1")}, {502, 7, QStringLiteral("ZZ9-B")}}));
    // One new model, linked to both parts.
    EXPECT_EQ(f.c.Select(QStringLiteral("SELECT * FROM Pta_ModelID")),
              (Rows{{0, 7, 901, QStringLiteral("MITSUBISHICAR A"), QStringLiteral("MITSUBISHICARA"),
                     QStringLiteral("CAR A"), QString(), 0}}));
    EXPECT_EQ(f.c.Select(QStringLiteral("SELECT * FROM Pta_BrandCar ORDER BY PartID")),
              (Rows{{501, 7, 901, QStringLiteral("MITSUBISHI"), QStringLiteral("CAR A")},
                    {502, 7, 901, QStringLiteral("MITSUBISHI"), QStringLiteral("CAR A")}}));
    EXPECT_EQ(f.c.Select(QStringLiteral("SELECT PartID, AltID FROM Pta_AltG_007 ORDER BY 1")),
              (Rows{{501, 502}, {502, 501}}));
    // Bar code, part row, alternate-table row, links; then the alternate.
    EXPECT_EQ(run.inserts,
              (std::vector<QString>{"Pta_BarCode", "Pta_007", "Pta_Alt_007", "Pta_ModelID",
                                    "Pta_BrandCar", "Pta_BarCode", "Pta_007", "Pta_Alt_007",
                                    "Pta_BrandCar", "Pta_AltG_007", "Pta_AltG_007"}));
    EXPECT_EQ(run.partLines, std::vector<QString>{QStringLiteral("XY123A-1 - O RING   CAR A")});
    EXPECT_EQ(f.c.Run().Sink().Status(),
              QStringLiteral(u"กำลังเพิ่มข้อมูลใหม่  MITSUBISHI_3  (0)  100 %"));
}

// The texts of a staged row: names cleaned, a blank Thai name taking the
// English one, models cleaned and cut to 30 characters, the part line with
// the first model alone.
TEST(InsertPadded, CleanedTextsAndModels) {
    Fixture f(kP68);
    PriceRow s = Staged(QString(), QStringLiteral("MR-1234"), QStringLiteral("FILTER, *OIL"));
    s.TName = QStringLiteral(u"ไส้กรอง");
    s.Model[0] = QString();
    s.Model[1] = QStringLiteral("CAR B 0123456789012345678901234567890");
    s.Model[2] = QStringLiteral("CAR 'C'");
    f.c.Stage({s});
    std::vector<QString> parts;
    f.c.Open();
    {
        const support::LineRecorder partLine(f.c.Run().Sink().partLines);
        insert::InsertNewPartsP68(f.c.State(), 1);
        const QStringList texts = partLine.Texts();
        parts.assign(texts.begin(), texts.end());
    }

    EXPECT_EQ(f.c.Part(501, QStringLiteral("PartNO, EName, FEName, TName, ChrTName, Model")),
              (Values({QStringLiteral("MR1234"), QStringLiteral("FILTER  OIL"),
                       QStringLiteral("FILTEROIL"), QStringLiteral(u"ไส้กรอง"), QStringLiteral(u"ส"),
                       QString()})));
    EXPECT_EQ(
        f.c.Select(QStringLiteral("SELECT Model FROM Pta_BrandCar ORDER BY ModelID")),
        (Rows{{QStringLiteral("CAR B 012345678901234567890123")}, {QStringLiteral("CAR  C")}}));
    EXPECT_EQ(parts, std::vector<QString>{QStringLiteral(u"MR1234 - ไส้กรอง   ")});
}

// Characters beyond 16 bits are cut and indexed whole: the model cut to 30
// characters and the first character of each name group.
TEST(InsertPadded, CharactersBeyondSixteenBitsStayWhole) {
    Fixture f(kP68);
    PriceRow s = Staged(QString(), QStringLiteral("MR-1"), QString::fromUtf8("😀 BRAKE"));
    s.TName = QString::fromUtf8("เ𠀀ก");
    s.Model[0] = QString(29, QLatin1Char('M')) + QString::fromUtf8("😀x");
    f.c.Stage({s});
    f.Run();

    EXPECT_EQ(f.c.Part(501, QStringLiteral("ChrEName, ChrTName")),
              (Values({QString::fromUtf8("😀"), QString::fromUtf8("𠀀")})));
    EXPECT_EQ(f.c.Select(QStringLiteral("SELECT Model FROM Pta_BrandCar")),
              (Rows{{QString(29, QLatin1Char('M')) + QString::fromUtf8("😀")}}));
}

// Keys: under the brand whose keys keep their separators the key keeps the
// number as cleaned, while FPartNO holds the search form; any other brand
// gets the separator-free key. A number that two staged rows name the same
// way is one part, also when the asterisks of the number fall away only in
// the search form.
TEST(InsertPadded, KeysOfBothBrandKinds) {
    struct Case {
        const char* brand;
        const char* key;
        const char* starKey;
    };
    for (const Case& k :
         {Case{"SUZUKI", "AB 12-3/4-K", "A*B-K"}, Case{"TOYOTA", "AB1234-K", "AB-K"}}) {
        SCOPED_TRACE(k.brand);
        Fixture f(kP68);
        PriceRow star = Staged(QStringLiteral("K"), QStringLiteral("A**B"));
        PriceRow other = Staged(QString(), QStringLiteral("C1"));
        other.Alt[1] = {QStringLiteral("K"), QStringLiteral("A**B")};
        f.c.Stage({Staged(QStringLiteral("K"), QStringLiteral("AB 12-3/4")), star, other});
        f.c.Open();
        f.c.State().BrandInfo.Name = QString::fromLatin1(k.brand);
        insert::InsertNewPartsP68(f.c.State(), 1);

        const QString key = QString::fromLatin1(k.key);
        EXPECT_EQ(f.c.Select(QStringLiteral("SELECT PartNO, FPartNO, ShowNO FROM Pta_007 WHERE "
                                            "FPartNO = 'AB1234K'")),
                  (Rows{{key, QStringLiteral("AB1234K"), key}}));
        EXPECT_EQ(f.c.Select(QStringLiteral("SELECT b.BarCode, a.AltNO, a.ShowNO FROM "
                                            "Pta_BarCode b, Pta_Alt_007 a, Pta_007 p WHERE "
                                            "p.FPartNO = 'AB1234K' AND b.PartID = p.PartID AND "
                                            "a.AltID = p.PartID")),
                  (Rows{{key, key, key}}));
        EXPECT_EQ(f.c.Select(QStringLiteral("SELECT PartID, PartNO FROM Pta_007 WHERE FPartNO = "
                                            "'ABK'")),
                  (Rows{{501, QString::fromLatin1(k.starKey)}}));
        EXPECT_EQ(f.c.Db().Count(QStringLiteral("Pta_007")), 3);
        EXPECT_EQ(f.c.Select(QStringLiteral("SELECT PartID, AltID FROM Pta_AltG_007 WHERE "
                                            "AltID <> 0 ORDER BY 1")),
                  (Rows{{501, 503}, {503, 501}}));
    }
}

// Which alternate slots name a part: a slot whose number cleans to nothing
// is skipped without a draw, a slot with the part's own key is not taken, the
// part's number under another kind is. A part whose key cleans to nothing is
// given up and leaves the queue without a row.
TEST(InsertPadded, AlternateSlotsAndBlankKeys) {
    Fixture f(kP66);
    PriceRow s = Staged(QStringLiteral("1"), QStringLiteral("XY 12-3/A"));
    s.Alt[0] = {QStringLiteral("K"), QString()};
    s.Alt[1] = {QString(), QStringLiteral("*")};
    s.Alt[2] = {QStringLiteral("1"), QStringLiteral("XY-123A")};
    s.Alt[3] = {QStringLiteral("2"), QStringLiteral("XY 12-3/A")};
    s.Alt[4] = {QStringLiteral("K"), QStringLiteral("/-")};
    PriceRow blank = Staged(QString(), QStringLiteral("*"));
    blank.Alt[0] = {QString(), QStringLiteral("MD-1")};
    f.c.Stage({s, blank});
    f.Run();

    EXPECT_EQ(f.c.Select(QStringLiteral("SELECT PartID, PartNO FROM Pta_07 ORDER BY PartID")),
              (Rows{{501, QStringLiteral("XY123A-1")}, {502, QStringLiteral("XY123A-2")}}));
    EXPECT_EQ(f.c.Select(QStringLiteral("SELECT PartID, AltID FROM Pta_AltG_07 ORDER BY 1")),
              (Rows{{501, 502}, {502, 501}}));
    EXPECT_EQ(f.c.Counter(QStringLiteral("PartID")), 502);
    EXPECT_EQ(f.c.Db().Count(QStringLiteral("PriceList")), 0);
    const std::vector<GiveUp>& g = f.c.State().GiveUps;
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].PartNO, QStringLiteral("*"));
    EXPECT_FALSE(g[0].Reason.isEmpty());
}

// Name groups: names that differ only in separators share a group, the
// first drawing it; a staged row whose parts all exist draws nothing; a
// staged row whose part exists gives its new alternate the groups of its own
// names; a leading Thai vowel gives the character behind it.
TEST(InsertPadded, NameGroups) {
    Fixture f(kP68);
    fixtures::PaddedPart old;
    old.partId = 10;
    old.brandId = 7;
    old.PartNO = QStringLiteral("OLD1");
    old.FPartNO = QStringLiteral("OLD1");
    old.EName = QStringLiteral("OLD");
    f.c.AddPart(old);
    old.partId = 11;
    old.PartNO = QStringLiteral("OLD2");
    old.FPartNO = QStringLiteral("OLD2");
    f.c.AddPart(old);
    PriceRow first = Staged(QString(), QStringLiteral("A1"), QStringLiteral("OIL FILTER"));
    first.TName = QStringLiteral(u"เบรก");
    PriceRow second = Staged(QString(), QStringLiteral("A2"), QStringLiteral("OIL-FILTER"));
    PriceRow found = Staged(QString(), QStringLiteral("OLD1"), QStringLiteral("NEW NAME"));
    found.Alt[0] = {QString(), QStringLiteral("OLD2")};
    PriceRow foundWithNew = Staged(QString(), QStringLiteral("OLD2"), QStringLiteral("GASKET"));
    foundWithNew.Alt[1] = {QString(), QStringLiteral("NEW-3")};
    f.c.Stage({first, second, found, foundWithNew});
    f.Run();

    const QString cols = QStringLiteral("ENameID, ChrEName, FEName, TNameID, ChrTName, FTName");
    EXPECT_EQ(f.c.Part(501, cols), (Values({41, QStringLiteral("O"), QStringLiteral("OILFILTER"),
                                            71, QStringLiteral(u"บ"), QStringLiteral(u"เบรก")})));
    EXPECT_EQ(f.c.Part(502, cols),
              (Values({41, QStringLiteral("O"), QStringLiteral("OILFILTER"), 72,
                       QStringLiteral("O"), QStringLiteral("OILFILTER")})));
    EXPECT_EQ(f.c.Part(503, QStringLiteral("PartNO, EName, ENameID, TNameID")),
              (Values({QStringLiteral("NEW3"), QStringLiteral("GASKET"), 42, 73})));
    EXPECT_EQ(f.c.Part(10, QStringLiteral("EName")), Values({QStringLiteral("OLD")}));
    EXPECT_EQ(f.c.Counter(QStringLiteral("PartID")), 503);
    EXPECT_EQ(f.c.Counter(QStringLiteral("ENameID")), 42);
    EXPECT_EQ(f.c.Counter(QStringLiteral("TNameID")), 73);
    EXPECT_EQ(f.c.Select(QStringLiteral("SELECT PartID, AltID FROM Pta_AltG_007 WHERE AltID <> 0 "
                                        "ORDER BY 1, 2")),
              (Rows{{10, 11}, {10, 503}, {11, 10}, {11, 503}, {503, 10}, {503, 11}}));
}

// A counter that gives no number for the second new part of a staged row:
// the row's transaction takes back the first part's rows, bar code, links and
// every draw, and the staged row stays queued.
TEST(InsertPadded, CounterRefusedInTheSecondPartRollsBackTheRow) {
    Fixture f(kP68);
    f.c.RefuseCounter(QStringLiteral("PartID"), 501);
    PriceRow s = Golden();
    s.Alt[0] = {QString(), QStringLiteral("ZZ-9")};
    f.c.Stage({s});
    f.c.Open();
    EXPECT_THROW(insert::InsertNewPartsP68(f.c.State(), 1), std::exception);
    EXPECT_FALSE(f.c.State().cnADO2().InTransaction());

    for (const char* table :
         {"Pta_007", "Pta_Alt_007", "Pta_BarCode", "Pta_BrandCar", "Pta_ModelID", "Pta_AltG_007"}) {
        EXPECT_EQ(f.c.Db().Count(QLatin1String(table)), 0) << table;
    }
    EXPECT_EQ(f.c.Counter(QStringLiteral("PartID")), 500);
    EXPECT_EQ(f.c.Counter(QStringLiteral("ENameID")), 40);
    EXPECT_EQ(f.c.Counter(QStringLiteral("TNameID")), 70);
    EXPECT_EQ(f.c.Counter(QStringLiteral("ModelID")), 900);
    EXPECT_EQ(f.c.Db().Count(QStringLiteral("PriceList")), 1);
}

// A name-group counter that gives no number stops the staged row too: its
// part would be filed under the group 0.
TEST(InsertPadded, NameGroupCounterRefusedStopsTheRow) {
    Fixture f(kP66);
    f.c.RefuseCounter(QStringLiteral("TNameID"));
    f.c.Stage({Staged(QString(), QStringLiteral("A1"))});
    f.c.Open();
    try {
        insert::InsertNewPartsP66(f.c.State(), 1);
        ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("TNameID"))) << e.what();
    }
    EXPECT_EQ(f.c.Db().Count(QStringLiteral("Pta_07")), 0);
    EXPECT_EQ(f.c.Counter(QStringLiteral("PartID")), 500);
    EXPECT_EQ(f.c.Db().Count(QStringLiteral("PriceList")), 1);
}

// Every insertion member names the layout of its catalogue's kind, and the
// zero-padded rows are as wide as the tables of their version.
TEST(InsertPadded, EveryProfileNamesTheLayoutOfItsKind) {
    for (const CatalogueProfile& p : CatalogueProfiles()) {
        if (p.insert == nullptr) {
            continue;
        }
        SCOPED_TRACE(p.version.toStdString());
        EXPECT_EQ(p.insert->rows == nullptr, p.IsPadded());
        EXPECT_EQ(p.insert->paddedRows != nullptr, p.IsPadded());
        if (p.IsPadded()) {
            const insert::PaddedRowLayout& rows = *p.insert->paddedRows;
            EXPECT_EQ(rows.partRow.size(), fixtures::PaddedPartColumns(p.version).size());
            EXPECT_EQ(rows.altRow.size(), fixtures::PaddedAltColumns(p.version).size());
        }
    }
    EXPECT_NE(FindProfile(kP66)->insert, nullptr);
    EXPECT_NE(FindProfile(kP68)->insert, nullptr);
}

// The tables of a version must have the width of its rows.
TEST(InsertPadded, TableOfAnotherWidthIsRefused) {
    Fixture f(kP66);
    f.c.Db().Exec(QStringLiteral("ALTER TABLE Pta_Alt_07 DROP COLUMN N10"));
    f.c.Stage({Staged(QString(), QStringLiteral("A1"))});
    f.c.Open();
    try {
        insert::InsertNewPartsP66(f.c.State(), 1);
        ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Pta_Alt_07 has 9")))
            << e.what();
    }
    EXPECT_EQ(f.c.Db().Count(QStringLiteral("Pta_07")), 0);
    EXPECT_EQ(f.c.Db().Count(QStringLiteral("PriceList")), 1);
}

}  // namespace
