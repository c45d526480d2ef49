#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace settings {

namespace {

QString Read(const char* key, const char* environmentName) {
    const QByteArray env = qgetenv(environmentName);
    if (!env.isNull()) {
        return QString::fromUtf8(env);
    }
    return ValueInFile(SettingsFilePath(), QString::fromLatin1(key)).value_or(QString());
}

// The line as text, or nothing when its bytes are not UTF-8: such a line
// cannot be read exactly, so the error output says so and it is ignored.
std::optional<QString> LineText(const QByteArray& line, const QString& path, int number) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(line);
    if (utf8.hasError()) {
        qWarning("Settings: line %d of %s is not UTF-8 text and is ignored.", number,
                 qPrintable(QDir::toNativeSeparators(path)));
        return std::nullopt;
    }
    return text;
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QString TrimmedBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return text.mid(first, last - first);
}

}  // namespace

QString SettingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Lindmoor/Lindmoor.ini");
}

std::optional<QString> ValueInFile(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray content = file.readAll();
    if (content.startsWith("\xEF\xBB\xBF")) {
        content.remove(0, 3);
    }
    const QString shownPath = QDir::toNativeSeparators(path);
    std::optional<QString> found;
    bool inKeys = true;
    int number = 0;
    for (QByteArray line : content.split('\n')) {
        ++number;
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        const std::optional<QString> read = LineText(line, path, number);
        if (!read) {
            continue;
        }
        const QString& text = *read;
        const QString head = TrimmedBlanks(text);
        if (head.isEmpty() || head.startsWith(u';') || head.startsWith(u'#')) {
            continue;
        }
        if (head.startsWith(u'[') && head.endsWith(u']')) {
            inKeys = head == QStringLiteral("[General]");
            continue;
        }
        if (!inKeys) {
            continue;
        }
        const qsizetype eq = text.indexOf(u'=');
        if (eq < 0) {
            qWarning(
                "Settings: line %d of %s is not \"Key=value\" and is ignored (a value "
                "cannot hold a line break).",
                number, qPrintable(shownPath));
            continue;
        }
        if (TrimmedBlanks(text.left(eq)) != key) {
            continue;
        }
        if (found) {
            qWarning("Settings: %s is set twice in %s; the one on line %d is taken.",
                     qPrintable(key), qPrintable(shownPath), number);
        }
        found = text.mid(eq + 1);
    }
    return found;
}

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
