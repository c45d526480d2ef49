/*
 * Gives the benchmarks a repeatable start and strict command lines. Memory figures come from
 * Linux's /proc files, database copies replace the target together with its journal files, and
 * Arguments hands out the command line through one forward-moving index. Wrong input ends the
 * process instead of returning an error.
 */
#include "bench/BenchSupport.h"

#include <malloc.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <utility>

#include "platform/ado/Engine.h"

namespace bench {

void PrepareEnvironment() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before the generator's first use of the library, as the program's
    // first connection sets it.
    ado::detail::ConfigureLibrary();
}

long PeakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // The number follows the six characters of "VmHWM:"; stol skips the blanks before it
            // and stops at the unit.
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void ResetPeakRss() {
    // Memory an earlier size freed goes back first, so that the peak is this
    // run's own.
    malloc_trim(0);
    // Writing 5 makes Linux set the peak back to the present resident size. If the file cannot be
    // opened, the old peak stays without notice.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

void RemoveDatabase(const QString& path) {
    // The empty suffix is the database itself. A -wal file left behind could be taken for the
    // journal of a new database under the same name.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(path + suffix);
    }
}

void CopyFresh(const QString& from, const QString& to) {
    // QFile::copy does not overwrite, so the target has to go first. Only the main file is copied,
    // so whatever still sits in the source's -wal file is not carried over.
    RemoveDatabase(to);
    if (!QFile::copy(from, to)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(from));
        std::exit(1);
    }
}

Arguments::Arguments(int argc, char** argv, std::string usage) : usage_(std::move(usage)) {
    program_ = argc > 0 ? argv[0] : "bench";
    if (const size_t slash = program_.rfind('/'); slash != std::string::npos) {
        program_.erase(0, slash + 1);
    }
    // Help is looked for in all arguments before any is taken, so it wins over a wrong argument
    // elsewhere.
    for (int i = 1; i < argc; ++i) {
        args_.emplace_back(argv[i]);
        if (args_.back() == "--help" || args_.back() == "-h") {
            std::printf("%s", usage_.c_str());
            std::exit(0);
        }
    }
}

const std::string& Arguments::Take() {
    if (Done()) {
        Fail("an argument is missing");
    }
    return args_[next_++];
}

const std::string& Arguments::ValueOf(const std::string& option) {
    // Only two dashes mark an option, so a value such as -5 passes.
    if (Done() || args_[next_].rfind("--", 0) == 0) {
        Fail(option + " needs a value");
    }
    return args_[next_++];
}

long long Arguments::WholeNumber(const std::string& text, const std::string& what,
                                 long long minimum, long long maximum) const {
    const auto bad = [&] {
        Fail(what + " must be a whole number from " + std::to_string(minimum) + " to " +
             std::to_string(maximum) + ", not '" + text + "'");
    };
    // strtoll would accept leading blanks and a plus sign; this check turns them away.
    if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9'))) {
        bad();
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success. The end pointer catches
    // trailing text: "12k" stops at the k and is refused.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0' || value < minimum || value > maximum) {
        bad();
    }
    return value;
}

uint32_t Arguments::SeedOf(const std::string& option) {
    return static_cast<uint32_t>(
        WholeNumber(ValueOf(option), "the seed", 0, std::numeric_limits<uint32_t>::max()));
}

void Arguments::Fail(const std::string& message) const {
    std::fprintf(stderr, "%s: %s\n%s", program_.c_str(), message.c_str(), usage_.c_str());
    std::exit(2);
}

}  // namespace bench
