#include "platform/ado/StatementShape.h"

#include <array>
#include <cstring>

namespace ado::detail {

namespace {

bool g_shaped = true;
size_t g_shapedRuns = 0;

// The characters of an unquoted name (any byte of a multi-byte character),
// digits and blanks, looked up in one table.
enum : unsigned char { kName = 1, kDigit = 2, kSpace = 4 };

constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80) {
            classes[c] = kName;
        } else if (c >= '0' && c <= '9') {
            classes[c] = kName | kDigit;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            classes[c] = kSpace;
        }
    }
    return classes;
}

constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

inline bool IsNameChar(char c) {
    return (kClasses[static_cast<unsigned char>(c)] & kName) != 0;
}

inline bool IsDigit(char c) {
    return (kClasses[static_cast<unsigned char>(c)] & kDigit) != 0;
}

inline bool IsSpace(char c) {
    return (kClasses[static_cast<unsigned char>(c)] & kSpace) != 0;
}

// An ASCII word compared without regard to case.
bool WordIs(const char* word, qsizetype length, const char* upper) {
    const auto n = static_cast<qsizetype>(std::strlen(upper));
    if (length != n) {
        return false;
    }
    for (qsizetype i = 0; i < n; ++i) {
        char c = word[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != upper[i]) {
            return false;
        }
    }
    return true;
}

// After one of these words the literals stay as written: a number there
// names a result column (ORDER BY 2, GROUP BY 1) or bounds the rows.
bool EndsParameters(const char* word, qsizetype length) {
    return WordIs(word, length, "ORDER") || WordIs(word, length, "GROUP") ||
           WordIs(word, length, "LIMIT") || WordIs(word, length, "OFFSET");
}

}  // namespace

void SetShapedStatements(bool enabled) {
    g_shaped = enabled;
}

bool ShapedStatements() {
    return g_shaped;
}

size_t ShapedRuns() {
    return g_shapedRuns;
}

void CountShapedRun() {
    ++g_shapedRuns;
}

bool IsRowStatement(const QByteArray& sql) {
    const char* s = sql.constData();
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n && IsSpace(s[i])) {
        ++i;
    }
    const qsizetype start = i;
    while (i < n && IsNameChar(s[i])) {
        ++i;
    }
    const char* word = s + start;
    const qsizetype length = i - start;
    return WordIs(word, length, "SELECT") || WordIs(word, length, "INSERT") ||
           WordIs(word, length, "UPDATE") || WordIs(word, length, "DELETE") ||
           WordIs(word, length, "REPLACE");
}

bool SplitStatement(const QByteArray& sql, StatementShape& out) {
    out.text.resize(0);
    out.values.resize(0);
    out.literals.clear();
    if (!IsRowStatement(sql)) {
        return false;
    }
    const char* s = sql.constData();
    const qsizetype n = sql.size();
    out.text.reserve(n);
    bool verbatim = false;   // past ORDER, GROUP, LIMIT or OFFSET
    bool afterAs = false;    // the last word was AS
    bool afterName = false;  // the last character belongs to a name
    qsizetype copied = 0;    // the text before this is in the shape
    // The literal from `begin` to `end` becomes a parameter.
    const auto addLiteral = [&](ShapeLiteral::Kind kind, qsizetype offset, qsizetype begin,
                                qsizetype end) {
        out.literals.push_back(
            {kind, static_cast<int>(offset), static_cast<int>(out.values.size() - offset)});
        out.text.append(s + copied, begin - copied);
        out.text.append('?');
        copied = end;
    };
    qsizetype i = 0;
    while (i < n) {
        const char c = s[i];
        if (c == '\'') {
            if (afterName) {
                return false;  // a blob literal (X'..') or a prefixed one
            }
            const qsizetype offset = out.values.size();
            qsizetype j = i + 1;
            for (;;) {
                const auto* quote = static_cast<const char*>(std::memchr(s + j, '\'', n - j));
                if (quote == nullptr) {
                    return false;  // no closing apostrophe
                }
                const qsizetype q = quote - s;
                out.values.append(s + j, q - j);
                if (q + 1 < n && s[q + 1] == '\'') {
                    out.values.append('\'');
                    j = q + 2;
                    continue;
                }
                j = q + 1;  // past the closing apostrophe
                break;
            }
            if (verbatim || afterAs) {
                out.values.resize(offset);
            } else {
                addLiteral(ShapeLiteral::Kind::Text, offset, i, j);
            }
            afterAs = false;
            afterName = false;
            i = j;
            continue;
        }
        if (IsDigit(c) && !afterName) {
            qsizetype j = i;
            while (j < n && IsDigit(s[j])) {
                ++j;
            }
            bool decimal = false;
            if (j < n && s[j] == '.') {
                if (j + 1 >= n || !IsDigit(s[j + 1])) {
                    return false;  // "5." or "5.x"
                }
                decimal = true;
                ++j;
                while (j < n && IsDigit(s[j])) {
                    ++j;
                }
            }
            if (j < n && (IsNameChar(s[j]) || s[j] == '.')) {
                return false;  // 1e5, 0x10, 1.2.3
            }
            if (j - i - (decimal ? 1 : 0) > 18) {
                return false;  // past the whole numbers of 64 bits
            }
            bool zero = true;
            for (qsizetype k = i; k < j; ++k) {
                zero = zero && (s[k] == '0' || s[k] == '.');
            }
            // A decimal zero stays written: the literal -0.0 is a negative
            // zero, while minus a bound zero is a positive one.
            if (!verbatim && !(decimal && zero)) {
                const qsizetype offset = out.values.size();
                out.values.append(s + i, j - i);
                addLiteral(decimal ? ShapeLiteral::Kind::Decimal : ShapeLiteral::Kind::Integer,
                           offset, i, j);
            }
            afterAs = false;
            afterName = false;
            i = j;
            continue;
        }
        if (IsNameChar(c)) {
            if (c == '$') {
                return false;  // a named parameter
            }
            qsizetype j = i;
            while (j < n && IsNameChar(s[j])) {
                ++j;
            }
            const char* word = s + i;
            const qsizetype length = j - i;
            if (EndsParameters(word, length)) {
                verbatim = true;
            }
            afterAs = WordIs(word, length, "AS");
            afterName = true;
            i = j;
            continue;
        }
        switch (c) {
            case '"':
            case '`':
            case '[':
            case ';':
            case '?':
            case ':':
            case '@':
            case '#':
                return false;  // quoted names, several statements, parameters
            case '-':
                if (i + 1 < n && s[i + 1] == '-') {
                    return false;  // a comment
                }
                break;
            case '/':
                if (i + 1 < n && s[i + 1] == '*') {
                    return false;
                }
                break;
            case '.':
                if (i + 1 < n && IsDigit(s[i + 1])) {
                    return false;  // .5
                }
                break;
            default:
                break;
        }
        if (!IsSpace(c)) {
            afterAs = false;
        }
        afterName = false;
        ++i;
    }
    out.text.append(s + copied, n - copied);
    return true;
}

}  // namespace ado::detail
