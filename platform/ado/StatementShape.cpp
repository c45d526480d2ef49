#include "platform/ado/StatementShape.h"

#include <QStringView>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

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

// What a character starts for the splitter.
enum Token : unsigned char {
    kOtherToken,  // anything else: an operator, a comma, a parenthesis
    kSpaceToken,
    kNameToken,  // a letter, "_", or any unit past ASCII
    kDigitToken,
    kQuoteToken,
    // Quoted names, several statements, parameters ("$" at the start of a
    // name; within one it is a name's own).
    kRefusedToken,
    kDashToken,   // "--" starts a comment
    kSlashToken,  // "/*" starts a comment
    kDotToken,    // ".5" is a number in another form
};

constexpr std::array<unsigned char, 128> MakeTokens() {
    std::array<unsigned char, 128> tokens{};
    for (int c = 0; c < 128; ++c) {
        tokens[c] = (kClasses[c] & kDigit)   ? kDigitToken
                    : (kClasses[c] & kName)  ? kNameToken
                    : (kClasses[c] & kSpace) ? kSpaceToken
                                             : kOtherToken;
    }
    tokens['\''] = kQuoteToken;
    for (const char c : {'"', '`', '[', ';', '?', ':', '@', '#', '$'}) {
        tokens[static_cast<unsigned char>(c)] = kRefusedToken;
    }
    tokens['-'] = kDashToken;
    tokens['/'] = kSlashToken;
    tokens['.'] = kDotToken;
    return tokens;
}

constexpr std::array<unsigned char, 128> kTokens = MakeTokens();

template <typename Char>
inline unsigned char TokenOf(Char c) {
    const auto u = static_cast<std::make_unsigned_t<Char>>(c);
    return u < 0x80 ? kTokens[u] : static_cast<unsigned char>(kNameToken);
}

// A character of either form of a statement: a byte of its UTF-8, or a
// 16-bit unit of its UTF-16 (any unit past ASCII belongs to a name, as any
// byte of a multi-byte character does).
template <typename Char>
inline unsigned char ClassOf(Char c) {
    const auto u = static_cast<std::make_unsigned_t<Char>>(c);
    return u < 0x80 ? kClasses[u] : static_cast<unsigned char>(kName);
}

template <typename Char>
inline bool IsNameChar(Char c) {
    return (ClassOf(c) & kName) != 0;
}

template <typename Char>
inline bool IsDigit(Char c) {
    return (ClassOf(c) & kDigit) != 0;
}

template <typename Char>
inline bool IsSpace(Char c) {
    return (ClassOf(c) & kSpace) != 0;
}

// An ASCII word compared without regard to case; `upper` has `length`
// characters.
template <typename Char>
bool WordIs(const Char* word, qsizetype length, const char* upper, qsizetype upperLength) {
    if (length != upperLength) {
        return false;
    }
    for (qsizetype i = 0; i < length; ++i) {
        auto c = static_cast<std::make_unsigned_t<Char>>(word[i]);
        if (c >= 'a' && c <= 'z') {
            c = static_cast<decltype(c)>(c - 'a' + 'A');
        }
        if (c != static_cast<unsigned char>(upper[i])) {
            return false;
        }
    }
    return true;
}

template <typename Char, size_t N>
bool WordIs(const Char* word, qsizetype length, const char (&upper)[N]) {
    return WordIs(word, length, upper, static_cast<qsizetype>(N - 1));
}

// After one of these words the literals stay as written: a number there
// names a result column (ORDER BY 2, GROUP BY 1) or bounds the rows.
template <typename Char>
bool EndsParameters(const Char* word, qsizetype length) {
    if (length == 5) {
        return WordIs(word, length, "ORDER") || WordIs(word, length, "GROUP") ||
               WordIs(word, length, "LIMIT");
    }
    return length == 6 && WordIs(word, length, "OFFSET");
}

// The first apostrophe from `from` on, or -1.
qsizetype FindQuote(const char* s, qsizetype from, qsizetype n) {
    const auto* quote = static_cast<const char*>(std::memchr(s + from, '\'', n - from));
    return quote == nullptr ? -1 : quote - s;
}

qsizetype FindQuote(const char16_t* s, qsizetype from, qsizetype n) {
    const qsizetype at = QStringView(s + from, n - from).indexOf(u'\'');
    return at < 0 ? -1 : from + at;
}

// Writes the characters from `begin` to `end` as UTF-8 at `out`; returns
// the bytes written, or -1 for half of a character (a 16-bit unit of a
// surrogate pair without its other half), which no UTF-8 carries.
qsizetype PutUtf8(const char* begin, const char* end, char* out) {
    std::memcpy(out, begin, static_cast<size_t>(end - begin));
    return end - begin;
}

