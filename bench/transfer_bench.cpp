// Runs whole transfers of generated databases through the real window
// offscreen, then replays the statement stream of each run through the SQLite
// C API, as executed and inside large transactions, and prints the figures.
//
//   transfer_bench [--seed S] [--no-odbc] [SIZE ...]     (SIZE = N = M, default 10000)
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/frmQuorvel.h"
#include "bench/BenchSupport.h"
#include "bench/Generator.h"
#include "platform/ado/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Yield.h"

namespace {

struct LoggedStatement {
    int file;  // 0 the price list, 1 the catalogue
    std::string sql;
};

struct RunFigures {
    double seconds = 0;
    size_t statements = 0;
    long peakKb = 0;
    long long longestGapMs = 0;
    QString lastMessage;
};

// The run's statements go to a file as they come, so that the log does not
// count in the run's memory; they are read back for the replay.
std::vector<LoggedStatement> ReadLog(const QString& path) {
    std::vector<LoggedStatement> log;
    std::ifstream in(path.toStdString(), std::ios::binary);
    int32_t header[2];
    while (in.read(reinterpret_cast<char*>(header), sizeof header)) {
        std::string sql(static_cast<size_t>(header[1]), '\0');
        in.read(sql.data(), header[1]);
        log.push_back({header[0], std::move(sql)});
    }
    return log;
}

RunFigures RunTransfer(const QString& catalogue, const QString& priceList, bool odbc,
                       const QString& logPath) {
    std::FILE* logFile = nullptr;
    size_t logged = 0;
    if (!logPath.isEmpty()) {
        logFile = std::fopen(logPath.toLocal8Bit().constData(), "wb");
        ado::Connection::SetStatementObserver([&](const ado::Connection& cn, const QString& sql) {
            const bool isPriceList = ado::ConnectionStringValue(cn.ConnectionString(),
                                                                QStringLiteral("dbq")) == priceList;
            const QByteArray text = sql.toUtf8();
            const int32_t header[2] = {isPriceList ? 0 : 1, static_cast<int32_t>(text.size())};
            std::fwrite(header, sizeof header, 1, logFile);
            std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), logFile);
            ++logged;
        });
    }
    frmQuorvel window;
    window.txtPriceList->setText(priceList);
    if (odbc) {
        window.optSQL->click();
        window.txtdbq->setText(catalogue);
        window.txtDataVantoria->setText(QStringLiteral("Vantoria.mdb"));
    } else {
        window.txtDataVantoria->setText(catalogue);
    }
    window.show();
    RunFigures f;
    forms::ScopedMessageRecorder recorder;
    bench::ResetPeakRss();
    forms::ResetYieldGap();
    QElapsedTimer clock;
    clock.start();
    window.cmdUpDate->click();
    f.seconds = clock.nsecsElapsed() / 1e9;
    f.peakKb = bench::PeakRssKb();
    f.longestGapMs = forms::LongestYieldGapMs();
    if (!recorder.Messages().empty()) {
        f.lastMessage = recorder.Messages().front().text;
    }
    ado::Connection::SetStatementObserver(nullptr);
    if (logFile != nullptr) {
        std::fclose(logFile);
    }
    f.statements = logged;
    return f;
}

sqlite3* OpenRaw(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(1);
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, 20000);
    return db;
}

bool IsTransactionControl(const std::string& sql) {
    return sql == "BEGIN" || sql == "COMMIT" || sql == "ROLLBACK";
}

