// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/billing_period.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/regional.hpp"

namespace quentaro {
namespace {

TEST(BillingPeriod, WhichPeriodAMomentLiesIn) {
    struct Case {
        const char* why;
        int billingDay;
        OleDate now;
        int key;
        OleDate from;
        OleDate to;
    };
    const Case cases[] = {
        {"day 1 is the calendar month", 1, FromCivil(1997, 1, 31, 23, 59, 59), 199701, FromCivil(1997, 1, 1),
         FromCivil(1997, 2, 1)},
        {"day 1, the month's first second", 1, FromCivil(1997, 2, 1), 199702, FromCivil(1997, 2, 1),
         FromCivil(1997, 3, 1)},
        {"the day before the 15th belongs to the month before", 15, FromCivil(1997, 1, 14, 23, 0, 0), 199612,
         FromCivil(1996, 12, 15), FromCivil(1997, 1, 15)},
        {"the 15th starts the period", 15, FromCivil(1997, 1, 15), 199701, FromCivil(1997, 1, 15),
         FromCivil(1997, 2, 15)},
        {"day 31 in February: its last day", 31, FromCivil(1997, 2, 27, 12, 0, 0), 199701,
         FromCivil(1997, 1, 31), FromCivil(1997, 2, 28)},
        {"day 31 starts on 28 February", 31, FromCivil(1997, 2, 28), 199702, FromCivil(1997, 2, 28),
         FromCivil(1997, 3, 31)},
        {"day 31 in a leap year: 29 February", 31, FromCivil(1996, 2, 28, 12, 0, 0), 199601,
         FromCivil(1996, 1, 31), FromCivil(1996, 2, 29)},
        {"day 30 on 29 February of a leap year", 30, FromCivil(1996, 2, 29), 199602, FromCivil(1996, 2, 29),
         FromCivil(1996, 3, 30)},
        {"day 15 across the year", 15, FromCivil(1997, 1, 1), 199612, FromCivil(1996, 12, 15),
         FromCivil(1997, 1, 15)},
        {"a hand-edited 0 is day 1", 0, FromCivil(1997, 3, 5), 199703, FromCivil(1997, 3, 1),
         FromCivil(1997, 4, 1)},
        {"a hand-edited 40 is day 31", 40, FromCivil(1997, 4, 30), 199704, FromCivil(1997, 4, 30),
         FromCivil(1997, 5, 31)},
    };
    for (const Case& c : cases) {
        const std::optional<BillingPeriod> p = PeriodOf(c.now, c.billingDay);
        ASSERT_TRUE(p) << c.why;
        EXPECT_EQ(p->key(), c.key) << c.why;
        EXPECT_EQ(p->from, c.from) << c.why;
        EXPECT_EQ(p->to, c.to) << c.why;
        EXPECT_EQ(p->isCalendarMonth(), c.billingDay <= 1) << c.why;
    }
    EXPECT_FALSE(PeriodOf(std::nan(""), 15));
    EXPECT_EQ(PeriodNamed(1997, 0, 15), *PeriodOf(FromCivil(1996, 12, 20), 15)) << "month 0 is December";
    EXPECT_EQ(PeriodNamed(1997, 1, 15).days(), 31);
}

TEST(BillingPeriod, ARolloverIsDueInALaterPeriodOnly) {
    struct Case {
        const char* why;
        int billingDay;
        OleDate last;
        OleDate now;
        bool due;
    };
    const Case cases[] = {
        {"day 1: a later calendar month", 1, FromCivil(1997, 1, 31, 23, 0, 0), FromCivil(1997, 2, 1), true},
        {"day 15: the start on the 14th stays", 15, FromCivil(1997, 1, 2), FromCivil(1997, 1, 14, 23, 0, 0),
         false},
        {"day 15: the start on the 15th closes", 15, FromCivil(1997, 1, 14), FromCivil(1997, 1, 15), true},
        {"day 15: the 1st closes nothing", 15, FromCivil(1997, 1, 20), FromCivil(1997, 2, 1), false},
        {"a period skipped while the program did not run", 15, FromCivil(1997, 1, 20), FromCivil(1997, 3, 20),
         true},
        {"the clock set back", 15, FromCivil(1997, 3, 20), FromCivil(1997, 1, 20), false},
        {"no date", 15, std::nan(""), FromCivil(1997, 1, 20), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PeriodRolloverDue(c.last, c.now, c.billingDay), c.due) << c.why;
    }
}

// The German fees of 1996: 9,95 online with 5 free hours at 2,95, 24,60 telephone.
AppSettings Fees() {
    AppSettings s;
    s.ZetTarif = Money::FromRaw(99500);
    s.ZetStunde = Money::FromRaw(29500);
    s.ZetFrei = 5;
    s.TelTarif = Money::FromRaw(246000);
    s.Budget = Money::FromUnits(50);
    return s;
}

TEST(PeriodFigures, TheSpendingIsTheBillSoFarWithTheFeesInFull) {
    const AppSettings s = Fees();
    SessionVariables v;
    v.OnlineKonto = Money::FromRaw(-48000);  // the free hours not used: the fee is the bill
    v.TelKonto = s.TelTarif;
    const OleDate fifteenth = FromCivil(1996, 7, 15);
    PeriodFigures f = FiguresOf(s, v, fifteenth);
    EXPECT_EQ(f.online, s.ZetTarif);
    EXPECT_EQ(f.spending, s.ZetTarif + s.TelTarif);
    EXPECT_DOUBLE_EQ(*f.share, 34.55 / 50);
    EXPECT_EQ(f.day, 15);
    // The bar's pace reading: half of both fees on the 15th, nothing beyond them.
    EXPECT_EQ(f.paceUsage, Money::FromRaw(172750));

    // The running session counts in the spending, not in the booked one.
    v.OnlineKonto = s.ZetTarif + Money::FromUnits(10);
    v.TelKonto = s.TelTarif + Money::FromUnits(3);
    f = FiguresOf(s, v, FromCivil(1996, 7, 30), {Money::FromUnits(1), Money::FromUnits(2), {}, Money()});
    EXPECT_EQ(f.bookedSpending, s.ZetTarif + s.TelTarif + Money::FromUnits(13));
    EXPECT_EQ(f.spending, f.bookedSpending + Money::FromUnits(3));
    EXPECT_EQ(f.paceUsage, Money::FromRaw(345500 + 160000));
    EXPECT_EQ(FormatShare(f), "101%");  // 50,55 of 50,00

    AppSettings noBudget = s;
    noBudget.Budget = Money();
    EXPECT_FALSE(FiguresOf(noBudget, v, fifteenth).share);
}

TEST(PeriodFigures, TheShareIsRoundedFromTheAmountsThemselves) {
    struct Case {
        int64_t spendingCents;
        int64_t budgetCents;
        const char* shown;
    };
    const Case cases[] = {
        {2850, 10000, "29%"},   // 0.285 as a double is 0.28499...
        {2849, 10000, "28%"},
        {1450, 10000, "15%"},   // 0.145 as a double is 0.14499...
        {3935, 3000, "131%"},
        {2999, 3000, "100%"},   // 99.97 % shows as 100 % before the 100 % alert fires
        {3000, 3000, "100%"},
        {0, 3000, "0%"},
        {-1500, 10000, "-15%"},  // a credit on the telephone account
        {123456789, 100, "123456789%"},
        {1000, 0, "---%"},
    };
    for (const Case& c : cases) {
        PeriodFigures f;
        f.spending = Money::FromRaw(c.spendingCents * 100);
        f.budget = Money::FromRaw(c.budgetCents * 100);
        EXPECT_EQ(FormatShare(f), c.shown) << c.spendingCents << " of " << c.budgetCents;
        EXPECT_EQ(SharePercent(f).has_value(), c.budgetCents > 0);
    }
}

TEST(PeriodFigures, TheProjectionExtrapolatesWhatWasUsedToThePeriodsEnd) {
    AppSettings s = Fees();
    const Money onlineBase = Money::FromRaw(-48000);
    SessionVariables v;
    v.OnlineKonto = onlineBase + Money::FromRaw(290000);  // 29.00 used: 24.20 beyond the fee
    v.TelKonto = s.TelTarif + Money::FromRaw(29000);      // 2.90 of calls
    // 15 July 12:00: 14.5 of 31 days have passed.
    PeriodFigures f = FiguresOf(s, v, FromCivil(1996, 7, 15, 12, 0, 0));
    EXPECT_EQ(f.spending, Money::FromRaw(517000));
    EXPECT_EQ(f.projectedOnline, onlineBase + Money::FromRaw(620000));  // 29.00 x 31 / 14.5
    EXPECT_EQ(f.projectedTelephone, s.TelTarif + Money::FromRaw(62000));
    EXPECT_EQ(f.projected, f.projectedOnline + f.projectedTelephone);
    // With billing day 15 the same accounts are half a day into a period of 31 days.
    s.BillingDay = 15;
    f = FiguresOf(s, v, FromCivil(1996, 7, 15, 12, 0, 0));
    EXPECT_EQ(f.projectedTelephone, s.TelTarif + Money::FromRaw(29000 * 62));
    EXPECT_EQ(f.day, 1);

    // Little use stays at the fees; the first second of a period and a closed one have nothing
    // to extrapolate.
    s.BillingDay = 1;
    v.OnlineKonto = onlineBase + Money::FromUnits(1);
    EXPECT_EQ(FiguresOf(s, v, FromCivil(1996, 7, 15, 12, 0, 0)).projectedOnline, s.ZetTarif);
    f = FiguresOf(s, v, FromCivil(1996, 7, 1));
    EXPECT_EQ(f.projected, f.spending);
    f = ClosedFiguresOf(s, v, PeriodNamed(1996, 7, 1));
    EXPECT_EQ(f.projected, f.spending);
    EXPECT_EQ(f.day, 31);
}

TEST(PeriodFigures, TheTextsNameThePeriod) {
    const auto rs = test::GermanSettings();
    AppSettings s = Fees();
    SessionVariables v;
    v.OnlineKonto = s.ZetTarif;
    v.TelKonto = s.TelTarif + Money::FromUnits(20);
    PeriodFigures f = FiguresOf(s, v, FromCivil(1996, 7, 31, 23, 0, 0));
    EXPECT_EQ(SpendingLine(f, rs), "Monat: 54,55 DM, 109% von 50,00 DM Budget");
    EXPECT_EQ(ProjectionLine(f, rs).rfind("Hochrechnung zum Monatsende: ", 0), 0u);
    EXPECT_TRUE(ProjectionLine(f, rs).ends_with(", über dem Budget"));
    s.BillingDay = 15;
    f = FiguresOf(s, v, FromCivil(1997, 1, 20));
    EXPECT_EQ(SpendingLine(f, rs), "Zeitraum: 54,55 DM, 109% von 50,00 DM Budget");
    EXPECT_EQ(PeriodDates(f.period, rs), "15.01.97 - 14.02.97");
    EXPECT_EQ(ProjectionText(f, rs).rfind("Hochrechnung zum Ende des Zeitraums: ", 0), 0u);
}

// 10 MB included, then 5 MB blocks at 1,00: the plan of a metered link.
AppSettings Plan() {
    AppSettings s = Fees();
    s.PlanIncludedMb = 10;
    s.PlanBlockMb = 5;
    s.PlanBlockPrice = Money::FromUnits(1);
    return s;
}

TEST(DataPlan, EveryBlockBegunPastTheIncludedVolumeCostsItsPrice) {
    constexpr uint64_t MB = 1'000'000;
    constexpr uint64_t MiB = 1024 * 1024;
    struct Case {
        const char* why;
        int kiloBytes;
        int blockMb;
        Money blockPrice;
        uint64_t counted;
        Money cost;
    };
    const Money one = Money::FromUnits(1);
    const Case cases[] = {
        {"within the included volume", 1000, 5, one, 10 * MB, Money()},
        {"one byte past it begins a block", 1000, 5, one, 10 * MB + 1, one},
        {"the block used up to its last byte", 1000, 5, one, 15 * MB, one},
        {"one byte more begins the second", 1000, 5, one, 15 * MB + 1, one * 2},
        {"a block size without a price: throttled", 1000, 5, Money(), 40 * MB, Money()},
        {"a price without a block size: nothing to count by", 1000, 0, one, 40 * MB, Money()},
        {"1024 bytes a kB: 10 MiB are included", 1024, 5, one, 10 * MiB, Money()},
        {"1024: past 10 MiB", 1024, 5, one, 10 * MiB + 1, one},
    };
    for (const Case& c : cases) {
        AppSettings s = Plan();
        s.PlanKiloBytes = static_cast<int16_t>(c.kiloBytes);
        s.PlanBlockMb = c.blockMb;
        s.PlanBlockPrice = c.blockPrice;
        EXPECT_EQ(VolumeCost(PlanOf(s), c.counted), c.cost) << c.why;
    }
    // A session pays the blocks it begins, whatever the period used before it.
    const DataPlan plan = PlanOf(Plan());
    EXPECT_EQ(SessionVolumeCost(plan, 9 * MB, 2 * MB), one) << "across the included volume";
    EXPECT_EQ(SessionVolumeCost(plan, 11 * MB, 3 * MB), Money()) << "within the block begun before it";
    EXPECT_EQ(SessionVolumeCost(plan, 14 * MB, 7 * MB), one * 2) << "ending one block, beginning two";
    // What the provider counts; a unit other than 1024 is taken as 1000.
    AppSettings s = Plan();
    s.PlanReceivedOnly = true;
    s.PlanKiloBytes = 1023;
    EXPECT_EQ(CountedBytes(PlanOf(s), 7, 5), 7u);
    EXPECT_EQ(PlanOf(s).includedBytes, 10 * MB);
    EXPECT_EQ(CountedBytes(PlanOf(Plan()), 7, 5), 12u);
    s.PlanIncludedMb = -3;  // only a hand-edited file: no plan
    EXPECT_FALSE(PlanOf(s).active());
}

TEST(PeriodFigures, TheVolumeStandsBesideTheMoney) {
    const auto rs = test::GermanSettings();
    AppSettings s = Plan();
    s.BillingDay = 15;
    SessionVariables v;
    v.OnlineKonto = s.ZetTarif;
    v.TelKonto = s.TelTarif;
    v.PeriodTraffic = {6'000'000, 1'000'000};
    // 20 January 12:00: 5.5 of the 31 days from 15 January have passed; the running session
    // adds 1 MB received.
    PeriodFigures f =
        FiguresOf(s, v, FromCivil(1997, 1, 20, 12, 0, 0), {Money(), Money(), {1'000'000, 0}, Money()});
    EXPECT_EQ(f.usedBytes, 8'000'000u);
    EXPECT_EQ(f.includedBytes, 10'000'000u);
    EXPECT_DOUBLE_EQ(*f.volumeShare, 0.8);
    EXPECT_EQ(f.projectedBytes, 8'000'000u * 31 * 2 / 11);
    EXPECT_EQ(f.volumeCost, Money());
    EXPECT_EQ(VolumeLine(f, rs), "Volumen: 8,0 MB von 10,0 MB (80%), Hochrechnung 45,1 MB");
    // The session that began the block booked it into the online account.
    v.PeriodTraffic = {11'000'000, 1'000'000};
    v.OnlineKonto += Money::FromUnits(1);
    v.PeriodVolumeCost = Money::FromUnits(1);
    f = FiguresOf(s, v, FromCivil(1997, 2, 14, 23, 0, 0));
    EXPECT_EQ(f.volumeCost, Money::FromUnits(1));
    EXPECT_TRUE(VolumeLine(f, rs).ends_with(", Zusatzvolumen 1,00 DM")) << VolumeLine(f, rs);
    // Without a plan the bytes are counted both ways and nothing is measured against them.
    s.PlanIncludedMb = 0;
    v.OnlineKonto = s.ZetTarif;
    v.PeriodVolumeCost = Money();
    f = FiguresOf(s, v, FromCivil(1997, 2, 1));
    EXPECT_EQ(f.usedBytes, 12'000'000u);
    EXPECT_FALSE(f.volumeShare);
    EXPECT_EQ(f.volumeCost, Money());
    EXPECT_EQ(VolumeLine(f, rs), "");
}

// The blocks past the included volume stand in the online account, but the provider bills them
// on top of the online fee and its free hours: the unused free hours' credit must not swallow
// them, and once the free hours are used up they simply add to the account.
TEST(PeriodFigures, TheBlocksComeOnTopOfTheFeeAndItsFreeHours) {
    const AppSettings s = Plan();
    const Money base = s.ZetTarif - s.ZetStunde * s.ZetFrei;  // -4,80
    struct Case {
        const char* why;
        Money timeCost;   // the sessions' online cost beyond the base
        Money blockCost;  // of it, blocks past the included volume
        Money online;     // the online part of the bill
    };
    const Money one = Money::FromUnits(1);
    const Money thirty = Money::FromUnits(30);
    const Case cases[] = {
        {"free hours unused, no block: the fee", Money::FromUnits(2), Money(), s.ZetTarif},
        {"free hours unused, one block on top of the fee", Money::FromUnits(3), one, s.ZetTarif + one},
        {"free hours unused, blocks beyond the fee's worth", Money::FromUnits(32), thirty,
         s.ZetTarif + thirty},
        {"free hours used up, no block", Money::FromUnits(20), Money(), base + Money::FromUnits(20)},
        {"free hours used up, one block", Money::FromUnits(21), one, base + Money::FromUnits(21)},
        {"free hours used up, thirty in blocks", Money::FromUnits(50), thirty, base + Money::FromUnits(50)},
        {"the hours reach the fee exactly, one block", Money::FromRaw(147500) + one, one, s.ZetTarif + one},
    };
    for (const Case& c : cases) {
        SessionVariables v;
        v.OnlineKonto = base + c.timeCost;
        v.TelKonto = s.TelTarif;
        v.PeriodVolumeCost = c.blockCost;
        const PeriodFigures f = ClosedFiguresOf(s, v, PeriodNamed(1997, 1, 1));
        EXPECT_EQ(f.online, c.online) << c.why;
        EXPECT_EQ(f.spending, c.online + s.TelTarif) << c.why;
        EXPECT_EQ(f.bookedSpending, f.spending) << c.why;
        EXPECT_EQ(BookedSpending(s, v), f.spending) << c.why;
        EXPECT_EQ(f.projected, f.spending) << c.why;
        EXPECT_EQ(f.volumeCost, c.blockCost) << c.why;
    }

    // The running session's block counts at once, in the spending but not in the booked one.
    SessionVariables v;
    v.OnlineKonto = base + Money::FromUnits(2);
    v.TelKonto = s.TelTarif;
    v.PeriodTraffic = {9'000'000, 0};
    PeriodFigures f = FiguresOf(s, v, FromCivil(1997, 1, 15, 12, 0, 0),
                                {Money::FromRaw(10100), Money(), {2'000'000, 0}, one});
    EXPECT_EQ(f.online, s.ZetTarif + one);
    EXPECT_EQ(f.bookedSpending, s.ZetTarif + s.TelTarif);
    EXPECT_EQ(f.volumeCost, one);
    // The projection takes the blocks by the bytes: 11 MB in 14.5 of 31 days make 23.5 MB, three
    // blocks past the included 10 MB; the time cost stays within the free hours.
    EXPECT_EQ(f.projectedBytes, 11'000'000ull * 31 * 2 / 29);
    EXPECT_EQ(f.projectedOnline, s.ZetTarif + one * 3);
    // The bar's pace reading counts the block as a variable cost.
    EXPECT_EQ(f.paceUsage - FiguresOf(s, v, FromCivil(1997, 1, 15, 12, 0, 0)).paceUsage, one);
}

}  // namespace
}  // namespace quentaro
