// A transfer killed half-way: the test binary runs the transfer again as a
// child process, which kills itself (SIGKILL) when a chosen statement of a
// chosen phase is about to run. After each kill both files must be sound and
// every new part whole or absent; a second run then completes the work, to
// the same catalogue that one uninterrupted run builds, and a further run
// finds nothing left to do.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <random>
#include <set>

#include "tests/fixtures/SqliteFile.h"
#include "tests/run/RunSupport.h"

namespace {

using fixtures::Money;
using fixtures::PriceRow;
using fixtures::SqliteFile;
using runtest::kDone;
using runtest::RunFiles;

constexpr int kBrand = 5;
// The counter stands at 100 before the run, so new parts are numbered from 101.
constexpr int kFirstNewId = 101;
constexpr int kKillsPerPhase = 4;

// ---- The input ---------------------------------------------------------

void AddPart(SqliteFile& db, int id, const char* kind, const char* partNo, const char* price,
             const char* sale, int upRec = 0) {
    fixtures::CataloguePart p;
    p.partId = id;
    p.Kind = QString::fromLatin1(kind);
    p.PartNO = QString::fromLatin1(partNo);
    p.upRec = upRec;
    p.EName = QStringLiteral("OLD NAME");
    p.TName = QStringLiteral(u"ชื่อเดิม");
    p.Model = QStringLiteral("OLD");
    p.Price = Money(price);
    p.Sale = Money(sale);
    fixtures::AddCataloguePart(db, kBrand, p);
}

PriceRow Row(const char* kind, const char* partNo, const char* price, const char* sale,
             const QString& eName, const QString& tName) {
    PriceRow r;
    r.Kind = QString::fromLatin1(kind);
    r.PartNO = QString::fromLatin1(partNo);
    r.EName = eName;
    r.TName = tName;
    r.Model[0] = QStringLiteral("L200");
    r.Model[1] = QStringLiteral("TRITON");
    r.Description = QStringLiteral("NEW");
    r.Import = QStringLiteral("JP");
    r.Price = Money(price);
    r.Sale = Money(sale);
    return r;
}

PriceRow WithAlt(PriceRow r, int slot, const char* kind, const char* number) {
    r.Alt[slot].AKind = QString::fromLatin1(kind);
    r.Alt[slot].AltNO = QString::fromLatin1(number);
    return r;
}

// A V.31 catalogue of eight parts (two of them grouped, one protected) and a
// price list of two tables: changed, unchanged and new parts, new parts with
// new and existing alternates, and an alternate of a new part that has a row
// of its own with another price, which the check finds changed and the pass
// over PriceListAll puts right.
void BuildInput(const RunFiles& f) {
    fixtures::CreatePriceListDb(f.priceList, {1, 2});
    fixtures::CatalogueOptions o;
    o.version = QStringLiteral("V.31");
    o.brandId = kBrand;
    fixtures::CreateVantoriaDb(f.catalogue, o);
    {
        SqliteFile db(f.catalogue);
        AddPart(db, 1, "A", "MD-100", "10", "9");
        AddPart(db, 2, "A", "MD-110", "20", "20");
        AddPart(db, 3, "B", "MD-120", "30", "28");
        AddPart(db, 4, "A", "MD-130", "40", "40");
        AddPart(db, 5, "A", "MD-131", "41", "41");
        AddPart(db, 6, "A", "MD-140", "50", "50");
        AddPart(db, 7, "C", "MD-150", "60", "60");
        AddPart(db, 8, "A", "MD-160", "70", "70", 1);
        for (int id : {1, 2, 3, 6, 7, 8}) {
            db.Insert(QStringLiteral("AltG5"), {0, id, 0});
        }
        db.Insert(QStringLiteral("AltG5"), {0, 4, 5});
        db.Insert(QStringLiteral("AltG5"), {0, 5, 4});
        db.Insert(QStringLiteral("LastID"), {QStringLiteral("Pta5"), kFirstNewId - 1});
    }
    SqliteFile db(f.priceList);
    PriceRow many =
        Row("A", "MD-300", "12.5", "12", QStringLiteral("GASKET"), QStringLiteral(u"ปะเก็น"));
    for (int m = 0; m < 12; ++m) {
        many.Model[m] = QStringLiteral("M%1").arg(m + 1);
    }
    fixtures::AddPriceRows(
        db, 1,
        {Row("A", "MD-100", "150", "140", QStringLiteral("O-RING"), QStringLiteral(u"โอริง")),
         Row("A", "MD-110", "20", "20", QStringLiteral("OLD NAME"), QStringLiteral(u"ชื่อเดิม")),
         Row("A", "MD-160", "75", "0", QStringLiteral("SEAL"), QStringLiteral(u"ซีล")),
         Row("A", "MD-200", "55", "0", QStringLiteral("BOLT"), QStringLiteral(u"โบลท์")),
         WithAlt(WithAlt(WithAlt(Row("A", "MD-210", "80", "75", QStringLiteral("FILTER"),
                                     QStringLiteral(u"ไส้กรอง")),
                                 0, "B", "MD-211"),
                         2, "", "MD-212"),
                 4, "A", "MD-140"),
         WithAlt(Row("A", "MD-220", "90", "90", QStringLiteral("PUMP"), QStringLiteral(u"ปั๊ม")), 0,
                 "B", "MD-221"),
         Row("B", "MD-221", "77", "70", QStringLiteral("PUMP B"), QStringLiteral(u"ปั๊ม บี")),
         WithAlt(Row("A", "MD-230", "33", "30", QStringLiteral("NUT"), QString()), 1, "",
                 "MD-130")});
    fixtures::AddPriceRows(
        db, 2,
        {Row("A", "MD-130", "45", "45", QStringLiteral("HOSE"), QStringLiteral(u"ท่อ")),
         Row("B", "MD-120", "33", "30", QStringLiteral("BELT"), QStringLiteral(u"สายพาน")),
         Row("C", "MD-150", "60", "60", QStringLiteral("CAP"), QStringLiteral(u"ฝาปิด")),
         WithAlt(WithAlt(many, 0, "B", "MD-301"), 1, "B", "MD-302"),
         WithAlt(Row("A", "MD-310", "15", "15", QStringLiteral("WASHER"), QStringLiteral(u"แหวน")),
                 0, "A", "MD-200"),
         Row("A", "MD-131", "41", "41", QStringLiteral("OLD NAME"), QStringLiteral(u"ชื่อเดิม"))});
}

// ---- Phases of a run ---------------------------------------------------

enum class Phase { Outside = 0, Load = 1, Insertion = 2, CheckPass1 = 3 };

const char* PhaseName(Phase p) {
    switch (p) {
        case Phase::Load:
            return "load pass";
        case Phase::Insertion:
            return "insertion transaction";
        case Phase::CheckPass1:
            return "check pass 1";
        case Phase::Outside:
            break;
    }
    return "outside";
}

// Tells, from the statement stream alone, which phase a statement belongs
// to: the load pass starts with its first read of a price-list table; a
// statement on a connection inside an explicit transaction (its COMMIT
// included) is part of an insertion; check pass 1 runs from the emptying of
// PriceListAll to the test whether it holds rows.
class PhaseTracker {
  public:
    Phase Classify(const ado::Connection& cn, const QString& sql) {
        if (sql.startsWith(QStringLiteral("Delete From PriceListAll"))) {
            inCheck_ = true;
        } else if (inCheck_ && sql.startsWith(QStringLiteral("Select PartNO From PriceListAll"))) {
            inCheck_ = false;
            checkDone_ = true;
        }
        if (inCheck_) {
            return Phase::CheckPass1;
        }
        if (cn.InTransaction()) {
            return Phase::Insertion;
        }
        static const QRegularExpression tableRead(QStringLiteral("From PriceList_\\d+ "));
        if (!loadStarted_ && tableRead.match(sql).hasMatch() &&
            !sql.contains(QStringLiteral("FPartNew"))) {
            loadStarted_ = true;
        }
        return loadStarted_ && !checkDone_ ? Phase::Load : Phase::Outside;
    }

