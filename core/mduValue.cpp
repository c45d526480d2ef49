#include "core/mduValue.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/BrandProfile.h"
#include "core/Characters.h"

namespace mduValue {

namespace {

const QChar kBlank = QLatin1Char(' ');

// The five vowels written before their consonant, in the order they are tested.
const std::array<QChar, 5> kLeadingVowels = {QChar(0x0E40), QChar(0x0E41), QChar(0x0E42),
                                             QChar(0x0E43), QChar(0x0E44)};

// The limit is decimal 20, so codes 21 to 31 count as ordinary characters and stay in the text.
bool IsControlChar(QChar c) {
    const char16_t code = c.unicode();
    return code <= 20 || code == 127;
}

bool IsBlank(const QString& text) {
    return TrimBlanks(text).isEmpty();
}

[[noreturn]] void ThrowOverflow() {
    throw std::overflow_error("Overflow");
}

// Takes the wide type so that the range is tested before narrowing: -32768 passes, 32768 throws.
std::int16_t CheckedInt16(long long value) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        ThrowOverflow();
    }
    return static_cast<std::int16_t>(value);
}

// Thai and other Unicode digits are refused, since ParseDecimalText gets a digit's value by
// subtracting the code of "0".
bool IsAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Reads a decimal number text (blanks around it, an optional sign, digits with
// at most one decimal point). Gives false when the text is not such a number;
// otherwise stores the value rounded half to even, throwing on overflow.
bool ParseDecimalText(const QString& text, std::int16_t& result) {
    const QString s = TrimBlanks(text);
    qsizetype pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == QLatin1Char('+') || s[pos] == QLatin1Char('-'))) {
        negative = s[pos] == QLatin1Char('-');
        ++pos;
    }
    const qsizetype intStart = pos;
    while (pos < s.size() && IsAsciiDigit(s[pos])) {
        ++pos;
    }
    // Both digit ranges are half open, and one of them may be empty: "5." and ".5" are numbers,
    // "." and "-" are not.
    const qsizetype intEnd = pos;
    qsizetype fracStart = pos;
    qsizetype fracEnd = pos;
    if (pos < s.size() && s[pos] == QLatin1Char('.')) {
        ++pos;
        fracStart = pos;
        while (pos < s.size() && IsAsciiDigit(s[pos])) {
            ++pos;
        }
        fracEnd = pos;
    }
    // The whole text is checked before a digit is added up, so "99999999x" gives false instead of
    // an overflow. Grouping commas and exponents are refused here as well.
    if (pos != s.size() || (intEnd == intStart && fracEnd == fracStart)) {
        return false;
    }

    // Any magnitude above this limit overflows whatever the sign and fraction.
    constexpr long long kLimit = 100000;
    long long magnitude = 0;
    for (qsizetype k = intStart; k < intEnd; ++k) {
        // Testing after each digit keeps the magnitude at 1000009 or less, so a text of any length
        // cannot overflow the 64-bit sum.
        magnitude = magnitude * 10 + (s[k].unicode() - u'0');
        if (magnitude > kLimit) {
            ThrowOverflow();
        }
    }
    if (fracEnd > fracStart) {
        // The fraction is judged by its digits, not as a binary value: "2.5" stays 2, "3.5"
        // becomes 4 because 3 is odd, and "2.501" becomes 3 because a digit other than 0 follows
        // the 5.
        const char16_t first = s[fracStart].unicode();
        bool roundUp = false;
        if (first > u'5') {
            roundUp = true;
        } else if (first == u'5') {
            bool beyondHalf = false;
            for (qsizetype k = fracStart + 1; k < fracEnd; ++k) {
                if (s[k] != QLatin1Char('0')) {
                    beyondHalf = true;
                    break;
                }
            }
            roundUp = beyondHalf || (magnitude % 2 != 0);
        }
        if (roundUp) {
            ++magnitude;
        }
    }
    // The sign is applied after rounding, so "-2.5" gives -2. The range test comes last:
    // "-32768.5" rounds to -32768 and passes, while "32767.5" becomes 32768 and throws.
    result = CheckedInt16(negative ? -magnitude : magnitude);
    return true;
}

// True when the character is c.
bool IsChar(QStringView character, QChar c) {
    return character.size() == 1 && character[0] == c;
}

// The two scans of the cleaners. Control characters first: after a removal
// the scan moves on, so the character that took the freed place is left as it
// is, and one left at the end is dropped. Then punctuation, with the same
// one-pass behaviour after a removed asterisk.
void ScanControlsAndPunctuation(QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (IsControlChar(s[i])) {
            s.remove(i, 1);
        }
    }
    // Handles a text that ends in two control characters: the scan removes the first, the second
    // moves into its place, and the loop ends before looking at it.
    if (!s.isEmpty() && IsControlChar(s.back())) {
        s.chop(1);
    }
    // In "****" the removals happen at positions 0 and 1, after which the scan has reached the end
    // and "**" is left.
    for (qsizetype j = 0; j < s.size(); ++j) {
        if (s[j] == QLatin1Char('\'')) {
            s[j] = kBlank;
        }
        if (s[j] == QLatin1Char(',')) {
            s[j] = kBlank;
        }
        if (s[j] == QLatin1Char('*')) {
            s.remove(j, 1);
        }
    }
}

