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

// An ASCII word compared without regard to case; `upper` has `length`
// characters.
bool WordIs(const char* word, qsizetype length, const char* upper, qsizetype upperLength) {
    if (length != upperLength) {
        return false;
    }
    for (qsizetype i = 0; i < length; ++i) {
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

template <size_t N>
bool WordIs(const char* word, qsizetype length, const char (&upper)[N]) {
    return WordIs(word, length, upper, static_cast<qsizetype>(N - 1));
}

// After one of these words the literals stay as written: a number there
// names a result column (ORDER BY 2, GROUP BY 1) or bounds the rows.
bool EndsParameters(const char* word, qsizetype length) {
    if (length == 5) {
        return WordIs(word, length, "ORDER") || WordIs(word, length, "GROUP") ||
               WordIs(word, length, "LIMIT");
    }
    return length == 6 && WordIs(word, length, "OFFSET");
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
    out.literals.clear();
    if (!IsRowStatement(sql)) {
        out.text.resize(0);
        out.values.resize(0);
        return false;
    }
    const char* s = sql.constData();
    const qsizetype n = sql.size();
    // Neither the shape nor the values are longer than the statement: both
    // are written in place and cut to their length at the end.
    out.text.resize(n);
    out.values.resize(n);
    char* const text = out.text.data();
    char* const values = out.values.data();
    qsizetype textSize = 0;
    qsizetype valuesSize = 0;
    const auto fail = [&] {
        out.text.resize(0);
        out.values.resize(0);
        out.literals.clear();
        return false;
    };
    bool verbatim = false;   // past ORDER, GROUP, LIMIT or OFFSET
    bool afterAs = false;    // the last word was AS
    bool afterName = false;  // the last character belongs to a name
    qsizetype copied = 0;    // the text before this is in the shape
    // The literal from `begin` to `end` becomes a parameter; its value is in
    // the values from `offset` on.
    const auto addLiteral = [&](ShapeLiteral::Kind kind, qsizetype offset, qsizetype begin,
                                qsizetype end) {
        out.literals.push_back(
            {kind, static_cast<int>(offset), static_cast<int>(valuesSize - offset)});
        std::memcpy(text + textSize, s + copied, static_cast<size_t>(begin - copied));
        textSize += begin - copied;
        text[textSize++] = '?';
        copied = end;
    };
    qsizetype i = 0;
    while (i < n) {
        const char c = s[i];
        if (c == '\'') {
            if (afterName) {
                return fail();  // a blob literal (X'..') or a prefixed one
            }
            const qsizetype offset = valuesSize;
            qsizetype j = i + 1;
            for (;;) {
                const auto* quote = static_cast<const char*>(std::memchr(s + j, '\'', n - j));
                if (quote == nullptr) {
                    return fail();  // no closing apostrophe
                }
                const qsizetype q = quote - s;
                std::memcpy(values + valuesSize, s + j, static_cast<size_t>(q - j));
                valuesSize += q - j;
                if (q + 1 < n && s[q + 1] == '\'') {
                    values[valuesSize++] = '\'';
                    j = q + 2;
                    continue;
                }
                j = q + 1;  // past the closing apostrophe
                break;
            }
            if (verbatim || afterAs) {
                valuesSize = offset;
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
            bool zero = true;
            while (j < n && IsDigit(s[j])) {
                zero = zero && s[j] == '0';
                ++j;
            }
            bool decimal = false;
            if (j < n && s[j] == '.') {
                if (j + 1 >= n || !IsDigit(s[j + 1])) {
                    return fail();  // "5." or "5.x"
                }
                decimal = true;
                ++j;
                while (j < n && IsDigit(s[j])) {
                    zero = zero && s[j] == '0';
                    ++j;
                }
            }
            if (j < n && (IsNameChar(s[j]) || s[j] == '.')) {
                return fail();  // 1e5, 0x10, 1.2.3
            }
            if (j - i - (decimal ? 1 : 0) > 18) {
                return fail();  // past the whole numbers of 64 bits
            }
            // A decimal zero stays written: the literal -0.0 is a negative
            // zero, while minus a bound zero is a positive one.
            if (!verbatim && !(decimal && zero)) {
                const qsizetype offset = valuesSize;
                std::memcpy(values + valuesSize, s + i, static_cast<size_t>(j - i));
                valuesSize += j - i;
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
                return fail();  // a named parameter
            }
            qsizetype j = i + 1;
            while (j < n && IsNameChar(s[j])) {
                ++j;
            }
            const char* word = s + i;
            const qsizetype length = j - i;
            if (EndsParameters(word, length)) {
                verbatim = true;
            }
            afterAs = length == 2 && WordIs(word, length, "AS");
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
                return fail();  // quoted names, several statements, parameters
            case '-':
                if (i + 1 < n && s[i + 1] == '-') {
                    return fail();  // a comment
                }
                break;
            case '/':
                if (i + 1 < n && s[i + 1] == '*') {
                    return fail();
                }
                break;
            case '.':
                if (i + 1 < n && IsDigit(s[i + 1])) {
                    return fail();  // .5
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
    std::memcpy(text + textSize, s + copied, static_cast<size_t>(n - copied));
    textSize += n - copied;
    out.text.resize(textSize);
    out.values.resize(valuesSize);
    return true;
}

}  // namespace ado::detail
