/*
 * Records the statements and layer marks of a run into a file and reads them back as a list.
 * Observers on the connections append raw UTF-16 records while the recorder lives; its destructor
 * turns them into the UTF-8 log and deletes the raw file. The log is therefore complete only once
 * the recorder is gone, and ReadLog has to wait for that.
 */
#include "bench/StatementLog.h"

#include <QFile>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/ado/Connection.h"

namespace bench {

namespace {

// The texts as the run hands them over, UTF-16, so that the run does not
// pay for the conversion; the log is written from them when the recorder
// ends.
QString RawPath(const QString& path) {
    return path + QStringLiteral(".utf16");
}

// One record: the file number, the text's length in its units, the units.
template <typename Unit>
void WriteRecord(std::FILE* out, int32_t file, const Unit* text, qsizetype length) {
    // The length counts units, not bytes, so it changes with the encoding: two Thai letters are 2
    // in the raw file and 6 in the UTF-8 log.
    const int32_t header[2] = {file, static_cast<int32_t>(length)};
    std::fwrite(header, sizeof header, 1, out);
    std::fwrite(text, sizeof(Unit), static_cast<size_t>(length), out);
}

// Writes the log from the raw records.
void Convert(const QString& raw, const QString& path) {
    std::ifstream in(raw.toStdString(), std::ios::binary);
    std::FILE* out = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return;
    }
    int32_t header[2];
    std::vector<char16_t> text;
    while (in.read(reinterpret_cast<char*>(header), sizeof header)) {
        text.resize(static_cast<size_t>(header[1]));
        in.read(reinterpret_cast<char*>(text.data()),
                static_cast<std::streamsize>(text.size() * sizeof(char16_t)));
        const QByteArray utf8 =
            QStringView(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
        // The file number passes through unchanged, so that any mark added to it reaches the log.
        WriteRecord(out, header[0], utf8.constData(), utf8.size());
    }
    std::fclose(out);
}

}  // namespace

StatementRecorder::StatementRecorder(const QString& path,
                                     std::function<int(const ado::Connection&)> fileOf)
    : path_(path),
      out_(std::fopen(RawPath(path).toLocal8Bit().constData(), "wb")),
      fileOf_(std::move(fileOf)) {
    // Without a raw file no observer is installed, so the run goes on unrecorded and the statement
    // count stays 0.
    if (out_ == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(RawPath(path)));
        return;
    }
    ado::Connection::SetStatementObserver([this](const ado::Connection& cn, const QString& sql) {
        Write(fileOf_(cn), sql);
        ++statements_;
    });
    ado::Connection::SetLayerObserver(
        [this](const ado::Connection& cn, ado::Connection::LayerEvent event, int64_t rows) {
            switch (event) {
                case ado::Connection::LayerEvent::GroupBegins:
                    // The mark is added to the file number: a group on file 1 is written as 0x101,
                    // and ReadLog subtracts the mark to get 1 back. File numbers have to stay
                    // below 0x100 for this.
                    Write(fileOf_(cn) + kGroupMark, QStringLiteral("BEGIN"));
                    break;
                case ado::Connection::LayerEvent::GroupCommits:
                    Write(fileOf_(cn) + kGroupMark, QStringLiteral("COMMIT"));
                    break;
                case ado::Connection::LayerEvent::RowLimit:
                    Write(fileOf_(cn) + kRowLimitMark, QString::number(rows));
                    break;
            }
        });
}

StatementRecorder::~StatementRecorder() {
    // The observers hold this object and write to its file, so they are removed before the file
    // closes.
    ado::Connection::SetStatementObserver(nullptr);
    ado::Connection::SetLayerObserver(nullptr);
    if (out_ != nullptr) {
        std::fclose(out_);
        Convert(RawPath(path_), path_);
        QFile::remove(RawPath(path_));
    }
}

void StatementRecorder::Write(int file, const QString& text) {
    WriteRecord(out_, file, text.utf16(), text.size());
}

// A file that cannot be opened gives an empty list, as the first read fails.
std::vector<LoggedStatement> ReadLog(const QString& path) {
    std::vector<LoggedStatement> log;
    std::ifstream in(path.toStdString(), std::ios::binary);
    int32_t header[2];
    int64_t maxRows = 0;
    while (in.read(reinterpret_cast<char*>(header), sizeof header)) {
        std::string sql(static_cast<size_t>(header[1]), '\0');
        in.read(sql.data(), header[1]);
        // Tested before the group mark, because a row-limit number also exceeds that one. The
        // record adds no entry; its value waits for the next statement.
        if (header[0] >= kRowLimitMark) {
            maxRows = std::stoll(sql);
            continue;
        }
        const bool group = header[0] >= kGroupMark;
        log.push_back({group ? header[0] - kGroupMark : header[0], std::move(sql), group,
                       group ? 0 : maxRows});
        // A group entry leaves the waiting limit alone. A limit of 50, a group BEGIN and a SELECT
        // give the BEGIN 0 and the SELECT 50, after which the limit falls back to 0.
        if (!group) {
            maxRows = 0;
        }
    }
    return log;
}

}  // namespace bench
