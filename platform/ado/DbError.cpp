#include "platform/ado/DbError.h"

#include <QRegularExpression>

namespace ado {

QString MaskPasswords(const QString& text) {
    // The whole value: a braced one ("{...}", "}}" for each "}") with the
    // ";" it may hold, up to the piece's end; an unclosed brace to the end.
    static const QRegularExpression kPwd(
        QStringLiteral("(pwd\\s*=)(?:\\s*\\{(?:[^}]|\\}\\})*\\}?)?[^;]*"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(kPwd, QStringLiteral("\\1***"));
    return out;
}

namespace {
QString Compose(const QString& message, const QString& code, const QString& statement) {
    QString s = MaskPasswords(message);
    if (!code.isEmpty()) {
        s += QStringLiteral(" [") + code + u']';
    }
    if (!statement.isEmpty()) {
        s += QStringLiteral(" in: ") + MaskPasswords(statement);
    }
    return s;
}
}  // namespace

DbError::DbError(const QString& message, const QString& nativeCode, const QString& statement)
    : std::runtime_error(Compose(message, nativeCode, statement).toStdString()),
      message_(MaskPasswords(message)),
      nativeCode_(nativeCode),
      statement_(MaskPasswords(statement)) {}

QString DbError::Describe() const {
    return QString::fromStdString(what());
}

}  // namespace ado