  private:
    bool loadStarted_ = false;
    bool inCheck_ = false;
    bool checkDone_ = false;
};

const char kChildVar[] = "LINDMOOR_CRASH_CHILD";

// The child's side: a whole press with the program's group commits, killed
// at the k-th statement of the phase. Reaching the end is a failure.
TEST(CrashChild, RunsUntilKilled) {
    if (qEnvironmentVariable(kChildVar) != QStringLiteral("1")) {
        GTEST_SKIP() << "runs only as the child process of the TransferCrash tests";
    }
    const RunFiles files{qEnvironmentVariable("LINDMOOR_CRASH_CATALOGUE"),
                         qEnvironmentVariable("LINDMOOR_CRASH_PRICELIST")};
    const auto phase = static_cast<Phase>(qEnvironmentVariableIntValue("LINDMOOR_CRASH_PHASE"));
    const int killAt = qEnvironmentVariableIntValue("LINDMOOR_CRASH_AT");
    runtest::ScopedGroupCommits groups;
    PhaseTracker tracker;
    int seen = 0;
    runtest::ScopedStatementLog log([&](const ado::Connection& cn, const QString& sql) {
        if (tracker.Classify(cn, sql) == phase && ++seen == killAt) {
            std::raise(SIGKILL);
        }
    });
    const auto messages = runtest::PressUpDate(files);
    ADD_FAILURE() << "the run ended before statement " << killAt << " of the " << PhaseName(phase)
                  << " (" << seen << " seen), with " << messages.size() << " message(s)";
}

struct ChildEnd {
    bool killed = false;
    std::string output;
};

ChildEnd RunChild(const RunFiles& files, Phase phase, int killAt) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVar), QStringLiteral("1"));
    env.insert(QStringLiteral("LINDMOOR_CRASH_CATALOGUE"), files.catalogue);
    env.insert(QStringLiteral("LINDMOOR_CRASH_PRICELIST"), files.priceList);
    env.insert(QStringLiteral("LINDMOOR_CRASH_PHASE"), QString::number(static_cast<int>(phase)));
    env.insert(QStringLiteral("LINDMOOR_CRASH_AT"), QString::number(killAt));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CrashChild.RunsUntilKilled")});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return {false, "the child did not end within two minutes"};
    }
    return {child.exitStatus() == QProcess::CrashExit, child.readAll().toStdString()};
}

