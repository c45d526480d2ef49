#pragma once

#include <QString>
#include <vector>

#include "platform/ado/Connection.h"

namespace support {

// Records the statements executed or opened on any connection while it lives.
class StatementLog {
  public:
    StatementLog() {
        ado::Connection::SetStatementObserver(
            [this](const ado::Connection&, const QString& sql) { statements.push_back(sql); });
    }
    ~StatementLog() { ado::Connection::SetStatementObserver(nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // The statements that are not look-ups.
    std::vector<QString> Writes() const {
        std::vector<QString> out;
        for (const QString& s : statements) {
            if (!s.startsWith(QStringLiteral("Select "))) {
                out.push_back(s);
            }
        }
        return out;
    }

    // The table of each write that holds the text, in order: the table an
    // insert or a delete goes into, or an update changes.
    std::vector<QString> TablesWritten(const QString& text) const {
        std::vector<QString> out;
        for (const QString& w : Writes()) {
            if (w.contains(text)) {
                const int word = w.startsWith(QStringLiteral("Update ")) ? 1 : 2;
                out.push_back(w.section(u' ', word, word));
            }
        }
        return out;
    }

    std::vector<QString> statements;
};

}  // namespace support
