/*
 * Converts calendar dates to slash-separated Buddhist-era texts and those texts to a single
 * number. DateTextToNumber takes the text apart with the three field readers, pads day and month
 * and joins the pieces year first, so for ordinary dates a later day gives a larger number. Today
 * supplies the date behind TodayNumber and can be overridden for the whole process through one
 * atomic value.
 */
#include "core/mduDate.h"

#include "core/mduValue.h"

#include <QVariant>

#include <atomic>
#include <limits>
#include <stdexcept>

namespace mduDate {

namespace {

constexpr int kBuddhistEraOffset = 543;

// Julian day of the date set for tests, or kNoTestDate.
constexpr qint64 kNoTestDate = std::numeric_limits<qint64>::min();
// Holds both the flag and the date in one value, so a reader in another thread cannot see one
// without the other.
std::atomic<qint64> testToday{kNoTestDate};

const QChar kSlash = QLatin1Char('/');

// The digits go in as a text, so "abc" gives 0, "1.5" rounds to 2 and "40000" throws the overflow
// error.
std::int16_t ReadNumber(const QString& digits) {
    return mduValue::IntOrZero(QVariant(digits));
}

// The decimal digits of a day or month, "0" put in front of a single digit.
QString TwoDigits(std::int16_t value) {
    // The minus sign counts as a character, so -5 gets no zero and "-5/1/2566" later joins to
    // "256601-5", which is no number.
    QString digits = QString::number(value);
    if (digits.size() == 1) {
        digits.prepend(QLatin1Char('0'));
    }
    return digits;
}

}  // namespace

QString ThaiDateText(const QDate& date) {
    return QString::number(date.day()) + kSlash + QString::number(date.month()) + kSlash +
           QString::number(date.year() + kBuddhistEraOffset);
}

std::int16_t DayOfDateText(const QString& text) {
    const qsizetype first = text.indexOf(kSlash);
    if (first <= 0) {
        return 0;
    }
    return ReadNumber(text.left(first));
}

std::int16_t MonthOfDateText(const QString& text) {
    const qsizetype first = text.indexOf(kSlash);
    if (first <= 0) {
        return 0;
    }
    const QString rest = text.mid(first + 1);
    const qsizetype second = rest.indexOf(kSlash);
    if (second <= 0) {
        return 0;
    }
    return ReadNumber(rest.left(second));
}

std::int16_t YearOfDateText(const QString& text) {
    // The tests here are for below 0, not for 0 as well, so "//2566" still gives 2566.
    const qsizetype first = text.indexOf(kSlash);
    if (first < 0) {
        return 0;
    }
    const QString rest = text.mid(first + 1);
    const qsizetype second = rest.indexOf(kSlash);
    if (second < 0) {
        return 0;
    }
    // Everything behind the second slash is read as one number, so "1/10/2566/7" leaves "2566/7"
    // and gives 0.
    return ReadNumber(rest.mid(second + 1));
}

std::int32_t DateTextToNumber(const QString& text) {
    const QString day = TwoDigits(DayOfDateText(text));
    const QString month = TwoDigits(MonthOfDateText(text));
    const QString year = QString::number(YearOfDateText(text));
    const QString joined = year + month + day;

    bool ok = false;
    const qlonglong number = joined.toLongLong(&ok);
    if (!ok) {
        // Only a negative day or month gets a sign into the middle.
        throw std::invalid_argument("Type mismatch");
    }
    // Day and month are not checked against the calendar and may have up to five digits:
    // "30000/1/2566" joins to 25660130000, which is too large.
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        throw std::overflow_error("Overflow");
    }
    return static_cast<std::int32_t>(number);
}

QDate Today() {
    const qint64 julianDay = testToday.load();
    if (julianDay == kNoTestDate) {
        return QDate::currentDate();
    }
    return QDate::fromJulianDay(julianDay);
}

void SetTodayForTesting(const QDate& date) {
    testToday.store(date.isValid() ? date.toJulianDay() : kNoTestDate);
}

std::int32_t TodayNumber() {
    return DateTextToNumber(ThaiDateText(Today()));
}

}  // namespace mduDate
