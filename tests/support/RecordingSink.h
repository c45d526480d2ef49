#pragma once

// A run's sink without a window: it keeps every text, finding and message the
// run gives it, and answers every message box at once.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/FormState.h"
#include "core/RunSink.h"

namespace support {

struct ShownMessage {
    QString text;
    MessageIcon icon;
};

class RecordingSink : public RunSink {
  public:
    void ShowStatus(const QString& text) override { status.append(text); }
    void ShowPartLine(const QString& text) override { partLines.append(text); }
    void Yield() override {
        ++yields;
        if (onYield) {
            onYield();
        }
    }
    void YieldNow() override { Yield(); }
    void ClearFindings() override { findings.clear(); }
    void ShowFinding(int row, const FindingCells& cells) override { findings[row] = cells; }
    void ShowMessage(const QString& text, MessageIcon icon) override {
        messages.push_back({text, icon});
    }

    // The latest text of each line; empty before the first.
    QString Status() const { return status.isEmpty() ? QString() : status.last(); }
    QString PartLine() const { return partLines.isEmpty() ? QString() : partLines.last(); }
    // The seven cells of a row of findings; empty cells for a row not written.
    QStringList Finding(int row) const {
        const auto it = findings.find(row);
        QStringList cells;
        for (size_t c = 0; c < FindingCells().size(); ++c) {
            cells << (it == findings.end() ? QString() : it->second[c]);
        }
        return cells;
    }

    QStringList status;
    QStringList partLines;
    std::map<int, FindingCells> findings;
    std::vector<ShownMessage> messages;
    int yields = 0;
    // Called at every yield (a test that stops the run there raises from it).
    std::function<void()> onYield;
};

// The recording sink of a run state built on one (a member stand-in that
// looks at what its run showed).
inline RecordingSink& RecordingSinkOf(const FormState& st) {
    return dynamic_cast<RecordingSink&>(st.Sink());
}

// The texts a line is given from the recorder's start on.
class LineRecorder {
  public:
    explicit LineRecorder(const QStringList& line) : line_(line), from_(line.size()) {}

    QStringList Texts() const { return line_.mid(from_); }
    // The texts joined by "|", readable in a failure message.
    std::string Joined() const { return Texts().join(u'|').toStdString(); }

  private:
    const QStringList& line_;
    qsizetype from_;
};

}  // namespace support
