// SPDX-License-Identifier: GPL-3.0-or-later
// The number forms of the settings file and of the windows under a German C library locale, the
// default of the users the program is made for: a decimal comma and a point grouping thousands
// there must neither reach the file's own form nor the regional one.
#include <gtest/gtest.h>

#include "regional/formats.hpp"
#include "regional/number_text.hpp"
#include "support/c_locale.hpp"
#include "support/regional.hpp"

namespace quentaro {
namespace {

using GermanLocale = test::GermanLocaleTest;

TEST_F(GermanLocale, SettingsFileNumbersKeepThePoint) {
    // LastVisit and OnlineZeit as the program end writes them.
    const OleDate lastVisit = FromCivil(2026, 12, 20, 5, 6, 0);
    const std::string written = NumberTextDays(lastVisit);
    EXPECT_EQ(written, " 46376.2125");
    EXPECT_EQ(NumberTextDays(730.5 / 86400), " .00845486111111111");
    EXPECT_EQ(ParseNumberDays(written), lastVisit);
    EXPECT_EQ(NumberText(Money::FromRaw(123456)), " 12.3456");
}

TEST_F(GermanLocale, WindowNumbersHaveTheRegionalForm) {
    const RegionalSettings de = test::GermanSettings();
    struct Case {
        double value;
        const char* pattern;
        const char* want;
    };
    const Case cases[] = {
        {1000000, "#,###,###", "1.000.000"},  // the estimator's file size
        {0.25, "###%", "25%"},                // the account window's budget
        {5, "#0", "5"},                       // "Frei:" of the tariff display
        {240, "0000", "0240"},                // the year chart
        {1234.5, "#0.0000", "1234,5000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatPattern(c.value, c.pattern, de), c.want) << c.pattern;
    }
    EXPECT_EQ(FormatGeneralNumber(240, de), "240");  // unit seconds of the tariff display
    EXPECT_EQ(FormatGeneralNumber(11.5, de), "11,5");
    EXPECT_EQ(ParseRegionalNumber("1.000", de), 1000.0);
    EXPECT_EQ(ParseRegionalNumber("1.000.000", de), 1000000.0);
}

}  // namespace
}  // namespace quentaro
