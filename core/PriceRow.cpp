#include "core/PriceRow.h"

#include <stdexcept>
#include <tuple>
#include <utility>

#include "core/mduValue.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlLiteral.h"

namespace {

template <QString PriceRow::*M>
QString& Member(PriceRow& r) {
    return r.*M;
}
template <size_t K>
QString& AKindOf(PriceRow& r) {
    return r.Alt[K].AKind;
}
template <size_t K>
QString& AltNoOf(PriceRow& r) {
    return r.Alt[K].AltNO;
}
template <size_t K>
QString& ModelOf(PriceRow& r) {
    return r.Model[K];
}

PriceColumn NumberColumn(const char* name, int32_t PriceRow::*member) {
    return {QString::fromLatin1(name), ColumnKind::Number, 0, member, nullptr, nullptr};
}
PriceColumn MoneyColumn(const char* name, ado::Currency PriceRow::*member) {
    return {QString::fromLatin1(name), ColumnKind::Money, 0, nullptr, member, nullptr};
}
PriceColumn TextColumn(const QString& name, int stagingSize, QString& (*text)(PriceRow&)) {
    return {name, ColumnKind::Text, stagingSize, nullptr, nullptr, text};
}
PriceColumn TextColumn(const char* name, int stagingSize, QString& (*text)(PriceRow&)) {
    return TextColumn(QString::fromLatin1(name), stagingSize, text);
}

QString NumberedName(const char* prefix, size_t k) {
    return QString::fromLatin1(prefix) + QString::number(k + 1);
}

template <size_t... K>
void AddPairs(std::vector<PriceColumn>& c, std::index_sequence<K...>) {
    (c.push_back(TextColumn(NumberedName("AKind_", K), 1, &AKindOf<K>)), ...);
    (c.push_back(TextColumn(NumberedName("AltNO_", K), 40, &AltNoOf<K>)), ...);
}

template <size_t... K>
void AddModels(std::vector<PriceColumn>& c, std::index_sequence<K...>) {
    (c.push_back(TextColumn(NumberedName("Model_", K), 30, &ModelOf<K>)), ...);
}

// Every column of the price list's tables, each once.
std::vector<PriceColumn> BuildPriceColumns() {
    std::vector<PriceColumn> c = {
        NumberColumn("ID", &PriceRow::ID),
        NumberColumn("BrandID", &PriceRow::BrandID),
        TextColumn("Kind", 1, &Member<&PriceRow::Kind>),
        TextColumn("PartNO", 40, &Member<&PriceRow::PartNO>),
        TextColumn("PartNew", 0, &Member<&PriceRow::PartNew>),
        TextColumn("FPartNew", 0, &Member<&PriceRow::FPartNew>),
    };
    AddPairs(c, std::make_index_sequence<std::tuple_size_v<decltype(PriceRow::Alt)>>());
    c.push_back(TextColumn("EName", 40, &Member<&PriceRow::EName>));
    c.push_back(TextColumn("TName", 60, &Member<&PriceRow::TName>));
    AddModels(c, std::make_index_sequence<std::tuple_size_v<decltype(PriceRow::Model)>>());
    c.push_back(TextColumn("Description", 60, &Member<&PriceRow::Description>));
    c.push_back(TextColumn("Import", 30, &Member<&PriceRow::Import>));
    c.push_back(MoneyColumn("Price", &PriceRow::Price));
    c.push_back(TextColumn("DisPrice", 30, &Member<&PriceRow::DisPrice>));
    c.push_back(MoneyColumn("Sale", &PriceRow::Sale));
    c.push_back(TextColumn("DisSale", 30, &Member<&PriceRow::DisSale>));
    return c;
}

const PriceColumn& ColumnNamed(const QString& name) {
    static const std::vector<PriceColumn> all = BuildPriceColumns();
    for (const PriceColumn& c : all) {
        if (c.name == name) {
            return c;
        }
    }
    throw std::invalid_argument("no price-list column " + name.toStdString());
}

QStringList Numbered(const char* prefix, int count) {
    QStringList names;
    for (int k = 1; k <= count; ++k) {
        names << QString::fromLatin1(prefix) + QString::number(k);
    }
    return names;
}

}  // namespace

