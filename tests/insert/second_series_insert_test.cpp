// The new-part insertion of the per-brand second series: every value each
// member writes, by position; the look-up by FPartNO against the look-up by
// PartNO; and staged numbers that leave no key to find a part by.
#include <gtest/gtest.h>

#include <map>

#include "app/CatalogueProfiles.h"
#include "insert/InsertionLoop.h"
#include "tests/insert/InsertTestSupport.h"
#include "tests/support/StatementLog.h"

namespace {

using inserttest::Catalogue;
using inserttest::FullMesh;
using inserttest::Staged;

using Row = std::vector<QVariant>;

// One member, by a version it serves.
struct Member {
    const char* version;
    // Whether parts are found by FPartNO (else by PartNO).
    bool byFPartNO;
};
const Member kMembers[] = {
    {"P.45 (Bar)", true}, {"P.46 (Bar)", false}, {"P.48 (Bar)", true}, {"P.49 (Bar)", true},
    {"P.52", false},      {"P.61 (Bar)", false}, {"P.64 (Bar)", true},
};

void RunMember(Catalogue& c, int16_t tableNo = 1) {
    c.OpenForMember();
    (*FindProfile(c.Version())->insert)(c.State(), tableNo);
}

Staged Part(const QString& kind, const QString& partNo) {
    return Staged(fixtures::PartRow(kind, partNo, {.eName = QStringLiteral("NUT")}, "10", "9"));
}

// Compares a row read back with the one expected, position by position.
void ExpectRow(const Row& actual, const Row& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i], expected[i])
            << what << ", value " << i + 1 << ": " << actual[i].toString().toStdString();
    }
}

// A row with other values at some positions (from 1).
Row With(Row row, const std::map<int, QVariant>& changes) {
    for (const auto& [position, value] : changes) {
        row.at(static_cast<size_t>(position - 1)) = value;
    }
    return row;
}

// The golden staged row: kind 1, a number with every separator, alternates
// in slots 1 and 3, an English name and a Thai one whose sort form differs
// from it, two models, every text and price its own value.
Staged Golden() {
    Staged s(fixtures::PartRow(QStringLiteral("1"), QStringLiteral("12-34 5/6"),
                               {.eName = QStringLiteral("BOLT"),
                                .tName = QStringLiteral(u"เบรก"),
                                .models = {QStringLiteral("A1"), QStringLiteral("B2")},
                                .description = QStringLiteral("DESC"),
                                .import = QStringLiteral("IMP")},
                               "1500.25", "1400", QStringLiteral("5%"), QStringLiteral("3%")));
    s.Alt[0] = {QStringLiteral("2"), QStringLiteral("A-1")};
    s.Alt[2] = {QStringLiteral("2"), QStringLiteral("B-2")};
    return s;
}

// What each member writes for the golden row: the main part's row, and what
// the rows of alternates A-1 (PartID 12) and B-2 (PartID 13) hold in other
// positions.
struct GoldenRows {
    const char* version;
    Row main;
    std::map<int, QVariant> altA;
    std::map<int, QVariant> altB;
};

// The build of a brand whose search number is the part number without
// blanks, "/" and "-", so that it is not empty and differs from the number.
const QString kBrandName = QStringLiteral("BENZ");

const QString N = QStringLiteral("12-34 5/6");
const QString K = QStringLiteral("123456");
const QString KN = QStringLiteral("1-12-34 5/6");
const QString B = QStringLiteral("BOLT");
const QString T = QStringLiteral(u"เบรก");
const QString S = QStringLiteral(u"บเรก");  // its sort form
const QString M = QStringLiteral("A1, B2");
const QString BM = QStringLiteral("BOLT  A1, B2");
const QString TM = QStringLiteral(u"เบรก  A1, B2");
const QString D = QStringLiteral("DESC");
const QString I = QStringLiteral("IMP");
const QString E;  // ''

Row Zeros(int n) {
    return Row(static_cast<size_t>(n), QVariant(0));
}
Row Join(std::initializer_list<Row> parts) {
    Row row;
    for (const Row& p : parts) {
        row.insert(row.end(), p.begin(), p.end());
    }
    return row;
}

