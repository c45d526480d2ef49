// What a press does to the two files themselves: it leaves each in the
// journal mode it found, after a finished run and after a failed one; it
// writes nothing into a catalogue that is empty, garbled or damaged, and says
// on the error output which file it refused and why; and a statement blocked
// by another program's lock ends the run after the command timeout of its
// connection, on either engine.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <random>

#include "platform/ado/Connection.h"
#include "tests/fixtures/Databases.h"
#include "tests/fixtures/SqliteFile.h"
#include "tests/support/ErrorOutput.h"
#include "tests/support/QStringPrint.h"
#include "tests/support/RunFiles.h"
#include "tests/support/StatementLog.h"

namespace {

using fixtures::SqliteFile;
using support::CatalogueRoute;
using support::kDone;
using support::kFailed;
using support::RunFiles;

// A V.31 catalogue with parts MD-1 to MD-<parts> and a price list whose
// table 1 changes the price of MD-1; with `nullRow`, a table 2 holds a row
// whose PartNO is Null, which ends the run with its failure.
RunFiles BuildInput(const QString& folder, bool nullRow = false, int parts = 1) {
    const RunFiles f{folder + QStringLiteral("/Vantoria.accdb"),
                     folder + QStringLiteral("/PriceList.mdb")};
    fixtures::CreatePriceListDb(f.priceList,
                                nullRow ? std::vector<int>{1, 2} : std::vector<int>{1});
    fixtures::CreateVantoriaDb(f.catalogue, {});
    {
        SqliteFile db(f.catalogue);
        db.Begin();
        for (int id = 1; id <= parts; ++id) {
            fixtures::AddCataloguePart(
                db, 5,
                fixtures::OldPart(id, QStringLiteral("A"), QStringLiteral("MD-%1").arg(id), "10",
                                  "9"));
            db.Insert(QStringLiteral("AltG5"), {0, id, 0});
        }
        db.Insert(QStringLiteral("LastID"), {QStringLiteral("Pta5"), 1000});
        db.Commit();
    }
    SqliteFile db(f.priceList);
    fixtures::AddPriceRows(db, 1,
                           {fixtures::PartRow(QStringLiteral("A"), QStringLiteral("MD-1"),
                                              {.tName = QStringLiteral("NEW")}, "15", "14")});
    if (nullRow) {
        std::vector<QVariant> values = fixtures::PriceValues(
            fixtures::PartRow(QStringLiteral("A"), QStringLiteral("MD-2"), {}, "1", "1"));
        values[1] = QVariant();  // PartNO
        db.Insert(QStringLiteral("PriceList_2"), values);
    }
    return f;
}

void SetJournalMode(const QString& path, const char* mode) {
    SqliteFile(path).Exec(QStringLiteral("PRAGMA journal_mode=") + QString::fromLatin1(mode));
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
    }
}

// The bytes of a database file with three pages in its middle overwritten.
QByteArray WithDamagedPages(QByteArray bytes) {
    constexpr qsizetype kPageSize = 4096;
    const qsizetype from = bytes.size() / 2 / kPageSize * kPageSize;
    for (qsizetype at = from; at < from + 3 * kPageSize && at < bytes.size(); ++at) {
        bytes[at] = static_cast<char>(0x5A);
    }
    return bytes;
}

// The bytes with the cells of a dozen pages of the first quarter overwritten:
// the quick check reads the file through and lists many problems, several of
// them on one line of its result.
QByteArray WithDamagedCells(QByteArray bytes) {
    constexpr qsizetype kPageSize = 4096;
    std::mt19937 random(3);
    const qsizetype pages = bytes.size() / kPageSize;
    for (int k = 0; k < 12; ++k) {
        const qsizetype page =
            2 + static_cast<qsizetype>(random() % static_cast<uint32_t>(pages / 4));
        for (qsizetype at = page * kPageSize + 100; at < page * kPageSize + 3100; ++at) {
            bytes[at] = static_cast<char>(random());
        }
    }
    return bytes;
}

