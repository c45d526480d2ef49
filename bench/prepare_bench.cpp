// Builds the numbered price tables from generated raw tables through the
// window's state offscreen and prints, per size, the wall time of each step,
// rows per second, statements, peak memory and the longest pause without
// event processing; these builds write no statement log. Then it builds once
// more with the statements logged and replays them through the SQLite C
// interface, as executed (/replay) and with every distinct shape
// compiled once and its literals bound, in transactions of 10,000 statements
// (/compiled) and in the build's own transactions (/own), and prints the
// build's time over each.
//
//   prepare_bench [--seed S] [--repeat R] [SIZE ...]
//
// SIZE is the number of raw rows (default 25000 50000 100000); each size is
// built R times (default 3) from the same generated file and the fastest
// build is shown, which keeps the figures steady on a shared machine.
//
// A generated list holds about 10 % repeats of a part at a lower price, Thai
// and English names, names and FORD-style numbers with apostrophes, and blank
// and placeholder models; it is spread over two raw tables.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/frmQuorvel.h"
#include "bench/BenchSupport.h"
#include "bench/Generator.h"
#include "bench/Replay.h"
#include "bench/StatementLog.h"
#include "core/FormState.h"
#include "platform/ado/Connection.h"
#include "platform/forms/Yield.h"
#include "prepare/PrepareSteps.h"
#include "prepare/PriceTableBuild.h"
#include "prepare/WorkTable.h"
#include "tests/fixtures/Databases.h"
#include "tests/fixtures/PreparationTables.h"

namespace {

using bench::LoggedStatement;

constexpr int kRowsPerTable = 10000;

ado::Currency Price(std::mt19937& rng) {
    return ado::Currency::FromTenThousandths(
        static_cast<int64_t>(std::uniform_int_distribution<int>(40, 40000)(rng)) * 2500);
}

void Generate(const QString& path, int rows, uint32_t seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::vector<int> tables;
    for (int t = 1; t <= (rows + kRowsPerTable - 1) / kRowsPerTable; ++t) {
        tables.push_back(t);
    }
    fixtures::CreatePriceListDb(path, tables);
    fixtures::SqliteFile db(path);
    fixtures::AddPreparationTables(db, {1, 2});
    std::vector<PriceRow> raw;
    raw.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        PriceRow r;
        const bool repeat = i > 0 && pick(10) == 0;
        if (repeat) {
            // An earlier part again, at a lower price.
            r = raw[static_cast<size_t>(pick(i))];
            r.Price = ado::Currency::FromTenThousandths(r.Price.TenThousandths() / 2);
            r.Sale = r.Price;
        } else {
            r.Kind = pick(4) == 0 ? QString() : QString::number(pick(2));
            const int serial = pick(1000000);
            r.PartNO = pick(20) == 0 ? QStringLiteral("MD'%1-%2").arg(serial % 1000).arg(serial)
                                     : QStringLiteral(" MD%1-%2 ")
                                           .arg(serial, 6, 10, QLatin1Char('0'))
                                           .arg(pick(100));
            r.EName = bench::EnglishNames()[pick(bench::EnglishNames().size())];
            if (pick(10) == 0) {
                r.EName = QStringLiteral("O'") + r.EName + QStringLiteral(", ASSY*");
            }
            r.TName = bench::ThaiNames()[pick(bench::ThaiNames().size())];
            for (int m = 0; m < 3; ++m) {
                r.Model[static_cast<size_t>(m)] =
                    pick(3) == 0 ? QStringLiteral("-")
                                 : bench::ModelNames()[pick(bench::ModelNames().size())];
            }
            r.Alt[0].AltNO = pick(3) == 0 ? QStringLiteral("MD%1").arg(pick(1000000)) : QString();
            r.Description = QStringLiteral("desc %1").arg(i);
            r.Import = QStringLiteral("JP");
            r.Price = Price(rng);
            r.Sale = pick(4) == 0 ? ado::Currency() : r.Price;
            r.DisPrice = r.Price.ToString();
        }
        raw.push_back(r);
    }
    const auto half = raw.begin() + rows / 2;
    fixtures::AddRawRows(db, 1, std::vector<PriceRow>(raw.begin(), half));
    fixtures::AddRawRows(db, 2, std::vector<PriceRow>(half, raw.end()));
}

struct Figures {
    double work = 0;
    double duplicates = 0;
    double split = 0;
    size_t statements = 0;
    long peakKb = 0;
    long long longestGapMs = 0;
    int64_t moved = 0;
};

double Timed(const std::function<void()>& step) {
    QElapsedTimer clock;
    clock.start();
    step();
    return clock.nsecsElapsed() / 1e9;
}

