// The staged-row queue as the insertion members walk it: count once, then
// open the lowest staged row, read it, close and delete it, until none is
// left. Each open is a fresh ordered select; with lazy reads and the
// PriceList_PartNO index it must cost a seek, so the time per row stays flat
// from the first row to the last.
//
// Usage: staged_queue_bench [rows] [--no-kind] [--other-brand=N]
//   rows             staged rows of the brand (default 10000, at least 2000)
//   --no-kind        delete by brand and part number only, as for a blank kind
//   --other-brand=N  N staged rows of another brand with the same part numbers,
//                    which stay while the brand's rows are handled
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "app/Staging.h"
#include "bench/BenchSupport.h"
#include "core/FormState.h"
#include "core/RunSink.h"
#include "core/StagedRows.h"
#include "platform/ado/SqlLiteral.h"

namespace {

void CreateEmptyFile(const QString& path) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("init"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE System (Ver TEXT)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("init"));
}

// Staged rows of a brand, part numbers P000000 upwards inserted in a
// scattered order.
void Stage(FormState& st, int brand, int rows) {
    ado::Connection& cn = st.cnADO2();
    cn.BeginTrans();
    for (int i = 0; i < rows; ++i) {
        const int n = static_cast<int>((static_cast<int64_t>(i) * 7919) % rows);
        QString sql = QStringLiteral("Insert Into PriceList Values (") + ado::SqlInt(brand) + u',' +
                      ado::SqlText(QStringLiteral("P%1").arg(n, 6, 10, QChar(u'0'))) + u',' +
                      ado::SqlText(QStringLiteral("K"));
        for (int k = 0; k < 24; ++k) {
            sql += QStringLiteral(",''");
        }
        sql += QStringLiteral(",'','',100,'',90,'')");
        cn.Execute(sql);
    }
    cn.CommitTrans();
}

constexpr const char* kUsage =
    "usage: staged_queue_bench [rows] [--no-kind] [--other-brand=N]\n"
    "  rows             staged rows of the brand (default 10000, at least 2000)\n"
    "  --no-kind        delete by brand and part number only, as for a blank kind\n"
    "  --other-brand=N  N staged rows of another brand with the same part numbers\n";

}  // namespace

int main(int argc, char** argv) {
    bench::Arguments args(argc, argv, kUsage);
    int rows = 10000;
    int otherRows = 0;
    bool kindInDelete = true;
    while (!args.Done()) {
        const std::string a = args.Take();
        if (a == "--no-kind") {
            kindInDelete = false;
        } else if (a.rfind("--other-brand=", 0) == 0) {
            otherRows =
                static_cast<int>(args.WholeNumber(a.substr(14), "--other-brand", 0, 10'000'000));
        } else if (a.rfind("--", 0) == 0) {
            args.Fail("unknown option " + a);
        } else {
            rows = static_cast<int>(args.WholeNumber(a, "rows", 2000, 10'000'000));
        }
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vantoria.accdb"));
    CreateEmptyFile(path);

    SilentSink sink;
    FormState st{sink};
    st.BrandInfo.ID = 5;
    st.cnADO2().SetConnectionString(
        QStringLiteral("driver={Microsoft Access Driver (*.mdb, *.accdb)};dbq=") + path +
        QStringLiteral(";UID=admin;PWD="));
    st.cnADO2().Open();
    CreatePriceListTableAccess(st);
    Stage(st, 5, rows);
    Stage(st, 7, otherRows);

    StagedRowQueue queue(st);
    const int32_t counted = queue.CountStagedParts();
    // Per row: the open of the lowest row with its read and close, and the
    // delete that a member runs before it asks for the next row.
    std::vector<qint64> openNs;
    std::vector<qint64> deleteNs;
    openNs.reserve(static_cast<size_t>(counted));
    deleteNs.reserve(static_cast<size_t>(counted));
    QElapsedTimer timer;
    for (;;) {
        timer.start();
        if (queue.OpenStagedParts() != 1) {
            break;
        }
        ado::Recordset& rs = st.rsPriceList();
        const QString kind = rs.Fields(QStringLiteral("Kind")).Text();
        const QString partNo = rs.Fields(QStringLiteral("PartNO")).Text();
        rs.Close();
        openNs.push_back(timer.nsecsElapsed());
        timer.start();
        st.cnADO2().Execute(
            QStringLiteral("Delete From PriceList Where BrandID = 5 And ") +
            (kindInDelete ? QStringLiteral("Kind = ") + ado::SqlText(kind) + QStringLiteral(" And ")
                          : QString()) +
            QStringLiteral("PartNO = ") + ado::SqlText(partNo));
        deleteNs.push_back(timer.nsecsElapsed());
    }
    st.cnADO2().Close();

    const auto meanUs = [](const std::vector<qint64>& ns, size_t from, size_t to) {
        qint64 sum = 0;
        for (size_t i = from; i < to; ++i) {
            sum += ns[i];
        }
        return static_cast<double>(sum) / static_cast<double>(to - from) / 1000.0;
    };
    const size_t n = openNs.size();
    std::printf("staged rows of the brand: %d, of another brand: %d\n", counted, otherRows);
    std::printf("rows handed out: %zu\n", n);
    std::printf("delete by: BrandID%s, PartNO\n", kindInDelete ? ", Kind" : "");
    if (n >= 2000) {
        std::printf("first 1000 rows: open %.1f us, delete %.1f us per row\n",
                    meanUs(openNs, 0, 1000), meanUs(deleteNs, 0, 1000));
        std::printf("last 1000 rows:  open %.1f us, delete %.1f us per row\n",
                    meanUs(openNs, n - 1000, n), meanUs(deleteNs, n - 1000, n));
    }
    return n == static_cast<size_t>(counted) ? 0 : 1;
}