// Removes the last character when it is c.
void ChopIf(QString& s, QChar c) {
    if (!s.isEmpty() && s.back() == c) {
        s.chop(1);
    }
}

}  // namespace

QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // On an all-blank text begin runs up to end, the second loop does not start and the result is
    // empty.
    while (begin < end && text[begin] == kBlank) {
        ++begin;
    }
    while (end > begin && text[end - 1] == kBlank) {
        --end;
    }
    return text.mid(begin, end - begin);
}

QString CleanText(const QString& text) {
    if (IsBlank(text)) {
        return QString();
    }
    QString s = text;
    // A text that is not blank can still come out empty, as "*" does.
    ScanControlsAndPunctuation(s);
    return TrimBlanks(s);
}

QString RemoveBlanks(const QString& text) {
    QString s = TrimBlanks(text);
    s.remove(kBlank);
    return s;
}

QString TrimToDigits(const QString& text) {
    QString s = text;
    // A digit is one unit: the first unit is a digit exactly when the first
    // character is.
    while (!IsBlank(s)) {
        if (characters::Count(s) == 1) {
            if (!IsAsciiDigit(s[0])) {
                s.clear();
            }
            break;
        }
        if (IsAsciiDigit(s[0])) {
            break;
        }
        s = characters::Mid(s, 1);
    }
    const QString pair(2, kBlank);
    for (qsizetype at = s.indexOf(pair); at >= 0; at = s.indexOf(pair, at)) {
        s.remove(at, 1);
    }
    return TrimBlanks(s);
}

QString CleanFieldText(const QVariant& value) {
    if (value.isNull()) {
        return QString();
    }
    QString s = value.toString();
    if (IsBlank(s)) {
        return QString();
    }
    // back() needs a character, which the blank test above guarantees. After the chop the text may
    // be blank, as for a lone "*", so it is tested again before the scans.
    if (s.back() == QLatin1Char('*')) {
        s.chop(1);
        s = TrimBlanks(s);
    }
    if (!IsBlank(s)) {
        ScanControlsAndPunctuation(s);
    }
    s = TrimBlanks(s);
    // The order decides what goes: "AB.-" loses the dash and then the dot, giving "AB", while
    // "AB-." loses just the dot and stays "AB-".
    ChopIf(s, QLatin1Char('-'));
    ChopIf(s, QLatin1Char('*'));
    ChopIf(s, QLatin1Char('.'));
    // A dropped end character can uncover a blank: "AB -" becomes "AB " and is trimmed to "AB".
    return TrimBlanks(s);
}

QString RemoveSeparators(const QString& text) {
    QString s = TrimBlanks(text);
    s.remove(kBlank);
    s.remove(QLatin1Char('/'));
    s.remove(QLatin1Char('-'));
    return s;
}

QString StripPartNo(const QString& partNo) {
    return RemoveSeparators(partNo);
}

QString CleanPartNo(const QString& text) {
    if (IsBlank(text)) {
        return QString();
    }
    // Cleaning comes first because it turns apostrophes and commas into blanks, which are then
    // removed with the separators: "12-3,4/A" gives "1234A".
    return RemoveSeparators(CleanText(text));
}

QString MakePartKey(const QString& number, const QString& kind, bool keepSeparators) {
    const auto piece = [keepSeparators](const QString& text) {
        // Without separators the piece passes through CleanText twice, and the second pass can
        // catch what the first left: "A**B" gives "A*B" and then "AB". With keepSeparators it
        // stays "A*B".
        return keepSeparators ? CleanText(text) : CleanPartNo(CleanText(text));
    };
    if (IsBlank(kind)) {
        return piece(number);
    }
    // The blank test was made on the raw kind, so a kind that cleans to nothing, such as "*",
    // still leaves the dash: "123-".
    return piece(number) + QLatin1Char('-') + piece(kind);
}

QString PaddedSearchKey(const QString& number, const QString& kind, bool keepSeparators) {
    return CleanPartNo(MakePartKey(number, kind, keepSeparators));
}

QString MakeFindPartNo(const QString& brand, const QString& partNo, PartKey key) {
    if (key == PartKey::KindAndFPartNO) {
        return StripPartNo(partNo);
    }
    switch (BrandProfileOf(brand).searchNumber) {
        case SearchNumber::None:
            break;
        case SearchNumber::Isuzu:
            return IsuzuFindNo(partNo);
        case SearchNumber::Nissan:
            return NissanFindNo(partNo);
        case SearchNumber::NoSeparators:
            return StripPartNo(partNo);
    }
    return QString();
}