// ---- What the catalogue holds ------------------------------------------

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<std::string> RowTexts(SqliteFile& db, const QString& sql) {
    std::vector<std::string> out;
    for (const auto& row : db.Rows(sql)) {
        std::string text;
        for (const QVariant& v : row) {
            text += runtest::ValueText(v) + " ";
        }
        out.push_back(text);
    }
    return Sorted(out);
}

// The catalogue by part key (kind and number), not by PartID: the parts with
// their prices, the Alt<B> rows, the links between distinct parts and the
// parts that have group rows at all. A lone row beside real links (a staged
// part that its own group already holds) is not told apart.
struct Catalogue {
    std::vector<std::string> parts;
    std::vector<std::string> altRows;
    std::vector<std::string> links;
    std::vector<std::string> grouped;
};

Catalogue ReadCatalogue(const QString& path) {
    SqliteFile db(path);
    Catalogue c;
    c.parts = RowTexts(db, QStringLiteral("SELECT Kind, PartNO, Price, Sale FROM Pta5"));
    c.altRows = RowTexts(db, QStringLiteral("SELECT p.Kind, p.PartNO, a.AKind, a.AltNO, a.APrice "
                                            "FROM Alt5 a LEFT JOIN Pta5 p ON p.PartID = a.AltID"));
    c.links = RowTexts(db, QStringLiteral("SELECT DISTINCT p.Kind, p.PartNO, q.Kind, q.PartNO "
                                          "FROM AltG5 g JOIN Pta5 p ON p.PartID = g.PartID "
                                          "JOIN Pta5 q ON q.PartID = g.AltID"));
    c.grouped = RowTexts(db, QStringLiteral("SELECT DISTINCT p.Kind, p.PartNO FROM AltG5 g "
                                            "JOIN Pta5 p ON p.PartID = g.PartID"));
    return c;
}

