/*
 * Measures the peak memory of the process through Linux's /proc and replaces database files
 * together with their SQLite side files.
 */
#include "bench/BenchSupport.h"

#include <malloc.h>

#include <QFile>
#include <cstdio>
#include <cstdlib>

#include <fstream>
#include <string>

namespace bench {

long PeakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // For "VmHWM:   5120 kB" the text after the six-character label is parsed, and stol
            // stops at the unit, giving 5120.
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void ResetPeakRss() {
    // Memory an earlier size freed goes back first, so that the peak is this
    // run's own.
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

void RemoveDatabase(const QString& path) {
    // The empty suffix stands for the database itself. A leftover "-wal" file could otherwise be
    // applied to the new copy.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(path + suffix);
    }
}

void CopyFresh(const QString& from, const QString& to) {
    // QFile::copy does not overwrite, so the target must be gone first. The two paths must
    // therefore differ.
    RemoveDatabase(to);
    if (!QFile::copy(from, to)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(from));
        std::exit(1);
    }
}

}  // namespace bench