std::vector<GoldenRows> Goldens() {
    const std::map<int, QVariant> p46A = {{2, 12}, {3, "2"}, {4, "A1"}, {5, "A-1"},   {6, E},
                                          {7, E},  {12, E},  {15, E},   {35, "2-A-1"}};
    const std::map<int, QVariant> p46B = {{2, 13}, {3, "2"}, {4, "B2"}, {5, "B-2"},   {6, E},
                                          {7, E},  {12, E},  {15, E},   {35, "2-B-2"}};
    const Row p46 = Join({{0, 11, "1", K,       N,    "2",    "A-1", E, B, S, T, D, M,
                           E, I,  E,   1500.25, "5%", 1400.0, "3%",  0, 0, 0, 1, 0, E},
                          Zeros(5),
                          {5, 0, 0, KN},
                          Zeros(7)});
    return {
        {"P.45 (Bar)",
         Join({{0, 11, "1", K, N, "2", "A-1", E, N, B, S, T, D, M, E, I, 1500.25, 0, 0, 0, 1400.0},
               Zeros(6),
               {E, E, E, E},
               Zeros(5),
               {5, 0, 0, KN},
               Zeros(7)}),
         {{2, 12},
          {3, "2"},
          {4, "A1"},
          {5, "A-1"},
          {6, E},
          {7, E},
          {9, "A-1"},
          {13, E},
          {16, E},
          {40, "2-A-1"}},
         {{2, 13},
          {3, "2"},
          {4, "B2"},
          {5, "B-2"},
          {6, E},
          {7, E},
          {9, "B-2"},
          {13, E},
          {16, E},
          {40, "2-B-2"}}},
        {"P.46 (Bar)", p46, p46A, p46B},
        {"P.48 (Bar)",
         Join({{0, 11, "1", K,       N,    N,      "2",  "A-1", E, B, S, T, D, M,
                E, I,  E,   1500.25, "5%", 1400.0, "3%", 0,     0, 0, 1, 0, E},
               Zeros(5),
               {5, 0, 0, KN},
               Zeros(7)}),
         {{2, 12},
          {3, "2"},
          {4, "A1"},
          {5, "A-1"},
          {6, "A-1"},
          {7, E},
          {8, E},
          {13, E},
          {16, E},
          {36, "2-A-1"}},
         {{2, 13},
          {3, "2"},
          {4, "B2"},
          {5, "B-2"},
          {6, "B-2"},
          {7, E},
          {8, E},
          {13, E},
          {16, E},
          {36, "2-B-2"}}},
        // Value 1 is 0 in the alternates' rows too.
        {"P.49 (Bar)",
         {0, 11, "1", K,       N,    N,      "2",  "A-1", E, B, S, T, D, M,
          E, I,  E,   1500.25, "5%", 1400.0, "3%", E,     1, 0, 0, 0, 0},
         {{2, 12}, {3, "2"}, {4, "A1"}, {5, "A-1"}, {6, "A-1"}, {7, E}, {8, E}, {13, E}, {16, E}},
         {{2, 13}, {3, "2"}, {4, "B2"}, {5, "B-2"}, {6, "B-2"}, {7, E}, {8, E}, {13, E}, {16, E}}},
        {"P.52",
         Join({{0,       11, "1",    K, N, "2", "A-1", E, BM, B, TM, T, D, M, E, I,
                1500.25, 0,  1400.0, 0, 0, E,   0,     0, 0,  0, E,  0, 5, 0, 0, KN},
               Zeros(6)}),
         {{2, 12},
          {3, "2"},
          {4, "A1"},
          {5, "A-1"},
          {6, E},
          {7, E},
          {13, E},
          {16, E},
          {32, "2-A-1"}},
         {{2, 13},
          {3, "2"},
          {4, "B2"},
          {5, "B-2"},
          {6, E},
          {7, E},
          {13, E},
          {16, E},
          {32, "2-B-2"}}},
        // The number without separators at 4, whatever the brand.
        {"P.61 (Bar)", p46, p46A, p46B},
        {"P.64 (Bar)",
         {0,       0, 11,     "1", K, N, "2", "A-1", E, E, BM, B, TM, T, D, M, E, I,
          1500.25, 0, 1400.0, 0,   0, E, 0,   0,     0, 0, 0,  E, E,  0, 0, 0, E, E},
         {{3, 12}, {4, "2"}, {5, "A1"}, {6, "A-1"}, {7, E}, {8, E}, {15, E}, {18, E}},
         {{3, 13}, {4, "2"}, {5, "B2"}, {6, "B-2"}, {7, E}, {8, E}, {15, E}, {18, E}}},
    };
}

