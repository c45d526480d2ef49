/*
 * Turns text and database values into a count of ten-thousandths and back into text.
 * TryFromVariant sorts a value by its stored type: integers are scaled exactly, reals are rounded,
 * and the rest goes through TryParse as text. The parser collects digits in integers and turns to
 * floating point only for an exponent. On failure both return false and leave `out` as it was.
 */
#include "platform/ado/Currency.h"

#include <cmath>
#include <limits>

namespace ado {

bool Currency::TryParse(const QString& text, Currency& out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return false;
    }
    int pos = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        pos = 1;
    }
    // Digits before and after the point; an exponent is accepted for texts
    // written by drivers that render reals that way.
    const int mantissaStart = pos;
    int digitsBefore = 0;
    int digitsAfter = 0;
    int64_t whole = 0;
    int64_t frac = 0;  // ten-thousandths
    int fracDigits = 0;
    bool roundUp = false;
    // Stops one short of the largest whole number, at 922337203685476, so that four decimals and a
    // rounding carry still fit in 64 bits.
    constexpr int64_t kMaxWhole = std::numeric_limits<int64_t>::max() / kScale - 1;
    // isDigit also accepts digits of other scripts, for which subtracting "0" gives no digit
    // value; hence the limit to ASCII.
    while (pos < t.size() && t[pos].isDigit() && t[pos].unicode() < 128) {
        whole = whole * 10 + (t[pos].unicode() - u'0');
        if (whole > kMaxWhole) {
            return false;
        }
        ++digitsBefore;
        ++pos;
    }
    if (pos < t.size() && t[pos] == u'.') {
        ++pos;
        while (pos < t.size() && t[pos].isDigit() && t[pos].unicode() < 128) {
            const int d = t[pos].unicode() - u'0';
            if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (fracDigits == 4) {
                // The fifth decimal alone decides: 1.23456 keeps 2345 and rounds up to 12346
                // units. The sign is applied later, so -0.00005 becomes -1 unit.
                roundUp = d >= 5;
                ++fracDigits;
            }
            ++digitsAfter;
            ++pos;
        }
    }
    if (digitsBefore + digitsAfter == 0) {
        return false;
    }
    if (pos < t.size() && (t[pos] == u'e' || t[pos] == u'E')) {
        // Rare: let the floating-point path handle exponents.
        bool ok = false;
        const double d = t.toDouble(&ok);
        // 9.0e14 times 10000 is 9.0e18, still below the 64-bit limit of about 9.22e18.
        if (!ok || !std::isfinite(d) || std::fabs(d) > 9.0e14) {
            return false;
        }
        out = FromTenThousandths(static_cast<int64_t>(std::llround(d * kScale)));
        return true;
    }
    if (pos != t.size()) {
        return false;
    }
    (void)mantissaStart;
    // "99.5" has frac 5 after one digit and needs 5000, which makes 995000 units.
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    int64_t units = whole * kScale + frac + (roundUp ? 1 : 0);
    out = FromTenThousandths(negative ? -units : units);
    return true;
}

bool Currency::TryFromVariant(const QVariant& value, Currency& out) {
    if (value.isNull() || !value.isValid()) {
        return false;
    }
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UInt:
        case QMetaType::ULongLong: {
            bool ok = false;
            const qlonglong v = value.toLongLong(&ok);
            // Tested before FromWhole multiplies by 10000, which could overflow.
            if (!ok || v > std::numeric_limits<int64_t>::max() / kScale ||
                v < std::numeric_limits<int64_t>::min() / kScale) {
                return false;
            }
            out = FromWhole(v);
            return true;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = value.toDouble();
            if (!std::isfinite(d) || std::fabs(d) > 9.0e14) {
                return false;
            }
            out = FromTenThousandths(static_cast<int64_t>(std::llround(d * kScale)));
            return true;
        }
        default:
            return TryParse(value.toString(), out);
    }
}

QString Currency::ToString() const {
    const bool negative = units_ < 0;
    // Work in unsigned to survive the most negative value.
    const uint64_t mag =
        negative ? 0 - static_cast<uint64_t>(units_) : static_cast<uint64_t>(units_);
    QString s = QString::number(mag / kScale);
    uint64_t frac = mag % kScale;
    if (frac != 0) {
        // Padding restores leading zeros: 25 becomes "0025" and is written as ".0025". The loop
        // ends because frac is not zero.
        QString f = QString::number(frac).rightJustified(4, u'0');
        while (f.endsWith(u'0')) {
            f.chop(1);
        }
        s += u'.' + f;
    }
    return negative ? u'-' + s : s;
}

}  // namespace ado