UnreadableText::UnreadableText(const QString& column, const QByteArray& bytes)
    : RunError(
          QStringLiteral("Column %1 holds %2 bytes that are %3, not a text.")
              .arg(column)
              .arg(bytes.size())
              .arg(bytes.isValidUtf8() ? QStringLiteral("a BLOB") : QStringLiteral("not UTF-8"))),
      column_(column),
      reason_(bytes.isValidUtf8()
                  ? QStringLiteral(u"ช่อง %1 เป็นข้อมูลไบนารี ไม่ใช่ข้อความ ไม่ได้บันทึก").arg(column)
                  : QStringLiteral(u"ช่อง %1 ไม่ใช่ข้อความ UTF-8 ไม่ได้บันทึก").arg(column)) {}

PriceColumns::PriceColumns(QStringList names) : names_(std::move(names)) {
    columns_.reserve(static_cast<size_t>(names_.size()));
    for (const QString& n : names_) {
        columns_.push_back(&ColumnNamed(n));
    }
}

void PriceColumns::Read(const ado::Recordset& rs, PriceRow& row, TextRead how) const {
    for (qsizetype i = 0; i < names_.size(); ++i) {
        const PriceColumn& c = *columns_[static_cast<size_t>(i)];
        const QString& name = names_[i];
        switch (c.kind) {
            case ColumnKind::Number:
                row.*c.number = rs.Fields(name).Int32();
                break;
            case ColumnKind::Money:
                row.*c.money = rs.Fields(name).Money();
                break;
            case ColumnKind::Text: {
                const ado::Field field = rs.Fields(name);
                const QString* text = field.TextIf();
                QString converted;  // the text of a value stored as another type
                if (text == nullptr) {
                    if (field.IsBytes()) {
                        throw UnreadableText(name, field.Value().toByteArray());
                    }
                    converted = field.Text();
                    text = &converted;
                }
                c.text(row) = how == TextRead::Trimmed ? mduValue::TrimBlanks(*text) : *text;
                break;
            }
        }
    }
}

// Starts from a fresh row, so members that are not read hold their defaults and nothing from an
// earlier row.
PriceRow PriceColumns::Read(const ado::Recordset& rs, TextRead how) const {
    PriceRow row;
    Read(rs, row, how);
    return row;
}

PriceColumns::Value PriceColumns::ValueAt(const PriceRow& row, int index) const {
    const PriceColumn& c = Column(index);
    switch (c.kind) {
        case ColumnKind::Number:
            return row.*c.number;
        case ColumnKind::Money:
            return row.*c.money;
        case ColumnKind::Text:
            break;
    }
    return c.TextOf(row);
}

// The type held by each value picks its literal form. For DuplicateRead that is a text, a text and
// a money literal, in the order of Names(), so Text() and Values() of one list fit the same
// insert.
QString PriceColumns::Values(const PriceRow& row) const {
    QString values;
    for (int i = 0; i < Size(); ++i) {
        if (i > 0) {
            values += QStringLiteral(", ");
        }
        const Value v = ValueAt(row, i);
        if (const auto* text = std::get_if<QString>(&v)) {
            values += ado::SqlText(*text);
        } else if (const auto* money = std::get_if<ado::Currency>(&v)) {
            values += ado::SqlMoney(*money);
        } else {
            values += ado::SqlInt(std::get<int32_t>(v));
        }
    }
    return values;
}

