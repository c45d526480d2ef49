/*
 * Collects statements through the connection class's static observer and answers questions about
 * them by their text. The destructor clears the observer instead of restoring an earlier one, so
 * two logs must not overlap.
 */
#include "tests/support/StatementLog.h"

#include <algorithm>

namespace support {

StatementLog::StatementLog(Hook hook) : hook_(std::move(hook)) {
    ado::Connection::SetStatementObserver([this](const ado::Connection& cn, const QString& sql) {
        // Recorded before the hook runs, so a statement whose hook throws is still in the list.
        statements.push_back(sql);
        if (hook_) {
            hook_(cn, sql);
        }
    });
}

StatementLog::~StatementLog() {
    ado::Connection::SetStatementObserver(nullptr);
}

std::vector<QString> StatementLog::Writes() const {
    std::vector<QString> out;
    for (const QString& s : statements) {
        if (!s.startsWith(QStringLiteral("Select "))) {
            out.push_back(s);
        }
    }
    return out;
}

std::vector<QString> StatementLog::TablesWritten(const QString& text) const {
    std::vector<QString> out;
    for (const QString& w : Writes()) {
        if (w.contains(text)) {
            // Counted from 0, the table is word 1 in "Update Pta_05 Set ..." but word 2 in "Insert
            // Into Pta_05 ...".
            const int word = w.startsWith(QStringLiteral("Update ")) ? 1 : 2;
            out.push_back(w.section(u' ', word, word));
        }
    }
    return out;
}

int StatementLog::CountStarting(const QString& text) const {
    return static_cast<int>(std::count_if(statements.begin(), statements.end(),
                                          [&](const QString& s) { return s.startsWith(text); }));
}

}  // namespace support
