#pragma once

#include <QByteArray>

namespace support {

// While an instance lives, an environment variable has the given value, or is
// unset; at its end the variable gets back the value it had, or its absence,
// also when the test fails halfway.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QByteArray& value);
    // Unsets the variable.
    explicit ScopedEnv(const char* name);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    bool wasSet_;
    QByteArray before_;
};

}  // namespace support
