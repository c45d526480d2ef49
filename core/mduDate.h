#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

// Buddhist-era date texts and numbers.
//
// A run's date is the whole number yyyymmdd with the Buddhist-era year (the
// Gregorian year plus 543): DateTextToNumber(ThaiDateText(Today())), for
// 1 October 2023 the text "1/10/2566" and the number 25661001.
namespace mduDate {

// Day, month and Buddhist-era year of the date joined by "/", each without
// leading zeros: 1 October 2023 gives "1/10/2566".
QString ThaiDateText(const QDate& date);

// The number before the first "/"; 0 when there is no "/" or it stands first.
std::int16_t DayOfDateText(const QString& text);

// The number between the first and the second "/"; 0 when either is missing
// or the text, or the text behind the first "/", begins with "/".
std::int16_t MonthOfDateText(const QString& text);

// The number behind the second "/"; 0 when there are fewer than two "/".
// A "/" in first place does not make the year 0.
std::int16_t YearOfDateText(const QString& text);

// The year, the two-digit month and the two-digit day of a date text written
// one after another and read as one number ("1/10/2566" gives 25661001). Fields
// that are missing or not numeric count 0. A number outside the 16-bit
// range, or a result outside the 32-bit range, throws std::overflow_error; a
// negative day or month, which leaves no number, throws std::invalid_argument.
std::int32_t DateTextToNumber(const QString& text);

// Today's date: QDate::currentDate(), unless a date was set with
// SetTodayForTesting.
QDate Today();

// Today's number as a run takes it: DateTextToNumber(ThaiDateText(Today())).
std::int32_t TodayNumber();

// Makes Today() give this date for the whole process; an invalid date
// (QDate()) goes back to the system clock.
void SetTodayForTesting(const QDate& date);

}  // namespace mduDate
