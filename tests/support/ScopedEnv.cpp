/*
 * Saves a piece of process-wide state on construction and puts it back on destruction, so nested
 * instances must end in reverse order.
 */
#include "tests/support/ScopedEnv.h"

#include <QDir>
#include <QtGlobal>
#include <stdexcept>

namespace support {

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name)) {
    qputenv(name, value);
}

ScopedEnv::ScopedEnv(const char* name)
    : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name)) {
    qunsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    // An unset and an empty variable both read as an empty QByteArray; only this flag tells them
    // apart.
    if (wasSet_) {
        qputenv(name_, before_);
    } else {
        qunsetenv(name_);
    }
}

ScopedWorkingDir::ScopedWorkingDir(const QString& path) : before_(QDir::currentPath()) {
    if (!QDir::setCurrent(path)) {
        throw std::runtime_error("cannot change to the folder " + path.toStdString());
    }
}

ScopedWorkingDir::~ScopedWorkingDir() {
    QDir::setCurrent(before_);
}

}  // namespace support
