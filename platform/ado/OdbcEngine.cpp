#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/ado/Connection.h"
#include "platform/ado/DbError.h"
#include "platform/ado/Engine.h"

namespace ado::detail {

namespace {

QString NextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("lindmoor-odbc-%1").arg(counter.fetchAndAddRelaxed(1));
}

[[noreturn]] void Fail(const QSqlError& e, const QString& statement) {
    throw DbError(e.text(), e.nativeErrorCode(), statement);
}

class OdbcCursor : public Cursor {
  public:
    OdbcCursor(QSqlDatabase& db, const QString& sql) : query_(db), sql_(sql) {
        query_.setForwardOnly(true);
        if (!query_.exec(sql)) {
            Fail(query_.lastError(), sql);
        }
        header_ = query_.record();
    }
    ~OdbcCursor() override { query_.finish(); }
    int ColumnCount() const override { return header_.count(); }
    QString ColumnName(int index) const override { return header_.fieldName(index); }
    bool Next(std::vector<QVariant>& row) override {
        if (!query_.next()) {
            if (query_.lastError().isValid()) {
                Fail(query_.lastError(), sql_);
            }
            return false;
        }
        const int n = header_.count();
        row.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            row[static_cast<size_t>(i)] = query_.value(i);
        }
        return true;
    }

  private:
    QSqlQuery query_;
    QString sql_;
    QSqlRecord header_;
};

class OdbcEngine : public Engine {
  public:
    explicit OdbcEngine(QString name)
        : name_(std::move(name)), db_(QSqlDatabase::database(name_, false)) {}
    ~OdbcEngine() override {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }

    int64_t Execute(const QString& sql) override {
        QSqlQuery q(db_);
        if (!q.exec(sql)) {
            Fail(q.lastError(), sql);
        }
        const int affected = q.numRowsAffected();
        return affected > 0 ? affected : 0;
    }
    std::unique_ptr<Cursor> Query(const QString& sql) override {
        return std::make_unique<OdbcCursor>(db_, sql);
    }
    void Begin() override {
        if (!db_.transaction()) {
            Fail(db_.lastError(), QStringLiteral("BEGIN"));
        }
    }
    void Commit() override {
        if (!db_.commit()) {
            Fail(db_.lastError(), QStringLiteral("COMMIT"));
        }
    }
    void Rollback() override {
        if (!db_.rollback()) {
            Fail(db_.lastError(), QStringLiteral("ROLLBACK"));
        }
    }
    bool ServesOneResultAtATime() const override { return true; }

  private:
    QString name_;
    QSqlDatabase db_;
};

}  // namespace

std::unique_ptr<Engine> OpenOdbc(const QString& connectionString, int loginTimeoutSeconds) {
    const QString name = NextConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        db.setDatabaseName(connectionString);
        if (loginTimeoutSeconds > 0) {
            db.setConnectOptions(
                QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(loginTimeoutSeconds));
        }
        if (!db.open()) {
            const QSqlError e = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            QString message = e.text();
            const bool access =
                ConnectionStringValue(connectionString, QStringLiteral("driver"))
                    .contains(QStringLiteral("Microsoft Access Driver"), Qt::CaseInsensitive);
            if (access &&
                (e.nativeErrorCode().contains(QStringLiteral("IM002")) ||
                 message.contains(QStringLiteral("not found"), Qt::CaseInsensitive) ||
                 message.contains(QStringLiteral("Can't open lib"), Qt::CaseInsensitive))) {
                message = QStringLiteral(
                              "The Access file cannot be opened: no ODBC driver for Access "
                              "files is installed on this computer (%1)")
                              .arg(message);
            }
            throw DbError(message, e.nativeErrorCode(), connectionString);
        }
    }
    return std::make_unique<OdbcEngine>(name);
}

}  // namespace ado::detail
