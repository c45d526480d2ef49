// Presses "UpDate" once on an existing catalogue and price list, with the
// settings of transfer_bench, and prints the figures of the run: so that a
// transfer of files kept by `transfer_bench --keep` can be timed beside
// another build's. With --log, the run's statements go to FILE as
// transfer_bench keeps them.
//
//   run_transfer [--odbc] [--log FILE] CATALOGUE PRICELIST
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "bench/BenchRun.h"

int main(int argc, char* argv[]) {
    bench::PrepareEnvironment();
    QApplication app(argc, argv);
    bool odbc = false;
    QString log;
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--odbc") {
            odbc = true;
        } else if (a == "--log" && i + 1 < argc) {
            log = QFileInfo(QString::fromLocal8Bit(argv[++i])).absoluteFilePath();
        } else {
            files << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
        }
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: run_transfer [--odbc] [--log FILE] CATALOGUE PRICELIST\n");
        return 2;
    }
    QTemporaryDir odbcFolder;
    if (odbc) {
        bench::RegisterOdbcDriver(odbcFolder.path());
    }
    const bench::RunFigures run = bench::RunTransfer(files[0], files[1], odbc, log);
    std::printf("%9s %9s %8s  %s\n", "wall s", "peak MB", "gap ms", "message");
    std::printf("%9.2f %9.1f %8lld  %s\n", run.seconds, run.peakKb / 1024.0, run.longestGapMs,
                qPrintable(run.lastMessage));
    return run.lastMessage == bench::FinishedMessage() ? 0 : 1;
}