// Replays the log; with batch > 0 the run's own transactions are left out and
// every `batch` statements share one transaction.
double Replay(const std::vector<LoggedStatement>& log, const QString& priceList,
              const QString& catalogue, size_t batch) {
    sqlite3* dbs[2] = {OpenRaw(priceList), OpenRaw(catalogue)};
    QElapsedTimer clock;
    clock.start();
    size_t inBatch = 0;
    const auto begin = [&] {
        for (sqlite3* db : dbs) {
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        }
    };
    const auto commit = [&] {
        for (sqlite3* db : dbs) {
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
    };
    if (batch > 0) {
        begin();
    }
    for (const LoggedStatement& s : log) {
        if (batch > 0 && IsTransactionControl(s.sql)) {
            continue;
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(dbs[s.file], s.sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
            }
        }
        sqlite3_finalize(stmt);
        if (batch > 0 && ++inBatch == batch) {
            commit();
            begin();
            inBatch = 0;
        }
    }
    if (batch > 0) {
        commit();
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    sqlite3_close(dbs[0]);
    sqlite3_close(dbs[1]);
    return seconds;
}

void RegisterOdbcDriver(const QString& folder) {
    const QString driver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
    QFile ini(QDir(folder).filePath(QStringLiteral("odbcinst.ini")));
    if (ini.open(QIODevice::WriteOnly)) {
        ini.write(QStringLiteral("[SQL Server]\nDriver=%1\nSetup=%1\n").arg(driver).toUtf8());
    }
    QFile(QDir(folder).filePath(QStringLiteral("odbc.ini"))).open(QIODevice::WriteOnly);
    qputenv("ODBCSYSINI", folder.toUtf8());
    qputenv("ODBCINI", QDir(folder).filePath(QStringLiteral("odbc.ini")).toUtf8());
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    uint32_t seed = 1;
    bool odbc = true;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::stoul(argv[++i]));
        } else if (a == "--no-odbc") {
            odbc = false;
        } else {
            sizes.push_back(std::stoi(a));
        }
    }
    if (sizes.empty()) {
        sizes.push_back(10000);
    }
    ado::Connection::SetGroupCommits(true);
    QTemporaryDir dir;
    RegisterOdbcDriver(dir.path());
    const auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };

    std::printf("%8s %9s %9s %10s %11s %9s %8s %8s %9s %9s %8s\n", "N=M", "wall s", "rows/s",
                "statements", "stmts/s", "peak MB", "gap ms", "replay", "/replay", "/floor",
                "odbc/emb");
    double previous = 0;
    for (int size : sizes) {
        bench::GeneratorOptions o;
        o.catalogueParts = size;
        o.priceRows = size;
        o.seed = seed;
        bench::Generate(path("pristine.accdb"), path("pristine.mdb"), o);

        bench::CopyFresh(path("pristine.accdb"), path("Vantoria.accdb"));
        bench::CopyFresh(path("pristine.mdb"), path("PriceList.mdb"));
        const RunFigures run =
            RunTransfer(path("Vantoria.accdb"), path("PriceList.mdb"), false, path("run.log"));
        if (qEnvironmentVariableIsSet("TRANSFER_BENCH_RUN_ONLY")) {
            // For profiling the transfer alone.
            std::printf("%8d %9.2f\n", size, run.seconds);
            continue;
        }
        const std::vector<LoggedStatement> log = ReadLog(path("run.log"));
        if (run.lastMessage != QStringLiteral(u"เสร็จแล้วจ้า")) {
            std::fprintf(stderr, "the transfer did not finish: %s\n", qPrintable(run.lastMessage));
        }

        bench::CopyFresh(path("pristine.accdb"), path("replay.accdb"));
        bench::CopyFresh(path("pristine.mdb"), path("replay.mdb"));
        const double replay = Replay(log, path("replay.mdb"), path("replay.accdb"), 0);
        bench::CopyFresh(path("pristine.accdb"), path("replay.accdb"));
        bench::CopyFresh(path("pristine.mdb"), path("replay.mdb"));
        const double floor = Replay(log, path("replay.mdb"), path("replay.accdb"), 10000);

        double odbcRatio = 0;
        if (odbc) {
            bench::CopyFresh(path("pristine.accdb"), path("Vantoria.accdb"));
            bench::CopyFresh(path("pristine.mdb"), path("PriceList.mdb"));
            const RunFigures viaOdbc =
                RunTransfer(path("Vantoria.accdb"), path("PriceList.mdb"), true, QString());
            odbcRatio = viaOdbc.seconds / run.seconds;
        }
        std::printf("%8d %9.2f %9.0f %10zu %11.0f %9.1f %8lld %8.2f %9.2f %9.2f %8.2f\n", size,
                    run.seconds, size / run.seconds, run.statements, run.statements / run.seconds,
                    run.peakKb / 1024.0, run.longestGapMs, replay, run.seconds / replay,
                    run.seconds / floor, odbcRatio);
        if (previous > 0) {
            std::printf("%8s time ratio to the previous size: %.2f\n", "", run.seconds / previous);
        }
        previous = run.seconds;
        std::fflush(stdout);
    }
    return 0;
}
