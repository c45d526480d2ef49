// Presses "UpDate" once on an existing catalogue and price list, with the
// settings of transfer_bench, and prints the figures of the run: so that a
// transfer of files kept by `transfer_bench --keep` can be timed beside
// another build's. With --log, the run's statements go to FILE as
// transfer_bench keeps them.
//
//   run_transfer [--odbc] [--reorganize] [--log FILE] CATALOGUE PRICELIST
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "bench/BenchRun.h"
#include "bench/BenchSupport.h"

namespace {
constexpr const char* kUsage =
    "usage: run_transfer [--odbc] [--reorganize] [--log FILE] CATALOGUE PRICELIST\n"
    "  --odbc        reach the catalogue over ODBC (the SQL Server form of the window)\n"
    "  --reorganize  tick the reorganisation of the alternate numbers (chkLikelAt)\n"
    "  --log FILE    write the run's statements to FILE, as transfer_bench --keep does\n"
    "The files are changed by the run.\n";
}  // namespace

int main(int argc, char* argv[]) {
    bench::PrepareEnvironment();
    bench::Arguments args(argc, argv, kUsage);
    bool odbc = false;
    bool reorganize = false;
    QString log;
    QStringList files;
    while (!args.Done()) {
        const std::string a = args.Take();
        if (a == "--odbc") {
            odbc = true;
        } else if (a == "--log") {
            log = QFileInfo(QString::fromLocal8Bit(args.ValueOf(a))).absoluteFilePath();
        } else if (a == "--reorganize") {
            reorganize = true;
        } else if (a.rfind("--", 0) == 0) {
            args.Fail("unknown option " + a);
        } else if (!QFileInfo(QString::fromLocal8Bit(a)).isFile()) {
            args.Fail("no such file " + a);
        } else {
            files << QFileInfo(QString::fromLocal8Bit(a)).absoluteFilePath();
        }
    }
    if (files.size() != 2) {
        args.Fail("a catalogue and a price list are needed");
    }
    QApplication app(argc, argv);
    QTemporaryDir odbcFolder;
    if (odbc) {
        bench::RegisterOdbcDriver(odbcFolder.path());
    }
    const bench::RunFigures run = bench::RunTransfer(files[0], files[1], odbc, log, reorganize);
    std::printf("%9s %9s %8s  %s\n", "wall s", "peak MB", "gap ms", "message");
    std::printf("%9.2f %9.1f %8lld  %s\n", run.seconds, run.peakKb / 1024.0, run.longestGapMs,
                qPrintable(run.lastMessage));
    return run.lastMessage == bench::FinishedMessage() ? 0 : 1;
}
