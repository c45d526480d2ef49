#include "bench/StatementLog.h"

#include <cstdint>
#include <fstream>

#include "platform/ado/Connection.h"

namespace bench {

StatementRecorder::StatementRecorder(const QString& path,
                                     std::function<int(const ado::Connection&)> fileOf)
    : out_(std::fopen(path.toLocal8Bit().constData(), "wb")), fileOf_(std::move(fileOf)) {
    if (out_ == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return;
    }
    ado::Connection::SetStatementObserver([this](const ado::Connection& cn, const QString& sql) {
        Write(fileOf_(cn), sql);
        ++statements_;
    });
    ado::Connection::SetGroupObserver([this](const ado::Connection& cn, bool begins) {
        Write(fileOf_(cn) + kGroupMark,
              begins ? QStringLiteral("BEGIN") : QStringLiteral("COMMIT"));
    });
}

StatementRecorder::~StatementRecorder() {
    ado::Connection::SetStatementObserver(nullptr);
    ado::Connection::SetGroupObserver(nullptr);
    if (out_ != nullptr) {
        std::fclose(out_);
    }
}

void StatementRecorder::Write(int file, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const int32_t header[2] = {file, static_cast<int32_t>(bytes.size())};
    std::fwrite(header, sizeof header, 1, out_);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out_);
}

std::vector<LoggedStatement> ReadLog(const QString& path) {
    std::vector<LoggedStatement> log;
    std::ifstream in(path.toStdString(), std::ios::binary);
    int32_t header[2];
    while (in.read(reinterpret_cast<char*>(header), sizeof header)) {
        std::string sql(static_cast<size_t>(header[1]), '\0');
        in.read(sql.data(), header[1]);
        const bool group = header[0] >= kGroupMark;
        log.push_back({group ? header[0] - kGroupMark : header[0], std::move(sql), group});
    }
    return log;
}

}  // namespace bench