// The files the engines may leave beside a database.
QStringList FilesBeside(const QString& path) {
    QStringList found;
    for (const char* suffix : {"-wal", "-shm", "-journal", "-rollback"}) {
        if (QFile::exists(path + QString::fromLatin1(suffix))) {
            found << QString::fromLatin1(suffix);
        }
    }
    return found;
}

TEST(RunFileState, EachFileKeepsTheJournalModeItHad) {
    support::ScopedGroupCommits groups;
    const struct {
        const char* what;
        const char* catalogueMode;
        const char* priceListMode;
        bool fails;
    } cases[] = {
        {"both in a rollback journal, finished", "DELETE", "DELETE", false},
        {"both in a rollback journal, failed", "DELETE", "DELETE", true},
        {"catalogue in WAL, price list in a rollback journal", "WAL", "TRUNCATE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const RunFiles f = BuildInput(dir.path(), c.fails);
        SetJournalMode(f.catalogue, c.catalogueMode);
        SetJournalMode(f.priceList, c.priceListMode);
        const QString catalogueWas = fixtures::JournalModeOnDisk(f.catalogue);
        const QString priceListWas = fixtures::JournalModeOnDisk(f.priceList);

        EXPECT_EQ(support::PressUpDate(f), std::vector<QString>{c.fails ? kFailed : kDone});
        EXPECT_EQ(fixtures::JournalModeOnDisk(f.catalogue), catalogueWas);
        EXPECT_EQ(fixtures::JournalModeOnDisk(f.priceList), priceListWas);
        EXPECT_EQ(FilesBeside(f.catalogue), QStringList{});
        EXPECT_EQ(FilesBeside(f.priceList), QStringList{});
        // What the run committed is in the file itself.
        SqliteFile db(f.catalogue);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Price FROM Pta5 WHERE PartID = 1")).toDouble(),
                  15.0);
        EXPECT_EQ(support::IntegrityCheck(f.catalogue), QStringLiteral("ok"));
    }
}

// Catalogue files that cannot take a run: the run fails before it writes,
// the file is as it was, byte for byte, with nothing beside it, the price
// list keeps its rows and its journal mode, and the error output names the
// file and says what is wrong with it.
TEST(RunFileState, UnsoundCatalogueIsRefusedUnwritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("sound"))));
    const RunFiles sound = BuildInput(dir.filePath(QStringLiteral("sound")), false, 400);
    SetJournalMode(sound.catalogue, "DELETE");
    const QByteArray good = FileBytes(sound.catalogue);
    ASSERT_GT(good.size(), 80 * 1024);
    const struct {
        const char* what;
        QByteArray bytes;
        const char* said;
    } cases[] = {
        {"empty", QByteArray(), "is not a database: the file is empty"},
        {"garbled", QByteArray(4096, 'x'), "is not a database"},
        {"damaged pages", WithDamagedPages(good), "is damaged"},
        {"cut short", good.left(good.size() / 2), "is damaged"},
        {"damaged cells", WithDamagedCells(good), "is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.filePath(QString::fromLatin1(c.what));
        ASSERT_TRUE(QDir().mkpath(folder));
        const RunFiles f = BuildInput(folder);
        WriteBytes(f.catalogue, c.bytes);
        const support::DatabaseDump priceList = support::DumpDatabase(f.priceList);
        SetJournalMode(f.priceList, "DELETE");

        support::ErrorOutput errors;
        EXPECT_EQ(support::PressUpDate(f), std::vector<QString>{kFailed});
        EXPECT_TRUE(errors.text().contains(QString::fromLatin1(c.said)))
            << errors.text().toStdString();
        EXPECT_TRUE(errors.text().contains(f.catalogue)) << errors.text().toStdString();
        EXPECT_FALSE(errors.text().contains(QStringLiteral("ODBC"))) << errors.text().toStdString();
        // The first few problems found, on the one line of the cause.
        for (const QString& line : errors.lines()) {
            EXPECT_FALSE(line.contains(u'\n')) << line.toStdString();
        }
        EXPECT_EQ(FileBytes(f.catalogue), c.bytes);
        EXPECT_EQ(FilesBeside(f.catalogue), QStringList{});
        EXPECT_EQ(fixtures::JournalModeOnDisk(f.priceList), QStringLiteral("rollback"));
        EXPECT_EQ(FilesBeside(f.priceList), QStringList{});
        EXPECT_EQ(support::DumpDatabase(f.priceList), priceList);
    }
}

