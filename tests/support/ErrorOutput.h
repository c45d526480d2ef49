#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace support {

// While an instance lives, the program's warnings (its error output) are
// recorded instead of printed.
class ErrorOutput {
  public:
    ErrorOutput() : previous_(qInstallMessageHandler(&ErrorOutput::Record)) { Lines().clear(); }
    ~ErrorOutput() { qInstallMessageHandler(previous_); }
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;

    QStringList lines() const { return Lines(); }
    QString text() const { return Lines().join(u'\n'); }

  private:
    static QStringList& Lines() {
        static QStringList lines;
        return lines;
    }
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            Lines().append(message);
        }
    }
    QtMessageHandler previous_;
};

}  // namespace support
