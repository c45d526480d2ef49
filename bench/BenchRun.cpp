/*
 * Drives one complete transfer through the real window and measures it. RunTransfer fills in the
 * fields as a user would, presses the button and gathers time, peak memory, the longest yield gap
 * and, when a log is wanted, the number of statements. For an ODBC run RegisterOdbcDriver has to
 * come first, because it sets the environment that the driver manager reads.
 */
#include "bench/BenchRun.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/frmQuorvel.h"
#include "bench/BenchSupport.h"
#include "bench/StatementLog.h"
#include "platform/ado/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Yield.h"

namespace bench {

void RegisterOdbcDriver(const QString& folder) {
    const QString driver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
    QFile ini(QDir(folder).filePath(QStringLiteral("odbcinst.ini")));
    if (ini.open(QIODevice::WriteOnly)) {
        ini.write(QStringLiteral("[SQL Server]\nDriver=%1\nSetup=%1\n").arg(driver).toUtf8());
    }
    // Opening for writing creates an empty file, so no data sources of the machine's user are
    // picked up through ODBCINI.
    QFile(QDir(folder).filePath(QStringLiteral("odbc.ini"))).open(QIODevice::WriteOnly);
    qputenv("ODBCSYSINI", folder.toUtf8());
    qputenv("ODBCINI", QDir(folder).filePath(QStringLiteral("odbc.ini")).toUtf8());
}

QString FinishedMessage() {
    return QStringLiteral(u"เสร็จแล้วจ้า");
}

RunFigures RunTransfer(const QString& catalogue, const QString& priceList, bool odbc,
                       const QString& logPath, bool reorganize) {
    std::optional<StatementRecorder> recorder;
    if (!logPath.isEmpty()) {
        // The file of each connection, looked up once per connection object.
        struct LastConnection {
            const ado::Connection* connection = nullptr;
            QString string;
            int file = 1;
        };
        // Shared ownership keeps this memory alive inside the callback, also when the callback is
        // copied.
        auto last = std::make_shared<LastConnection>();
        recorder.emplace(logPath, [last, priceList](const ado::Connection& cn) {
            // The address alone is not enough: a connection can be reopened with another string,
            // or a new object can take the old address.
            if (&cn != last->connection || cn.ConnectionString() != last->string) {
                last->connection = &cn;
                last->string = cn.ConnectionString();
                last->file =
                    ado::ConnectionStringValue(last->string, QStringLiteral("dbq")) == priceList
                        ? 0
                        : 1;
            }
            return last->file;
        });
    }
    ado::Connection::SetGroupCommits(true);
    frmQuorvel window;
    window.txtPriceList->setText(priceList);
    if (odbc) {
        window.optSQL->click();
        window.txtdbq->setText(catalogue);
        window.txtDataVantoria->setText(QStringLiteral("Vantoria.mdb"));
    } else {
        window.txtDataVantoria->setText(catalogue);
    }
    window.chkLikelAt->setChecked(reorganize);
    window.show();
    RunFigures f;
    forms::ScopedMessageRecorder messages;
    // The counters are reset just before the press, so building and showing the window adds
    // nothing to the time or the yield gap.
    ResetPeakRss();
    forms::ResetYieldGap();
    QElapsedTimer clock;
    clock.start();
    // The click runs its handler directly and returns only when the transfer has ended, so the
    // clock covers the whole run.
    window.cmdUpDate->click();
    f.seconds = clock.nsecsElapsed() / 1e9;
    f.peakKb = PeakRssKb();
    f.longestGapMs = forms::LongestYieldGapMs();
    if (!messages.Messages().empty()) {
        f.lastMessage = messages.Messages().front().text;
    }
    if (recorder) {
        f.statements = recorder->Statements();
    }
    return f;
}

}  // namespace bench
