#pragma once

#include <QString>
#include <array>

// The seven columns (1 to 7) of one finding in the result grid: number, "New",
// kind and part number, name, models, old price, new price.
using FindingCells = std::array<QString, 7>;

enum class MessageIcon { None, Exclamation, Question };

// What a run shows while it works, and how it lets the window live. The
// window implements it on its controls (txtQTY, txtPartNO, msgDetail, its
// message boxes and the event loop); a run without a window brings its own.
class RunSink {
  public:
    RunSink() = default;
    RunSink(const RunSink&) = delete;
    RunSink& operator=(const RunSink&) = delete;
    virtual ~RunSink() = default;

    // The status line and the part line get their text; it shows at the next
    // yield (the latest of several).
    virtual void ShowStatus(const QString& text) = 0;
    virtual void ShowPartLine(const QString& text) = 0;
    // Lets the window live during a long loop; cheap enough for every row.
    // Raises, to end the run where it stands, once the window was closed.
    virtual void Yield() = 0;
    // Processes the pending events now, whatever the time since the last time.
    virtual void YieldNow() = 0;
    // Empties the rows of the result grid below its headings.
    virtual void ClearFindings() = 0;
    // Writes a finding into row `row` (from 1) of the result grid, which grows
    // by a row when the finding takes its last one.
    virtual void ShowFinding(int row, const FindingCells& cells) = 0;
    // A message box with the program's title and one OK button; returns once
    // it is answered.
    virtual void ShowMessage(const QString& text, MessageIcon icon) = 0;
};

// Shows nothing and never stops the run: for a run without a window.
class SilentSink : public RunSink {
  public:
    void ShowStatus(const QString&) override {}
    void ShowPartLine(const QString&) override {}
    void Yield() override {}
    void YieldNow() override {}
    void ClearFindings() override {}
    void ShowFinding(int, const FindingCells&) override {}
    void ShowMessage(const QString&, MessageIcon) override {}
};
