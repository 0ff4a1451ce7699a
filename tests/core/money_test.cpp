// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/money.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quentaro {
namespace {

TEST(Money, FromDoubleRoundsTheExactBinaryValueHalfToEven) {
    struct Case {
        double in;
        int64_t raw;
    };
    const Case cases[] = {
        {24.6, 246000},
        {0.12, 1200},
        {-2.175, -21750},
        // 0.00005 is stored a little above the tie, so it rounds up.
        {0.00005, 1},
        {-0.00005, -1},
        // 1/32 and 3/32 are exact ties at the fourth decimal.
        {0.03125, 312},
        {0.09375, 938},
        {-0.03125, -312},
        {9.95 * 1.5, 149250},
        {1e14, 1000000000000000000LL},
    };
    for (const auto& c : cases) {
        const auto m = Money::FromDouble(c.in);
        ASSERT_TRUE(m.has_value()) << c.in;
        EXPECT_EQ(m->raw(), c.raw) << c.in;
    }
    EXPECT_FALSE(Money::FromDouble(NAN).has_value());
    EXPECT_FALSE(Money::FromDouble(INFINITY).has_value());
    EXPECT_FALSE(Money::FromDouble(1e300).has_value());
    // 1e14 still fits as 10^18 raw, but 1e15 would need 10^19, beyond the 64-bit range, so the
    // result is empty.
    EXPECT_FALSE(Money::FromDouble(1e15).has_value());
}

// The first ratio is 737.5 raw and goes up to 738, the second is 2212.5 and goes down to 2212, so
// rounding ties in one fixed direction would fail one of them.
TEST(Money, RatioRoundsExactTiesToEven) {
    // 60 s at 4.425 per hour is exactly 0.07375.
    EXPECT_EQ(Money::FromRatio(60 * 44250, 3600 * Money::kScale).raw(), 738);
    // 180 s at 4.425 per hour is exactly 0.22125.
    EXPECT_EQ(Money::FromRatio(180 * 44250, 3600 * Money::kScale).raw(), 2212);
    EXPECT_EQ(RoundHalfEven(-5, 2), -2);
    EXPECT_EQ(RoundHalfEven(-7, 2), -4);
    // A negative divisor is allowed: 7 / -2 is -3.5, whose even neighbour is -4.
    EXPECT_EQ(RoundHalfEven(7, -2), -4);
}

TEST(Money, ArithmeticIsExact) {
    const Money a = Money::FromRaw(1200);
    EXPECT_EQ((a * 20).raw(), 24000);
    EXPECT_EQ((a + a - a).raw(), 1200);
    EXPECT_EQ(Money::FromUnits(70).timesDouble(1.5).raw(), 1050000);
    EXPECT_EQ(Money::FromRaw(164000).timesDouble(1.1).raw(), 180400);
    EXPECT_EQ(Money::FromRaw(-21750).toPlainText(), "-2.1750");
    EXPECT_EQ(Money::FromRaw(5).toPlainText(), "0.0005");
}

}  // namespace
}  // namespace quentaro