// A catalogue that a run left sound and that was damaged since is checked
// again at the next press, and refused.
TEST(RunFileState, CatalogueDamagedAfterARunIsRefusedAtTheNext) {
    support::ScopedGroupCommits groups;
    QTemporaryDir dir;
    const RunFiles f = BuildInput(dir.path(), false, 400);
    SetJournalMode(f.catalogue, "DELETE");
    ASSERT_EQ(support::PressUpDate(f), std::vector<QString>{kDone});
    // Past a tick of the file system's clock, so that the damage shows in
    // the file's times as any later write does.
    QThread::msleep(50);
    const QByteArray damaged = WithDamagedPages(FileBytes(f.catalogue));
    WriteBytes(f.catalogue, damaged);
    support::ErrorOutput errors;
    EXPECT_EQ(support::PressUpDate(f), std::vector<QString>{kFailed});
    EXPECT_TRUE(errors.text().contains(QStringLiteral("is damaged")))
        << errors.text().toStdString();
    EXPECT_EQ(FileBytes(f.catalogue), damaged);
}

// Another program holds the catalogue's write lock for longer than the run
// waits: the run fails after the command timeout of the catalogue connection
// (20 seconds on the Access form, 100 on the SQL Server form), shortened here
// fifty-fold, and not after twice that. Where the embedded engine finds the
// file in a rollback journal, the lock already keeps it from switching the
// file to WAL at the open: each of the open's two tries (with each password)
// waits the timeout, instead of failing at once. The longest pause between
// two statements of the run, or after its last one, is that wait.
TEST(RunFileState, LockedCatalogueEndsTheRunAfterItsCommandTimeout) {
    support::ScopedGroupCommits groups;
    ado::testing::ScopedTimeoutDivisor shorter(50);
    const struct {
        CatalogueRoute route;
        const char* what;
        double timeoutMs;
        const char* journalMode;
    } cases[] = {
        {CatalogueRoute::Access, "embedded engine", 20000.0 / 50, "WAL"},
        {CatalogueRoute::Access, "embedded engine, rollback journal", 2 * 20000.0 / 50, "DELETE"},
        {CatalogueRoute::SqlServer, "ODBC", 100000.0 / 50, "WAL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const RunFiles f = BuildInput(dir.path());
        SqliteFile blocker(f.catalogue);
        blocker.Exec(QStringLiteral("PRAGMA journal_mode=") + QString::fromLatin1(c.journalMode));
        blocker.Exec(QStringLiteral("BEGIN IMMEDIATE"));
        blocker.Exec(QStringLiteral("UPDATE LastID SET LastID = 200"));

        QElapsedTimer clock;
        clock.start();
        qint64 last = -1;  // when the last statement began
        qint64 longest = 0;
        {
            support::StatementLog log([&](const ado::Connection&, const QString&) {
                if (last >= 0) {
                    longest = std::max(longest, clock.elapsed() - last);
                }
                last = clock.elapsed();
            });
            EXPECT_EQ(support::PressUpDate(f, c.route), std::vector<QString>{kFailed});
        }
        // A run that waits at the catalogue's open runs no statement: its
        // wait is the press.
        longest = std::max(longest, clock.elapsed() - std::max<qint64>(last, 0));
        EXPECT_GE(longest, 0.8 * c.timeoutMs);
        EXPECT_LE(longest, 1.6 * c.timeoutMs);
        blocker.Exec(QStringLiteral("ROLLBACK"));
        EXPECT_EQ(SqliteFile(f.catalogue)
                      .Scalar(QStringLiteral("SELECT Price FROM Pta5 WHERE PartID = 1"))
                      .toDouble(),
                  10.0);
    }
}

}  // namespace
