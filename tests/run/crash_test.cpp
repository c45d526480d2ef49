// A transfer killed half-way: the test binary runs the transfer again as a
// child process, which kills itself (SIGKILL) when a chosen statement of a
// chosen phase is about to run. After each kill both files must be sound and
// every new part whole or absent; a second run then completes the work, to
// the same catalogue that one uninterrupted run builds, and a further run
// finds nothing left to do. The input stands in a "V.31" catalogue and in a
// "P.68 (Bar)" one, whose new parts carry a bar code and vehicle-model links
// inside their transactions.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "app/CatalogueProfiles.h"
#include "tests/fixtures/SqliteFile.h"
#include "tests/fixtures/VersionCatalogue.h"
#include "tests/support/RunFiles.h"
#include "tests/support/StatementLog.h"

namespace {

using fixtures::Money;
using fixtures::PriceRow;
using fixtures::SqliteFile;
using fixtures::WithAlt;
using support::kDone;
using support::RunFiles;

constexpr int kBrand = 5;
// The counter stands at 100 before the run, so new parts are numbered from 101.
constexpr int kFirstNewId = 101;
constexpr int kKillsPerPhase = 4;
constexpr int kOldParts = 8;

const QString kV31 = QStringLiteral("V.31");
const QString kP68 = QStringLiteral("P.68 (Bar)");

// ---- The input ---------------------------------------------------------

void AddPart(SqliteFile& db, const QString& version, int id, const char* kind, const char* partNo,
             const char* price, const char* sale, int upRec = 0) {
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
    fixtures::AddPartOfVersion(db, version, kBrand, p);
}

PriceRow Row(const char* kind, const char* partNo, const char* price, const char* sale,
             const QString& eName, const QString& tName) {
    return fixtures::PartRow(QString::fromLatin1(kind), QString::fromLatin1(partNo),
                             {.eName = eName,
                              .tName = tName,
                              .models = {QStringLiteral("L200"), QStringLiteral("TRITON")},
                              .description = QStringLiteral("NEW"),
                              .import = QStringLiteral("JP")},
                             price, sale);
}

// A catalogue of eight parts (two of them grouped, one protected) and a
// price list of two tables: changed, unchanged and new parts, new parts with
// new and existing alternates, and an alternate of a new part that has a row
// of its own with another price, which the check finds changed and the pass
// over PriceListAll puts right.
void BuildInput(const QString& version, const RunFiles& f) {
    fixtures::CreatePriceListDb(f.priceList, {1, 2});
    fixtures::CatalogueOptions o;
    o.version = version;
    o.brandId = kBrand;
    fixtures::CreateCatalogueOfVersion(f.catalogue, o);
    {
        SqliteFile db(f.catalogue);
        AddPart(db, version, 1, "A", "MD-100", "10", "9");
        AddPart(db, version, 2, "A", "MD-110", "20", "20");
        AddPart(db, version, 3, "B", "MD-120", "30", "28");
        AddPart(db, version, 4, "A", "MD-130", "40", "40");
        AddPart(db, version, 5, "A", "MD-131", "41", "41");
        AddPart(db, version, 6, "A", "MD-140", "50", "50");
        AddPart(db, version, 7, "C", "MD-150", "60", "60");
        AddPart(db, version, 8, "A", "MD-160", "70", "70", 1);
        fixtures::GroupPartsOfVersion(db, version, kBrand, {4, 5});
        db.Insert(QStringLiteral("LastID"),
                  {fixtures::TablesOfVersion(version, kBrand).counter, kFirstNewId - 1});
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

enum class Phase {
    Outside = 0,
    Load = 1,
    Insertion = 2,
    CheckPass1 = 3,
    // Inside an insertion transaction, right behind a bar-code row or a
    // vehicle-model link of a new part.
    AfterPartExtras = 4,
};

const char* PhaseName(Phase p) {
    switch (p) {
        case Phase::Load:
            return "load pass";
        case Phase::Insertion:
            return "insertion transaction";
        case Phase::CheckPass1:
            return "check pass 1";
        case Phase::AfterPartExtras:
            return "insertion transaction behind a bar code or model link";
        case Phase::Outside:
            break;
    }
    return "outside";
}

// Tells, from the statement stream alone, which phase a statement belongs
// to: the load pass starts with its first read of a price-list table; a
// statement on the catalogue's connection inside an explicit transaction (its
// COMMIT included) is part of an insertion, and when the statement before it
// wrote a new part's bar code or a model link, it stands behind those (the
// price list's one transaction, the test that it takes writes, comes before
// anything is written); check pass 1 runs from the emptying of PriceListAll
// to the test whether it holds rows.
class PhaseTracker {
  public:
    Phase Classify(const ado::Connection& cn, const QString& sql) {
        if (ado::ConnectionStringValue(cn.ConnectionString(), QStringLiteral("dbq"))
                .endsWith(QStringLiteral("PriceList.mdb")) &&
            (cn.InTransaction() || sql == QStringLiteral("BEGIN"))) {
            return Phase::Outside;
        }
        if (sql == QStringLiteral("Delete From PriceListAll")) {
            inCheck_ = true;
        } else if (inCheck_ && sql.startsWith(QStringLiteral("Select PartNO From PriceListAll"))) {
            inCheck_ = false;
            checkDone_ = true;
        }
        if (inCheck_) {
            return Phase::CheckPass1;
        }
        if (cn.InTransaction()) {
            const bool afterExtras =
                previous_.startsWith(QStringLiteral("Insert Into Pta_BarCode ")) ||
                previous_.startsWith(QStringLiteral("Insert Into Pta_BrandCar "));
            previous_ = sql;
            return afterExtras ? Phase::AfterPartExtras : Phase::Insertion;
        }
        previous_.clear();
        static const QRegularExpression tableRead(QStringLiteral("From PriceList_\\d+ "));
        if (!loadStarted_ && tableRead.match(sql).hasMatch() &&
            !sql.contains(QStringLiteral("FPartNew"))) {
            loadStarted_ = true;
        }
        return loadStarted_ && !checkDone_ ? Phase::Load : Phase::Outside;
    }

  private:
    // The statement before, inside a transaction.
    QString previous_;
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
    support::ScopedGroupCommits groups;
    PhaseTracker tracker;
    int seen = 0;
    support::StatementLog log([&](const ado::Connection& cn, const QString& sql) {
        if (tracker.Classify(cn, sql) == phase && ++seen == killAt) {
            std::raise(SIGKILL);
        }
    });
    const auto messages = support::PressUpDate(files);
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
            text += support::ValueText(v) + " ";
        }
        out.push_back(text);
    }
    return Sorted(out);
}

// The catalogue by part key, not by PartID: the parts with their prices,
// the alternate rows, the links between distinct parts and the parts that
// have group rows at all; in the zero-padded catalogue also the bar codes,
// the vehicle-model links and the models. A lone row beside real links (a
// staged part that its own group already holds) is not told apart.
struct Catalogue {
    std::vector<std::string> parts;
    std::vector<std::string> altRows;
    std::vector<std::string> links;
    std::vector<std::string> grouped;
    std::vector<std::string> barCodes;
    std::vector<std::string> modelLinks;
    std::vector<std::string> models;
};

Catalogue ReadCatalogue(const QString& path, const QString& version) {
    SqliteFile db(path);
    const fixtures::BrandTables t = fixtures::TablesOfVersion(version, kBrand);
    const bool padded = FindProfile(version)->IsPadded();
    const QString p = fixtures::KeySql(version, QStringLiteral("p"));
    Catalogue c;
    c.parts =
        RowTexts(db, QStringLiteral("SELECT ") + p + QStringLiteral(", p.Price, p.Sale FROM ") +
                         t.parts + QStringLiteral(" p"));
    c.altRows = RowTexts(db, QStringLiteral("SELECT ") + p +
                                 (padded ? QStringLiteral(", a.AltNO, a.APrice, a.ASale FROM ")
                                         : QStringLiteral(", a.AKind, a.AltNO, a.APrice FROM ")) +
                                 t.alternates + QStringLiteral(" a LEFT JOIN ") + t.parts +
                                 QStringLiteral(" p ON p.PartID = a.AltID"));
    c.links = RowTexts(db, QStringLiteral("SELECT DISTINCT ") + p + QStringLiteral(", ") +
                               fixtures::KeySql(version, QStringLiteral("q")) +
                               QStringLiteral(" FROM ") + t.groups + QStringLiteral(" g JOIN ") +
                               t.parts + QStringLiteral(" p ON p.PartID = g.PartID JOIN ") +
                               t.parts + QStringLiteral(" q ON q.PartID = g.AltID"));
    c.grouped = RowTexts(db, QStringLiteral("SELECT DISTINCT ") + p + QStringLiteral(" FROM ") +
                                 t.groups + QStringLiteral(" g JOIN ") + t.parts +
                                 QStringLiteral(" p ON p.PartID = g.PartID"));
    if (padded) {
        c.barCodes = RowTexts(
            db, QStringLiteral("SELECT ") + p +
                    QStringLiteral(", b.BrandID, b.BarCode FROM Pta_BarCode b LEFT JOIN ") +
                    t.parts + QStringLiteral(" p ON p.PartID = b.PartID"));
        c.modelLinks = RowTexts(
            db,
            QStringLiteral("SELECT ") + p +
                QStringLiteral(
                    ", m.BrandID, m.BrandCar, m.Model, i.FBModel FROM Pta_BrandCar m LEFT JOIN ") +
                t.parts +
                QStringLiteral(
                    " p ON p.PartID = m.PartID LEFT JOIN Pta_ModelID i ON i.ModelID = m.ModelID"));
        c.models = RowTexts(
            db, QStringLiteral("SELECT BrandID, BrandModel, FBModel, Model FROM Pta_ModelID"));
    }
    return c;
}

void ExpectSameCatalogue(const Catalogue& actual, const Catalogue& expected) {
    EXPECT_EQ(actual.parts, expected.parts);
    EXPECT_EQ(actual.altRows, expected.altRows);
    EXPECT_EQ(actual.links, expected.links);
    EXPECT_EQ(actual.grouped, expected.grouped);
    EXPECT_EQ(actual.barCodes, expected.barCodes);
    EXPECT_EQ(actual.modelLinks, expected.modelLinks);
    EXPECT_EQ(actual.models, expected.models);
}

std::set<int> Ids(SqliteFile& db, const QString& sql) {
    std::set<int> ids;
    for (const auto& row : db.Rows(sql)) {
        ids.insert(row.front().toInt());
    }
    return ids;
}

// Every new part whole or absent: the new PartIDs of the part table and of
// the alternates table are exactly those the counter numbered, each has its
// group rows and, in the zero-padded catalogue, its bar code and its model
// links; no group row, bar code or model link names a part that is not
// there, and the ModelIDs of the model links are those of the models.
std::vector<std::string> WholenessProblems(const QString& path, const QString& version) {
    SqliteFile db(path);
    const fixtures::BrandTables t = fixtures::TablesOfVersion(version, kBrand);
    std::vector<std::string> problems;
    const int counter = db.Scalar(QStringLiteral("SELECT LastID FROM LastID WHERE NameID = '") +
                                  t.counter + QStringLiteral("'"))
                            .toInt();
    std::set<int> numbered;
    for (int id = kFirstNewId; id <= counter; ++id) {
        numbered.insert(id);
    }
    const QString newIds = QString::number(kFirstNewId);
    const auto newRows = [&](const QString& table, const char* column) {
        return Ids(db,
                   QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ").arg(column, table) + newIds);
    };
    const std::set<int> parts = newRows(t.parts, "PartID");
    if (db.Count(t.parts, QStringLiteral("PartID >= ") + newIds) !=
        static_cast<int64_t>(parts.size())) {
        problems.push_back("a new PartID stands twice in the part table");
    }
    if (parts != numbered) {
        problems.push_back("the new parts are not those the counter numbered (counter " +
                           std::to_string(counter) + ", " + std::to_string(parts.size()) +
                           " new parts)");
    }
    if (newRows(t.alternates, "AltID") != parts) {
        problems.push_back("the new alternate rows are not those of the parts");
    }
    for (int id : parts) {
        if (db.Count(t.groups, QStringLiteral("PartID = %1").arg(id)) == 0) {
            problems.push_back("new part " + std::to_string(id) + " has no group rows");
        }
    }
    const QString missingPart =
        QStringLiteral(" NOT IN (SELECT PartID FROM ") + t.parts + QStringLiteral(")");
    const int64_t dangling = db.Count(t.groups, QStringLiteral("PartID") + missingPart +
                                                    QStringLiteral(" OR (AltID <> 0 AND AltID") +
                                                    missingPart + QStringLiteral(")"));
    if (dangling != 0) {
        problems.push_back(std::to_string(dangling) + " group rows name a part that is not there");
    }
    if (db.Count(t.parts, QStringLiteral("PartID < ") + newIds) != kOldParts) {
        problems.push_back("parts of the catalogue before the run went missing");
    }
    if (FindProfile(version)->tables == CatalogueTables::Padded3) {
        if (newRows(QStringLiteral("Pta_BarCode"), "PartID") != parts ||
            db.Count(QStringLiteral("Pta_BarCode"),
                     QStringLiteral("PartID NOT IN (SELECT PartID FROM ") + t.parts +
                         QStringLiteral(" p WHERE p.PartNO = BarCode)")) != 0 ||
            db.Count(QStringLiteral("Pta_BarCode"), QStringLiteral("PartID >= ") + newIds) !=
                static_cast<int64_t>(parts.size())) {
            problems.push_back("the bar codes are not one for each new part, with its key");
        }
        if (newRows(QStringLiteral("Pta_BrandCar"), "PartID") != parts) {
            problems.push_back("the model links are not those of the new parts");
        }
        if (db.Count(QStringLiteral("Pta_BrandCar"), QStringLiteral("PartID") + missingPart +
                                                         QStringLiteral(" OR ModelID NOT IN "
                                                                        "(SELECT ModelID FROM "
                                                                        "Pta_ModelID)")) != 0) {
            problems.push_back("a model link names a part or a model that is not there");
        }
        if (db.Scalar(QStringLiteral("SELECT COUNT(*) = COUNT(DISTINCT ModelID) AND COUNT(*) = "
                                     "IFNULL(MAX(ModelID), 0) AND COUNT(*) = IFNULL((SELECT "
                                     "LastID FROM LastID WHERE NameID = 'ModelID'), 0) FROM "
                                     "Pta_ModelID"))
                .toInt() != 1) {
            problems.push_back("the models are not those the counter ModelID numbered");
        }
    }
    return problems;
}

// A further run stages nothing, copies nothing into PriceListAll, leaves it
// empty and keeps the catalogue as it is.
void ExpectFurtherRunFindsNothing(const RunFiles& f, const QString& version) {
    const Catalogue before = ReadCatalogue(f.catalogue, version);
    support::ScopedGroupCommits groups;
    support::StatementLog log;
    EXPECT_EQ(support::PressUpDate(f), std::vector<QString>{kDone});
    EXPECT_EQ(log.CountStarting(QStringLiteral("Insert Into PriceList Values")), 0);
    EXPECT_EQ(log.CountStarting(QStringLiteral("Insert Into PriceListAll")), 0);
    EXPECT_EQ(SqliteFile(f.priceList).Count(QStringLiteral("PriceListAll")), 0);
    ExpectSameCatalogue(ReadCatalogue(f.catalogue, version), before);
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
    // The input in the catalogue of a version, one uninterrupted run on a
    // copy of it, and the number of statements of each phase in that run.
    struct Reference {
        QTemporaryDir dir;
        RunFiles input;
        Catalogue catalogue;
        std::map<Phase, int> statements;
    };

    static const Reference& ReferenceOf(const QString& version) {
        std::unique_ptr<Reference>& ref = references_[version];
        if (!ref) {
            ref = BuildReference(version);
        }
        return *ref;
    }

    static std::unique_ptr<Reference> BuildReference(const QString& version) {
        auto ref = std::make_unique<Reference>();
        ref->input = {ref->dir.filePath(QStringLiteral("input-Vantoria.accdb")),
                      ref->dir.filePath(QStringLiteral("input-PriceList.mdb"))};
        BuildInput(version, ref->input);
        // Both files in a rollback journal, the mode they have to be left in.
        for (const QString& path : {ref->input.catalogue, ref->input.priceList}) {
            SqliteFile(path).Exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        const RunFiles once =
            support::CopyFiles(ref->input, ref->dir.path(), QStringLiteral("once"));
        {
            support::ScopedGroupCommits groups;
            PhaseTracker tracker;
            support::StatementLog log([&](const ado::Connection& cn, const QString& sql) {
                ++ref->statements[tracker.Classify(cn, sql)];
            });
            EXPECT_EQ(support::PressUpDate(once), std::vector<QString>{kDone});
            // The input is what the test needs: parts staged, and a row that
            // the check copies into PriceListAll.
            EXPECT_GT(log.CountStarting(QStringLiteral("Insert Into PriceList Values")), 0);
            EXPECT_GT(log.CountStarting(QStringLiteral("Insert Into PriceListAll")), 0);
        }
        EXPECT_EQ(WholenessProblems(once.catalogue, version), std::vector<std::string>{});
        ref->catalogue = ReadCatalogue(once.catalogue, version);
        ExpectFurtherRunFindsNothing(once, version);
        return ref;
    }
    static void TearDownTestSuite() { references_.clear(); }

    // Kills runs at points of the phase chosen from the seed, and checks
    // what each kill left and what a second run makes of it.
    static void KillAndRecover(const QString& version, Phase phase) {
        SCOPED_TRACE(version.toStdString());
        const Reference& ref = ReferenceOf(version);
        const int total = ref.statements.count(phase) ? ref.statements.at(phase) : 0;
        ASSERT_GT(total, 0) << "the uninterrupted run has no statement in the " << PhaseName(phase);
        const uint32_t seed = BaseSeed() + static_cast<uint32_t>(phase);
        for (const int killAt : KillPoints(seed, total)) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ": killed at statement " << killAt
                                            << " of " << total << " of the " << PhaseName(phase));
            const RunFiles f =
                support::CopyFiles(ref.input, ref.dir.path(),
                                   QStringLiteral("kill-%1-%2").arg(int(phase)).arg(killAt));

            const ChildEnd end = RunChild(f, phase, killAt);
            ASSERT_TRUE(end.killed) << end.output;
            EXPECT_EQ(support::IntegrityCheck(f.catalogue), QStringLiteral("ok"));
            EXPECT_EQ(support::IntegrityCheck(f.priceList), QStringLiteral("ok"));
            EXPECT_EQ(WholenessProblems(f.catalogue, version), std::vector<std::string>{});

            {
                support::ScopedGroupCommits groups;
                EXPECT_EQ(support::PressUpDate(f), std::vector<QString>{kDone});
            }
            // The run that completes the work gives both files back the
            // rollback journal that the killed one took.
            for (const QString& path : {f.catalogue, f.priceList}) {
                EXPECT_EQ(fixtures::JournalModeOnDisk(path), QStringLiteral("rollback"))
                    << path.toStdString();
                EXPECT_FALSE(QFile::exists(path + QStringLiteral("-rollback")))
                    << path.toStdString();
            }
            ExpectSameCatalogue(ReadCatalogue(f.catalogue, version), ref.catalogue);
            ExpectFurtherRunFindsNothing(f, version);
        }
    }

    static std::map<QString, std::unique_ptr<Reference>> references_;
};

std::map<QString, std::unique_ptr<TransferCrash::Reference>> TransferCrash::references_;

TEST_F(TransferCrash, KilledDuringTheLoadPass) {
    KillAndRecover(kV31, Phase::Load);
}

TEST_F(TransferCrash, KilledInsideAnInsertionTransaction) {
    KillAndRecover(kV31, Phase::Insertion);
}

TEST_F(TransferCrash, KilledDuringCheckPass1) {
    KillAndRecover(kV31, Phase::CheckPass1);
}

// A zero-padded catalogue whose new parts carry a bar code and model links:
// killed inside a part's transaction, behind its bar-code row or one of its
// model links.
TEST_F(TransferCrash, KilledBehindABarCodeOrModelLinkOfANewPart) {
    KillAndRecover(kP68, Phase::AfterPartExtras);
}

}  // namespace
