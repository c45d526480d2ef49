// Runs whole transfers of generated databases through the real window
// offscreen (timed without, then once more with, its statements logged), then
// replays the statement stream of each run through the SQLite C API, as
// executed and inside large transactions, and once more with every distinct
// shape compiled once and its literals bound, and prints the figures.
// Then it runs the same transfer over ODBC and replays that run's statements
// through the ODBC driver manager alone, with the same driver (the ODBC floor).
//
//   transfer_bench [--version V] [--seed S] [--no-odbc] [--keep DIR] [SIZE ...]
//
// SIZE = N = M, default 10000; V the catalogue's schema version, default "V.31".
//
// With --keep, DIR keeps for each size the generated files (generated-SIZE.accdb
// and .mdb), the transferred ones (Vantoria-SIZE.accdb, PriceList-SIZE.mdb) and
// the statement logs (statements-SIZE.log, and odbc-statements-SIZE.log of the
// run over ODBC).
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/CatalogueProfiles.h"
#include "bench/BenchRun.h"
#include "bench/BenchSupport.h"
#include "bench/Generator.h"
#include "bench/Replay.h"

namespace {

using bench::LoggedStatement;
using bench::OpenRaw;
using bench::ReadLog;

// The ODBC floor: the ODBC run's own statements replayed through the driver
// manager's C interface alone, with the driver and the connection string the
// run's catalogue connection used (the SQLite driver's Timeout key as the
// engine adds it). Every catalogue statement goes by SQLExecDirect on one
// handle, its rows fetched to the end, and the run's transactions are run as
// it ran them, each with the run's row limit where it had one; the
// price-list statements, which that run sends to the embedded engine, go
// through the SQLite C interface as they were executed.
double OdbcFloor(const std::vector<LoggedStatement>& log, const QString& priceList,
                 const QString& catalogue) {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    const std::string connection =
        "driver={SQL Server};server=;uid=;pwd=;database=" + catalogue.toStdString() +
        ";Timeout=100000";
    SQLCHAR* text = reinterpret_cast<SQLCHAR*>(const_cast<char*>(connection.c_str()));
    if (!SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, text, SQL_NTS, nullptr, 0, nullptr,
                                        SQL_DRIVER_NOPROMPT)) ||
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt))) {
        std::fprintf(stderr, "cannot connect to %s over ODBC\n", qPrintable(catalogue));
        std::exit(1);
    }
    sqlite3* prices = OpenRaw(priceList);
    const auto autocommit = [&](SQLULEN on) {
        SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(on),
                          SQL_IS_UINTEGER);
    };
    QElapsedTimer clock;
    clock.start();
    for (const LoggedStatement& s : log) {
        if (s.group) {
            continue;  // the layer's group transactions, of the price list only
        }
        if (s.file == 0) {
            sqlite3_stmt* p = nullptr;
            if (sqlite3_prepare_v2(prices, s.sql.c_str(), -1, &p, nullptr) == SQLITE_OK) {
                while (sqlite3_step(p) == SQLITE_ROW) {
                }
            }
            sqlite3_finalize(p);
        } else if (s.sql == "BEGIN") {
            autocommit(SQL_AUTOCOMMIT_OFF);
        } else if (s.sql == "COMMIT" || s.sql == "ROLLBACK") {
            SQLEndTran(SQL_HANDLE_DBC, dbc, s.sql == "COMMIT" ? SQL_COMMIT : SQL_ROLLBACK);
            autocommit(SQL_AUTOCOMMIT_ON);
        } else {
            SQLCHAR* sql = reinterpret_cast<SQLCHAR*>(const_cast<char*>(s.sql.c_str()));
            // The run's row limit, where it read only the first rows.
            SQLSetStmtAttr(stmt, SQL_ATTR_MAX_ROWS,
                           reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(s.maxRows)), 0);
            if (SQL_SUCCEEDED(SQLExecDirect(stmt, sql, static_cast<SQLINTEGER>(s.sql.size())))) {
                while (SQL_SUCCEEDED(SQLFetch(stmt))) {
                }
            }
            SQLFreeStmt(stmt, SQL_CLOSE);
        }
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    sqlite3_close(prices);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return seconds;
}

struct OdbcFigures {
    double seconds = 0;  // the transfer over ODBC
    double floor = 0;    // the ODBC floor of its statements
};

