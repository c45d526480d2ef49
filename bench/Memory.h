#pragma once

// The peak resident memory of the benchmark process.
namespace bench {

// The highest resident set size since the last reset, in kB.
long PeakRssKb();
// Returns memory an earlier size freed, then restarts the peak, so that the
// next peak is the next run's own.
void ResetPeakRss();

}  // namespace bench
