// SPDX-License-Identifier: GPL-3.0-or-later
// The locale-free number text of the settings file.
#include "regional/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quentaro {
namespace {

// Checks the fixed number text that does not depend on regional settings, in both directions.
// Amounts and day counts are written with a decimal point, a blank in the place of a plus sign and
// no zero before the point. The readers take the number at the start of a text and ignore what
// follows; text without a number gives 0, and an empty result is kept for values out of range. The
// round trip tests then join writer and reader.
Money Raw(int64_t raw) {
    return Money::FromRaw(raw);
}

TEST(NumberText, WritesTheSettingsFileForm) {
    // The raw value counts ten-thousandths: 246000 is 24.6, and trailing zeros are dropped. Both
    // ends of the raw type must be written in full, though the smallest one cannot be negated
    // within int64_t.
    const std::pair<int64_t, const char*> cases[] = {
        {246000, " 24.6"},
        {1200, " .12"},
        {-21750, "-2.175"},
        {0, " 0"},
        {1050000, " 105"},
        {-1, "-.0001"},
        {10000, " 1"},
        {44250, " 4.425"},
        {-10000, "-1"},
        {100001, " 10.0001"},
        {std::numeric_limits<int64_t>::max(), " 922337203685477.5807"},
        {std::numeric_limits<int64_t>::min(), "-922337203685477.5808"},
    };
    for (const auto& [raw, text] : cases) {
        EXPECT_EQ(NumberText(Raw(raw)), text) << raw;
    }
    EXPECT_EQ(NumberTextInt(5), " 5");
    EXPECT_EQ(NumberTextInt(0), " 0");
    EXPECT_EQ(NumberTextInt(-3), "-3");
}

TEST(NumberText, DaysKeepFifteenSignificantDigits) {
    // Zeros after the point do not count as significant, so one second keeps fifteen digits after
    // them. No exponent is written, since the reader would stop at it: 1e20 appears in full.
    // Negative zero loses its sign, and values that are not finite become " 0".
    const std::pair<double, const char*> cases[] = {
        {35270.5, " 35270.5"},
        {1.0 / 86400, " .0000115740740740741"},
        {-1.25, "-1.25"},
        {0.0, " 0"},
        {-0.0, " 0"},
        {0.1 + 0.2, " .3"},  // the binary noise lies beyond fifteen digits
        {2958465.99998843, " 2958465.99998843"},
        {1e20, " 100000000000000000000"},
        {std::nan(""), " 0"},
        {std::numeric_limits<double>::infinity(), " 0"},
    };
    for (const auto& [days, text] : cases) {
        EXPECT_EQ(NumberTextDays(days), text) << days;
    }
}

TEST(ParseNumber, ReadsMoneyExactlyWithHalfEven) {
    // Exact halves go to the even raw unit: 0.00015 is 1.5 units and gives 2, 0.00025 is 2.5 and
    // also gives 2. A digit far behind still breaks the tie, so 0.1234500000000000000001 gives
    // 1235. A comma ends the number, and a blank after the sign leaves none.
    const std::pair<const char*, int64_t> cases[] = {
        {" 24.6", 246000},
        {"-2.175", -21750},
        {"  .12", 1200},
        {"105", 1050000},
        {"+5", 50000},
        {"12abc", 120000},
        {"1.2.3", 12000},
        {" 24,6", 240000},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {" - 5", 0},
        {"0.00005", 0},
        {"0.00015", 2},
        {"0.000051", 1},
        {"0.00025", 2},
        {"2.49995", 25000},
        {"-0.00015", -2},
        {"-0.00005", 0},
        {"0.1234500000000000000001", 1235},
        {"000000000000000000000001", 10000},
        {"922337203685477.5807", std::numeric_limits<int64_t>::max()},
        {"-922337203685477.5807", -std::numeric_limits<int64_t>::max()},
        {"\t7", 70000},
    };
    for (const auto& [text, raw] : cases) {
        const auto m = ParseNumberMoney(text);
        ASSERT_TRUE(m) << text;
        EXPECT_EQ(m->raw(), raw) << text;
    }
    // The second text is within half a unit of the largest amount, but its tie goes to the even
    // 5808 and so out of range.
    for (const char* tooLarge : {"922337203685477.5808", "922337203685477.58075", "99999999999999999999"}) {
        EXPECT_FALSE(ParseNumberMoney(tooLarge)) << tooLarge;
    }
}

TEST(ParseNumber, MoneyTextRoundTrips) {
    // The lowest value is one above the smallest raw value, the exact negative of the largest.
    for (const int64_t raw : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{246000}, int64_t{-21750},
                              int64_t{1200}, int64_t{999999999999}, std::numeric_limits<int64_t>::max(),
                              std::numeric_limits<int64_t>::min() + 1}) {
        const auto back = ParseNumberMoney(NumberText(Raw(raw)));
        ASSERT_TRUE(back) << raw;
        EXPECT_EQ(back->raw(), raw);
    }
}

TEST(ParseNumber, ReadsDays) {
    EXPECT_EQ(ParseNumberDays(" 35270.5"), 35270.5);
    EXPECT_EQ(ParseNumberDays("-1.25"), -1.25);
    EXPECT_EQ(ParseNumberDays("abc"), 0.0);
    EXPECT_EQ(ParseNumberDays("1e400"), 1.0);  // the exponent is no part of the number
    // Negative zero compares equal to zero, so only the sign bit can show the difference.
    EXPECT_FALSE(std::signbit(*ParseNumberDays("-0")));
    // A number of 400 nines is above the largest double, about 1.8e308.
    EXPECT_FALSE(ParseNumberDays(std::string(400, '9')));
    // A moment written and read back is the same moment to the second.
    for (const OleDate d : {FromCivil(1996, 7, 24, 14, 2, 10), FromCivil(2029, 12, 31, 23, 59, 59),
                            FromCivil(1899, 12, 29, 6, 0, 0), 1.0 / 86400}) {
        const auto back = ParseNumberDays(NumberTextDays(d));
        ASSERT_TRUE(back);
        EXPECT_EQ(ToCivil(*back), ToCivil(d)) << NumberTextDays(d);
        // The tolerance of 1e-9 days is about 0.09 milliseconds. Fifteen digits leave ten decimals
        // after a five-digit day number, which is fine enough.
        EXPECT_NEAR(*back, d, 1e-9);
    }
}

}  // namespace
}  // namespace quentaro
