#include "platform/ado/SqlLiteral.h"

#include <cmath>

#include "platform/ado/DbError.h"

namespace ado {

QString SqlEscape(const QString& text) {
    if (text.contains(QChar(u'\0'))) {
        // No statement text can carry this character: it would end the
        // statement in the middle of the literal.
        throw DbError(QStringLiteral("A text holds the character 0, which cannot be written: %1")
                          .arg(QString(text).replace(QChar(u'\0'), QStringLiteral("\\0"))));
    }
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    return out;
}

QString SqlText(const QString& text) {
    return u'\'' + SqlEscape(text) + u'\'';
}

QString SqlInt(int64_t value) {
    return QString::number(static_cast<qlonglong>(value));
}

QString SqlMoney(Currency value) {
    return value.ToString();
}

QString SqlReal(double value) {
    if (!std::isfinite(value)) {
        throw DbError(
            QStringLiteral("A real number that is not finite cannot be written: %1").arg(value));
    }
    // Seventeen significant digits: the engines' own text-to-number reading
    // gives back the very same number from these, where a shorter form that
    // is enough in principle sometimes comes back one unit off in the last
    // place.
    return QString::number(value, 'g', 17);
}

}  // namespace ado
