#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

class QLineEdit;

namespace forms {

// Raised by Yield when the window was asked to close during a run: the run
// stops where it stands.
class RunStopped : public std::runtime_error {
  public:
    RunStopped() : std::runtime_error("the window was closed during the run") {}
};

// Lets the window live during a long loop. Cheap enough for every row: pending
// events (and so repaints) are processed at most every ~20 ms, each time after
// the lines given texts by SetLineText show their latest. Raises RunStopped
// once RequestStop was called.
void Yield();
// Processes pending events now, whatever the time since the last time.
void YieldNow();
// As Yield, from inside a running statement (the database layer's hook for
// long statements): never raises. A stop requested meanwhile is only noted;
// the next Yield acts on it, once the statement is over, and raises what an
// event handler raised meanwhile.
void YieldWithinStatement() noexcept;

// Gives a line a text that it shows when the window can show it: before any
// window paints, at the next event processing of Yield or YieldNow, before a
// message box, or when the event loop runs again. A line updated on every row of a long run thus
// lays out only the texts that are painted. A text set on the line directly in between wins over
// the one still waiting.
void SetLineText(QLineEdit* line, const QString& text);
// The latest text of the line: the one still waiting, or else what it shows.
QString LineText(const QLineEdit* line);
// Every line shows its latest text now.
void ShowLineTexts();

// While an instance lives, records every text given to the line through
// SetLineText, shown or not (for tests of the progress lines).
class ScopedLineRecorder {
  public:
    explicit ScopedLineRecorder(const QLineEdit* line);
    ~ScopedLineRecorder();
    ScopedLineRecorder(const ScopedLineRecorder&) = delete;
    ScopedLineRecorder& operator=(const ScopedLineRecorder&) = delete;

    const QStringList& Texts() const { return texts_; }

  private:
    friend void SetLineText(QLineEdit*, const QString&);
    const QLineEdit* line_;
    QStringList texts_;
    ScopedLineRecorder* previous_;
};

// Asks the run in progress to stop at its next yield.
void RequestStop();
bool StopRequested();
void ClearStopRequest();

// The longest time, in milliseconds, between two event processings since the
// last reset (for measuring how responsive a run stays). The pause still
// going on counts: a run that ended in a wait, with no event processing
// after it, shows that wait.
long long LongestYieldGapMs();
void ResetYieldGap();
// Ends the pause going on: for code that processes events in a loop of its
// own (a message box), called as that loop starts and as it ends.
void MarkEventsProcessed();

}  // namespace forms
