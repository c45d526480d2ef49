#include "tests/support/ScopedEnv.h"

#include <QtGlobal>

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
    if (wasSet_) {
        qputenv(name_, before_);
    } else {
        qunsetenv(name_);
    }
}

}  // namespace support
