#pragma once

#include <QString>

namespace forms {

// True only for a regular file that exists: a folder is not a file.
bool FileExists(const QString& path);

}  // namespace forms
