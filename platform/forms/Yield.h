#pragma once

#include <stdexcept>

namespace forms {

// Raised by Yield when the window was asked to close during a run: the run
// stops where it stands.
class RunStopped : public std::runtime_error {
  public:
    RunStopped() : std::runtime_error("the window was closed during the run") {}
};

// Lets the window live during a long loop. Cheap enough for every row: pending
// events (and so repaints) are processed at most every ~20 ms. Raises
// RunStopped once RequestStop was called.
void Yield();
// Processes pending events now, whatever the time since the last time.
void YieldNow();

// Asks the run in progress to stop at its next yield.
void RequestStop();
bool StopRequested();
void ClearStopRequest();

// The longest time, in milliseconds, between two event processings since the
// last reset (for measuring how responsive a run stays).
long long LongestYieldGapMs();
void ResetYieldGap();

}  // namespace forms
