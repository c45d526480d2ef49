#pragma once

#include <QString>
#include <cstddef>

// One whole transfer through the window offscreen, with the benchmarks'
// settings (group commits on, message boxes recorded and answered at once).
namespace bench {

struct RunFigures {
    double seconds = 0;
    size_t statements = 0;  // counted only when the statements are logged
    long peakKb = 0;
    long long longestGapMs = 0;
    QString lastMessage;
};

// Registers the SQLite ODBC driver under the name the window's ODBC
// connection string asks for, in ini files written to `folder`.
void RegisterOdbcDriver(const QString& folder);

// Presses "UpDate" once on the two files, with "จัดระเบียบเบอร์แทน" (chkLikelAt) ticked
// when `reorganize`. With a log path, every statement goes to that file as it
// is executed: the file (0 the price list, 1 the catalogue) and its text, each
// as a 32-bit number and the UTF-8 bytes after it.
RunFigures RunTransfer(const QString& catalogue, const QString& priceList, bool odbc,
                       const QString& logPath, bool reorganize = false);

// The message a finished transfer ends with.
QString FinishedMessage();

}  // namespace bench
