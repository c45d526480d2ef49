/*
 * Times a recorded statement stream against SQLite in two ways: compiling every statement from its
 * text, or compiling each distinct shape once and binding the literals. Both open one connection
 * per file, walk the log in order and offer each entry first to a Transactions object, which
 * either takes it as transaction control or leaves it to be run and then reported through Ran.
 * That object works on the caller's connection list, so the list has to outlive it. Opening and
 * closing the databases stay outside the measured time, while beginning and committing
 * transactions count.
 */
#include "bench/Replay.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "platform/ado/Engine.h"
#include "platform/ado/GatheredJournal.h"
#include "platform/ado/StatementShape.h"

namespace bench {

// The caller owns the connection and never gets a failed one back, because a failed open ends the
// process. Without the create flag a missing file is such a failure; SQLite would otherwise make
// an empty database.
sqlite3* OpenRaw(const QString& path) {
    ado::detail::ConfigureLibrary();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        ado::detail::GatheredJournalLayer()) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(1);
    }
    for (const char* pragma : ado::detail::EmbeddedPragmas()) {
        sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(db, 20000);
    return db;
}

namespace {

constexpr size_t kBatch = 10000;

std::vector<sqlite3*> OpenAll(const std::vector<QString>& files) {
    std::vector<sqlite3*> dbs;
    for (const QString& f : files) {
        // An empty path keeps its place as a null entry, so that a position in the list stays the
        // file number of the log.
        dbs.push_back(f.isEmpty() ? nullptr : OpenRaw(f));
    }
    return dbs;
}

void CloseAll(std::vector<sqlite3*>& dbs) {
    for (sqlite3* db : dbs) {
        // A null entry is a no-op here. Statements have to be finalized before this, as SQLite
        // refuses to close a connection that still has some.
        sqlite3_close(db);
    }
}

// Runs a statement as the run does, up to its first row: the run reads the
// first row of nearly every look-up (the staged-row queue takes one row of
// the whole staging table at a time, a name or model look-up one of its many
// matches). Stepping through every row would count work the run never does,
// growing with the square of the staged rows; the few results the run reads
// through (the price-list tables, the members of a group) cost little beside
// it.
void RunToFirstRow(sqlite3_stmt* stmt) {
    // One step carries a plain INSERT, UPDATE or DELETE to its end; a query stops at its first
    // row. The result is not looked at, so a failing statement costs its time and the replay goes
    // on.
    sqlite3_step(stmt);
}

bool IsTransactionControl(const LoggedStatement& s) {
    return s.group || s.sql == "BEGIN" || s.sql == "COMMIT" || s.sql == "ROLLBACK";
}

// The run's transactions as it ran them, or one transaction over every
// `kBatch` statements of the log.
class Transactions {
  public:
    Transactions(std::vector<sqlite3*>& dbs, Boundaries b) : dbs_(dbs), boundaries_(b) {}

    void Start() {
        if (boundaries_ == Boundaries::Batched) {
            All("BEGIN");
        }
    }
    // True when the statement was transaction control, handled here.
    bool Control(const LoggedStatement& s) {
        if (!IsTransactionControl(s)) {
            return false;
        }
        // Batched drops the log's own control: a BEGIN inside the open batch would fail, and a
        // COMMIT would end it early. The entry counts as handled either way, so it never adds to
        // the batch count.
        if (boundaries_ == Boundaries::RunOwn && dbs_[static_cast<size_t>(s.file)] != nullptr) {
            sqlite3_exec(dbs_[static_cast<size_t>(s.file)], s.sql.c_str(), nullptr, nullptr,
                         nullptr);
        }
        return true;
    }
    // After each statement that ran.
    void Ran() {
        // The count runs over all files together. With 25,000 statements the commits fall after
        // 10,000 and 20,000, and Finish commits the last 5,000.
        if (boundaries_ == Boundaries::Batched && ++inBatch_ == kBatch) {
            All("COMMIT");
            All("BEGIN");
            inBatch_ = 0;
        }
    }
    void Finish() {
        if (boundaries_ == Boundaries::Batched) {
            All("COMMIT");
        }
    }

  private:
    void All(const char* sql) {
        for (sqlite3* db : dbs_) {
            if (db != nullptr) {
                sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
            }
        }
    }
    std::vector<sqlite3*>& dbs_;
    Boundaries boundaries_;
    size_t inBatch_ = 0;
};

}  // namespace

double Replay(const std::vector<LoggedStatement>& log, const std::vector<QString>& files,
              Boundaries boundaries) {
    std::vector<sqlite3*> dbs = OpenAll(files);
    Transactions transactions(dbs, boundaries);
    QElapsedTimer clock;
    clock.start();
    transactions.Start();
    for (const LoggedStatement& s : log) {
        if (transactions.Control(s)) {
            continue;
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(dbs[static_cast<size_t>(s.file)], s.sql.c_str(), -1, &stmt,
                               nullptr) == SQLITE_OK) {
            RunToFirstRow(stmt);
        }
        // Finalized before Ran, so that a COMMIT at the end of a batch meets no statement still in
        // progress. After a failed compile the pointer is null and this does nothing.
        sqlite3_finalize(stmt);
        transactions.Ran();
    }
    transactions.Finish();
    const double seconds = clock.nsecsElapsed() / 1e9;
    CloseAll(dbs);
    return seconds;
}

