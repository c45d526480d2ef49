#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <utility>
#include <variant>

namespace ado {

// One value of a row as the engines read it and a recordset holds it: Null,
// a whole number, a real, a text, bytes, or any other value (a date or a
// time from a driver, a value a caller set). Made and read without the
// detours of a QVariant; as a QVariant it is the value the engine read.
class RowValue {
  public:
    RowValue() = default;
    explicit RowValue(qlonglong v) : value_(v) {}
    explicit RowValue(double v) : value_(v) {}
    explicit RowValue(QString v) : value_(std::move(v)) {}
    explicit RowValue(QByteArray v) : value_(std::move(v)) {}
    // A value of any type; a null one is Null.
    explicit RowValue(const QVariant& v);

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsBytes() const { return std::holds_alternative<QByteArray>(value_); }
    // The text, when the value is one; else null.
    const QString* Text() const { return std::get_if<QString>(&value_); }
    QVariant ToVariant() const;

  private:
    std::variant<std::monostate, qlonglong, double, QString, QByteArray, QVariant> value_;
};

inline RowValue::RowValue(const QVariant& v) {
    if (v.isNull()) {
        return;
    }
    switch (v.typeId()) {
        case QMetaType::LongLong:
            value_ = v.toLongLong();
            break;
        case QMetaType::Double:
            value_ = v.toDouble();
            break;
        case QMetaType::QString:
            value_ = v.toString();
            break;
        case QMetaType::QByteArray:
            value_ = v.toByteArray();
            break;
        default:
            value_ = v;
            break;
    }
}

inline QVariant RowValue::ToVariant() const {
    struct ToVariant {
        QVariant operator()(std::monostate) const { return {}; }
        QVariant operator()(qlonglong v) const { return QVariant(v); }
        QVariant operator()(double v) const { return QVariant(v); }
        QVariant operator()(const QString& v) const { return QVariant(v); }
        QVariant operator()(const QByteArray& v) const { return QVariant(v); }
        QVariant operator()(const QVariant& v) const { return v; }
    };
    return std::visit(ToVariant{}, value_);
}

}  // namespace ado