// Compares the literals of a statement's value list with the row expected,
// position by position: a text between apostrophes, a number as decimal
// text, or, where the layout writes them, the Boolean words for 1 and 0.
void ExpectLiterals(const QStringList& literals, const Row& expected, bool words,
                    const std::string& what) {
    ASSERT_EQ(static_cast<size_t>(literals.size()), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        const QString& literal = literals[static_cast<qsizetype>(i)];
        const QVariant& e = expected[i];
        const std::string where = what + ", value " + std::to_string(i + 1);
        if (e.typeId() == QMetaType::QString) {
            EXPECT_EQ(literal, inserttest::Quoted(e.toString())) << where;
        } else if (words && (literal == u"True" || literal == u"False")) {
            EXPECT_EQ(literal == u"True" ? 1.0 : 0.0, e.toDouble())
                << where << ": " << literal.toStdString();
        } else {
            bool ok = false;
            EXPECT_TRUE(literal.toDouble(&ok) == e.toDouble() && ok)
                << where << ": " << literal.toStdString() << " for " << e.toString().toStdString();
        }
    }
}

TEST(InsertSecondSeries, GoldenRowsOfEveryMember) {
    for (const GoldenRows& g : Goldens()) {
        SCOPED_TRACE(g.version);
        Catalogue c(QString::fromLatin1(g.version));
        c.SetCounter(10);
        c.Stage({Golden()});
        std::vector<QString> statements;
        {
            const support::StatementLog log;
            c.OpenForMember();
            c.State().BrandInfo.Name = kBrandName;
            (*FindProfile(c.Version())->insert)(c.State(), 1);
            statements = log.statements;
        }
        // The flags are the Boolean words where the layout has them, else the
        // numbers 1 and 0 (which the database stores alike).
        const bool words = QLatin1String(g.version) == QLatin1String("P.46 (Bar)") ||
                           QLatin1String(g.version) == QLatin1String("P.48 (Bar)");
        const int keyAt = QLatin1String(g.version) == QLatin1String("P.64 (Bar)") ? 2 : 1;
        const std::vector<std::pair<std::string, Row>> expected = {
            {"main part", g.main},
            {"alternate A-1", With(g.main, g.altA)},
            {"alternate B-2", With(g.main, g.altB)}};

        const auto rows = c.Db().Rows(QStringLiteral("SELECT * FROM Pta5 ORDER BY PartID"));
        ASSERT_EQ(rows.size(), 3u);
        for (size_t i = 0; i < expected.size(); ++i) {
            const int id = static_cast<int>(11 + i);
            const QStringList written =
                inserttest::InsertedEntries(statements, QStringLiteral("Pta5"), keyAt, id);
            EXPECT_EQ(written.join(QStringLiteral(", ")).contains(QLatin1String("True, False")),
                      words);
            ExpectLiterals(written, expected[i].second, words, expected[i].first + " statement");
            ExpectRow(rows[i], expected[i].second, expected[i].first);
        }

        const auto alt = c.Db().Rows(QStringLiteral("SELECT * FROM Alt5 ORDER BY AltID"));
        ASSERT_EQ(alt.size(), 3u);
        const bool six = QLatin1String(g.version) == QLatin1String("P.49 (Bar)");
        const std::vector<std::pair<QString, QString>> parts = {
            {QStringLiteral("1"), N}, {QStringLiteral("2"), "A-1"}, {QStringLiteral("2"), "B-2"}};
        for (size_t i = 0; i < parts.size(); ++i) {
            const int id = static_cast<int>(11 + i);
            const Row row = six ? Row{id, 1, parts[i].first, parts[i].second, 1500.25, 1400.0}
                                : Row{id, parts[i].first, parts[i].second, 1500.25};
            const std::string what = "Alt5 row " + std::to_string(i + 1);
            ExpectLiterals(inserttest::InsertedEntries(statements, QStringLiteral("Alt5"), 0, id),
                           row, false, what + " statement");
            ExpectRow(alt[i], row, what);
        }
        EXPECT_EQ(c.Links(), FullMesh({11, 12, 13}));
        EXPECT_EQ(c.Db().Count(QStringLiteral("PriceList")), 0);
    }
}