void ExpectSameCatalogue(const Catalogue& actual, const Catalogue& expected) {
    EXPECT_EQ(actual.parts, expected.parts);
    EXPECT_EQ(actual.altRows, expected.altRows);
    EXPECT_EQ(actual.links, expected.links);
    EXPECT_EQ(actual.grouped, expected.grouped);
}

std::set<int> Ids(SqliteFile& db, const QString& sql) {
    std::set<int> ids;
    for (const auto& row : db.Rows(sql)) {
        ids.insert(row.front().toInt());
    }
    return ids;
}

// Every new part whole or absent: the new PartIDs of Pta5 and of Alt5 are
// exactly those the counter numbered, each has its group rows, and no group
// row names a part that is not there.
std::vector<std::string> WholenessProblems(const QString& path) {
    SqliteFile db(path);
    std::vector<std::string> problems;
    const int counter =
        db.Scalar(QStringLiteral("SELECT LastID FROM LastID WHERE NameID = 'Pta5'")).toInt();
    std::set<int> numbered;
    for (int id = kFirstNewId; id <= counter; ++id) {
        numbered.insert(id);
    }
    const QString newIds = QString::number(kFirstNewId);
    const std::set<int> parts =
        Ids(db, QStringLiteral("SELECT PartID FROM Pta5 WHERE PartID >= ") + newIds);
    const std::set<int> alts =
        Ids(db, QStringLiteral("SELECT AltID FROM Alt5 WHERE AltID >= ") + newIds);
    if (db.Count(QStringLiteral("Pta5"), QStringLiteral("PartID >= ") + newIds) !=
        static_cast<int64_t>(parts.size())) {
        problems.push_back("a new PartID stands twice in Pta5");
    }
    if (parts != numbered) {
        problems.push_back("the new parts of Pta5 are not those the counter numbered (counter " +
                           std::to_string(counter) + ", " + std::to_string(parts.size()) +
                           " new parts)");
    }
    if (alts != parts) {
        problems.push_back("the new rows of Alt5 are not those of Pta5");
    }
    for (int id : parts) {
        if (db.Count(QStringLiteral("AltG5"), QStringLiteral("PartID = %1").arg(id)) == 0) {
            problems.push_back("new part " + std::to_string(id) + " has no group rows");
        }
    }
    const int64_t dangling = db.Count(
        QStringLiteral("AltG5"),
        QStringLiteral("PartID NOT IN (SELECT PartID FROM Pta5) OR (AltID <> 0 AND AltID NOT IN "
                       "(SELECT PartID FROM Pta5))"));
    if (dangling != 0) {
        problems.push_back(std::to_string(dangling) + " group rows name a part that is not there");
    }
    if (db.Count(QStringLiteral("Pta5"), QStringLiteral("PartID < ") + newIds) != 8) {
        problems.push_back("parts of the catalogue before the run went missing");
    }
    return problems;
}

// A further run stages nothing, copies nothing into PriceListAll, leaves it
// empty and keeps the catalogue as it is.
void ExpectFurtherRunFindsNothing(const RunFiles& f) {
    const Catalogue before = ReadCatalogue(f.catalogue);
    runtest::ScopedGroupCommits groups;
    runtest::ScopedStatementLog log;
    EXPECT_EQ(runtest::PressUpDate(f), std::vector<QString>{kDone});
    EXPECT_EQ(log.CountStarting(QStringLiteral("Insert Into PriceList Values")), 0);
    EXPECT_EQ(log.CountStarting(QStringLiteral("Insert Into PriceListAll")), 0);
    EXPECT_EQ(SqliteFile(f.priceList).Count(QStringLiteral("PriceListAll")), 0);
    ExpectSameCatalogue(ReadCatalogue(f.catalogue), before);
}

uint32_t BaseSeed() {
    bool ok = false;
    const int seed = qEnvironmentVariableIntValue("LINDMOOR_CRASH_SEED", &ok);
    return ok ? static_cast<uint32_t>(seed) : 20240u;
}

