#pragma once

#include <QString>
#include <stdexcept>

namespace ado {

// Replaces every "PWD=..." / "pwd=..." value of a connection string or
// statement with "***", a braced value ("PWD={a;b}}c}") whole, so that no
// password is ever shown or logged.
QString MaskPasswords(const QString& text);

// Every failure of the database layer: the driver's message and native code,
// and the statement or connection string that failed, with passwords masked.
class DbError : public std::runtime_error {
  public:
    DbError(const QString& message, const QString& nativeCode = QString(),
            const QString& statement = QString());

    const QString& Message() const { return message_; }
    const QString& NativeCode() const { return nativeCode_; }
    const QString& Statement() const { return statement_; }
    // One line for display: message, code and statement.
    QString Describe() const;

  private:
    QString message_;
    QString nativeCode_;
    QString statement_;
};

}  // namespace ado
