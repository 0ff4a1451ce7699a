// SPDX-License-Identifier: GPL-3.0-or-later
// OleDate: days since 30 December 1899 in local wall-clock time, and the one civil-time helper.
#pragma once

#include <cstdint>
#include <optional>

namespace quentaro {

// A moment (or a duration) as a number of days; the fraction is the time of day.
using OleDate = double;

inline constexpr double kSecondsPerDay = 86400.0;

// A calendar moment in local wall-clock time, to the whole second.
struct CivilTime {
    int year = 1899;
    int month = 12;  // 1..12
    int day = 30;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const CivilTime&) const = default;
};

// The moment rounded to the whole second, split into its calendar parts. Empty for NaN,
// infinities and dates outside the years 100 to 9999.
std::optional<CivilTime> ToCivil(OleDate d);

// The moment on a line of whole seconds: its day number (days since 30 December 1899, counted
// as the calendar counts them, so 29 December 1899 is day -1) times 86400 plus its second of the
// day, taken to the nearest second as ToCivil takes it. Empty where ToCivil is. The interval
// walk and the machine-readable texts count on this line without a calendar round trip.
std::optional<int64_t> WholeSecondOf(OleDate d);

// The OleDate of a second on that line, the same value FromCivil gives for its calendar moment.
OleDate FromWholeSecond(int64_t second);

struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
};

// The calendar date of a day number of that line.
CivilDate CivilDateOfDay(int64_t dayNumber);

// The OleDate of a calendar moment. Out-of-range parts roll over as calendar arithmetic does
// (month 13 is January of the next year, 31 April is 1 May, hour 24 is the next day).
OleDate FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
inline OleDate FromCivil(const CivilTime& c) {
    return FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second);
}

// Weekday of the calendar day of d: 0 Sunday .. 6 Saturday. -1 when d is no valid date.
int Weekday(OleDate d);

// The calendar date of d at 00:00 (rounded to the second first, as every conversion does).
OleDate DatePart(OleDate d);

// Whole seconds of a duration in days, rounded to the nearest second (half to even).
int64_t DurationSeconds(OleDate duration);

inline constexpr OleDate Seconds(double s) {
    return s / kSecondsPerDay;
}

// Number of days in a month (month 1..12).
int DaysInMonth(int year, int month);

}  // namespace quentaro
