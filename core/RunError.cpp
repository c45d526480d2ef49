/*
 * Builds an error whose what() joins message and statement in one text, while both stay readable
 * apart. The statement passes through MaskPasswords in each form.
 */
#include "core/RunError.h"

#include "platform/ado/DbError.h"

namespace {
std::string Compose(const QString& message, const QString& statement) {
    QString s = message;
    if (!statement.isEmpty()) {
        s += QStringLiteral(" in: ") + ado::MaskPasswords(statement);
    }
    return s.toStdString();
}
}  // namespace

RunError::RunError(const QString& message, const QString& statement)
    : std::runtime_error(Compose(message, statement)),
      message_(message),
      statement_(ado::MaskPasswords(statement)) {}
