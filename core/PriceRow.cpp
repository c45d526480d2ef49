#include "core/PriceRow.h"

#include <stdexcept>

#include "core/mduValue.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlLiteral.h"

namespace {

// The members of PriceRow a column can name. The alternates and models are
// numbered members: AKind_k is AKind1 + k - 1, and so on.
enum Member : int {
    kID,
    kBrandID,
    kKind,
    kPartNO,
    kPartNew,
    kFPartNew,
    kEName,
    kTName,
    kDescription,
    kImport,
    kPrice,
    kDisPrice,
    kSale,
    kDisSale,
    kAKind1,
    kAltNO1 = kAKind1 + 5,
    kModel1 = kAltNO1 + 5,
    kMemberEnd = kModel1 + 12,
};

int MemberOf(const QString& name) {
    static const QStringList plain = {
        QStringLiteral("ID"),     QStringLiteral("BrandID"), QStringLiteral("Kind"),
        QStringLiteral("PartNO"), QStringLiteral("PartNew"), QStringLiteral("FPartNew"),
        QStringLiteral("EName"),  QStringLiteral("TName"),   QStringLiteral("Description"),
        QStringLiteral("Import"), QStringLiteral("Price"),   QStringLiteral("DisPrice"),
        QStringLiteral("Sale"),   QStringLiteral("DisSale"),
    };
    const qsizetype i = plain.indexOf(name);
    if (i >= 0) {
        return static_cast<int>(i);
    }
    const auto numbered = [&](const char* prefix, int first, int count) {
        const QString p = QString::fromLatin1(prefix);
        if (!name.startsWith(p)) {
            return -1;
        }
        bool ok = false;
        const int k = name.mid(p.size()).toInt(&ok);
        return ok && k >= 1 && k <= count && name == p + QString::number(k) ? first + k - 1 : -1;
    };
    for (const int m : {numbered("AKind_", kAKind1, 5), numbered("AltNO_", kAltNO1, 5),
                        numbered("Model_", kModel1, 12)}) {
        if (m >= 0) {
            return m;
        }
    }
    throw std::invalid_argument("no price-list column " + name.toStdString());
}

QString* TextMember(PriceRow& r, int m) {
    switch (m) {
        case kKind:
            return &r.Kind;
        case kPartNO:
            return &r.PartNO;
        case kPartNew:
            return &r.PartNew;
        case kFPartNew:
            return &r.FPartNew;
        case kEName:
            return &r.EName;
        case kTName:
            return &r.TName;
        case kDescription:
            return &r.Description;
        case kImport:
            return &r.Import;
        case kDisPrice:
            return &r.DisPrice;
        case kDisSale:
            return &r.DisSale;
        default:
            break;
    }
    if (m >= kAKind1 && m < kAltNO1) {
        return &r.Alt[static_cast<size_t>(m - kAKind1)].AKind;
    }
    if (m >= kAltNO1 && m < kModel1) {
        return &r.Alt[static_cast<size_t>(m - kAltNO1)].AltNO;
    }
    if (m >= kModel1 && m < kMemberEnd) {
        return &r.Model[static_cast<size_t>(m - kModel1)];
    }
    return nullptr;
}

const QString* TextMember(const PriceRow& r, int m) {
    return TextMember(const_cast<PriceRow&>(r), m);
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
    members_.reserve(static_cast<size_t>(names_.size()));
    for (const QString& n : names_) {
        members_.push_back(MemberOf(n));
    }
}

void PriceColumns::Read(const ado::Recordset& rs, PriceRow& row, TextRead how) const {
    for (qsizetype i = 0; i < names_.size(); ++i) {
        const int m = members_[static_cast<size_t>(i)];
        const QString& name = names_[i];
        switch (m) {
            case kID:
                row.ID = rs.Fields(name).Int32();
                break;
            case kBrandID:
                row.BrandID = rs.Fields(name).Int32();
                break;
            case kPrice:
                row.Price = rs.Fields(name).Money();
                break;
            case kSale:
                row.Sale = rs.Fields(name).Money();
                break;
            default: {
                const ado::Field field = rs.Fields(name);
                if (field.IsBytes()) {
                    throw UnreadableText(name, field.Value().toByteArray());
                }
                const QString text = field.Text();
                *TextMember(row, m) = how == TextRead::Trimmed ? mduValue::TrimBlanks(text) : text;
            }
        }
    }
}

PriceRow PriceColumns::Read(const ado::Recordset& rs, TextRead how) const {
    PriceRow row;
    Read(rs, row, how);
    return row;
}

PriceColumns::Value PriceColumns::ValueAt(const PriceRow& row, int index) const {
    const int m = members_.at(static_cast<size_t>(index));
    switch (m) {
        case kID:
            return row.ID;
        case kBrandID:
            return row.BrandID;
        case kPrice:
            return row.Price;
        case kSale:
            return row.Sale;
        default:
            return *TextMember(row, m);
    }
}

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

QStringList AltPairs(bool kindFirst) {
    QStringList names;
    for (int k = 1; k <= 5; ++k) {
        const QString kind = QStringLiteral("AKind_") + QString::number(k);
        const QString number = QStringLiteral("AltNO_") + QString::number(k);
        names << (kindFirst ? kind : number) << (kindFirst ? number : kind);
    }
    return names;
}

QStringList NamesModelsAndPrices() {
    return QStringList{QStringLiteral("EName"), QStringLiteral("TName")} + Models() +
           QStringList{QStringLiteral("Description"), QStringLiteral("Import"),
                       QStringLiteral("Price"),       QStringLiteral("DisPrice"),
                       QStringLiteral("Sale"),        QStringLiteral("DisSale")};
}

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

const PriceColumns& LastPriceInsert() {
    static const PriceColumns list(
        QStringList{QStringLiteral("Kind"), QStringLiteral("PartNO")} + AltPairs() +
        QStringList{QStringLiteral("EName"), QStringLiteral("TName"), QStringLiteral("Import")} +
        Models() +
        QStringList{QStringLiteral("Price"), QStringLiteral("DisPrice"), QStringLiteral("Sale"),
                    QStringLiteral("DisSale")});
    return list;
}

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
