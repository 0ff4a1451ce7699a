// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/day_classification.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/fatal_error.hpp"
#include "script_tables.hpp"

namespace quentaro {
namespace {

// Checks how a date becomes a day type, from the Easter calculation up to the finished
// classification. Default tables select the built-in calendar, whose movable holidays lie at fixed
// distances from Easter Sunday; tables from ScriptTables select one of the numbered day rules
// together with their own lists of holidays and special days. The built-in cases report weekends
// and holidays alike as SaSo, while script rule 4 tells them apart.
TEST(EasterSunday, GaussRuleWithBothExceptions) {
    struct Case {
        int year, month, day;
    };
    const Case cases[] = {
        {1995, 4, 16}, {1996, 4, 7},  {1997, 3, 30},
        {2000, 4, 23}, {1981, 4, 19},  // the 26th becomes the 19th
        {2049, 4, 18},                 // the 25th becomes the 18th
        {1954, 4, 18},                 // the same exception
        {1943, 4, 25},                 // a 25th with a = 29 stays
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(EasterSunday(c.year), FromCivil(c.year, c.month, c.day)) << c.year;
        // An integer argument is a year, an OleDate a moment from which the year is taken. The
        // type of the argument therefore decides how the number is read.
        EXPECT_DOUBLE_EQ(EasterSunday(FromCivil(c.year, 11, 30, 18, 0, 0)),
                         FromCivil(c.year, c.month, c.day));
    }
    // The second argument is a distance in days: 7 April 1996 less 2 is Good Friday, 5 April, and
    // plus 50 is Whit Monday, 27 May.
    EXPECT_DOUBLE_EQ(EasterSunday(1996, -2), FromCivil(1996, 4, 5));
    EXPECT_DOUBLE_EQ(EasterSunday(1996, 50), FromCivil(1996, 5, 27));
}

TEST(ClassifyDay, BuiltinHolidayCalendar) {
    const TariffTables builtin;
    struct Case {
        int year, month, day;
        DayType expected;
    };
    // The Wednesday before 23 November can fall on the 16th to the 22nd; 1995 shows the latest
    // date, since the 23rd was a Thursday. 6 January and 1 November stay ordinary workdays.
    const Case cases[] = {
        {1996, 4, 5, DayType::SaSo},                                      // Good Friday
        {1996, 4, 8, DayType::SaSo},                                      // Easter Monday
        {1996, 5, 16, DayType::SaSo},                                     // Ascension Day
        {1996, 5, 27, DayType::SaSo},                                     // Whit Monday
        {1996, 4, 9, DayType::Werktag},   {1995, 11, 22, DayType::SaSo},  // the Wednesday before 23 November
        {1996, 11, 20, DayType::SaSo},    {1997, 11, 19, DayType::SaSo},
        {1996, 11, 21, DayType::Werktag}, {1992, 11, 18, DayType::SaSo},  // 1 November on a Sunday
        {1996, 1, 1, DayType::SaSo},      {1996, 5, 1, DayType::SaSo},
        {1996, 10, 3, DayType::SaSo},     {1996, 12, 24, DayType::SaSo},  // Tuesday
        {1996, 12, 31, DayType::SaSo},                                    // Tuesday
        {1996, 12, 27, DayType::Werktag}, {1997, 1, 6, DayType::Werktag},
        {1996, 11, 1, DayType::Werktag},  {1996, 7, 27, DayType::SaSo},  // Saturday
        {1996, 7, 28, DayType::SaSo},                                    // Sunday
        {1996, 7, 24, DayType::Werktag},
    };
    for (const Case& c : cases) {
        // The last second of the day must not slip into the next one: 8 April 1996 is still Easter
        // Monday, while the 9th is a Werktag.
        EXPECT_EQ(ClassifyDay(builtin, FromCivil(c.year, c.month, c.day, 23, 59, 59)), c.expected)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(ClassifyDay, ScriptDayRules) {
    const OleDate saturday = FromCivil(1996, 7, 27);
    const OleDate sunday = FromCivil(1996, 7, 28);
    const OleDate tuesday = FromCivil(1996, 7, 23);
    const OleDate holidayTuesday = FromCivil(1996, 7, 30);
    const OleDate specialTuesday = FromCivil(1996, 7, 16);
    // On the special list and also a Sunday: under rule 4 the Sunday wins and gives Feiertag.
    const OleDate specialSunday = FromCivil(1996, 7, 21);
    // On both lists: under rule 4 the holiday list wins over the special list.
    const OleDate bothThursday = FromCivil(1996, 7, 25);
    struct Case {
        int16_t rule;
        OleDate date;
        DayType expected;
    };
    // Rule 0 ignores weekends and lists, rule 1 reduces Sundays but not Saturdays, and rule 2
    // reduces Saturdays too but no listed holidays. Rule 3 adds the holiday list, still as SaSo;
    // rule 4 alone yields Feiertag and Spezial.
    const Case cases[] = {
        {0, sunday, DayType::Werktag},          {0, holidayTuesday, DayType::Werktag},
        {1, saturday, DayType::Werktag},        {1, sunday, DayType::SaSo},
        {2, saturday, DayType::SaSo},           {2, holidayTuesday, DayType::Werktag},
        {3, holidayTuesday, DayType::SaSo},     {3, specialTuesday, DayType::Werktag},
        {3, tuesday, DayType::Werktag},         {4, bothThursday, DayType::Feiertag},
        {4, holidayTuesday, DayType::Feiertag}, {4, specialSunday, DayType::Feiertag},
        {4, specialTuesday, DayType::Spezial},  {4, saturday, DayType::SaSo},
        {4, tuesday, DayType::Werktag},
    };
    for (const Case& c : cases) {
        // The band list is empty because the day type is found without looking at any band.
        TariffTables t = test::ScriptTables({}, 60.0f, c.rule);
        t.Feiertage[0] = holidayTuesday;
        t.Feiertage[1] = bothThursday;
        t.FeiertagCount = 2;
        t.Sondertage[0] = specialTuesday;
        t.Sondertage[1] = specialSunday;
        t.Sondertage[2] = bothThursday;
        t.SondertagCount = 3;
        // Adding 0.75 makes it 18:00, while the lists hold midnights, so a match has to compare
        // the day without its time.
        EXPECT_EQ(ClassifyDay(t, c.date + 0.75), c.expected) << "rule " << c.rule << " " << c.date;
    }
}

TEST(ClassifyDay, ScriptListsHoldOnlyTheirCountAndTheYearOfLoading) {
    TariffTables t = test::ScriptTables({}, 60.0f, 3);
    t.Feiertage[0] = FromCivil(1996, 7, 30);
    t.Feiertage[1] = FromCivil(1996, 7, 31);  // beyond the count
    t.FeiertagCount = 1;
    EXPECT_EQ(ClassifyDay(t, FromCivil(1996, 7, 30)), DayType::SaSo);
    EXPECT_EQ(ClassifyDay(t, FromCivil(1996, 7, 31)), DayType::Werktag);
    // List entries are full dates, so the same day a year later does not match. It is a Wednesday,
    // which keeps a weekend from hiding the result.
    EXPECT_EQ(ClassifyDay(t, FromCivil(1997, 7, 30)), DayType::Werktag);
}

TEST(ClassifyDay, ARuleOutsideZeroToFourEndsTheProgram) {
    for (const int16_t rule : {int16_t{5}, int16_t{-1}, int16_t{99}}) {
        const TariffTables t = test::ScriptTables({}, 60.0f, rule);
        try {
            // An ordinary Wednesday, so the error can come only from the rule number.
            ClassifyDay(t, FromCivil(1996, 7, 24));
            FAIL() << rule;
        } catch (const FatalError& e) {
            EXPECT_STREQ(e.what(), "Fehler in QUENTARO.41 Reduziert/Feiertage");
        }
    }
    // The rule is valid here, and the date alone causes the error.
    EXPECT_THROW(ClassifyDay(TariffTables{}, std::nan("")), FatalError);
}

}  // namespace
}  // namespace quentaro
