// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/account_status.hpp"

#include <gtest/gtest.h>

#include "core/local_timeline.hpp"
#include "support/regional.hpp"
#include "tariff/builtin_tariff.hpp"

namespace quentaro {
namespace {

// Raw amounts count ten-thousandths of a mark: 99500 is 9,95 DM and 246000 is 24,60 DM. The
// session is not running in this state; tests change a copy or switch it on.
ProgramState State() {
    ProgramState state;
    state.settings.ZetTarif = Money::FromRaw(99500);
    state.settings.ZetStunde = Money::FromRaw(29500);
    state.settings.TelTarif = Money::FromRaw(246000);
    state.settings.ZetFrei = 5;
    state.settings.Budget = Money::FromUnits(105);
    // Fills the tariff and the zone names; the test reads zoneList[1] afterwards, matching the
    // TarifZone set below.
    LoadBuiltinTariff(state.tariff, state.zoneList, state.settings.KostenTakt, FromCivil(1996, 7, 24));
    state.session.TarifZone = 1;
    state.session.SessionStart = FromCivil(1996, 7, 24, 10, 0, 0);
    // The free hours are a credit against the fee: 9,95 - 5 x 2,95 = -4,80. An account of -4,00
    // thus means 0,80 of use so far.
    state.session.OnlineKonto = Money::FromUnits(-4);  // within the free hours
    state.session.TelKonto = Money::FromRaw(246000);
    // An OleDate counts days, so 1 is a full day and Seconds() adds the fraction, giving "1
    // 02:03:04".
    state.session.OnlineZeit = 1 + Seconds(2 * 3600 + 3 * 60 + 4);
    return state;
}

TEST(AccountStatus, TextsOfTheWindow) {
    ProgramState state = State();
    const OleDate now = FromCivil(1996, 7, 24, 10, 10, 0);
    AccountStatus a = ComputeAccountStatus(state, now, 0);
    EXPECT_EQ(a.WerteLM, "9,95 DM  24,60 DM  1 02:03:04") << "the month shows at least the online fee";
    // Days and time go by the same whole second: a hair less than a day is a day.
    ProgramState nearlyADay = state;
    // The time must be rounded to a whole second before it is split into days and clock time.
    // Splitting first would give no day and a clock time of 23:59:59 or 24:00:00.
    nearlyADay.session.OnlineZeit = 1 - Seconds(0.3);
    EXPECT_EQ(ComputeAccountStatus(nearlyADay, now, 0).WerteLM, "9,95 DM  24,60 DM  1 00:00:00");
    // A block past a data plan's included volume comes on top of the fee, free hours or not.
    ProgramState block = state;
    // The block goes into both fields because the account contains it and PeriodVolumeCost tells
    // how much of the account it is. Taking it out leaves -4,00, which shows as the fee of 9,95,
    // and the block on top makes 10,95.
    block.session.OnlineKonto += Money::FromUnits(1);
    block.session.PeriodVolumeCost = Money::FromUnits(1);
    EXPECT_EQ(ComputeAccountStatus(block, now, 0).WerteLM, "10,95 DM  24,60 DM  1 02:03:04");
    EXPECT_EQ(a.WerteAkt, "0,00 DM  0,00 DM  00:00:00");
    EXPECT_EQ(a.OnlineMode, "Letztes Online");
    EXPECT_EQ(a.WerteLast, "0,00 DM  0,00 DM  00:00:00");
    // Online times are durations: under a 12-hour setting too they show no AM/PM.
    ProgramState twelveHours = state;
    twelveHours.settings.regional.TimeFormat24 = 0;
    twelveHours.session.RunOnlineTime = Seconds(84);
    const AccountStatus us = ComputeAccountStatus(twelveHours, now, 0);
    EXPECT_EQ(us.WerteLM, "9,95 DM  24,60 DM  1 02:03:04");
    EXPECT_EQ(us.WerteAkt, "0,00 DM  0,00 DM  00:01:24");
    EXPECT_EQ(a.AktZetTarif, "ZET-Tarif : 9,95 DM, Stunde: 2,95 DM, Frei: 5");
    EXPECT_EQ(a.lblWerte, "ZET-Kosten/Tel-Kosten/OnlineZeit");
    // The middle of the text is left open; its beginning and its end are fixed here.
    const std::string zone = "Werktag, " + state.zoneList[1] + "-Zone, ";
    EXPECT_TRUE(a.AktEinst.starts_with(zone)) << a.AktEinst;
    EXPECT_TRUE(a.AktEinst.ends_with(" Uhr")) << a.AktEinst;

    state.look.sessionState = SessionState::On;
    // The start is held as local time and as a real second. Both must name the same moment, so
    // this one is derived from the other.
    state.session.SessionStartReal =
        static_cast<double>(RealMomentOf(*ToCivil(state.session.SessionStart)).realSecond);
    state.settings.ServiceLabel = "NET";
    // The 600 seconds match the span from the start at 10:00 to now at 10:10, and the text below
    // shows them as 00:10:00.
    a = ComputeAccountStatus(state, now, 600);
    EXPECT_EQ(a.OnlineMode, "Laufendes Online");
    EXPECT_TRUE(a.WerteLast.ends_with(" DM 00:10:00")) << a.WerteLast;
    EXPECT_EQ(a.WerteLast.find("  "), std::string::npos) << "single blanks while running: " << a.WerteLast;
    // Searching backwards from position 0 can match only at the start, so a result other than 0
    // means the text does not begin with two zero amounts.
    EXPECT_NE(a.WerteLast.rfind("0,00 DM 0,00 DM", 0), 0u) << "a running session is priced: " << a.WerteLast;
    EXPECT_EQ(a.lblWerte, "NET-Kosten/Tel-Kosten/OnlineZeit");
    EXPECT_TRUE(a.AktZetTarif.starts_with("NET-Tarif : "));

    // Weekend, special day and holiday share one word, and it is followed by a comma where a
    // working day goes on to name the zone.
    for (DayType t : {DayType::SaSo, DayType::Spezial, DayType::Feiertag}) {
        state.CurrentDayType = t;
        EXPECT_TRUE(ComputeAccountStatus(state, now, 600).AktEinst.starts_with("Feiertag, ")) << ToInt(t);
    }
}

// The figures the bar reads: the pace usage and, beside it, a share of the same amount.
PeriodFigures BarFigures(Money usage, Money budget, int day) {
    PeriodFigures f;
    // One amount feeds both readings, so the widths, which follow the pace, and the percentage can
    // be checked against the same number.
    f.paceUsage = usage;
    f.spending = usage;
    f.budget = budget;
    f.day = day;
    // With a zero or negative budget the share stays empty, which the bar shows as "---%".
    if (budget > Money()) {
        f.share = usage.toDouble() / budget.toDouble();
    }
    return f;
}

TEST(BudgetBar, StaysInsideTheWholeBar) {
    const auto rs = test::GermanSettings();
    const int L = kBGesamt.left;
    const int W = kBGesamt.width;  // 2640
    struct Case {
        const char* name;
        Money usage;
        Money budget;
        int day;
        int istWidth;
        Rgb istColor;
        int tageWidth;
        Rgb tageColor;
        std::string percent;
        bool red;
    };
    // On a bar of 2640 the elapsed part is day/30, capped at the whole: 88 on day 1, 1320 on day
    // 15, 2640 on day 31. Usage scales by the budget: 21 of 105 gives 528. Below the pace the
    // green part is the usage and the light green part the rest up to the pace; from the pace on,
    // the red part is the excess. Usage over budget is capped, so 157,50 gives 2640 - 1320. Money
    // spent without a positive budget fills the bar.
    const Case cases[] = {
        {"behind the pace", Money::FromUnits(21), Money::FromUnits(105), 15, 528, colors::kGreen, 1320 - 528,
         colors::kLightGreen, "20%", false},
        {"at the pace", Money::FromRaw(525000), Money::FromUnits(105), 15, 0, colors::kRed, 1320,
         colors::kGreen, "50%", false},
        {"over budget", Money::FromRaw(1575000), Money::FromUnits(105), 15, W - 1320, colors::kRed, 1320,
         colors::kGreen, "150%", true},
        {"rounds to 0 %", Money::FromRaw(4000), Money::FromUnits(105), 1, 10, colors::kGreen, 88 - 10,
         colors::kLightGreen, "0%", false},
        {"31st behind the pace", Money::FromRaw(525000), Money::FromUnits(105), 31, 1320, colors::kGreen,
         W - 1320, colors::kLightGreen, "50%", false},
        {"31st a little over", Money::FromRaw(1071000), Money::FromUnits(105), 31, 0, colors::kRed, W,
         colors::kGreen, "102%", true},
        {"no budget, money spent", Money::FromUnits(10), Money(), 15, W - 1320, colors::kRed, 1320,
         colors::kGreen, "---%", true},
        {"no budget, nothing spent", Money(), Money(), 15, 0, colors::kGreen, 1320, colors::kLightGreen,
         "---%", false},
        {"negative budget", Money::FromUnits(10), Money::FromUnits(-5), 10, W - 880, colors::kRed, 880,
         colors::kGreen, "---%", true},
    };
    for (const Case& c : cases) {
        const BudgetBar bar = DrawBudgetBar(BarFigures(c.usage, c.budget, c.day));
        EXPECT_EQ(bar.BIst.width, c.istWidth) << c.name;
        EXPECT_EQ(bar.BIstColor, c.istColor) << c.name;
        EXPECT_EQ(bar.BTage.width, c.tageWidth) << c.name;
        EXPECT_EQ(bar.BTageColor, c.tageColor) << c.name;
        EXPECT_EQ(bar.BProzent, c.percent) << c.name;
        // The red percentage has its own rule: at the pace the bar turns red at 50% while the
        // number does not. The number is red past the budget, or when money is spent without one.
        EXPECT_EQ(bar.BProzentRed, c.red) << c.name;
        // The first part starts at the left edge, the second where the first ends, and neither
        // runs past the end of the whole bar.
        const TwipsRect& first = bar.BIstColor == colors::kRed ? bar.BTage : bar.BIst;
        // The colour decides the order. Green usage comes first and the elapsed part continues it;
        // red usage is an excess and follows the elapsed part.
        const TwipsRect& second = bar.BIstColor == colors::kRed ? bar.BIst : bar.BTage;
        EXPECT_EQ(first.left, L) << c.name;
        EXPECT_EQ(second.left, L + first.width) << c.name;
        EXPECT_GE(first.width, 0) << c.name;
        EXPECT_GE(second.width, 0) << c.name;
        EXPECT_LE(second.left + second.width, L + W) << c.name;
        EXPECT_EQ(bar.BIst.top, kBGesamt.top) << c.name;
        EXPECT_EQ(bar.BIst.height, kBGesamt.height) << c.name;
    }
}

// The volume bar reads like the budget bar: the volume used against the elapsed part of the
// period, the share of the included volume beside it.
TEST(VolumeBar, ReadsTheVolumeAgainstThePace) {
    const auto rs = test::GermanSettings();
    // The caller supplies this rectangle, and its width of 2640 makes the elapsed part on day 15
    // again 1320.
    const TwipsRect whole{1935, 1995, 2640, 330};
    struct Case {
        const char* name;
        uint64_t used;
        uint64_t included;
        int istWidth;
        Rgb istColor;
        int tageWidth;
        std::string percent;
        bool red;
    };
    // 8 of 10 MB reach 2112, so 792 stick out past the pace; 25 of 10 MB are capped at 2640.
    // Without a plan the usage part stays empty and green, unlike the budget bar, which turns red
    // when money is spent without a budget.
    const Case cases[] = {
        {"behind the pace", 2'000'000, 10'000'000, 528, colors::kGreen, 1320 - 528, "20%", false},
        {"ahead of the pace", 8'000'000, 10'000'000, 2112 - 1320, colors::kRed, 1320, "80%", false},
        {"past the plan: the bar stays inside", 25'000'000, 10'000'000, 2640 - 1320, colors::kRed, 1320, "250%",
         true},
        {"no plan", 5'000'000, 0, 0, colors::kGreen, 1320, "---%", false},
    };
    for (const Case& c : cases) {
        // The figures are filled in by hand, so the drawing is tested apart from the calculation
        // of a period.
        PeriodFigures f;
        f.day = 15;
        f.usedBytes = c.used;
        f.includedBytes = c.included;
        // An included volume of 0 means no plan: the division is skipped, and the empty share
        // shows as "---%".
        if (c.included > 0) {
            f.volumeShare = static_cast<double>(c.used) / static_cast<double>(c.included);
        }
        const BudgetBar bar = DrawVolumeBar(f, rs, whole);
        EXPECT_EQ(bar.BIst.width, c.istWidth) << c.name;
        EXPECT_EQ(bar.BIstColor, c.istColor) << c.name;
        EXPECT_EQ(bar.BTage.width, c.tageWidth) << c.name;
        EXPECT_EQ(bar.BProzent, c.percent) << c.name;
        EXPECT_EQ(bar.BProzentRed, c.red) << c.name;
        EXPECT_EQ(bar.BIst.top, whole.top) << c.name;
    }
}

}  // namespace
}  // namespace quentaro
