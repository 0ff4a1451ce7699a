// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the billing period: the days' bars from the log, the lines and the projection.
#include <gtest/gtest.h>

#include <cstdlib>

#include "records/period_chart.hpp"
#include "regional/formats.hpp"
#include "support/regional.hpp"

namespace quentaro {
namespace {

// Checks the geometry and the figures of the chart for one billing period: cumulative daily bars,
// the budget and included-volume lines and the projections. The fixture holds settings, accounts,
// log records and volume extras that agree with one another, and each chart test adjusts them
// before Lay turns them into a chart. Expected positions are worked out again from the scale tops
// the chart reports, so the tests do not fix how those tops are chosen. A last test covers the
// short date text without its year.
LogRecord Session(OleDate start, int minutes, int64_t zetCents, int64_t telCents) {
    LogRecord r;
    r.StartTime = start;
    r.EndTime = start + minutes / 1440.0;
    r.ZetKosten = Money::FromRaw(zetCents * 100);
    r.TelKosten = Money::FromRaw(telCents * 100);
    return r;
}

class PeriodChartTest : public ::testing::Test {
  protected:
    PeriodChartTest() {
        s.BillingDay = 15;
        s.ZetTarif = Money::FromUnits(10);
        // Without free hours the online account starts at the full fee, so each session adds its
        // whole cost to the spending at once.
        s.ZetStunde = Money();
        s.ZetFrei = 0;
        s.TelTarif = Money::FromUnits(2);
        s.Budget = Money::FromUnits(30);
        // The period 15.01. - 14.02.97 holds sessions on its first and its fifth day; one of
        // the period before is in the log too.
        records = {Session(FromCivil(1997, 1, 10, 9, 0, 0), 30, 500, 100),
                   Session(FromCivil(1997, 1, 15, 20, 0, 0), 60, 1200, 300),
                   Session(FromCivil(1997, 1, 19, 8, 0, 0), 10, 0, 50),
                   Session(FromCivil(1997, 1, 19, 23, 0, 0), 20, 300, 100)};
        v.OnlineKonto = Money::FromUnits(10) + Money::FromRaw(150000);  // the base + 12,00 + 3,00
        v.TelKonto = Money::FromUnits(2) + Money::FromRaw(45000);       // the fee + 4,50
    }
    PeriodChart Lay(OleDate now, ChartPlan plan = {}) {
        return LayPeriodChart(s, v, now, records, extras, plan, rs, plot);
    }

