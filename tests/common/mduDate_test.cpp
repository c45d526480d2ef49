/*
 * Checks the date texts "day/month/year" in both directions: a text is split into its parts and
 * joined to one sortable number, and a QDate is written as such a text with the Buddhist year. The
 * two meet in the round trips, where a written text must read back as the expected number. Today()
 * can be pinned to a fixed date, which is state shared by the whole process and has to be reset
 * after use.
 */
#include "core/mduDate.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The number is the year followed by month and day in two digits each: 1, 10 and 2566 give
// 25661001. A part that cannot be read counts as 0, so "1//2566" gives 25660001.
struct DateTextCase {
    const char* text;
    std::int16_t day;
    std::int16_t month;
    std::int16_t year;
    std::int32_t number;
};

class DateTextTest : public ::testing::TestWithParam<DateTextCase> {};

TEST_P(DateTextTest, ReadsPartsAndNumber) {
    const DateTextCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(mduDate::DayOfDateText(text), c.day);
    EXPECT_EQ(mduDate::MonthOfDateText(text), c.month);
    EXPECT_EQ(mduDate::YearOfDateText(text), c.year);
    EXPECT_EQ(mduDate::DateTextToNumber(text), c.number);
}

// A month needs a "/" behind it, so "1/10" has day 1 but month 0. The year is everything behind
// the second "/": in "1/10/2566/7" that is "2566/7", no number, which leaves 1001.
INSTANTIATE_TEST_SUITE_P(Cases, DateTextTest,
                         ::testing::Values(DateTextCase{"1/10/2566", 1, 10, 2566, 25661001},
                                           DateTextCase{"25/12/2566", 25, 12, 2566, 25661225},
                                           // A leading "/" voids day and month, not year.
                                           DateTextCase{"/10/2566", 0, 0, 2566, 25660000},
                                           DateTextCase{"1//2566", 1, 0, 2566, 25660001},
                                           DateTextCase{"1/10", 1, 0, 0, 1},
                                           DateTextCase{"1/10/2566/7", 1, 10, 0, 1001},
                                           DateTextCase{"12", 0, 0, 0, 0},
                                           DateTextCase{"", 0, 0, 0, 0},
                                           DateTextCase{" 1 / 10 / 2566 ", 1, 10, 2566, 25661001},
                                           DateTextCase{"x/y/z", 0, 0, 0, 0},
                                           DateTextCase{"5/1/2567", 5, 1, 2567, 25670105}));

TEST(ThaiDateTextTest, WritesBuddhistEraWithoutLeadingZeros) {
    struct Case {
        QDate date;
        const char* text;
        std::int32_t number;
    };
    // The Buddhist year is the Gregorian one plus 543. 29 February 2024 must be written from its
    // parts, because 2567 is no leap year in QDate's calendar and a QDate of that year could not
    // hold the day.
    const Case cases[] = {{QDate(2023, 10, 1), "1/10/2566", 25661001},
                          {QDate(2023, 12, 25), "25/12/2566", 25661225},
                          {QDate(2024, 1, 5), "5/1/2567", 25670105},
                          {QDate(2024, 2, 29), "29/2/2567", 25670229}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = mduDate::ThaiDateText(c.date);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_EQ(mduDate::DateTextToNumber(text), c.number);
    }
}

TEST(DateTextToNumberTest, ThrowsWhenAPartOrTheNumberOverflows) {
    // A part is a 16-bit number, so 40000 is above the limit of 32767 and throws instead of
    // counting as 0.
    EXPECT_THROW(mduDate::YearOfDateText(QStringLiteral("1/10/40000")), std::overflow_error);
    EXPECT_THROW(mduDate::DateTextToNumber(QStringLiteral("40000/10/2566")), std::overflow_error);
    // Each number fits 16 bits, the joined digits do not fit 32.
    EXPECT_THROW(mduDate::DateTextToNumber(QStringLiteral("1/12345/2566")), std::overflow_error);
}

class TodayTest : public ::testing::Test {
  protected:
    // An invalid QDate takes the set date away. Doing it here also covers a test that stops early,
    // so later tests see the real date.
    void TearDown() override { mduDate::SetTodayForTesting(QDate()); }
};

TEST_F(TodayTest, GivesSetDateUntilReset) {
    mduDate::SetTodayForTesting(QDate(2023, 10, 1));
    EXPECT_EQ(mduDate::Today(), QDate(2023, 10, 1));
    EXPECT_EQ(mduDate::DateTextToNumber(mduDate::ThaiDateText(mduDate::Today())), 25661001);

    mduDate::SetTodayForTesting(QDate());
    // The clock is read on both sides of the call, so the check also holds when midnight passes in
    // between.
    const QDate before = QDate::currentDate();
    const QDate today = mduDate::Today();
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(today == before || today == after);
}

}  // namespace
