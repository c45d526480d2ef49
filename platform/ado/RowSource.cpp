#include "platform/ado/RowSource.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace ado::detail {

RowSource ReadRowSource(const QString& sql) {
    static const QRegularExpression kFrom(
        QStringLiteral("\\bfrom\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?\\s*(where\\b.*|order\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kSelect(QStringLiteral("^\\s*select\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kNotRowsList(
        QStringLiteral("\\bdistinct\\b|\\b(count|sum|avg|min|max|total|group_concat)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kNotRows(QStringLiteral("\\b(group\\s+by|having|union)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    RowSource source;
    const QRegularExpressionMatch m = kFrom.match(sql);
    if (!m.hasMatch() || !kSelect.match(sql).hasMatch()) {
        return source;
    }
    const qsizetype fromAt = m.capturedStart(0);
    if (kNotRowsList.match(sql.left(fromAt)).hasMatch() || kNotRows.match(sql).hasMatch()) {
        return source;
    }
    source.table = m.captured(1);
    source.fromAt = fromAt;
    return source;
}

namespace {

// The words whose letters, inside a text, could take part in the reading
// (compared without regard to case), and the two characters that match an
// ASCII letter of them when case is ignored: the long s (U+017F) and the
// Kelvin sign (U+212A).
bool HoldsDecidingWord(const char* text, int length) {
    static const char* const kWords[] = {"from", "distinct", "count", "sum",    "avg",  "min",
                                         "max",  "total",    "group", "having", "union"};
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if ((c == 0xC5 && i + 1 < length && static_cast<unsigned char>(text[i + 1]) == 0xBF) ||
                (c == 0xE2 && i + 2 < length && static_cast<unsigned char>(text[i + 1]) == 0x84 &&
                 static_cast<unsigned char>(text[i + 2]) == 0xAA)) {
                return true;
            }
            continue;
        }
        const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        for (const char* word : kWords) {
            if (word[0] != lower) {
                continue;
            }
            const int n = static_cast<int>(std::strlen(word));
            if (i + n > length) {
                continue;
            }
            int k = 1;
            for (; k < n; ++k) {
                char t = text[i + k];
                if (t >= 'A' && t <= 'Z') {
                    t = static_cast<char>(t - 'A' + 'a');
                }
                if (t != word[k]) {
                    break;
                }
            }
            if (k == n) {
                return true;
            }
        }
    }
    return false;
}

// The reading depends on the shape alone when no text holds a deciding word:
// a literal stands where the shape has "?", and both are neither letters nor
// blanks to the reading. (Numbers are digits only.)
bool LiteralsAreInert(const StatementShape& shape) {
    for (const ShapeLiteral& literal : shape.literals) {
        if (literal.kind == ShapeLiteral::Kind::Text &&
            HoldsDecidingWord(shape.values.constData() + literal.offset, literal.length)) {
            return false;
        }
    }
    return true;
}

// What was read of a shape. Usable only where the text before FROM is the
// same in the statement and in its shape, and ASCII: then FROM stands at the
// same place in the statement's characters, its bytes and its shape.
struct KnownSource {
    bool usable = false;
    RowSource source;
};

constexpr size_t kMaxKnown = 4096;

}  // namespace

QString WithRowNumber(const QString& sql, qsizetype fromAt) {
    static constexpr QStringView kRowNumber = u", rowid ";
    QString text;
    text.reserve(sql.size() + kRowNumber.size());
    text.append(QStringView(sql).left(fromAt))
        .append(kRowNumber)
        .append(QStringView(sql).mid(fromAt));
    return text;
}

RowSource FindRowSource(const QString& sql, const StatementShape* shape) {
    if (shape == nullptr || !LiteralsAreInert(*shape)) {
        return ReadRowSource(sql);
    }
    static std::unordered_map<QByteArray, KnownSource, ByteArrayHash> known;
    auto found = known.find(shape->text);
    if (found == known.end()) {
        if (known.size() >= kMaxKnown) {
            known.clear();
        }
        KnownSource k;
        k.source = ReadRowSource(sql);
        const qsizetype at = k.source.fromAt;
        const auto sameAscii = [&] {
            for (qsizetype i = 0; i < at; ++i) {
                const char16_t c = sql[i].unicode();
                if (c >= 0x80 || c != static_cast<unsigned char>(shape->text[i])) {
                    return false;
                }
            }
            return true;
        };
        k.usable = k.source.table.isEmpty() ||
                   (at <= sql.size() && at <= shape->text.size() && sameAscii());
        if (k.usable && !k.source.table.isEmpty()) {
            k.source.rowidShape =
                shape->text.left(at) + QByteArrayLiteral(", rowid ") + shape->text.mid(at);
        }
        found = known.emplace(shape->text, std::move(k)).first;
    }
    if (!found->second.usable) {
        return ReadRowSource(sql);
    }
    return found->second.source;
}

}  // namespace ado::detail
