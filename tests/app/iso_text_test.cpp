// SPDX-License-Identifier: GPL-3.0-or-later
// The machine-readable moments: written from the day number, they must be the calendar moment
// that ToCivil gives, at the edges of its rounding and of the calendar too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "app/cli/iso_text.hpp"

namespace quentaro::cli {
namespace {

std::string Iso(OleDate d) {
    std::string text;
    AppendIsoMoment(text, d);
    return text;
}

TEST(IsoMoment, IsTheCalendarMomentToTheNearestSecond) {
    struct Case {
        OleDate moment;
        const char* text;
    } const cases[] = {
        {FromCivil(1996, 7, 24, 14, 2, 10), "1996-07-24 14:02:10"},
        {0.0, "1899-12-30 00:00:00"},
        // Less than half a second before midnight rounds up to the next day's start.
        {FromCivil(2026, 12, 31) - Seconds(0.4), "2026-12-31 00:00:00"},
        {FromCivil(2026, 12, 31) - Seconds(0.6), "2026-12-30 23:59:59"},
        {FromCivil(2028, 2, 29, 23, 59, 59), "2028-02-29 23:59:59"},
        // Before 1899 the fraction counts forwards from the day's start.
        {-1.25, "1899-12-29 06:00:00"},
        {FromCivil(100, 1, 1), "0100-01-01 00:00:00"},
        {FromCivil(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59"},
        // No calendar date: nothing is written.
        {FromCivil(9999, 12, 31, 23, 59, 59) + Seconds(0.6), ""},
        {std::nan(""), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Iso(c.moment), c.text) << c.moment;
    }
}

// Moments in a row share their date text; one on another day must not take the one before's.
TEST(IsoMoment, EachMomentOfARowHasItsOwnDay) {
    const OleDate first = FromCivil(2026, 10, 24, 23, 0, 0);
    for (int i = 0; i < 2000; ++i) {
        const OleDate d = first + i * Seconds(1234.5);
        const auto c = ToCivil(d);
        ASSERT_TRUE(c.has_value());
        char expected[32];
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02d %02d:%02d:%02d", c->year, c->month, c->day,
                      c->hour, c->minute, c->second);
        ASSERT_EQ(Iso(d), expected) << i;
    }
    EXPECT_EQ(Iso(-700.0), "1898-01-29 00:00:00");
    EXPECT_EQ(Iso(first), "2026-10-24 23:00:00");
}

}  // namespace
}  // namespace quentaro::cli
