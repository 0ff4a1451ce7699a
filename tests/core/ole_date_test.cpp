/*
 * Checks the conversion between calendar time and OleDate, a double that counts days from 30
 * December 1899 with the time of day as its fraction.
 */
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
    // -1.25 is day -1 plus a quarter day forward, 06:00, not 30 hours before the epoch.
    EXPECT_DOUBLE_EQ(FromCivil(1899, 12, 29, 6, 0, 0), -1.25);
    EXPECT_EQ(*ToCivil(-1.25), (CivilTime{1899, 12, 29, 6, 0, 0}));
    EXPECT_EQ(*ToCivil(FromCivil(1899, 12, 30, 18, 0, 0)), (CivilTime{1899, 12, 30, 18, 0, 0}));
}

TEST(OleDate, ConversionRoundsToTheWholeSecond) {
    const OleDate almostMidnight = FromCivil(1996, 7, 24, 23, 59, 59) + 0.6 / kSecondsPerDay;
    EXPECT_EQ(*ToCivil(almostMidnight), (CivilTime{1996, 7, 25, 0, 0, 0}));
    // Before the epoch too the rounding carries into the next calendar day: -1.9999999 is
    // 29 December 1899 23:59:59.99.
    EXPECT_EQ(*ToCivil(FromCivil(1899, 12, 29, 23, 59, 59) - 0.6 / kSecondsPerDay),
              (CivilTime{1899, 12, 30, 0, 0, 0}));
    EXPECT_EQ(*ToCivil(FromCivil(1850, 3, 1, 23, 59, 59) - 0.6 / kSecondsPerDay),
              (CivilTime{1850, 3, 2, 0, 0, 0}));
    EXPECT_EQ(DurationSeconds(Seconds(59.6)), 60);
    EXPECT_EQ(DurationSeconds(-Seconds(20.4)), -20);
}

// Parts outside their range carry over: month 0 is the December before, hour 24 the next midnight.
TEST(OleDate, OutOfRangePartsRollOver) {
    EXPECT_DOUBLE_EQ(FromCivil(1996, 4, 31), FromCivil(1996, 5, 1));
    EXPECT_DOUBLE_EQ(FromCivil(1996, 13, 1), FromCivil(1997, 1, 1));
    EXPECT_DOUBLE_EQ(FromCivil(1996, 0, 1), FromCivil(1995, 12, 1));
    EXPECT_DOUBLE_EQ(FromCivil(1996, 1, 1, 24), FromCivil(1996, 1, 2));
}

TEST(OleDate, WeekdayAndInvalidValues) {
    EXPECT_EQ(Weekday(FromCivil(1996, 7, 24)), 3);  // a Wednesday
    EXPECT_EQ(Weekday(FromCivil(1996, 4, 7)), 0);   // Easter Sunday
    EXPECT_FALSE(ToCivil(NAN));
    EXPECT_FALSE(ToCivil(1e12));
    // -1 lies outside the weekdays, which count from 0 for Sunday.
    EXPECT_EQ(Weekday(NAN), -1);
    EXPECT_EQ(DaysInMonth(1996, 2), 29);
}

}  // namespace
}  // namespace quentaro
