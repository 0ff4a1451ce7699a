// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ole_date.hpp"

#include <chrono>
#include <cmath>

namespace quentaro {

namespace {

using namespace std::chrono;

// 30 December 1899 as days since the Unix epoch.
constexpr int64_t kOleEpochDays = -25569;

constexpr double kMinOle = -657434.0;  // 1 January 100
constexpr double kMaxOle = 2958465.0;  // 31 December 9999

constexpr int64_t kDaySeconds = 86400;

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

std::optional<int64_t> WholeSecondOf(OleDate d) {
    if (!std::isfinite(d) || d < kMinOle || d > kMaxOle + 1) {
        return std::nullopt;
    }
    // Negative dates count their fraction forwards from the day before, as the format does.
    const double whole = std::floor(d);
    const double frac = d < 0 ? std::fabs(d - std::ceil(d)) : d - whole;
    const int64_t dayNumber = d < 0 ? static_cast<int64_t>(std::ceil(d)) : static_cast<int64_t>(whole);
    // A time that rounds up to midnight is the start of the next calendar day, whichever way
    // the day numbers run; the sum says so by itself.
    const int64_t second = dayNumber * kDaySeconds + std::llround(frac * kSecondsPerDay);
    if (second >= (static_cast<int64_t>(kMaxOle) + 1) * kDaySeconds) {
        return std::nullopt;  // the year 10000
    }
    return second;
}

OleDate FromWholeSecond(int64_t second) {
    const int64_t day = FloorDiv(second, kDaySeconds);
    const double frac = static_cast<double>(second - day * kDaySeconds) / kSecondsPerDay;
    // Before the epoch the fraction counts forwards from the day's start, away from zero.
    return day < 0 ? static_cast<double>(day) - frac : static_cast<double>(day) + frac;
}

CivilDate CivilDateOfDay(int64_t dayNumber) {
    // Days of 400-year eras counted from 1 March of the year 0, so that the leap day is the
    // last day of its year.
    const int64_t z = dayNumber + kOleEpochDays + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    CivilDate c;
    c.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    c.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    c.year = static_cast<int>(yearOfEra + era * 400 + (c.month <= 2 ? 1 : 0));
    return c;
}

std::optional<CivilTime> ToCivil(OleDate d) {
    const std::optional<int64_t> second = WholeSecondOf(d);
    if (!second) {
        return std::nullopt;
    }
    const int64_t day = FloorDiv(*second, kDaySeconds);
    const auto time = static_cast<int>(*second - day * kDaySeconds);
    const CivilDate date = CivilDateOfDay(day);
    return CivilTime{date.year, date.month, date.day, time / 3600, time / 60 % 60, time % 60};
}

OleDate FromCivil(int year, int month, int day, int hour, int minute, int second) {
    // Normalise the month first, then let day arithmetic roll the rest over.
    const int m0 = month - 1;
    const int yearShift = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    const int monthNorm = m0 - yearShift * 12 + 1;
    const year_month_day first{std::chrono::year{year + yearShift},
                               std::chrono::month{static_cast<unsigned>(monthNorm)}, std::chrono::day{1}};
    int64_t dayNumber = sys_days{first}.time_since_epoch().count() - kOleEpochDays + (day - 1);
    int64_t secs = static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
    dayNumber += secs >= 0 ? secs / 86400 : -((86399 - secs) / 86400);
    secs -= (secs >= 0 ? secs / 86400 : -((86399 - secs) / 86400)) * 86400;
    const double frac = static_cast<double>(secs) / kSecondsPerDay;
    // Before the epoch the fraction counts forwards from the day's start, away from zero:
    // 29 December 1899 06:00 is -1.25.
    return dayNumber < 0 ? static_cast<double>(dayNumber) - frac : static_cast<double>(dayNumber) + frac;
}

int Weekday(OleDate d) {
    const auto c = ToCivil(d);
    if (!c) {
        return -1;
    }
    const year_month_day ymd{std::chrono::year{c->year}, std::chrono::month{static_cast<unsigned>(c->month)},
                             std::chrono::day{static_cast<unsigned>(c->day)}};
    return static_cast<int>(weekday{sys_days{ymd}}.c_encoding());
}

OleDate DatePart(OleDate d) {
    const auto c = ToCivil(d);
    if (!c) {
        return 0;
    }
    return FromCivil(c->year, c->month, c->day);
}

int64_t DurationSeconds(OleDate duration) {
    if (!std::isfinite(duration)) {
        return 0;
    }
    // nearbyint rounds halves to even in the default rounding mode.
    const double s = std::nearbyint(duration * kSecondsPerDay);
    if (std::fabs(s) > 9.0e15) {
        return 0;
    }
    return static_cast<int64_t>(s);
}

int DaysInMonth(int year, int month) {
    const year_month_day_last last{std::chrono::year{year},
                                   month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

}  // namespace quentaro
