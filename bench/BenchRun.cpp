#include "bench/BenchRun.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <string>

#include "app/frmQuorvel.h"
#include "bench/BenchSupport.h"
#include "platform/ado/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Yield.h"

namespace bench {

void PrepareEnvironment() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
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

QString FinishedMessage() {
    return QStringLiteral(u"เสร็จแล้วจ้า");
}

RunFigures RunTransfer(const QString& catalogue, const QString& priceList, bool odbc,
                       const QString& logPath, bool reorganize) {
    std::FILE* logFile = nullptr;
    size_t logged = 0;
    if (!logPath.isEmpty()) {
        logFile = std::fopen(logPath.toLocal8Bit().constData(), "wb");
        // The file of each connection, looked up once per connection object.
        const ado::Connection* lastConnection = nullptr;
        QString lastString;
        int32_t lastFile = 1;
        ado::Connection::SetStatementObserver([=, &logged](const ado::Connection& cn,
                                                           const QString& sql) mutable {
            if (&cn != lastConnection || cn.ConnectionString() != lastString) {
                lastConnection = &cn;
                lastString = cn.ConnectionString();
                lastFile =
                    ado::ConnectionStringValue(lastString, QStringLiteral("dbq")) == priceList ? 0
                                                                                               : 1;
            }
            const QByteArray text = sql.toUtf8();
            const int32_t header[2] = {lastFile, static_cast<int32_t>(text.size())};
            std::fwrite(header, sizeof header, 1, logFile);
            std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), logFile);
            ++logged;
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
    forms::ScopedMessageRecorder recorder;
    ResetPeakRss();
    forms::ResetYieldGap();
    QElapsedTimer clock;
    clock.start();
    window.cmdUpDate->click();
    f.seconds = clock.nsecsElapsed() / 1e9;
    f.peakKb = PeakRssKb();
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

}  // namespace bench