QString IsuzuFindNo(const QString& partNo) {
    // The last of the first two characters.
    const QString firstTwo = characters::Left(partNo, 2);
    if (!firstTwo.isEmpty() && firstTwo.back() == QLatin1Char('-')) {
        const qsizetype dash = partNo.indexOf(QLatin1Char('-'));
        return characters::Left(partNo.mid(dash + 1), 9);
    }
    return characters::Left(partNo, 9);
}

QString NissanFindNo(const QString& partNo) {
    if (characters::At(partNo, 5) == QLatin1String("-")) {
        return characters::Left(partNo, 9);
    }
    return partNo;
}

QString JoinModels(const std::array<QString, 12>& models) {
    QString result = TrimBlanks(models[0]);
    for (std::size_t k = 1; k < models.size(); ++k) {
        const QString model = TrimBlanks(models[k]);
        if (!model.isEmpty()) {
            result += QStringLiteral(", ");
            result += model;
        }
    }
    return characters::Left(result, 30);
}

QString NameAndModel(const QString& name, const QString& modelText) {
    return TrimBlanks(TrimBlanks(name) + QStringLiteral("  ") + TrimBlanks(modelText));
}

QString ThaiSortForm(const QString& text) {
    const QString trimmed = TrimBlanks(text);
    std::vector<QStringView> s = characters::Split(trimmed);
    const qsizetype size = static_cast<qsizetype>(s.size());
    // The last position that is tested; fixed before the scan.
    const qsizetype last = size - 2;
    for (qsizetype i = 0; i <= last; ++i) {
        for (const QChar vowel : kLeadingVowels) {
            // After a swap i already stands on the moved vowel, which none of
            // the remaining vowels matches.
            if (i + 1 < size && IsChar(s[static_cast<size_t>(i)], vowel)) {
                std::swap(s[static_cast<size_t>(i)], s[static_cast<size_t>(i + 1)]);
                ++i;
            }
        }
    }
    return characters::Join(s);
}

QString ThaiSortForm(const QVariant& value) {
    // The stored type must be exactly a text; a number gives "" although toString could convert
    // it.
    if (value.typeId() != QMetaType::QString) {
        return QString();
    }
    return ThaiSortForm(value.toString());
}

QString ThaiSortFormByVowel(const QString& text) {
    if (IsBlank(text)) {
        return QString();
    }
    std::vector<QStringView> s = characters::Split(text);
    for (const QChar vowel : kLeadingVowels) {
        const qsizetype last = static_cast<qsizetype>(s.size()) - 2;
        for (qsizetype i = 0; i <= last; ++i) {
            if (IsChar(s[static_cast<size_t>(i)], vowel)) {
                std::swap(s[static_cast<size_t>(i)], s[static_cast<size_t>(i + 1)]);
                ++i;  // the character that was behind the vowel is skipped
            }
        }
    }
    return characters::Join(s);
}

QString ThaiSortFormByVowel(const QVariant& value) {
    if (value.typeId() != QMetaType::QString) {
        return QString();
    }
    return ThaiSortFormByVowel(value.toString());
}

QString Pad2(std::int32_t value) {
    if (value < 0 || value >= 100) {
        return QString();
    }
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

QString Pad3(std::int32_t value) {
    if (value < 0 || value >= 1000) {
        return QString();
    }
    return QString::number(value).rightJustified(3, QLatin1Char('0'));
}

std::int16_t IntOrZero(const QVariant& value) {
    // Types without a case, Bool among them, fall to the default and give 0, so true is not 1
    // here.
    switch (value.typeId()) {
        case QMetaType::QString: {
            std::int16_t result = 0;
            return ParseDecimalText(value.toString(), result) ? result : 0;
        }
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
            return CheckedInt16(value.toLongLong());
        case QMetaType::UChar:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong u = value.toULongLong();
            // The comparison is made on the unsigned value, before the cast could wrap a large
            // one; there is no lower bound to test.
            if (u > static_cast<qulonglong>(std::numeric_limits<std::int16_t>::max())) {
                ThrowOverflow();
            }
            return static_cast<std::int16_t>(u);
        }
        case QMetaType::Float:
        case QMetaType::Double: {
            const double d = value.toDouble();
            // NaN fails every comparison and would slip through the range test below, so it is
            // stopped here along with the infinities.
            if (!std::isfinite(d)) {
                ThrowOverflow();
            }
            // Round half to even.
            double r = std::floor(d);
            // floor makes the fraction non-negative for negative values too: -2.5 gives -3 and
            // 0.5, and as -3 is odd the result is -2, while -3.5 stays at -4.
            const double fraction = d - r;
            if (fraction > 0.5 || (fraction == 0.5 && std::fmod(r, 2.0) != 0.0)) {
                r += 1.0;
            }
            // Tested after rounding, so 32767.4 passes and 32767.5 throws.
            if (r < std::numeric_limits<std::int16_t>::min() ||
                r > std::numeric_limits<std::int16_t>::max()) {
                ThrowOverflow();
            }
            return static_cast<std::int16_t>(r);
        }
        default:
            return 0;
    }
}

}  // namespace mduValue
