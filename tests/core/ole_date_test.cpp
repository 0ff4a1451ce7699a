// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ole_date.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quentaro {
namespace {

TEST(OleDate, KnownDatesAndRoundTrip) {
    EXPECT_DOUBLE_EQ(FromCivil(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(FromCivil(1996, 1, 1), 35065.0);
    const OleDate t = FromCivil(1996, 7, 24, 14, 2, 10);
    const auto c = ToCivil(t);
    ASSERT_TRUE(c);
    EXPECT_EQ(*c, (CivilTime{1996, 7, 24, 14, 2, 10}));
}

TEST(OleDate, DatesBeforeTheEpochCountTheirFractionFromTheDayStart) {
    // The whole part selects the day and the size of the fraction counts forward from its
    // midnight: -1 is 29 December and 0.25 is 06:00. Read as a plain number line, -1.25 would be
    // 18:00 on the 28th.
    EXPECT_DOUBLE_EQ(FromCivil(1899, 12, 29, 6, 0, 0), -1.25);
    EXPECT_EQ(*ToCivil(-1.25), (CivilTime{1899, 12, 29, 6, 0, 0}));
    EXPECT_EQ(*ToCivil(FromCivil(1899, 12, 30, 18, 0, 0)), (CivilTime{1899, 12, 30, 18, 0, 0}));
}

TEST(OleDate, ConversionRoundsToTheWholeSecond) {
    // 59.6 seconds round up to 60, and the carry must run through minute, hour and day.
    const OleDate almostMidnight = FromCivil(1996, 7, 24, 23, 59, 59) + 0.6 / kSecondsPerDay;
    EXPECT_EQ(*ToCivil(almostMidnight), (CivilTime{1996, 7, 25, 0, 0, 0}));
    // Before the epoch too the rounding carries into the next calendar day: -1.9999999 is
    // 29 December 1899 23:59:59.99.
    EXPECT_EQ(*ToCivil(FromCivil(1899, 12, 29, 23, 59, 59) - 0.6 / kSecondsPerDay),
              (CivilTime{1899, 12, 30, 0, 0, 0}));
    // Subtracting moves the time forward here, since before the epoch a larger fraction is a later
    // hour.
    EXPECT_EQ(*ToCivil(FromCivil(1850, 3, 1, 23, 59, 59) - 0.6 / kSecondsPerDay),
              (CivilTime{1850, 3, 2, 0, 0, 0}));
    EXPECT_EQ(DurationSeconds(Seconds(59.6)), 60);
    // Negative durations also round to the nearest second.
    EXPECT_EQ(DurationSeconds(-Seconds(20.4)), -20);
}

TEST(OleDate, OutOfRangePartsRollOver) {
    EXPECT_DOUBLE_EQ(FromCivil(1996, 4, 31), FromCivil(1996, 5, 1));
    EXPECT_DOUBLE_EQ(FromCivil(1996, 13, 1), FromCivil(1997, 1, 1));
    // Month 0 is the December of the year before.
    EXPECT_DOUBLE_EQ(FromCivil(1996, 0, 1), FromCivil(1995, 12, 1));
    EXPECT_DOUBLE_EQ(FromCivil(1996, 1, 1, 24), FromCivil(1996, 1, 2));
}

TEST(OleDate, WeekdayAndInvalidValues) {
    EXPECT_EQ(Weekday(FromCivil(1996, 7, 24)), 3);  // a Wednesday
    EXPECT_EQ(Weekday(FromCivil(1996, 4, 7)), 0);   // Easter Sunday
    EXPECT_FALSE(ToCivil(NAN));
    EXPECT_FALSE(ToCivil(1e12));
    // Weekday has no empty result, so -1 marks an invalid date, apart from 0 for Sunday.
    EXPECT_EQ(Weekday(NAN), -1);
    EXPECT_EQ(DaysInMonth(1996, 2), 29);
}

// The calendar arithmetic of the whole-second line agrees with the calendar of FromCivil on
// every day of the years 100 to 9999, leap days and century years included.
TEST(OleDate, TheSecondLineAndTheCalendarAgree) {
    // The bounds are 1 January 100 and 31 December 9999. ASSERT stops at the first day that
    // differs, which avoids millions of repeated failures.
    for (int64_t day = -657434; day <= 2958465; ++day) {
        const CivilDate c = CivilDateOfDay(day);
        ASSERT_EQ(FromCivil(c.year, c.month, c.day), static_cast<double>(day)) << day;
    }
    // Whole seconds run evenly through the epoch: one day back plus six hours is -64800, whereas
    // -1.25 times 86400 would give -108000.
    EXPECT_EQ(*WholeSecondOf(FromCivil(1899, 12, 29, 6, 0, 0)), -86400 + 6 * 3600);
    EXPECT_EQ(*WholeSecondOf(FromCivil(1996, 7, 24, 23, 59, 59) + 0.6 / kSecondsPerDay),
              *WholeSecondOf(FromCivil(1996, 7, 25)));
    for (const OleDate d : {FromCivil(1850, 3, 1, 23, 59, 59), FromCivil(2000, 2, 29, 12, 0, 1)}) {
        // The comparison is exact, so a date on a whole second must return as the identical
        // double, before the epoch too.
        EXPECT_EQ(FromWholeSecond(*WholeSecondOf(d)), d) << d;
    }
    // -0.25 and 0.25 are both 30 December 1899, 06:00.
    EXPECT_EQ(*WholeSecondOf(-0.25), *WholeSecondOf(0.25));
    EXPECT_EQ(*ToCivil(FromCivil(9999, 12, 31, 23, 59, 59)), (CivilTime{9999, 12, 31, 23, 59, 59}));
    // Rounding would carry this into the year 10000, so the range applies to the rounded second.
    EXPECT_FALSE(WholeSecondOf(FromCivil(9999, 12, 31, 23, 59, 59) + 0.6 / kSecondsPerDay));
    // One day before the first supported date.
    EXPECT_FALSE(WholeSecondOf(FromCivil(99, 12, 31)));
}

}  // namespace
}  // namespace quentaro
