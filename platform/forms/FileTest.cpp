/*
 * Asks the file system on each call; an empty path gives false.
 */
#include "platform/forms/FileTest.h"

#include <QFileInfo>

namespace forms {

bool FileExists(const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

}  // namespace forms
