// A commit appends its pages to the write-ahead journal as frames, each a
// 24-byte header and a page, written one after the other: two writes a page,
// each a call into the kernel. Here the journal's writes are gathered while
// they follow one another and go to the file as one write when the commit's
// last frame is complete (its header is the one that holds the database
// size), before anything reads, syncs, sizes or cuts the journal, before a
// write elsewhere in it, and past 1 MB (in writes of at most 64 kB). So every commit is in the
// file, as before, by the time the library records it as committed; a process that dies in the
// middle of a commit leaves part of it unwritten, which is as the library's recovery takes any
// commit that was cut short.
#include "platform/ado/GatheredJournal.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ado::detail {

namespace {

constexpr int kFrameHeader = 24;
constexpr sqlite3_int64 kMaxGathered = 1 << 20;
// The library's own layer writes at most 128 kB less one byte at a time.
constexpr sqlite3_int64 kMaxWrite = 64 << 10;

sqlite3_vfs* g_base = nullptr;

struct JournalFile {
    sqlite3_file file;  // first: the library sees this
    sqlite3_file* real;
    char* bytes;
    sqlite3_int64 size;
    sqlite3_int64 capacity;
    sqlite3_int64 offset;  // where the gathered bytes go in the file
    bool commitFrame;      // the last write was the header of a commit's last frame
};

JournalFile* Of(sqlite3_file* f) {
    return reinterpret_cast<JournalFile*>(f);
}

int Flush(JournalFile* j) {
    if (j->size == 0) {
        return SQLITE_OK;
    }
    int rc = SQLITE_OK;
    for (sqlite3_int64 at = 0; at < j->size && rc == SQLITE_OK; at += kMaxWrite) {
        const auto amount = static_cast<int>(std::min(kMaxWrite, j->size - at));
        rc = j->real->pMethods->xWrite(j->real, j->bytes + at, amount, j->offset + at);
    }
    j->size = 0;
    return rc;
}

bool Gather(JournalFile* j, const void* data, int amount, sqlite3_int64 offset) {
    if (j->size > 0 && offset != j->offset + j->size) {
        return false;
    }
    if (j->size + amount > j->capacity) {
        const sqlite3_int64 wanted = std::max<sqlite3_int64>(j->capacity * 2, j->size + amount);
        char* grown = static_cast<char*>(std::realloc(j->bytes, static_cast<size_t>(wanted)));
        if (grown == nullptr) {
            return false;
        }
        j->bytes = grown;
        j->capacity = wanted;
    }
    if (j->size == 0) {
        j->offset = offset;
    }
    std::memcpy(j->bytes + j->size, data, static_cast<size_t>(amount));
    j->size += amount;
    return true;
}

int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    JournalFile* j = Of(f);
    const bool completesCommit = j->commitFrame;
    j->commitFrame = false;
    if (!Gather(j, data, amount, offset)) {
        if (const int rc = Flush(j); rc != SQLITE_OK) {
            return rc;
        }
        if (!Gather(j, data, amount, offset)) {
            return j->real->pMethods->xWrite(j->real, data, amount, offset);
        }
    }
    if (amount == kFrameHeader) {
        // A frame header; bytes 4 to 7 hold the database size in pages on
        // the last frame of a commit, 0 on every other.
        const auto* header = static_cast<const unsigned char*>(data);
        j->commitFrame = (header[4] | header[5] | header[6] | header[7]) != 0;
    }
    if (completesCommit || j->size >= kMaxGathered) {
        return Flush(j);
    }
    return SQLITE_OK;
}

int Close(sqlite3_file* f) {
    JournalFile* j = Of(f);
    const int flushed = Flush(j);
    const int rc = j->real->pMethods->xClose(j->real);
    std::free(j->bytes);
    j->bytes = nullptr;
    return flushed != SQLITE_OK ? flushed : rc;
}

// Every other call reaches the file once the gathered writes are in it.
template <auto Method, typename... Args>
int Flushed(sqlite3_file* f, Args... args) {
    JournalFile* j = Of(f);
    if (const int rc = Flush(j); rc != SQLITE_OK) {
        return rc;
    }
    return (j->real->pMethods->*Method)(j->real, args...);
}

int SectorSize(sqlite3_file* f) {
    JournalFile* j = Of(f);
    return j->real->pMethods->xSectorSize(j->real);
}
int DeviceCharacteristics(sqlite3_file* f) {
    JournalFile* j = Of(f);
    return j->real->pMethods->xDeviceCharacteristics(j->real);
}

// Version 1 of the file methods: the journal is neither shared memory nor
// mapped into memory.
const sqlite3_io_methods kJournalMethods = [] {
    sqlite3_io_methods m{};
    m.iVersion = 1;
    m.xClose = Close;
    m.xRead = Flushed<&sqlite3_io_methods::xRead>;
    m.xWrite = Write;
    m.xTruncate = Flushed<&sqlite3_io_methods::xTruncate>;
    m.xSync = Flushed<&sqlite3_io_methods::xSync>;
    m.xFileSize = Flushed<&sqlite3_io_methods::xFileSize>;
    m.xLock = Flushed<&sqlite3_io_methods::xLock>;
    m.xUnlock = Flushed<&sqlite3_io_methods::xUnlock>;
    m.xCheckReservedLock = Flushed<&sqlite3_io_methods::xCheckReservedLock>;
    m.xFileControl = Flushed<&sqlite3_io_methods::xFileControl>;
    m.xSectorSize = SectorSize;
    m.xDeviceCharacteristics = DeviceCharacteristics;
    return m;
}();

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    if ((flags & SQLITE_OPEN_WAL) == 0) {
        return g_base->xOpen(g_base, name, f, flags, outFlags);
    }
    (void)vfs;
    JournalFile* j = Of(f);
    std::memset(j, 0, sizeof *j);
    j->real = reinterpret_cast<sqlite3_file*>(j + 1);
    const int rc = g_base->xOpen(g_base, name, j->real, flags, outFlags);
    // A journal that did not open has no methods: the library closes
    // nothing then.
    j->file.pMethods = j->real->pMethods != nullptr ? &kJournalMethods : nullptr;
    return rc;
}

sqlite3_vfs g_layer;

}  // namespace

const char* GatheredJournalLayer() {
    static const char* const name = []() -> const char* {
        g_base = sqlite3_vfs_find(nullptr);
        if (g_base == nullptr) {
            return nullptr;
        }
        g_layer = *g_base;
        g_layer.iVersion = std::min(g_base->iVersion, 3);
        g_layer.szOsFile = static_cast<int>(sizeof(JournalFile)) + g_base->szOsFile;
        g_layer.zName = "lindmoor-gathered-journal";
        g_layer.pNext = nullptr;
        g_layer.xOpen = Open;
        if (sqlite3_vfs_register(&g_layer, 0) != SQLITE_OK) {
            return nullptr;
        }
        return g_layer.zName;
    }();
    return name;
}

}  // namespace ado::detail
