/*
 * Reads and resets peak memory through Linux procfs.
 */
#include "bench/Memory.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace bench {

// Returns 0 when no VmHWM line is found.
long PeakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// Trims first because the peak restarts from the current resident size.
void ResetPeakRss() {
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

}  // namespace bench
