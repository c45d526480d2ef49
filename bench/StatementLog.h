#pragma once

#include <QString>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace ado {
class Connection;
}

// A run's statement stream in a file, as the benchmarks record and replay it.
//
// Each record is two 32-bit numbers, then the UTF-8 text: the file the
// statement ran on (0 the price list, 1 the catalogue; plus kGroupMark for a
// group transaction of the database layer, whose text is BEGIN or COMMIT,
// and plus kRowLimitMark for the row limit of the next statement, whose text
// is the limit) and the text's length in bytes.
namespace bench {

constexpr int kGroupMark = 0x100;
constexpr int kRowLimitMark = 0x200;

struct LoggedStatement {
    int file;  // 0 the price list, 1 the catalogue
    std::string sql;
    // A group transaction's BEGIN or COMMIT, which the layer runs around
    // autocommit statements; not a statement of the run.
    bool group = false;
    // The most rows the run read of the statement (0: all).
    int64_t maxRows = 0;
};

// While it lives, every statement on any connection and every mark of the
// layer goes to a file as it comes (so that the log does not count in the
// run's memory), as the run's UTF-16 texts; the log is written from that file
// when the recorder ends. `fileOf` tells the file number of a connection.
class StatementRecorder {
  public:
    StatementRecorder(const QString& path, std::function<int(const ado::Connection&)> fileOf);
    ~StatementRecorder();
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    // The statements recorded so far (the layer's marks not counted).
    size_t Statements() const { return statements_; }

  private:
    void Write(int file, const QString& text);
    QString path_;
    std::FILE* out_ = nullptr;
    std::function<int(const ado::Connection&)> fileOf_;
    size_t statements_ = 0;
};

std::vector<LoggedStatement> ReadLog(const QString& path);

}  // namespace bench