    AppSettings s;
    SessionVariables v;
    std::vector<LogRecord> records;
    SessionExtrasTable extras;
    RegionalSettings rs = test::GermanSettings();
    TwipsRect plot{300, 200, 6200, 3000};
};

// Index 0 is 15 January, so index 4 is the 19th and index 5 is today. The bars are cumulative:
// 12.00 + 15.00 = 27.00 holds until the 19th raises it to 31.50. The session of 10 January belongs
// to the period before and must not show up.
TEST_F(PeriodChartTest, EachDayBarIsTheSpendingUpToItsEnd) {
    const PeriodChart c = Lay(FromCivil(1997, 1, 20, 12, 0, 0));
    ASSERT_EQ(c.days.size(), 31u) << "15 January - 14 February";
    EXPECT_EQ(c.caption, "Verlauf 15.01.97 - 14.02.97");
    // Before any session the fees: 10,00 + 2,00; the 15th adds 15,00; the 19th 4,50.
    EXPECT_EQ(c.days[0].spending, Money::FromUnits(27));
    EXPECT_EQ(c.days[0].sessions, Money::FromUnits(15));
    EXPECT_EQ(c.days[3].spending, Money::FromUnits(27));
    EXPECT_EQ(c.days[4].spending, Money::FromRaw(315000));
    EXPECT_EQ(c.days[5].spending, BookedSpending(s, v)) << "today's bar is the figure shown everywhere";
    EXPECT_EQ(c.days[6].costBar.height, 0) << "tomorrow has no bar yet";
    EXPECT_FALSE(c.days[6].past);
    // Heights in proportion to the spending against the plot's top.
    const double top = static_cast<double>(c.costTop.raw());
    for (int i = 0; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const PeriodChartDay& d = c.days[i];
        if (d.past) {
            // Positions are whole twips, so half a twip of rounding is allowed. Days still to come
            // are left out, as they have a spending figure but no bar.
            EXPECT_NEAR(d.costBar.height, d.spending.raw() / top * plot.height, 0.5);
        }
        EXPECT_EQ(d.costBar.top + d.costBar.height, plot.top + plot.height) << "bars stand on the base line";
    }
    ASSERT_TRUE(c.budgetLine);
    // The scale top is a raw amount in ten-thousandths. Dividing it by 10000 brings it to the unit
    // of the budget of 30.
    EXPECT_NEAR(c.budgetLine->from.y, plot.top + plot.height - 30.0 / (top / 10000) * plot.height, 0.5);
    EXPECT_TRUE(c.days[0].volumeBar == TwipsRect{}) << "no plan, no volume";
    EXPECT_FALSE(c.includedLine);
}

TEST_F(PeriodChartTest, TheProjectionRunsFromTodayToThePeriodsEnd) {
    const OleDate now = FromCivil(1997, 1, 20, 12, 0, 0);
    const PeriodChart c = Lay(now);
    const PeriodFigures f = FiguresOf(s, v, now);
    EXPECT_EQ(c.costProjection.from.y, c.days[5].costBar.top);
    // The line ends at the right edge of the last day, not at its middle. The plot width of 6200
    // gives each of the 31 days 200 twips, so the end lies at 300 + 6200 = 6500.
    EXPECT_EQ(c.costProjection.to.x, plot.left + 31 * (plot.width / 31));
    const double top = static_cast<double>(c.costTop.raw());
    EXPECT_NEAR(c.costProjection.to.y, plot.top + plot.height - f.projected.raw() / top * plot.height, 0.5);
    EXPECT_GE(c.costTop, f.projected) << "the projection's end stays inside the plot";
    EXPECT_NE(c.legend.find("Hochrechnung " + FormatCurrency(f.projected, rs)), std::string::npos) << c.legend;
}

// Volumes add up day by day like the costs: 5000000 on the first day and 3500000 more on the fifth
// make 8500000. Counting received bytes alone gives 4000000 and 7000000. The 9000000 of the
// earlier period must stay out of both.
TEST_F(PeriodChartTest, APlanAddsTheVolumeBarsAndTheIncludedLine) {
    extras[SessionKey(records[1].StartTime)] = {60.0 * 60, 4'000'000, 1'000'000, std::nullopt};
    extras[SessionKey(records[3].StartTime)] = {20.0 * 60, 3'000'000, 500'000, std::nullopt};
    extras[SessionKey(records[0].StartTime)] = {30.0 * 60, 9'000'000, 0, std::nullopt};  // the period before
    const OleDate now = FromCivil(1997, 1, 20, 12, 0, 0);
    for (const bool receivedOnly : {false, true}) {
        SCOPED_TRACE(receivedOnly ? "received only" : "both ways");
        const PeriodChart c = Lay(now, {10'000'000, receivedOnly});
        EXPECT_EQ(c.days[0].bytes, receivedOnly ? 4'000'000u : 5'000'000u);
        EXPECT_EQ(c.days[4].bytes, receivedOnly ? 7'000'000u : 8'500'000u);
        ASSERT_TRUE(c.includedLine);
        const double top = static_cast<double>(c.volumeTop);
        EXPECT_NEAR(c.days[4].volumeBar.height, c.days[4].bytes / top * plot.height, 0.5);
        EXPECT_NEAR(c.includedLine->from.y, plot.top + plot.height - 10'000'000 / top * plot.height, 0.5);
        ASSERT_TRUE(c.volumeProjection);
        // Vertical positions grow downwards, so the smaller value means that the projection ends
        // above the included volume.
        EXPECT_LT(c.volumeProjection->to.y, c.includedLine->from.y) << "at this pace the plan runs out";
        EXPECT_EQ(c.volumeScale, VolumeText(c.volumeTop, 1000, rs));
    }
}

// A block past the included volume is billed on top of the fee: the day whose session began it
// grows by its price although the free hours are not used up, the days before it do not.
TEST_F(PeriodChartTest, TheDayThatBeganABlockGrowsByItsPrice) {
    s.ZetStunde = Money::FromUnits(2);
    s.ZetFrei = 5;  // the online account starts at 0, ten below the fee
    records = {Session(FromCivil(1997, 1, 15, 20, 0, 0), 60, 100, 0),
               Session(FromCivil(1997, 1, 19, 8, 0, 0), 10, 120, 0)};
    extras[SessionKey(records[0].StartTime)] = {60.0 * 60, 9'000'000, 0, std::nullopt};
    extras[SessionKey(records[1].StartTime)] = {10.0 * 60, 2'000'000, 0, Money::FromUnits(1)};
    // The account is the sum of both sessions, 1.00 + 1.20, with the block's 1.00 inside it.
    // Without the block 1.20 remains, far below the fee of 10.00, so the spending is 10.00 + 1.00
    // + 2.00 = 13.00. The 19th takes the traffic from 9 to 11 million bytes, past the 10 million
    // included.
    v.OnlineKonto = Money::FromRaw(22000);
    v.TelKonto = s.TelTarif;
    v.PeriodTraffic = {11'000'000, 0};
    v.PeriodVolumeCost = Money::FromUnits(1);
    const PeriodChart c = Lay(FromCivil(1997, 1, 20, 12, 0, 0), {10'000'000, false});
    EXPECT_EQ(c.days[0].spending, Money::FromUnits(12)) << "the fees";
    EXPECT_EQ(c.days[3].spending, Money::FromUnits(12));
    EXPECT_EQ(c.days[4].spending, Money::FromUnits(13)) << "the fees and the block";
    EXPECT_EQ(c.days[5].spending, BookedSpending(s, v));
}

// Early in a period the budget and the included volume are the highest figures of their scales:
// their lines must not lie on one another.
TEST_F(PeriodChartTest, TheBudgetLineAndTheIncludedLineStandApartWhereBothAreHighest) {
    s.Budget = Money::FromUnits(5000);
    const PeriodChart c = Lay(FromCivil(1997, 1, 20, 12, 0, 0), {10'000'000'000, false});
    ASSERT_TRUE(c.budgetLine && c.includedLine);
    // This guards the premise of the test: the cost scale ends little above the budget. If a
    // projection were higher, the lines would stand apart for that reason and the checks below
    // would prove nothing.
    ASSERT_LT(c.costTop, Money::FromUnits(5501)) << "the budget is the highest figure";
    EXPECT_GE(std::abs(c.budgetLine->from.y - c.includedLine->from.y), 150) << "lines 30 twips thick";
    EXPECT_GT(c.includedLine->from.y, plot.top + 150) << "the included line stays well inside the plot";
}

TEST_F(PeriodChartTest, AnEmptyPeriodHasLowBarsAndNoBudgetWithoutOne) {
    records.clear();
    v.OnlineKonto = Money::FromUnits(10);
    v.TelKonto = Money::FromUnits(2);
    s.Budget = Money();
    // The last second of the period makes its final day count as begun. With no sessions the bars
    // stay at the fees, 12.00, and the scale top must remain above zero because heights are
    // divided by it.
    const PeriodChart c = Lay(FromCivil(1997, 2, 14, 23, 59, 59));
    EXPECT_TRUE(c.days.back().past);
    EXPECT_EQ(c.days.back().spending, Money::FromUnits(12));
    EXPECT_FALSE(c.budgetLine);
    EXPECT_GT(c.costTop, Money());
}

}  // namespace
}  // namespace quentaro

namespace quentaro {
namespace {

// The year goes together with the separator next to it, whether it stands first or last, and day
// and month keep the order of the pattern. German pattern letters count as well as English ones.
TEST(DayMonthTextTest, IsTheRegionalShortDateWithoutItsYear) {
    const struct {
        const char* pattern;
        const char* sep;
        const char* expected;
    } cases[] = {
        {"TT.MM.JJ", ".", "15.12"},
        {"dd.MM.yyyy", ".", "15.12"},
        {"M/d/yy", "/", "12/15"},
        {"yyyy-MM-dd", "-", "12-15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        RegionalSettings rs = test::GermanSettings();
        rs.ShortDateFormat = c.pattern;
        rs.DateSep = c.sep;
        // The separator is held both as text and as a character code, so the two are set together
        // to keep the settings consistent.
        rs.DateSepCode = static_cast<int16_t>(c.sep[0]);
        EXPECT_EQ(DayMonthText(FromCivil(2026, 12, 15, 0, 0, 0), rs), c.expected);
    }
}

}  // namespace
}  // namespace quentaro