ShapeFigures CompiledFloor(const std::vector<LoggedStatement>& log,
                           const std::vector<QString>& files, Boundaries boundaries) {
    std::vector<sqlite3*> dbs = OpenAll(files);
    // One map per file, since a compiled statement belongs to the connection it was compiled on.
    std::vector<std::unordered_map<std::string, sqlite3_stmt*>> compiled(dbs.size());
    struct Split {
        bool shaped;
        ado::detail::StatementShape shape;
    };
    std::vector<Split> batch(kBatch);
    Transactions transactions(dbs, boundaries);
    ShapeFigures f;
    QElapsedTimer clock;
    clock.start();
    transactions.Start();
    for (size_t first = 0; first < log.size(); first += kBatch) {
        // Banks the time of the batch before and leaves the clock's reading unused until it
        // restarts after the splitting. A log of 25,000 entries is split in rounds of 10,000,
        // 10,000 and 5,000, none of them timed.
        f.seconds += clock.nsecsElapsed() / 1e9;
        const size_t count = std::min(kBatch, log.size() - first);
        for (size_t k = 0; k < count; ++k) {
            const LoggedStatement& s = log[first + k];
            batch[k].shaped =
                !IsTransactionControl(s) &&
                ado::detail::SplitStatement(
                    QByteArray::fromRawData(s.sql.data(), static_cast<qsizetype>(s.sql.size())),
                    batch[k].shape);
            // The shape text must outlive the raw data it may share.
            batch[k].shape.text.detach();
            batch[k].shape.values.detach();
        }
        clock.start();
        for (size_t k = 0; k < count; ++k) {
            const LoggedStatement& s = log[first + k];
            if (transactions.Control(s)) {
                continue;
            }
            sqlite3* db = dbs[static_cast<size_t>(s.file)];
            if (!batch[k].shaped) {
                sqlite3_stmt* stmt = nullptr;
                if (sqlite3_prepare_v2(db, s.sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
                    RunToFirstRow(stmt);
                }
                sqlite3_finalize(stmt);
                transactions.Ran();
                continue;
            }
            const ado::detail::StatementShape& shape = batch[k].shape;
            // A reference to the map's own slot: the first use of a shape creates it as null and
            // the compile below fills it, so later statements of that shape find it ready.
            sqlite3_stmt*& stmt = compiled[static_cast<size_t>(s.file)][std::string(
                shape.text.constData(), static_cast<size_t>(shape.text.size()))];
            if (stmt == nullptr) {
                sqlite3_prepare_v3(db, shape.text.constData(), static_cast<int>(shape.text.size()),
                                   SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
            }
            // Counts executions, where `shapes` counts map entries: two statements that differ
            // only in their literals give 2 and 1.
            ++f.shaped;
            int index = 0;
            for (const ado::detail::ShapeLiteral& literal : shape.literals) {
                const char* value = shape.values.constData() + literal.offset;
                // The literals lie end to end in one buffer, so the number parsers need a copy
                // that ends where the literal does.
                const std::string digits(value, static_cast<size_t>(literal.length));
                switch (literal.kind) {
                    case ado::detail::ShapeLiteral::Kind::Text:
                        // SQLite keeps only the pointer. The bytes stay in the batch during the
                        // step, and each later use binds its literals anew before stepping.
                        // Parameters count from 1, hence the increment first.
                        sqlite3_bind_text(stmt, ++index, value, literal.length, SQLITE_STATIC);
                        break;
                    case ado::detail::ShapeLiteral::Kind::Integer:
                        sqlite3_bind_int64(stmt, ++index,
                                           std::strtoll(digits.c_str(), nullptr, 10));
                        break;
                    case ado::detail::ShapeLiteral::Kind::Decimal:
                        sqlite3_bind_double(stmt, ++index, std::strtod(digits.c_str(), nullptr));
                        break;
                }
            }
            RunToFirstRow(stmt);
            // Needed before the next use, because SQLite rejects binds on a statement that is
            // part-way through its rows.
            sqlite3_reset(stmt);
            transactions.Ran();
        }
    }
    // Ahead of the last reading of the clock, so that the final COMMIT is in the figure;
    // finalizing the kept statements is not.
    transactions.Finish();
    f.seconds += clock.nsecsElapsed() / 1e9;
    for (size_t file = 0; file < dbs.size(); ++file) {
        f.shapes += compiled[file].size();
        for (auto& [text, stmt] : compiled[file]) {
            sqlite3_finalize(stmt);
        }
    }
    CloseAll(dbs);
    return f;
}

}  // namespace bench
