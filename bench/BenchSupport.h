#pragma once

#include <QString>

// What the benchmarks share: the peak resident memory of the process and fresh
// copies of generated databases.
namespace bench {

// The highest resident set size since the last reset, in kB.
long PeakRssKb();
// Returns memory an earlier size freed, then restarts the peak, so that the
// next peak is the next run's own.
void ResetPeakRss();

// Removes a database file and its journal files.
void RemoveDatabase(const QString& path);
// Replaces the file `to` (and its journal files) by a copy of `from`; ends the
// process when the copy fails.
void CopyFresh(const QString& from, const QString& to);

}  // namespace bench
