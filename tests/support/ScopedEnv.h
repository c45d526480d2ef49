#pragma once

#include <QByteArray>
#include <QString>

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

// While an instance lives, the process's working directory is the given one;
// at its end it is the one before, also when the test fails halfway. A driver
// that makes a file of a relative name (the SQLite ODBC driver given no
// database names a file after the whole connection string) makes it there.
class ScopedWorkingDir {
  public:
    explicit ScopedWorkingDir(const QString& path);
    ~ScopedWorkingDir();
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

  private:
    QString before_;
};

}  // namespace support