// Builds the tables of the file at `path`; with a `logPath`, its statements
// are logged there.
Figures Build(const QString& path, const QString& logPath) {
    std::optional<bench::StatementRecorder> recorder;
    if (!logPath.isEmpty()) {
        recorder.emplace(logPath, [](const ado::Connection&) { return 0; });
    }
    frmQuorvel window;
    window.show();
    FormState& st = window.State();
    st.cnPriceList().SetConnectionString(
        QStringLiteral("driver={Microsoft Access Driver (*.mdb)};dbq=") + path +
        QStringLiteral(";UID=admin;PWD="));
    st.cnPriceList().Open();
    st.BrandInfo.Name = QStringLiteral("MITSUBISHI");
    Figures f;
    bench::ResetPeakRss();
    forms::ResetYieldGap();
    // The three steps of BuildPriceTables, timed apart.
    f.work = Timed([&] { BuildWorkTable(st); });
    f.duplicates = Timed([&] { RemovePriceDuplicates(st); });
    f.split = Timed([&] { SplitWorkTable(st); });
    f.peakKb = bench::PeakRssKb();
    f.longestGapMs = forms::LongestYieldGapMs();
    f.moved = PreparationArraysOf(st).RawRows.Count();
    st.cnPriceList().Close();
    f.statements = recorder ? recorder->Statements() : 0;
    return f;
}

constexpr const char* kUsage =
    "usage: prepare_bench [--seed S] [--repeat R] [SIZE ...]\n"
    "  SIZE        raw price-list rows of one build (default 25000 50000 100000)\n"
    "  --seed S    the generator's seed (default 1)\n"
    "  --repeat R  builds of each size, the fastest shown (default 3)\n";

}  // namespace

int main(int argc, char* argv[]) {
    bench::PrepareEnvironment();
    bench::Arguments args(argc, argv, kUsage);
    uint32_t seed = 1;
    int repeat = 3;
    std::vector<int> sizes;
    while (!args.Done()) {
        const std::string a = args.Take();
        if (a == "--seed") {
            seed = args.SeedOf(a);
        } else if (a == "--repeat") {
            repeat = static_cast<int>(args.WholeNumber(args.ValueOf(a), "the repeat", 1, 1000));
        } else if (a.rfind("--", 0) == 0) {
            args.Fail("unknown option " + a);
        } else {
            sizes.push_back(static_cast<int>(args.WholeNumber(a, "a size", 2, 10'000'000)));
        }
    }
    QApplication app(argc, argv);
    if (sizes.empty()) {
        sizes = {25000, 50000, 100000};
    }
    ado::Connection::SetGroupCommits(true);
    QTemporaryDir dir;
    const QString pristine = dir.filePath(QStringLiteral("pristine.mdb"));
    const QString path = dir.filePath(QStringLiteral("PriceList.mdb"));
    const QString logPath = dir.filePath(QStringLiteral("statements.log"));

    std::printf("%8s %8s %9s %9s %9s %9s %9s %10s %9s %8s %9s %9s %9s\n", "raw rows", "moved",
                "work s", "dupes s", "split s", "total s", "rows/s", "statements", "peak MB",
                "gap ms", "/replay", "/compiled", "/own");
    double previous = 0;
    for (int size : sizes) {
        Generate(pristine, size, seed);
        Figures f;
        double total = 0;
        for (int r = 0; r < repeat; ++r) {
            bench::CopyFresh(pristine, path);
            const Figures run = Build(path, QString());
            const double seconds = run.work + run.duplicates + run.split;
            if (r == 0 || seconds < total) {
                f = run;
                total = seconds;
            }
        }
        // The same build once more with its statements logged (writing the
        // log is the benchmark's work, not the build's), then the floors of
        // those statements, each on a fresh copy.
        bench::CopyFresh(pristine, path);
        QFile::remove(logPath);
        f.statements = Build(path, logPath).statements;
        const std::vector<LoggedStatement> log = bench::ReadLog(logPath);
        const std::vector<QString> files = {path};
        bench::CopyFresh(pristine, path);
        const double replay = bench::Replay(log, files, bench::Boundaries::RunOwn);
        bench::CopyFresh(pristine, path);
        const bench::ShapeFigures compiled =
            bench::CompiledFloor(log, files, bench::Boundaries::Batched);
        bench::CopyFresh(pristine, path);
        const bench::ShapeFigures own = bench::CompiledFloor(log, files, bench::Boundaries::RunOwn);
        std::printf("%8d %8lld %9.2f %9.2f %9.2f %9.2f %9.0f %10zu %9.1f %8lld %9.2f %9.2f %9.2f\n",
                    size, static_cast<long long>(f.moved), f.work, f.duplicates, f.split, total,
                    size / total, f.statements, f.peakKb / 1024.0, f.longestGapMs, total / replay,
                    total / compiled.seconds, total / own.seconds);
        std::printf(
            "%8s replay %.2f s, compiled floor %.2f s (in transactions of 10,000), %.2f s "
            "(in the build's own transactions)\n",
            "", replay, compiled.seconds, own.seconds);
        if (previous > 0) {
            std::printf("%8s time ratio to the previous size: %.2f\n", "", total / previous);
        }
        previous = total;
        std::fflush(stdout);
    }
    return 0;
}
