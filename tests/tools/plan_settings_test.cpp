// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of the dialog "Datentarif und Warnungen" in the settings file and its fields' rules.
#include <gtest/gtest.h>

#include "settings/settings_error.hpp"
#include "state/settings_fields.hpp"
#include "support/regional.hpp"
#include "support/temp_dir.hpp"
#include "tools/plan_settings.hpp"

namespace quentaro {
namespace {

// Checks how the data plan's settings travel between the settings file, the dialog's fields and
// the running program. The fixture's tests put keys into a new ini file, through
// PlanSettingsEntries or by hand, and read them back with ReadPlanSettings, which repairs some
// values and throws on others. The plain tests at the end need no file: they hand text to the
// field functions and look at the FieldLeave that comes back, with its rewritten text or its
// reason for refusing.
class PlanSettingsTest : public ::testing::Test {
  protected:
    test::TempDir dir;
    // Built from dir, so it must stay declared below it: members are initialised in the order of
    // their declaration.
    ProfileFile ini{dir / "Quentaro.INI"};
    RegionalSettings rs = test::GermanSettings();
};

TEST_F(PlanSettingsTest, AFileWithoutTheKeysGivesTheDefaults) {
    EXPECT_EQ(ReadPlanSettings(ini, rs), PlanSettings{});
    const PlanSettings d;
    EXPECT_EQ(d.billingDay, 1);
    EXPECT_EQ(d.includedMb, 0) << "no plan";
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(d.thresholds, (std::vector<int>{80, 100}));
    EXPECT_FALSE(d.disconnect);
}

TEST_F(PlanSettingsTest, WhatIsWrittenReadsBackInTheKeysForms) {
    PlanSettings p;
    p.billingDay = 15;
    p.includedMb = 10240;
    p.receivedOnly = true;
    p.bytesPerKilo = 1024;
    p.blockMb = 500;
    p.blockPrice = Money::FromRaw(12345);  // 1,2345: four decimals survive
    p.thresholds = {50, 80, 100};
    p.disconnect = true;
    ASSERT_TRUE(ini.write(PlanSettingsEntries(p)));
    // Read through a second ProfileFile on the same path, so the comparison rests on the file and
    // not on anything the writing object might hold.
    EXPECT_EQ(ReadPlanSettings(ProfileFile(ini.path()), rs), p);
    EXPECT_EQ(ini.read("Abrechnung", "Stichtag"), "15");
    EXPECT_EQ(ini.read("Datentarif", "Zaehlen"), "empfangen");
    // Raw amounts count ten-thousandths, so 12345 is 1.2345. The key takes a decimal point
    // although rs is German.
    EXPECT_EQ(ini.read("Datentarif", "Blockpreis"), "1.2345") << "an amount of the current form";
    EXPECT_EQ(ini.read("Budgetwarnungen", "Schwellen"), "50,80,100") << "the form the alerts read";
    EXPECT_EQ(ini.read("Budgetwarnungen", "Trennen"), "1");
}

// What OK gives the running program is what the next start reads from the keys it wrote.
TEST_F(PlanSettingsTest, TheRunTakesOverWhatTheNextStartWouldRead) {
    PlanSettings p;
    p.billingDay = 31;
    p.includedMb = 10240;
    p.receivedOnly = true;
    p.bytesPerKilo = 1024;
    p.blockMb = 500;
    p.blockPrice = Money::FromRaw(12345);
    p.disconnect = true;
    ASSERT_TRUE(ini.write(PlanSettingsEntries(p)));
    ProgramState read;
    std::string label;
    ReadAccountAndFees(ProfileFile(ini.path()), FileForm::Current, read, label);
    // The second path starts from p itself and bypasses the file. If ApplyPlanSettings converted a
    // value differently from ReadAccountAndFees, that setting would change at the next start.
    AppSettings applied;
    ApplyPlanSettings(applied, p);
    EXPECT_EQ(applied.BillingDay, read.settings.BillingDay);
    EXPECT_EQ(applied.PlanIncludedMb, read.settings.PlanIncludedMb);
    EXPECT_EQ(applied.PlanReceivedOnly, read.settings.PlanReceivedOnly);
    EXPECT_EQ(applied.PlanKiloBytes, read.settings.PlanKiloBytes);
    EXPECT_EQ(applied.PlanBlockMb, read.settings.PlanBlockMb);
    EXPECT_EQ(applied.PlanBlockPrice, read.settings.PlanBlockPrice);
}

TEST_F(PlanSettingsTest, AValueThatDoesNotReadIsTheSettingsError) {
    ASSERT_TRUE(ini.write("Datentarif", "Inklusive", "zehn"));
    EXPECT_THROW(ReadPlanSettings(ini, rs), SettingsError);
    // Makes the first key readable again, so the second throw can only come from Blockpreis.
    ASSERT_TRUE(ini.write("Datentarif", "Inklusive", "10"));
    ASSERT_TRUE(ini.write("Datentarif", "Blockpreis", "1,50"));
    EXPECT_THROW(ReadPlanSettings(ini, rs), SettingsError) << "a comma is no amount of the current form";
}

TEST_F(PlanSettingsTest, ValuesOutsideTheirRangeReadAsTheNearestThatHolds) {
    ASSERT_TRUE(ini.write({{"Abrechnung", "Stichtag", "40"},
                           {"Datentarif", "Einheit", "1023"},
                           {"Datentarif", "Inklusive", "-5"},
                           {"Budgetwarnungen", "Schwellen", "80,abc,0,100,80"}}));
    const PlanSettings p = ReadPlanSettings(ini, rs);
    EXPECT_EQ(p.billingDay, 31) << "past a month's end: its last day";
    // 1024 lies closer to 1023, yet the unit read is 1000.
    EXPECT_EQ(p.bytesPerKilo, 1000);
    EXPECT_EQ(p.includedMb, 0);
    // abc and 0 are dropped and the second 80 merges with the first. Unlike zehn in a key for a
    // single number, a bad entry in this list does not throw.
    EXPECT_EQ(p.thresholds, (std::vector<int>{80, 100})) << "as the alerts take them";
}

// Semicolons, commas and blanks all separate, and the result is sorted without duplicates. One bad
// entry refuses the whole text: "0; 80" gives an empty list, where the file reader would skip just
// the 0. An empty list thus stands for a refusal, also for a text of bare separators.
TEST(ThresholdsFieldTest, TakesWholePercentagesAndRefusesAnythingElse) {
    const struct {
        const char* text;
        std::vector<int> values;
    } cases[] = {
        {"80; 100", {80, 100}},
        {"100,80", {80, 100}},
        {"50 80  100", {50, 80, 100}},
        {"90;90", {90}},
        {"1000", {1000}},
        {"", {}},
        {"; ;", {}},
        {"0; 80", {}},
        {"80; 1001", {}},
        {"80%", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseThresholdsField(c.text), c.values);
        const FieldLeave leave = LeaveThresholdsField(c.text);
        EXPECT_EQ(leave.accepted, !c.values.empty());
        if (leave.accepted) {
            EXPECT_EQ(leave.rewritten, ThresholdsFieldText(c.values));
        } else {
            EXPECT_NE(leave.reason.find("1 bis 1000"), std::string::npos);
        }
    }
}

// "1.000" is refused because the dot groups thousands and 1000 lies above 31; taken as a decimal
// point it would read as 1 and pass.
TEST(WholeNumberFieldTest, TakesTheRangeInTheRegionalForm) {
    const RegionalSettings rs = test::GermanSettings();
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"1", true}, {"31", true}, {"0", false}, {"32", false}, {"15,5", false},
                 {"abc", false}, {"", false}, {"1.000", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FieldLeave leave = LeaveWholeNumberField(c.text, rs, 1, 31);
        EXPECT_EQ(leave.accepted, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(leave.reason, "Erlaubt sind ganze Zahlen von 1 bis 31");
        }
    }
    EXPECT_TRUE(LeaveWholeNumberField("10.240", rs, 0, kLargestPlanMb).accepted) << "grouped thousands";
}

}  // namespace
}  // namespace quentaro
