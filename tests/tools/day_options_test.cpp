// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/day_options.hpp"

#include <gtest/gtest.h>

#include "tools/about_info.hpp"

namespace quentaro {
namespace {

// Pins how the day rule and the day type steer the day options: which are shown and how they are
// labelled, which one is preselected, and which day type a choice yields. The last test checks the
// texts of the program's version information.
TEST(DayOptionsTest, LookFollowsTheDayRule) {
    EXPECT_FALSE(DayOptionsFor(0).frameEnabled);
    EXPECT_EQ(DayOptionsFor(1).captions[1], "Sonntag");
    // Rule 2 is the look a default-constructed value already has.
    EXPECT_EQ(DayOptionsFor(2), DayOptionsLook{});
    EXPECT_EQ(DayOptionsFor(3).captions[1], "Sa/So/F");
    const DayOptionsLook four = DayOptionsFor(4);
    EXPECT_TRUE(four.visible[2] && four.visible[3]);
    for (int16_t rule : {0, 1, 2, 3}) {
        EXPECT_FALSE(DayOptionsFor(rule).visible[2] || DayOptionsFor(rule).visible[3]) << rule;
    }
}

TEST(DayOptionsTest, PreselectionByTheAbsoluteDayType) {
    // The sign is dropped, so -3 and 3 agree. Types 2 and 3 map crosswise to options 3 and 2, and
    // beyond 3 nothing is preselected.
    const struct {
        int16_t dayType;
        std::optional<int> option;
    } cases[] = {{0, 0}, {-1, 1}, {1, 1}, {2, 3}, {3, 2}, {-3, 2}, {4, std::nullopt}, {-99, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(PreselectedDayOption(c.dayType), c.option) << c.dayType;
    }
}

TEST(DayOptionsTest, HolidayAndSpecialOptionsOnlyWithRuleFour) {
    // Under rule 3 options 2 and 3 fall back to SaSo; rule 4 keeps them apart.
    const struct {
        int option;
        int16_t rule;
        DayType dayType;
    } cases[] = {
        {0, 3, DayType::Werktag},  {1, 3, DayType::SaSo},    {2, 3, DayType::SaSo}, {3, 3, DayType::SaSo},
        {2, 4, DayType::Feiertag}, {3, 4, DayType::Spezial}, {1, 4, DayType::SaSo}, {0, 0, DayType::Werktag},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayTypeOfOption(c.option, c.rule), c.dayType) << c.option << " rule " << c.rule;
    }
}

TEST(AboutInfoTest, TextsOfTheVersionInformation) {
    const AboutInfo& info = ProgramAboutInfo();
    EXPECT_EQ(info.ProductName, "Quentaro 95");
    EXPECT_EQ(info.FileDescription, "Ermittlung von Online-Kosten");
    EXPECT_EQ(AboutVersionText(info), "Version 2.1.4") << "three numbers, no 0 of the file version";
    EXPECT_EQ(AboutBuildText(info), "Deutsch/32");
}

}  // namespace
}  // namespace quentaro