// The same transfer through the window's SQL Server branch (the SQLite ODBC
// driver registered under that name) on fresh copies of the generated files,
// its statements logged to `logPath`, then the ODBC floor of those statements
// on fresh copies again. The log stays when `keepLog`.
OdbcFigures RunOverOdbc(const QString& generatedCatalogue, const QString& generatedPriceList,
                        const QString& catalogue, const QString& priceList, const QString& logPath,
                        bool keepLog) {
    OdbcFigures f;
    bench::CopyFresh(generatedCatalogue, catalogue);
    bench::CopyFresh(generatedPriceList, priceList);
    const bench::RunFigures run = bench::RunTransfer(catalogue, priceList, true, logPath);
    if (run.lastMessage != bench::FinishedMessage()) {
        std::fprintf(stderr, "the ODBC transfer did not finish: %s\n", qPrintable(run.lastMessage));
    }
    f.seconds = run.seconds;
    bench::CopyFresh(generatedCatalogue, catalogue);
    bench::CopyFresh(generatedPriceList, priceList);
    f.floor = OdbcFloor(ReadLog(logPath), priceList, catalogue);
    bench::RemoveDatabase(catalogue);
    bench::RemoveDatabase(priceList);
    if (!keepLog) {
        QFile::remove(logPath);
    }
    return f;
}

constexpr const char* kUsage =
    "usage: transfer_bench [--version V] [--seed S] [--no-odbc] [--keep DIR] [SIZE ...]\n"
    "  SIZE         catalogue parts and price-list rows of one run (N = M), default 10000\n"
    "  --version V  the catalogue's schema version, one of the known list (default V.31)\n"
    "  --seed S     the generator's seed (default 1)\n"
    "  --no-odbc    no run over ODBC and no ODBC floor\n"
    "  --keep DIR   keep the generated and transferred files and the statement logs in DIR\n";

}  // namespace

