/*
 * Looks up each password on every call, with nothing cached, so a changed setting counts from the
 * next call.
 */
#include "core/Settings.h"

#include <QSettings>

namespace settings {

namespace {
QString Read(const char* key, const char* environmentName) {
    const QByteArray env = qgetenv(environmentName);
    // Tests for null, not for empty: a variable that is set but empty still wins over the settings
    // file.
    if (!env.isNull()) {
        return QString::fromUtf8(env);
    }
    QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lindmoor"),
                   QStringLiteral("Lindmoor"));
    return file.value(QString::fromLatin1(key)).toString();
}
}  // namespace

QString PriceListPassword() {
    return Read("PriceListPassword", "LINDMOOR_PRICELIST_PASSWORD");
}
QString MainDbPassword() {
    return Read("MainDbPassword", "LINDMOOR_MAINDB_PASSWORD");
}
QString MainDbPasswordAlt() {
    return Read("MainDbPasswordAlt", "LINDMOOR_MAINDB_PASSWORD_ALT");
}

}  // namespace settings
