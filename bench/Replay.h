#pragma once

#include <QString>
#include <cstddef>
#include <vector>

#include "bench/StatementLog.h"

// Replays of a run's statement stream through the SQLite C interface alone,
// on fresh copies of the files the run started from: the floors a run is
// measured against. Every statement runs to its first row, as the run reads
// it.
struct sqlite3;

namespace bench {

// Opens a database file through the SQLite C interface with the settings and
// the file layer of the program's embedded connections.
sqlite3* OpenRaw(const QString& path);

// The transactions of a replay.
enum class Boundaries {
    // The run's own: its BEGIN, COMMIT and ROLLBACK, and the layer's group
    // transactions where the run had them.
    RunOwn,
    // Every 10,000 statements in one transaction (the run's own left out).
    Batched,
};

// The statements as executed: each compiled from its text. `files[k]` is the
// database of file number k.
double Replay(const std::vector<LoggedStatement>& log, const std::vector<QString>& files,
              Boundaries boundaries);

struct ShapeFigures {
    double seconds = 0;
    size_t shaped = 0;  // statements run through a compiled shape
    size_t shapes = 0;  // distinct shapes
};

// The floor of the work without compiling: every distinct shape compiled once
// and kept, each statement's literals bound (decimals as the nearest double).
// Statements that do not split are compiled from their text. The statements
// are split ahead of the clock, 10,000 at a time.
ShapeFigures CompiledFloor(const std::vector<LoggedStatement>& log,
                           const std::vector<QString>& files, Boundaries boundaries);

}  // namespace bench
