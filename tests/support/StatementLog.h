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

    std::vector<QString> statements;
};

}  // namespace support