qsizetype PutUtf8(const char16_t* begin, const char16_t* end, char* out) {
    char* const first = out;
    const char16_t* p = begin;
    // ASCII four units at a time.
    while (end - p >= 4) {
        uint64_t units = 0;
        std::memcpy(&units, p, sizeof units);
        if ((units & 0xFF80FF80FF80FF80ULL) != 0) {
            break;
        }
        out[0] = static_cast<char>(p[0]);
        out[1] = static_cast<char>(p[1]);
        out[2] = static_cast<char>(p[2]);
        out[3] = static_cast<char>(p[3]);
        out += 4;
        p += 4;
    }
    for (; p < end; ++p) {
        const char32_t c = *p;
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            const char32_t full = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
            *out++ = static_cast<char>(0xF0 | (full >> 18));
            *out++ = static_cast<char>(0x80 | ((full >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((full >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (full & 0x3F));
        } else {
            return -1;
        }
    }
    return out - first;
}

// The most UTF-8 bytes one unit of the form takes.
constexpr qsizetype MaxBytes(const char*) {
    return 1;
}
constexpr qsizetype MaxBytes(const char16_t*) {
    return 3;
}

template <typename Char>
bool IsRowStatementIn(const Char* s, qsizetype n) {
    qsizetype i = 0;
    while (i < n && IsSpace(s[i])) {
        ++i;
    }
    const qsizetype start = i;
    while (i < n && IsNameChar(s[i])) {
        ++i;
    }
    const Char* word = s + start;
    const qsizetype length = i - start;
    return WordIs(word, length, "SELECT") || WordIs(word, length, "INSERT") ||
           WordIs(word, length, "UPDATE") || WordIs(word, length, "DELETE") ||
           WordIs(word, length, "REPLACE");
}

// The one splitter, over either form of the statement: the shape and the
// values come out as UTF-8 both ways, byte for byte the same.
template <typename Char>
bool Split(const Char* s, qsizetype n, StatementShape& out) {
    out.literals.clear();
    if (!IsRowStatementIn(s, n)) {
        out.text.resize(0);
        out.values.resize(0);
        return false;
    }
    // Neither the shape nor the values are longer than the statement's UTF-8:
    // both are written in place and cut to their length at the end.
    const qsizetype most = n * MaxBytes(s);
    out.text.resize(most);
    out.values.resize(most);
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
    // Copies the statement from `copied` to `begin` into the shape.
    const auto copyText = [&](qsizetype begin) {
        const qsizetype put = PutUtf8(s + copied, s + begin, text + textSize);
        if (put < 0) {
            return false;
        }
        textSize += put;
        return true;
    };
    // The literal from `begin` to `end` becomes a parameter; its value is in
    // the values from `offset` on.
    const auto addLiteral = [&](ShapeLiteral::Kind kind, qsizetype offset, qsizetype begin,
                                qsizetype end) {
        out.literals.push_back(
            {kind, static_cast<int>(offset), static_cast<int>(valuesSize - offset)});
        if (!copyText(begin)) {
            return false;
        }
        text[textSize++] = '?';
        copied = end;
        return true;
    };
    qsizetype i = 0;
    while (i < n) {
        unsigned char token = TokenOf(s[i]);
        if (token <= kSpaceToken) {
            // A run of blanks and operators.
            bool blanksOnly = true;
            do {
                blanksOnly = blanksOnly && token == kSpaceToken;
                ++i;
            } while (i < n && (token = TokenOf(s[i])) <= kSpaceToken);
            if (!blanksOnly) {
                afterAs = false;
            }
            afterName = false;
            continue;
        }
        if (token == kNameToken || (token == kDigitToken && afterName)) {
            // A word (the digits of a name among it).
            qsizetype j = i + 1;
            while (j < n && IsNameChar(s[j])) {
                ++j;
            }
            const Char* word = s + i;
            const qsizetype length = j - i;
            if (EndsParameters(word, length)) {
                verbatim = true;
            }
            afterAs = length == 2 && WordIs(word, length, "AS");
            afterName = true;
            i = j;
            continue;
        }
        switch (token) {
            case kQuoteToken: {
                if (afterName) {
                    return fail();  // a blob literal (X'..') or a prefixed one
                }
                const qsizetype offset = valuesSize;
                qsizetype j = i + 1;
                for (;;) {
                    const qsizetype q = FindQuote(s, j, n);
                    if (q < 0) {
                        return fail();  // no closing apostrophe
                    }
                    const qsizetype put = PutUtf8(s + j, s + q, values + valuesSize);
                    if (put < 0) {
                        return fail();
                    }
                    valuesSize += put;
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
                } else if (!addLiteral(ShapeLiteral::Kind::Text, offset, i, j)) {
                    return fail();
                }
                afterAs = false;
                afterName = false;
                i = j;
                continue;
            }
            case kDigitToken: {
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
                    valuesSize += PutUtf8(s + i, s + j, values + valuesSize);
                    if (!addLiteral(
                            decimal ? ShapeLiteral::Kind::Decimal : ShapeLiteral::Kind::Integer,
                            offset, i, j)) {
                        return fail();
                    }
                }
                afterAs = false;
                afterName = false;
                i = j;
                continue;
            }
            case kRefusedToken:
                return fail();  // quoted names, several statements, parameters
            case kDashToken:
                if (i + 1 < n && s[i + 1] == '-') {
                    return fail();  // a comment
                }
                break;
            case kSlashToken:
                if (i + 1 < n && s[i + 1] == '*') {
                    return fail();
                }
                break;
            case kDotToken:
                if (i + 1 < n && IsDigit(s[i + 1])) {
                    return fail();  // .5
                }
                break;
            default:
                break;
        }
        // A dash, a slash or a dot standing alone.
        afterAs = false;
        afterName = false;
        ++i;
    }
    if (!copyText(n)) {
        return fail();
    }
    out.text.resize(textSize);
    out.values.resize(valuesSize);
    return true;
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
    return IsRowStatementIn(sql.constData(), sql.size());
}

bool IsRowStatement(QStringView sql) {
    return IsRowStatementIn(sql.utf16(), sql.size());
}

bool SplitStatement(const QByteArray& sql, StatementShape& out) {
    return Split(sql.constData(), sql.size(), out);
}

bool SplitStatement(QStringView sql, StatementShape& out) {
    return Split(sql.utf16(), sql.size(), out);
}

}  // namespace ado::detail
