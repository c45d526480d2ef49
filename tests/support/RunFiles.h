#pragma once

// Whole runs of the program on fixture files: a fresh window pressed once, and
// what the two database files hold afterwards.
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/FormState.h"
#include "platform/ado/Connection.h"
#include "tests/fixtures/Databases.h"

namespace support {

inline const QString kDone = QStringLiteral(u"เสร็จแล้วจ้า");
inline const QString kFailed = QStringLiteral(u"ไม่สามรถบันทึกได้");

// The two databases of one run.
struct RunFiles {
    QString catalogue;
    QString priceList;
};

// How the window reaches the catalogue: the Access form (the embedded engine
// for an SQLite file) or the SQL Server form (ODBC, the test's odbcinst.ini
// naming the SQLite ODBC driver "SQL Server").
enum class CatalogueRoute { Access, SqlServer };
// The engine a route reaches the catalogue on, as a test's trace names it.
inline const char* EngineOf(CatalogueRoute route) {
    return route == CatalogueRoute::Access ? "embedded engine" : "ODBC";
}

// Builds a window pointed at the files, presses "UpDate" once with every
// message box answered and returns the texts of the messages shown; with
// `partLine`, also the part line's last text. `pressing` is shown the
// window's run state before the press.
std::vector<QString> PressUpDate(const RunFiles& files,
                                 CatalogueRoute route = CatalogueRoute::Access,
                                 QString* partLine = nullptr,
                                 const std::function<void(const FormState&)>& pressing = {});

// Copies a database file over another, with nothing left of the target's
// journal. The source must be closed.
void CopyDatabase(const QString& from, const QString& to);
RunFiles CopyFiles(const RunFiles& from, const QString& folder, const QString& prefix);

// Makes a closed SQLite file one that can be read but not written, also for
// a process that may write any file: its header asks for a newer writer than
// SQLite (write version 3, read through a write-ahead journal), and its
// permissions are read-only.
void MakeReadOnly(const QString& path);

// The result of PRAGMA integrity_check: "ok" for a sound file.
QString IntegrityCheck(const QString& path);

// Every row of every table of a file, each row as one text with its values'
// types, the rows of a table sorted.
using DatabaseDump = std::map<std::string, std::vector<std::string>>;
DatabaseDump DumpDatabase(const QString& path);

// A value of a fixture row as a comparable text: "null", "i:<n>", "r:<n>"
// (four decimals) or "t:<text>".
std::string ValueText(const QVariant& value);

// While an instance lives, new embedded connections commit their autocommit
// statements in groups, as the program sets it at start.
class ScopedGroupCommits {
  public:
    ScopedGroupCommits() { ado::Connection::SetGroupCommits(true); }
    ~ScopedGroupCommits() { ado::Connection::SetGroupCommits(false); }
    ScopedGroupCommits(const ScopedGroupCommits&) = delete;
    ScopedGroupCommits& operator=(const ScopedGroupCommits&) = delete;
};

}  // namespace support
