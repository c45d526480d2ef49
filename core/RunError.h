#pragma once

#include <QString>
#include <stdexcept>

// A refusal of the program itself, apart from the database's own errors: a
// schema version this build cannot serve, a table that does not have the
// layout of its version, a staged row that was not removed, a counter that
// gave no number, and the like. It ends the run as any error does; the
// message says what was refused.
class RunError : public std::runtime_error {
  public:
    explicit RunError(const QString& message, const QString& statement = QString());

    const QString& Message() const { return message_; }
    // The statement that showed the refusal, when there is one.
    const QString& Statement() const { return statement_; }

  private:
    QString message_;
    QString statement_;
};
