// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/day_classification.hpp"

#include "core/fatal_error.hpp"
#include "core/translate.hpp"

namespace quentaro {

namespace {

// Assigns a day type to a date, from the fixed calendar or by a script's day rule. ClassifyDay
// validates the moment here, cuts it to midnight, and then compares it with the weekday, the
// holiday lists or the days counted from Easter. Those comparisons are for exact equality, so both
// sides must be at 00:00.
CivilTime RequireDate(OleDate date) {
    const auto civil = ToCivil(date);
    if (!civil) {
        throw FatalError(Tr("TariffScript", "Ungültiges Datum für die Tarifberechnung"));
    }
    return *civil;
}

// An entry with a time of day would never match, as day is at midnight. The second limit guards
// the array against a count that is too large.
bool InList(const std::array<OleDate, kMaxSpecialDays>& list, int16_t count, OleDate day) {
    for (int i = 0; i < count && i < kMaxSpecialDays; ++i) {
        if (list[i] == day) {
            return true;
        }
    }
    return false;
}

bool IsBuiltinHoliday(const CivilTime& c, OleDate day) {
    const int m = c.month;
    const int d = c.day;
    if ((m == 1 && d == 1) || (m == 5 && d == 1) || (m == 10 && d == 3)) {
        return true;
    }
    if (m == 12 && (d == 24 || d == 25 || d == 26 || d == 31)) {
        return true;
    }
    if (m == 11) {
        // The Wednesday before 23 November, from the weekday of 1 November (Sunday 1 .. Saturday 7).
        int w = Weekday(FromCivil(c.year, 11, 1)) + 1;
        // Brings w into 4 to 10, so the day falls on 16 to 22 November. In 1995 the 1st was a
        // Wednesday: w is 4, giving the 22nd. In 1996 it was a Friday: w is 6, giving the 20th.
        if (w < 4) {
            w += 7;
        }
        if (d == 26 - w) {
            return true;
        }
    }
    // Good Friday, Easter Monday, Ascension Day and Whit Monday, as days from Easter Sunday.
    for (const int offset : {-2, 1, 39, 50}) {
        if (day == EasterSunday(c.year, offset)) {
            return true;
        }
    }
    return false;
}

}  // namespace

OleDate EasterSunday(int year, int offsetDays) {
    // For 1996 a is 13 and b is 3; their sum 16 is above 9, so Easter is 7 April. For 1997 they
    // are 2 and 6, which gives 30 March.
    const int a = (19 * (year % 19) + 24) % 30;
    const int b = (2 * (year % 4) + 4 * (year % 7) + 6 * a + 5) % 7;
    if (a + b > 9) {
        int day = a + b - 9;
        // The two exceptions of the rule, settled before the offset is added: 1981 yields 26 and
        // becomes 19 April, 1954 yields 25 and becomes 18 April.
        if (day == 26) {
            day = 19;
        } else if (day == 25 && a == 28 && b == 6 && year % 19 > 10) {
            day = 18;
        }
        // The day may run past the end of the month or below 1 once the offset is added; FromCivil
        // has to carry it into the neighbouring month.
        return FromCivil(year, 4, day + offsetDays);
    }
    return FromCivil(year, 3, a + b + 22 + offsetDays);
}

OleDate EasterSunday(OleDate dateInYear) {
    return EasterSunday(RequireDate(dateInYear).year);
}

DayType ClassifyDay(const TariffTables& tables, OleDate date) {
    const CivilTime c = RequireDate(date);
    const OleDate day = FromCivil(c.year, c.month, c.day);
    const int weekday = Weekday(day);
    const bool weekend = weekday == 0 || weekday == 6;
    // The built-in tariff knows only two day types: a holiday counts as SaSo, and DayTypeCount is
    // not consulted.
    if (tables.ScriptCountry == 0) {
        return weekend || IsBuiltinHoliday(c, day) ? DayType::SaSo : DayType::Werktag;
    }
    switch (tables.DayTypeCount) {
        case 0:
            return DayType::Werktag;
        case 1:
            return weekday == 0 ? DayType::SaSo : DayType::Werktag;
        case 2:
            return weekend ? DayType::SaSo : DayType::Werktag;
        case 3:
            return weekend || InList(tables.Feiertage, tables.FeiertagCount, day) ? DayType::SaSo
                                                                                  : DayType::Werktag;
        case 4:
            // The holiday list is asked first, so a date in both lists is a Feiertag. A special
            // day on a weekend also becomes Feiertag, and only one on a weekday is Spezial.
            if (InList(tables.Feiertage, tables.FeiertagCount, day)) {
                return DayType::Feiertag;
            }
            if (InList(tables.Sondertage, tables.SondertagCount, day)) {
                return weekend ? DayType::Feiertag : DayType::Spezial;
            }
            return weekend ? DayType::SaSo : DayType::Werktag;
        default:
            throw FatalError(Arg(Tr("TariffScript", "Fehler in %1 Reduziert/Feiertage"), {tables.ScriptFile}));
    }
}

}  // namespace quentaro