// A catalogue part of kind 1 whose number without separators is AB12345.
// Where parts are found by FPartNO, a staged number that differs only in
// separators is that part under its kind and a new part under another, and
// an alternate is found under any kind; where they are found by PartNO, all
// three are new. The same new alternate in two slots, once with "-" and once
// with a blank, is one part where FPartNO finds it again.
TEST(InsertSecondSeries, FoundByFPartNOOrByPartNO) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.version);
        Catalogue c(QString::fromLatin1(m.version));
        c.AddPart(1, QStringLiteral("1"), QStringLiteral("AB12345"));
        c.SetCounter(10);
        Staged same = Part(QStringLiteral("1"), QStringLiteral("AB-12/34 5"));
        same.Alt[0] = {QStringLiteral("9"), QStringLiteral("AB 12345")};
        Staged other = Part(QStringLiteral("2"), QStringLiteral("AB-12/34 5"));
        Staged twice = Part(QStringLiteral("1"), QStringLiteral("X-1"));
        twice.Alt[0] = {QStringLiteral("2"), QStringLiteral("A-1")};
        twice.Alt[3] = {QStringLiteral("2"), QStringLiteral("A 1")};
        c.Stage({same, other, twice});
        RunMember(c);

        auto& db = c.Db();
        const auto count = [&](const char* where) {
            return db.Count(QStringLiteral("Pta5"), QString::fromLatin1(where));
        };
        EXPECT_EQ(count("Kind = '1' AND PartNO = 'AB-12/34 5'"), m.byFPartNO ? 0 : 1);
        EXPECT_EQ(count("Kind = '2' AND PartNO = 'AB-12/34 5'"), 1);
        EXPECT_EQ(count("PartNO = 'AB 12345'"), m.byFPartNO ? 0 : 1);
        EXPECT_EQ(count("PartNO = 'A-1'"), 1);
        EXPECT_EQ(count("PartNO = 'A 1'"), m.byFPartNO ? 0 : 1);
        // and the new ones above.
        const int added = m.byFPartNO ? 3 : 6;
        EXPECT_EQ(db.Count(QStringLiteral("Pta5")), 1 + added);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT LastID FROM LastID")).toInt(), 10 + added);
        EXPECT_EQ(db.Count(QStringLiteral("PriceList")), 0);
    }
}

// Under a catalogue found by FPartNO a number of separators only has no key:
// the staged part is given up and leaves the queue, an alternate slot holding
// such a number is left out, and neither is matched with the catalogue part
// whose FPartNO is blank. Under a catalogue found by PartNO they are parts
// like any other.
TEST(InsertSecondSeries, NumberWithoutKey) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.version);
        Catalogue c(QString::fromLatin1(m.version));
        c.AddPart(1, QString(), QStringLiteral("--"));
        c.SetCounter(10);
        Staged blank = Part(QStringLiteral("1"), QStringLiteral("-"));
        blank.Alt[0] = {QStringLiteral("2"), QStringLiteral("E-5")};
        Staged withBlankAlt = Part(QStringLiteral("1"), QStringLiteral("C-3"));
        withBlankAlt.Alt[0] = {QStringLiteral("2"), QStringLiteral("/")};
        withBlankAlt.Alt[1] = {QStringLiteral("2"), QStringLiteral("D-4")};
        c.Stage({blank, withBlankAlt});
        c.State().CurrentTableLabel = QStringLiteral("1");
        RunMember(c);

        auto& db = c.Db();
        EXPECT_EQ(db.Count(QStringLiteral("PriceList")), 0);
        const auto id = [&](const char* partNo) {
            return db
                .Scalar(QStringLiteral("SELECT PartID FROM Pta5 WHERE PartNO = '%1'")
                            .arg(QLatin1String(partNo)))
                .toInt();
        };
        if (m.byFPartNO) {
            EXPECT_EQ(db.Count(QStringLiteral("Pta5")), 3);
            EXPECT_EQ(c.Links(), FullMesh({id("C-3"), id("D-4")}));
            ASSERT_EQ(c.State().GiveUps.size(), 1u);
            const GiveUp& g = c.State().GiveUps.front();
            EXPECT_EQ(g.Kind, QStringLiteral("1"));
            EXPECT_EQ(g.PartNO, QStringLiteral("-"));
            EXPECT_EQ(g.Table, QStringLiteral("1"));
            EXPECT_EQ(g.Reason, BlankKeyReason());
        } else {
            EXPECT_EQ(db.Count(QStringLiteral("Pta5")), 6);
            std::set<std::pair<int, int>> links = FullMesh({id("-"), id("E-5")});
            links.merge(FullMesh({id("C-3"), id("/"), id("D-4")}));
            EXPECT_EQ(c.Links(), links);
            EXPECT_TRUE(c.State().GiveUps.empty());
        }
    }
}

}  // namespace