namespace columns {

QStringList Models() {
    return Numbered("Model_", 12);
}

// With kindFirst false the list runs AltNO_1, AKind_1, AltNO_2, AKind_2 and so on, the order
// StagingTable needs.
QStringList AltPairs(bool kindFirst) {
    QStringList names;
    for (int k = 1; k <= 5; ++k) {
        const QString kind = QStringLiteral("AKind_") + QString::number(k);
        const QString number = QStringLiteral("AltNO_") + QString::number(k);
        names << (kindFirst ? kind : number) << (kindFirst ? number : kind);
    }
    return names;
}

// 20 columns: 2 names, 12 models and 6 others. A change here shifts every list that is built on
// it.
QStringList NamesModelsAndPrices() {
    return QStringList{QStringLiteral("EName"), QStringLiteral("TName")} + Models() +
           QStringList{QStringLiteral("Description"), QStringLiteral("Import"),
                       QStringLiteral("Price"),       QStringLiteral("DisPrice"),
                       QStringLiteral("Sale"),        QStringLiteral("DisSale")};
}

// 4 + 10 + 20 = 34 columns. The local static is built on the first call and lives to the end of
// the program, so the reference may be kept.
const PriceColumns& PriceTable() {
    static const PriceColumns list(QStringList{QStringLiteral("Kind"), QStringLiteral("PartNO"),
                                               QStringLiteral("PartNew"),
                                               QStringLiteral("FPartNew")} +
                                   AltPairs() + NamesModelsAndPrices());
    return list;
}

const PriceColumns& LoadPass() {
    static const PriceColumns list(
        QStringList{QStringLiteral("Kind"), QStringLiteral("PartNO"), QStringLiteral("PartNew")} +
        AltPairs() + NamesModelsAndPrices());
    return list;
}

// The order counts where values go in by position: a swapped pair would put kinds into number
// columns.
const PriceColumns& StagingTable() {
    static const PriceColumns list(
        QStringList{QStringLiteral("BrandID"), QStringLiteral("PartNO"), QStringLiteral("Kind")} +
        AltPairs(false) + NamesModelsAndPrices());
    return list;
}

const PriceColumns& StagedRead() {
    static const PriceColumns list(QStringList{QStringLiteral("Kind"), QStringLiteral("PartNO")} +
                                   AltPairs() + NamesModelsAndPrices());
    return list;
}

const PriceColumns& RawRead() {
    return StagedRead();
}

// 2 + 10 + 3 + 12 + 4 = 31 columns. Description is left out and Import stands before the models,
// so NamesModelsAndPrices cannot be used here.
const PriceColumns& LastPriceInsert() {
    static const PriceColumns list(
        QStringList{QStringLiteral("Kind"), QStringLiteral("PartNO")} + AltPairs() +
        QStringList{QStringLiteral("EName"), QStringLiteral("TName"), QStringLiteral("Import")} +
        Models() +
        QStringList{QStringLiteral("Price"), QStringLiteral("DisPrice"), QStringLiteral("Sale"),
                    QStringLiteral("DisSale")});
    return list;
}

// 5 + 3 + 12 + 1 = 21 columns, all texts; Price and Sale are not among them.
const PriceColumns& LastPriceTexts() {
    static const PriceColumns list(
        Numbered("AltNO_", 5) +
        QStringList{QStringLiteral("EName"), QStringLiteral("TName"), QStringLiteral("Import")} +
        Models() + QStringList{QStringLiteral("DisPrice")});
    return list;
}

const PriceColumns& IdAndEName() {
    static const PriceColumns list(QStringList{QStringLiteral("ID"), QStringLiteral("EName")});
    return list;
}

const PriceColumns& PartNoAndEName() {
    static const PriceColumns list(QStringList{QStringLiteral("PartNO"), QStringLiteral("EName")});
    return list;
}

QStringList KindCodes() {
    QStringList names{QStringLiteral("Kind")};
    names += Numbered("AKind_", 5);
    return names;
}

// 6 + 2 + 12 = 20 columns, the kind codes in front.
const PriceColumns& RawKindFix() {
    static const PriceColumns list(
        KindCodes() + QStringList{QStringLiteral("PartNO"), QStringLiteral("TName")} + Models());
    return list;
}

const PriceColumns& KindPartAndAlts() {
    static const PriceColumns list(QStringList{QStringLiteral("Kind"), QStringLiteral("PartNO")} +
                                   AltPairs());
    return list;
}

const PriceColumns& PartAndAltNumbers() {
    static const PriceColumns list(QStringList{QStringLiteral("PartNO")} + Numbered("AltNO_", 5));
    return list;
}

const PriceColumns& DuplicateRead() {
    static const PriceColumns list(
        QStringList{QStringLiteral("Kind"), QStringLiteral("FPartNew"), QStringLiteral("Price")});
    return list;
}

}  // namespace columns
