#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

namespace ado {

// A fixed-point money value: a signed 64-bit count of ten-thousandths.
// Comparison is exact; the text form is plain decimal with "." as separator.
class Currency {
  public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromTenThousandths(int64_t units) {
        Currency c;
        c.units_ = units;
        return c;
    }
    static constexpr Currency FromWhole(int64_t whole) {
        return FromTenThousandths(whole * kScale);
    }

    // Parses decimal text such as "1250", "-99.5" or "0.0001". Surrounding
    // blanks are allowed; more than four decimals are rounded half away from
    // zero. Returns false for anything that is not a number.
    static bool TryParse(const QString& text, Currency& out);
    // Converts a value read from a database: an integer, a real (rounded to
    // four places) or numeric text. Returns false for a Null or a non-number.
    static bool TryFromVariant(const QVariant& value, Currency& out);

    constexpr int64_t TenThousandths() const { return units_; }
    constexpr bool IsZero() const { return units_ == 0; }

    // Plain decimal text without trailing zeros: 1250, 99.5, 0.25, -0.0001.
    QString ToString() const;

    // The check takes the defaulted comparison's 0 for a null pointer.
    // NOLINTNEXTLINE(modernize-use-nullptr)
    constexpr auto operator<=>(const Currency&) const = default;
    constexpr Currency operator+(Currency o) const { return FromTenThousandths(units_ + o.units_); }
    constexpr Currency operator-(Currency o) const { return FromTenThousandths(units_ - o.units_); }

  private:
    int64_t units_ = 0;
};

}  // namespace ado

Q_DECLARE_METATYPE(ado::Currency)
