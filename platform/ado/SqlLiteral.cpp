#include "platform/ado/SqlLiteral.h"

namespace ado {

QString SqlEscape(const QString& text) {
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

}  // namespace ado
