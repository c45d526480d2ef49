#include "platform/forms/Yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace forms {

namespace {
constexpr qint64 kIntervalNs = 20'000'000;  // 20 ms

struct YieldState {
    QElapsedTimer clock;
    qint64 lastNs = 0;
    qint64 longestGapNs = 0;
    bool stop = false;
    // What an event handler raised inside a statement, raised by the next
    // Yield.
    std::exception_ptr fault;
};

// A line with a text still to show.
struct WaitingText {
    // Becomes null when the widget is destroyed, so an entry may outlive its line.
    QPointer<QLineEdit> line;
    QString text;
    bool waiting = false;
};

struct Lines {
    std::vector<WaitingText> lines;
    // True while ShowLineTexts itself sets a text, which tells its textChanged signal from a
    // change made elsewhere.
    bool applying = false;
    bool posted = false;  // a call of ShowLineTexts waits in the event queue
    ScopedLineRecorder* recorders = nullptr;
};

Lines& LineState() {
    static Lines l;
    return l;
}

// Gives the lines their latest texts before any window paints: whatever
// processes the events (a yield, a message box, the event loop), the lines
// it paints show the latest.
class BeforePaint : public QObject {
  public:
    // Installed on the application, so it sees the events of every object; the base call returns
    // false and lets the event go on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest) {
            ShowLineTexts();
        }
        return QObject::eventFilter(watched, event);
    }
};

WaitingText* Find(const QLineEdit* line) {
    for (WaitingText& w : LineState().lines) {
        if (w.line == line) {
            return &w;
        }
    }
    return nullptr;
}

YieldState& State() {
    static YieldState s;
    if (!s.clock.isValid()) {
        s.clock.start();
    }
    return s;
}

void EndPause(YieldState& s, qint64 now) {
    s.longestGapNs = std::max(s.longestGapNs, now - s.lastNs);
    s.lastNs = now;
}

void Process(YieldState& s, qint64 now) {
    EndPause(s, now);
    ShowLineTexts();
    QCoreApplication::processEvents();
    s.lastNs = s.clock.nsecsElapsed();
}
}  // namespace

void Yield() {
    YieldState& s = State();
    const qint64 now = s.clock.nsecsElapsed();
    if (now - s.lastNs >= kIntervalNs) {
        Process(s, now);
    }
    if (s.fault) {
        std::rethrow_exception(std::exchange(s.fault, nullptr));
    }
    if (s.stop) {
        throw RunStopped();
    }
}

void YieldWithinStatement() noexcept {
    YieldState& s = State();
    const qint64 now = s.clock.nsecsElapsed();
    if (now - s.lastNs >= kIntervalNs) {
        try {
            Process(s, now);
        } catch (...) {
            // An event handler's fault must not pass through the statement's
            // C frames: the next Yield raises it.
            if (!s.fault) {
                s.fault = std::current_exception();
            }
        }
    }
}

void YieldNow() {
    YieldState& s = State();
    Process(s, s.clock.nsecsElapsed());
    if (s.stop) {
        throw RunStopped();
    }
}

void SetLineText(QLineEdit* line, const QString& text) {
    Lines& l = LineState();
    // Every recorder of this line gets every text, also those replaced before they are shown.
    for (ScopedLineRecorder* r = l.recorders; r != nullptr; r = r->previous_) {
        if (r->line_ == line) {
            r->texts_.append(text);
        }
    }
    WaitingText* w = Find(line);
    if (w == nullptr) {
        static BeforePaint* beforePaint = nullptr;
        if (beforePaint == nullptr && QCoreApplication::instance() != nullptr) {
            beforePaint = new BeforePaint;
            beforePaint->setParent(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(beforePaint);
        }
        // Lines that are gone leave their place to the new one.
        std::erase_if(l.lines, [](const WaitingText& t) { return t.line.isNull(); });
        l.lines.push_back({line, QString(), false});
        w = &l.lines.back();
        // A change from elsewhere, such as typing, is newer than the waiting text and drops it.
        // The line is also the context object, so the connection ends with it.
        QObject::connect(line, &QLineEdit::textChanged, line, [line] {
            if (!LineState().applying) {
                if (WaitingText* t = Find(line)) {
                    t->waiting = false;
                }
            }
        });
    }
    w->text = text;
    w->waiting = true;
    if (!l.posted && QCoreApplication::instance() != nullptr) {
        // For the event loop that runs once the run is over.
        l.posted = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                // Cleared first, so that a text set while the lines are being shown can post a new
                // call.
                LineState().posted = false;
                ShowLineTexts();
            },
            Qt::QueuedConnection);
    }
}

QString LineText(const QLineEdit* line) {
    const WaitingText* w = Find(line);
    if (w != nullptr && w->waiting) {
        return w->text;
    }
    return line->text();
}

void ShowLineTexts() {
    Lines& l = LineState();
    for (WaitingText& w : l.lines) {
        if (w.waiting && !w.line.isNull()) {
            // Cleared before setText: if a slot of the line sets a new text meanwhile, that one
            // stays waiting.
            w.waiting = false;
            l.applying = true;
            w.line->setText(w.text);
            l.applying = false;
        }
    }
}

ScopedLineRecorder::ScopedLineRecorder(const QLineEdit* line)
    : line_(line), previous_(LineState().recorders) {
    LineState().recorders = this;
}

ScopedLineRecorder::~ScopedLineRecorder() {
    // Recorders end in the reverse order of their start.
    LineState().recorders = previous_;
}

void RequestStop() {
    State().stop = true;
}
bool StopRequested() {
    return State().stop;
}
void ClearStopRequest() {
    State().stop = false;
}

long long LongestYieldGapMs() {
    YieldState& s = State();
    return std::max(s.longestGapNs, s.clock.nsecsElapsed() - s.lastNs) / 1'000'000;
}
void ResetYieldGap() {
    YieldState& s = State();
    s.longestGapNs = 0;
    s.lastNs = s.clock.nsecsElapsed();
}

void MarkEventsProcessed() {
    YieldState& s = State();
    EndPause(s, s.clock.nsecsElapsed());
}

}  // namespace forms