// Distinct statement numbers from 1 to total, drawn from the seed.
std::vector<int> KillPoints(uint32_t seed, int total) {
    std::mt19937 draw(seed);
    std::set<int> points;
    while (static_cast<int>(points.size()) < std::min(kKillsPerPhase, total)) {
        points.insert(1 + static_cast<int>(draw() % static_cast<uint32_t>(total)));
    }
    return {points.begin(), points.end()};
}

// ---- The tests ---------------------------------------------------------

class TransferCrash : public ::testing::Test {
  protected:
    // The input, one uninterrupted run on a copy of it, and the number of
    // statements of each phase in that run.
    struct Reference {
        QTemporaryDir dir;
        RunFiles input;
        Catalogue catalogue;
        std::map<Phase, int> statements;
    };

    static void SetUpTestSuite() {
        auto ref = std::make_unique<Reference>();
        ref->input = {ref->dir.filePath(QStringLiteral("input-Vantoria.accdb")),
                      ref->dir.filePath(QStringLiteral("input-PriceList.mdb"))};
        BuildInput(ref->input);
        const RunFiles once =
            runtest::CopyFiles(ref->input, ref->dir.path(), QStringLiteral("once"));
        {
            runtest::ScopedGroupCommits groups;
            PhaseTracker tracker;
            runtest::ScopedStatementLog log([&](const ado::Connection& cn, const QString& sql) {
                ++ref->statements[tracker.Classify(cn, sql)];
            });
            EXPECT_EQ(runtest::PressUpDate(once), std::vector<QString>{kDone});
            // The input is what the test needs: parts staged, and a row that
            // the check copies into PriceListAll.
            EXPECT_GT(log.CountStarting(QStringLiteral("Insert Into PriceList Values")), 0);
            EXPECT_GT(log.CountStarting(QStringLiteral("Insert Into PriceListAll")), 0);
        }
        EXPECT_EQ(WholenessProblems(once.catalogue), std::vector<std::string>{});
        ref->catalogue = ReadCatalogue(once.catalogue);
        ExpectFurtherRunFindsNothing(once);
        reference_ = std::move(ref);
    }
    static void TearDownTestSuite() { reference_.reset(); }

    // Kills runs at points of the phase chosen from the seed, and checks
    // what each kill left and what a second run makes of it.
    static void KillAndRecover(Phase phase) {
        ASSERT_NE(reference_, nullptr);
        const Reference& ref = *reference_;
        const int total = ref.statements.count(phase) ? ref.statements.at(phase) : 0;
        ASSERT_GT(total, 0) << "the uninterrupted run has no statement in the " << PhaseName(phase);
        const uint32_t seed = BaseSeed() + static_cast<uint32_t>(phase);
        for (const int killAt : KillPoints(seed, total)) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ": killed at statement " << killAt
                                            << " of " << total << " of the " << PhaseName(phase));
            const RunFiles f =
                runtest::CopyFiles(ref.input, ref.dir.path(),
                                   QStringLiteral("kill-%1-%2").arg(int(phase)).arg(killAt));

            const ChildEnd end = RunChild(f, phase, killAt);
            ASSERT_TRUE(end.killed) << end.output;
            EXPECT_EQ(runtest::IntegrityCheck(f.catalogue), QStringLiteral("ok"));
            EXPECT_EQ(runtest::IntegrityCheck(f.priceList), QStringLiteral("ok"));
            EXPECT_EQ(WholenessProblems(f.catalogue), std::vector<std::string>{});

            {
                runtest::ScopedGroupCommits groups;
                EXPECT_EQ(runtest::PressUpDate(f), std::vector<QString>{kDone});
            }
            ExpectSameCatalogue(ReadCatalogue(f.catalogue), ref.catalogue);
            ExpectFurtherRunFindsNothing(f);
        }
    }

    static std::unique_ptr<Reference> reference_;
};

std::unique_ptr<TransferCrash::Reference> TransferCrash::reference_;

TEST_F(TransferCrash, KilledDuringTheLoadPass) {
    KillAndRecover(Phase::Load);
}

TEST_F(TransferCrash, KilledInsideAnInsertionTransaction) {
    KillAndRecover(Phase::Insertion);
}

TEST_F(TransferCrash, KilledDuringCheckPass1) {
    KillAndRecover(Phase::CheckPass1);
}

}  // namespace
