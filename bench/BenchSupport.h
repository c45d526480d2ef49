#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

// What the benchmarks share: their environment, the peak resident memory of
// the process, fresh copies of generated databases and the reading of their
// command lines.
namespace bench {

// Sets what every benchmark that runs the window shares: the offscreen
// platform and the settings of the SQLite library (call before the
// application object exists and before the first use of the library).
void PrepareEnvironment();

// The highest resident set size since the last reset, in kB.
long PeakRssKb();
// Returns memory an earlier size freed, then restarts the peak, so that the
// next peak is the next run's own.
void ResetPeakRss();

// Removes a database file and its journal files.
void RemoveDatabase(const QString& path);
// Replaces the file `to` (and its journal files) by a copy of `from`; ends the
// process when the copy fails.
void CopyFresh(const QString& from, const QString& to);

// The command line of a benchmark, read front to back. "--help" (or "-h")
// anywhere prints the usage and ends the program with 0; a wrong argument
// ends it with 2, after a line that names the argument and the usage, on the
// error output.
class Arguments {
  public:
    Arguments(int argc, char** argv, std::string usage);

    bool Done() const { return next_ >= args_.size(); }
    // The next argument, taken.
    const std::string& Take();
    // The value of the option just taken ("--seed 7"): the next argument,
    // which must be there and must not be an option itself.
    const std::string& ValueOf(const std::string& option);
    // A whole number from minimum to maximum, or the end of the program
    // naming `what`.
    long long WholeNumber(const std::string& text, const std::string& what, long long minimum,
                          long long maximum) const;
    // The generator's seed, the value of the option just taken ("--seed 7").
    uint32_t SeedOf(const std::string& option);
    [[noreturn]] void Fail(const std::string& message) const;

  private:
    std::string program_;
    std::string usage_;
    std::vector<std::string> args_;
    size_t next_ = 0;
};

}  // namespace bench
