#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/ado/Connection.h"

namespace support {

// Records, in order, every statement executed or opened on any connection
// while it lives, and shows each to the hook when one is given.
class StatementLog {
  public:
    using Hook = std::function<void(const ado::Connection&, const QString&)>;
    explicit StatementLog(Hook hook = nullptr);
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // The statements that are not look-ups.
    std::vector<QString> Writes() const;
    // The table of each write that holds the text, in order: the table an
    // insert or a delete goes into, or an update changes.
    std::vector<QString> TablesWritten(const QString& text) const;
    // How many statements begin with the text.
    int CountStarting(const QString& text) const;

    std::vector<QString> statements;

  private:
    Hook hook_;
};

}  // namespace support
