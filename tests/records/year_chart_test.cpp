// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/year_chart.hpp"

#include <gtest/gtest.h>

#include "core/fatal_error.hpp"
#include "records/month_rollover.hpp"
#include "support/regional.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

using test::TempDir;

// Checks how the yearly chart is built from monthly totals in a settings file: the caption, the
// legend of month names, the line of values and the bar rectangles. The tests write amounts as
// text under month names, load the chart with a current amount and a date, then compare text and
// geometry. Each test has its own temporary directory, so no totals carry over between them. The
// last test covers the separate rule that combines the amounts of the current month.
const OleDate kJuly = FromCivil(1996, 7, 24);

TEST(YearChart, NewSettingsFile) {
    TempDir dir;
    const ProfileFile ini(dir / "Quentaro.INI");
    // The raw amount counts ten-thousandths, so 446000 is 44.6 and shows as "045". The file was
    // never written, and the twelve months read as 0.
    const YearChart chart = LoadYearChart(ini, Money::FromRaw(446000), kJuly, "", test::GermanSettings());
    EXPECT_EQ(chart.caption, "Monatssummen : ZET und Telefon");
    EXPECT_EQ(
        chart.Legende,
        "Akt       Jul    Aug    Sep    Okt    Nov    Dez    Jan    Feb    M\xC3\xA4r    Apr    Mai    Jun");
    std::string jwerte = "045  ";
    for (int i = 0; i < 12; ++i) {
        jwerte += "    000";
    }
    EXPECT_EQ(chart.JWerte, jwerte);
    // The current amount is the only one above zero and so the largest: its bar gets the full
    // 2850, and its top is 3510 - 2850 = 660.
    EXPECT_EQ(chart.AMBalken, (TwipsRect{345, 3510 - 2850, 330, 2850}));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(chart.MBalken[i], (TwipsRect{1185 + 420 * i, 3510, 225, 0})) << i;
    }
}

// The bars follow the billing period: before the 15th of July the period of June runs, so the
// months run on from June, as the rollover keys them.
TEST(YearChart, TheMonthsFollowTheBillingPeriod) {
    TempDir dir;
    const ProfileFile ini(dir / "Quentaro.INI");
    const auto legend = [&](OleDate today, int billingDay) {
        // Seventeen characters cover the current column and the first month with its padding,
        // which is enough to see where the year starts.
        return LoadYearChart(ini, Money(), today, "", test::GermanSettings(), billingDay).Legende.substr(0, 17);
    };
    EXPECT_EQ(legend(FromCivil(1996, 7, 14, 23, 0, 0), 15), "Akt       Jun    ");
    EXPECT_EQ(legend(FromCivil(1996, 7, 15), 15), "Akt       Jul    ");
    EXPECT_EQ(legend(FromCivil(1996, 7, 14), 1), "Akt       Jul    ");
    // The period before January belongs to the old year, so the first month wraps round to
    // December.
    EXPECT_EQ(legend(FromCivil(1997, 1, 10), 15), "Akt       Dez    ");
}

TEST(YearChart, LargestValueGetsTheFullHeight) {
    TempDir dir;
    ProfileFile ini(dir / "Quentaro.INI");
    ASSERT_TRUE(ini.write("JahresWerte", "Okt", " 1234.56"));
    ASSERT_TRUE(ini.write("JahresWerte", "M\xC3\xA4r", " 617.28"));
    ASSERT_TRUE(ini.write("JahresWerte", "Jun", " 98.4"));
    ASSERT_TRUE(ini.write("JahresWerte", "Jan", "-20"));
    ASSERT_TRUE(ini.write("JahresWerte", "Feb", "kaputt"));
    const YearChart chart = LoadYearChart(ini, Money::FromUnits(100), kJuly, "NET", test::GermanSettings());
    EXPECT_EQ(chart.caption, "Monatssummen : NET und Telefon");
    // Index 0 is July; October is index 3, March index 8, June index 11, January index 6.
    EXPECT_EQ(chart.MBalken[3].height, 2850);
    // The top moves up by the height of the bar: 3510 - 2850 = 660.
    EXPECT_EQ(chart.MBalken[3].top, 660);
    // 617.28 is exactly half of 1234.56, hence half of 2850.
    EXPECT_EQ(chart.MBalken[8].height, 1425);
    EXPECT_EQ(chart.MBalken[11].height, 227);  // 98.4 / 1234.56 of 2850 = 227.2
    EXPECT_EQ(chart.MBalken[6].height, 0) << "a negative value has no bar";
    EXPECT_EQ(chart.MBalken[6].top, 3510);
    EXPECT_EQ(chart.YearValues[6], Money::FromUnits(-20));
    EXPECT_EQ(chart.YearValues[7], Money()) << "a text without a number reads as 0";
    EXPECT_EQ(chart.AMBalken.height, 231);  // 100 / 1234.56 of 2850 = 230.9
    // The 000 belongs to September, which has no entry. The four-digit October value has two
    // blanks before it instead of four.
    EXPECT_NE(chart.JWerte.find("    000  1235"), std::string::npos) << chart.JWerte;
    EXPECT_TRUE(chart.JWerte.ends_with("    098")) << chart.JWerte;
}

TEST(YearChart, NoValueAboveZeroDrawsNoBar) {
    TempDir dir;
    ProfileFile ini(dir / "Quentaro.INI");
    ASSERT_TRUE(ini.write("JahresWerte", "Aug", "-5"));
    const YearChart chart = LoadYearChart(ini, Money(), kJuly, "", test::GermanSettings());
    // With a largest value of 0 there is no scale to divide by, so the heights must come out as 0.
    EXPECT_EQ(chart.AMBalken.height, 0);
    for (const TwipsRect& bar : chart.MBalken) {
        EXPECT_EQ(bar.height, 0);
        EXPECT_EQ(bar.top, 3510);
    }
}

TEST(YearChart, ValueBeyondTheRangeOfAmountsEndsTheProgram) {
    TempDir dir;
    ProfileFile ini(dir / "Quentaro.INI");
    ASSERT_TRUE(ini.write("JahresWerte", "Dez", " 99999999999999999999"));
    try {
        LoadYearChart(ini, Money(), kJuly, "", test::GermanSettings());
        // Reached only when nothing was thrown; without it the test would pass silently.
        ADD_FAILURE() << "no error";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Fehler in Quentaro.INI Abschnitt : JahresWerte");
    }
}

TEST(YearChart, CurrentMonthTotalCountsAtLeastTheOnlineFee) {
    // The larger of the first two amounts is taken and the third is added: max(-4, 10) + 25 = 35,
    // and below max(12, 10) + 25 = 37.
    EXPECT_EQ(CurrentMonthTotal(Money::FromUnits(-4), Money::FromUnits(10), Money::FromUnits(25)),
              Money::FromUnits(35));
    EXPECT_EQ(CurrentMonthTotal(Money::FromUnits(12), Money::FromUnits(10), Money::FromUnits(25)),
              Money::FromUnits(37));
}

}  // namespace
}  // namespace quentaro
