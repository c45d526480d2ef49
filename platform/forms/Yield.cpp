#include "platform/forms/Yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace forms {

namespace {
constexpr qint64 kIntervalNs = 20'000'000;  // 20 ms

struct YieldState {
    QElapsedTimer clock;
    qint64 lastNs = 0;
    qint64 longestGapNs = 0;
    bool stop = false;
};

YieldState& State() {
    static YieldState s;
    if (!s.clock.isValid()) {
        s.clock.start();
    }
    return s;
}

void Process(YieldState& s, qint64 now) {
    s.longestGapNs = std::max(s.longestGapNs, now - s.lastNs);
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
    if (s.stop) {
        throw RunStopped();
    }
}

void YieldNow() {
    YieldState& s = State();
    Process(s, s.clock.nsecsElapsed());
    if (s.stop) {
        throw RunStopped();
    }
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
    return State().longestGapNs / 1'000'000;
}
void ResetYieldGap() {
    YieldState& s = State();
    s.longestGapNs = 0;
    s.lastNs = s.clock.nsecsElapsed();
}

}  // namespace forms