int main(int argc, char* argv[]) {
    bench::PrepareEnvironment();
    bench::Arguments args(argc, argv, kUsage);
    uint32_t seed = 1;
    QString version = QStringLiteral("V.31");
    bool odbc = true;
    QString keep;
    std::vector<int> sizes;
    while (!args.Done()) {
        const std::string a = args.Take();
        if (a == "--seed") {
            seed = args.SeedOf(a);
        } else if (a == "--version") {
            version = QString::fromLocal8Bit(args.ValueOf(a));
        } else if (a == "--no-odbc") {
            odbc = false;
        } else if (a == "--keep") {
            keep = QDir(QString::fromLocal8Bit(args.ValueOf(a))).absolutePath();
        } else if (a.rfind("--", 0) == 0) {
            args.Fail("unknown option " + a);
        } else {
            sizes.push_back(static_cast<int>(args.WholeNumber(a, "a size", 1, 10'000'000)));
        }
    }
    QApplication app(argc, argv);
    if (sizes.empty()) {
        sizes.push_back(10000);
    }
    if (FindProfile(version) == nullptr) {
        std::fprintf(stderr, "not a known schema version: %s\n", qPrintable(version));
        return 2;
    }
    QTemporaryDir temporary;
    if (!keep.isEmpty() && !QDir().mkpath(keep)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(keep));
        return 1;
    }
    const QDir dir(keep.isEmpty() ? temporary.path() : keep);
    bench::RegisterOdbcDriver(temporary.path());
    const auto path = [&](const char* name, int size) {
        return dir.filePath(QString::fromLatin1(name).arg(size));
    };

    std::printf("schema version %s\n", qPrintable(version));
    std::printf("%8s %9s %9s %10s %11s %9s %8s %8s %9s %9s %9s %9s %8s\n", "N=M", "wall s",
                "rows/s", "statements", "stmts/s", "peak MB", "gap ms", "replay", "/replay",
                "/floor", "/compiled", "/own", "odbc/emb");
    double previous = 0;
    double previousOdbc = 0;
    int previousSize = 0;
    double first = 0;
    double firstOdbc = 0;
    int firstSize = 0;
    for (int size : sizes) {
        const QString generatedCatalogue = path("generated-%1.accdb", size);
        const QString generatedPriceList = path("generated-%1.mdb", size);
        const QString catalogue = path("Vantoria-%1.accdb", size);
        const QString priceList = path("PriceList-%1.mdb", size);
        const QString logPath = path("statements-%1.log", size);
        const QString replayCatalogue = path("replay-%1.accdb", size);
        const QString replayPriceList = path("replay-%1.mdb", size);
        bench::GeneratorOptions o;
        o.catalogueParts = size;
        o.priceRows = size;
        o.seed = seed;
        o.version = version;
        bench::RemoveDatabase(generatedCatalogue);
        bench::RemoveDatabase(generatedPriceList);
        bench::Generate(generatedCatalogue, generatedPriceList, o);

        const bool runOnly = qEnvironmentVariableIsSet("TRANSFER_BENCH_RUN_ONLY");
        bench::RunFigures run;
        if (!runOnly) {
            // The transfer's own time, memory and pauses, without the log,
            // whose writing is the benchmark's work, not the program's.
            bench::CopyFresh(generatedCatalogue, catalogue);
            bench::CopyFresh(generatedPriceList, priceList);
            run = bench::RunTransfer(catalogue, priceList, false, QString());
        }
        // The same transfer again with its statements logged, for the replays
        // (and the files it leaves, which --keep keeps).
        bench::CopyFresh(generatedCatalogue, catalogue);
        bench::CopyFresh(generatedPriceList, priceList);
        const bench::RunFigures logged = bench::RunTransfer(catalogue, priceList, false, logPath);
        if (runOnly) {
            // For profiling the transfer alone.
            std::printf("%8d %9.2f\n", size, logged.seconds);
            continue;
        }
        run.statements = logged.statements;
        if (logged.lastMessage != run.lastMessage) {
            std::fprintf(stderr, "the logged transfer ended otherwise: %s\n",
                         qPrintable(logged.lastMessage));
        }
        const std::vector<LoggedStatement> log = ReadLog(logPath);
        if (run.lastMessage != bench::FinishedMessage()) {
            std::fprintf(stderr, "the transfer did not finish: %s\n", qPrintable(run.lastMessage));
        }

        const auto freshReplay = [&] {
            bench::CopyFresh(generatedCatalogue, replayCatalogue);
            bench::CopyFresh(generatedPriceList, replayPriceList);
        };
        const std::vector<QString> files = {replayPriceList, replayCatalogue};
        freshReplay();
        const double replay = bench::Replay(log, files, bench::Boundaries::RunOwn);
        freshReplay();
        const double floor = bench::Replay(log, files, bench::Boundaries::Batched);
        freshReplay();
        const bench::ShapeFigures shaped =
            bench::CompiledFloor(log, files, bench::Boundaries::Batched);
        freshReplay();
        const bench::ShapeFigures own = bench::CompiledFloor(log, files, bench::Boundaries::RunOwn);
        bench::RemoveDatabase(replayCatalogue);
        bench::RemoveDatabase(replayPriceList);

        double odbcRatio = 0;
        OdbcFigures viaOdbc;
        if (odbc) {
            viaOdbc = RunOverOdbc(generatedCatalogue, generatedPriceList,
                                  path("odbc-%1.accdb", size), path("odbc-%1.mdb", size),
                                  path("odbc-statements-%1.log", size), !keep.isEmpty());
            odbcRatio = viaOdbc.seconds / run.seconds;
        }
        std::printf(
            "%8d %9.2f %9.0f %10zu %11.0f %9.1f %8lld %8.2f %9.2f %9.2f %9.2f %9.2f %8.2f\n", size,
            run.seconds, size / run.seconds, run.statements, run.statements / run.seconds,
            run.peakKb / 1024.0, run.longestGapMs, replay, run.seconds / replay,
            run.seconds / floor, run.seconds / shaped.seconds, run.seconds / own.seconds,
            odbcRatio);
        std::printf(
            "%8s compiled floor %.2f s (in transactions of 10,000), %.2f s (in the run's own "
            "transactions): %zu distinct shapes, %.1f %% of the statements shaped\n",
            "", shaped.seconds, own.seconds, shaped.shapes,
            run.statements == 0 ? 0.0
                                : 100.0 * static_cast<double>(shaped.shaped) / run.statements);
        if (odbc) {
            std::printf("%8s odbc %.2f s, odbc floor %.2f s: odbc/floor %.2f, odbc/emb %.2f\n", "",
                        viaOdbc.seconds, viaOdbc.floor, viaOdbc.seconds / viaOdbc.floor, odbcRatio);
        }
        if (previous > 0) {
            // How the time grows for each doubling of the work.
            const double doublings = std::log2(static_cast<double>(size) / previousSize);
            std::printf("%8s time ratio to the previous size: %.2f, per doubling %.2f", "",
                        run.seconds / previous, std::pow(run.seconds / previous, 1 / doublings));
            if (odbc && previousOdbc > 0) {
                std::printf("; over odbc %.2f, per doubling %.2f", viaOdbc.seconds / previousOdbc,
                            std::pow(viaOdbc.seconds / previousOdbc, 1 / doublings));
            }
            std::printf("\n");
        }
        if (firstSize == 0) {
            first = run.seconds;
            firstOdbc = viaOdbc.seconds;
            firstSize = size;
        } else if (firstSize != previousSize) {
            const double doublings = std::log2(static_cast<double>(size) / firstSize);
            std::printf("%8s from %d rows on, per doubling %.2f", "", firstSize,
                        std::pow(run.seconds / first, 1 / doublings));
            if (odbc && firstOdbc > 0) {
                std::printf("; over odbc %.2f",
                            std::pow(viaOdbc.seconds / firstOdbc, 1 / doublings));
            }
            std::printf("\n");
        }
        previous = run.seconds;
        previousOdbc = viaOdbc.seconds;
        previousSize = size;
        if (keep.isEmpty()) {
            for (const QString& file :
                 {generatedCatalogue, generatedPriceList, catalogue, priceList}) {
                bench::RemoveDatabase(file);
            }
            QFile::remove(logPath);
        }
        std::fflush(stdout);
    }
    return 0;
}
