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
    ado::Connection::SetLayerObserver(
        [this](const ado::Connection& cn, ado::Connection::LayerEvent event, int64_t rows) {
            switch (event) {
                case ado::Connection::LayerEvent::GroupBegins:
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
    ado::Connection::SetStatementObserver(nullptr);
    ado::Connection::SetLayerObserver(nullptr);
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
    int64_t maxRows = 0;
    while (in.read(reinterpret_cast<char*>(header), sizeof header)) {
        std::string sql(static_cast<size_t>(header[1]), '\0');
        in.read(sql.data(), header[1]);
        if (header[0] >= kRowLimitMark) {
            maxRows = std::stoll(sql);
            continue;
        }
        const bool group = header[0] >= kGroupMark;
        log.push_back({group ? header[0] - kGroupMark : header[0], std::move(sql), group,
                       group ? 0 : maxRows});
        if (!group) {
            maxRows = 0;
        }
    }
    return log;
}

}  // namespace bench
