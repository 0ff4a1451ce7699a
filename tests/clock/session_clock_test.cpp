// SPDX-License-Identifier: GPL-3.0-or-later
// Session timing, the periodic save, the display and its colours, driven by the fake clock.
#include <gtest/gtest.h>

#include "clock/session_clock.hpp"
#include "support/clock_fakes.hpp"
#include "support/fake_clock.hpp"

namespace quentaro {
namespace {

// Runs SessionClock second by second on a fake clock and checks what a session costs, when it is
// saved and what the display shows. ClickClock starts or stops a session, StopUhrTick refreshes
// the time and saves when the interval has passed, and both work on the one ProgramState that the
// tests read back. While a session runs, its cost is found in the saved accounts but not in the
// account in memory, which takes it over at the stop. The expected amounts rest on 25 free seconds
// online and 20 on the telephone.
class SessionClockTest : public ::testing::Test {
  protected:
    SessionClockTest() : clock(state, fakeClock, books, probe, host) {
        state.session.RunStart = fakeClock.now();
        state.session.SessionStart = fakeClock.now();
        state.session.SessionEnd = fakeClock.now();
        state.look.LZeitText = "Popup - Menüs : Hier Klicken";
    }
    // Advances the fake clock second by second, ticking StopUhr while it is enabled.
    void runSeconds(int seconds) {
        // Single steps matter for the periodic save: a jump over several intervals would give one
        // tick and so at most one save. A stopped clock still moves on in time but gets no tick.
        for (int i = 0; i < seconds; ++i) {
            fakeClock.advanceSeconds(1);
            if (state.StopUhrEnabled) {
                clock.StopUhrTick();
            }
        }
    }

    ProgramState state;
    test::FakeClock fakeClock;
    test::FakeBooks books;
    test::FakeProbe probe;
    test::FakeHost host;
    // Built from the members above, so it has to be declared after them.
    SessionClock clock;
};

TEST_F(SessionClockTest, ClickStartsASessionInRedAndShowsTheTimeAtOnce) {
    clock.ClickClock();
    EXPECT_EQ(SessionCaption(state.look.sessionState), "AN");
    EXPECT_EQ(SessionColour(state.look.sessionState), colors::kRed);
    EXPECT_TRUE(state.StopUhrEnabled);
    EXPECT_TRUE(state.look.LZeitLarge);
    // Shown by the click itself; no tick has run yet.
    EXPECT_EQ(state.look.LZeitText, "00:00:00");
    EXPECT_EQ(state.look.LZeitColor, colors::kWhite);
    EXPECT_TRUE(books.log.empty());
    runSeconds(65);
    EXPECT_EQ(state.look.LZeitText, "00:01:05");
}

TEST_F(SessionClockTest, StopBooksTheSessionOnceInTheLogAndTheAccount) {
    state.session.OnlineKonto = Money::FromUnits(10);
    state.session.TelKonto = Money::FromUnits(20);
    state.session.OnlineZeit = Seconds(3600);
    const OleDate start = fakeClock.now();
    clock.ClickClock();
    runSeconds(100);
    clock.ClickClock();
    EXPECT_EQ(SessionCaption(state.look.sessionState), "AUS");
    EXPECT_EQ(SessionColour(state.look.sessionState), colors::kGray);
    EXPECT_EQ(state.look.LZeitColor, colors::kGray);
    // The last tick came at 100 s, so the text is still right although the stop leaves it alone.
    EXPECT_EQ(state.look.LZeitText, "00:01:40");  // not refreshed at the stop
    EXPECT_FALSE(state.StopUhrEnabled);
    // 75 s of online time at a cent, 2 started minutes of telephone time at 12 cents.
    const Money zet = Money::FromRaw(7500);
    // The telephone is counted from 20 s on: the remaining 80 s begin a second minute, and two
    // units of 12 cents make 2400 raw.
    const Money tel = Money::FromRaw(2400);
    EXPECT_EQ(state.session.SessionZetKosten, zet);
    EXPECT_EQ(state.session.SessionTelKosten, tel);
    EXPECT_EQ(state.session.RunZetKosten, zet);
    EXPECT_EQ(state.session.OnlineKonto, Money::FromUnits(10) + zet);
    EXPECT_EQ(state.session.TelKonto, Money::FromUnits(20) + tel);
    EXPECT_EQ(DurationSeconds(state.session.LastSessionTime), 100);
    EXPECT_EQ(DurationSeconds(state.session.RunOnlineTime), 100);
    // The 3600 s from earlier sessions stay in; this one adds its 100.
    EXPECT_EQ(DurationSeconds(state.session.OnlineZeit), 3700);
    ASSERT_EQ(books.log.size(), 1u);
    EXPECT_EQ(books.log[0].start, start);
    EXPECT_EQ(books.log[0].end, fakeClock.now());
    EXPECT_EQ(books.log[0].zet, zet);
    ASSERT_EQ(books.accounts.size(), 1u);
    EXPECT_EQ(books.accounts[0].online, state.session.OnlineKonto);
    EXPECT_EQ(books.accounts[0].tel, state.session.TelKonto);
    EXPECT_EQ(books.accounts[0].budget, state.settings.Budget);
}

TEST_F(SessionClockTest, SessionShorterThanTheTelephoneDelayIsBookedWithZeroCosts) {
    clock.ClickClock();
    // One second short of the delay is also short of the free online time, so both costs are zero.
    // The session is logged and the account saved all the same.
    runSeconds(state.settings.TelDelay - 1);
    clock.ClickClock();
    ASSERT_EQ(books.log.size(), 1u);
    EXPECT_EQ(books.log[0].tel, Money());
    EXPECT_EQ(books.log[0].zet, Money());
    EXPECT_EQ(books.accounts.size(), 1u);
}

TEST_F(SessionClockTest, FiveHourSessionSavesEveryIntervalIntoOneRecord) {
    state.session.OnlineKonto = Money::FromUnits(10);
    clock.ClickClock();
    runSeconds(300);
    EXPECT_TRUE(books.accounts.empty()) << "the save is due only past 300 s";
    runSeconds(1);
    ASSERT_EQ(books.accounts.size(), 1u);
    // The account on disk carries the running session, the one in memory does not.
    EXPECT_EQ(books.accounts[0].online, Money::FromUnits(10) + Money::FromRaw(100) * (301 - 25));
    EXPECT_EQ(state.session.OnlineKonto, Money::FromUnits(10));
    EXPECT_EQ(DurationSeconds(books.accounts[0].onlineZeit), 301);
    runSeconds(5 * 3600 - 301);
    // A save needs more than 300 s since the last one, so it comes each 301 s: 18000 / 301 gives
    // 59 whole intervals.
    EXPECT_EQ(books.accounts.size(), static_cast<size_t>(5 * 3600 / 301));
    EXPECT_EQ(state.look.LZeitText, "05:00:00");
    clock.ClickClock();
    ASSERT_EQ(books.log.size(), 1u) << "the saves and the stop rewrite one record";
    EXPECT_EQ(DurationSeconds(books.log[0].end - books.log[0].start), 5 * 3600);
    // The saves on the way leave no trace in memory: the whole session is added once, 17975 s at a
    // cent or 179,75.
    EXPECT_EQ(state.session.OnlineKonto, Money::FromUnits(10) + Money::FromRaw(100) * (5 * 3600 - 25));
}

// A plan of 10 MB with 5 MB blocks at 1,00: the session that begins a block pays it as online
// cost, in its log record (with the side file's share of volume), in the account and its note
// at the periodic save; the period's bytes grow by the session's at its end.
TEST_F(SessionClockTest, TheSessionThatBeginsABlockPaysItAsOnlineCost) {
    state.settings.PlanIncludedMb = 10;
    state.settings.PlanBlockMb = 5;
    state.settings.PlanBlockPrice = Money::FromUnits(1);
    // 9,5 MB are already used, received and sent bytes together, which leaves half a megabyte
    // before the first block.
    state.session.PeriodTraffic = {9'000'000, 500'000};
    // The counters do not start at zero, so the session's volume has to be the difference from the
    // reading at the click.
    probe.counters = LinkCounters{100, 200};
    clock.ClickClock();
    probe.counters = LinkCounters{100 + 400'000, 200 + 100'000};  // 9,5 + 0,5 MB: still included
    runSeconds(301);
    ASSERT_EQ(books.accounts.size(), 1u);
    const Money time = Money::FromRaw(100) * (301 - 25);
    EXPECT_EQ(books.accounts[0].online, time);
    EXPECT_EQ(books.accounts[0].held.traffic, (LinkCounters{400'000, 100'000}));
    // The saved account holds the period's bytes with the running session's added, exactly 10 000
    // 000 here. Reaching the limit does not yet begin a block.
    EXPECT_EQ(books.accounts[0].traffic, (LinkCounters{9'400'000, 600'000}));
    probe.counters = LinkCounters{100 + 1'400'000, 200 + 100'000};  // one byte of a block and more
    runSeconds(301);
    ASSERT_EQ(books.accounts.size(), 2u);
    // The session now has 1,5 MB and the period 11 MB, one into the first block. Its price of 1,00
    // comes on top of the 577 paid seconds.
    EXPECT_EQ(books.accounts[1].online, Money::FromRaw(100) * (602 - 25) + Money::FromUnits(1));
    EXPECT_EQ(books.log.back().volume, Money::FromUnits(1));
    // The account's block cost and the note's hold the block as well; the one in memory does
    // not until the session is booked.
    EXPECT_EQ(books.accounts[0].volumeCost, Money());
    EXPECT_EQ(books.accounts[1].volumeCost, Money::FromUnits(1));
    EXPECT_EQ(books.accounts[1].held.volume, Money::FromUnits(1));
    EXPECT_EQ(state.session.PeriodVolumeCost, Money());
    clock.ClickClock();
    EXPECT_EQ(books.log.back().zet, Money::FromRaw(100) * (602 - 25) + Money::FromUnits(1));
    EXPECT_EQ(books.log.back().volume, Money::FromUnits(1));
    // The 1 400 000 and 100 000 bytes of the session enter the period once, at the stop, however
    // many saves came before.
    EXPECT_EQ(state.session.PeriodTraffic, (LinkCounters{10'400'000, 600'000}));
    EXPECT_EQ(books.accounts.back().traffic, state.session.PeriodTraffic);
    EXPECT_EQ(state.session.PeriodVolumeCost, Money::FromUnits(1));
    EXPECT_EQ(books.accounts.back().volumeCost, Money::FromUnits(1));

    // The next session within the same block pays no block; a session without byte counts
    // (a serial port) adds no volume.
    probe.counters = LinkCounters{0, 0};
    clock.ClickClock();
    // 11 MB and 2 more are 13, still inside the block that reaches to 15, so the volume cost is
    // zero.
    probe.counters = LinkCounters{2'000'000, 0};
    runSeconds(10);
    clock.ClickClock();
    EXPECT_EQ(books.log.back().volume, Money());
    // An empty optional stands for a source without byte counts, which is not the same as counters
    // at zero.
    probe.counters.reset();
    clock.ClickClock();
    runSeconds(10);
    clock.ClickClock();
    EXPECT_EQ(state.session.PeriodTraffic, (LinkCounters{12'400'000, 600'000}));
    EXPECT_EQ(state.session.PeriodVolumeCost, Money::FromUnits(1));
    EXPECT_EQ(books.accounts.back().volumeCost, Money::FromUnits(1));
}

TEST_F(SessionClockTest, SaveAtEveryTickWithMinusOne) {
    state.session.AutoSaveSeconds = -1;
    clock.ClickClock();
    EXPECT_EQ(books.accounts.size(), 1u) << "the first tick of the session saves too";
    runSeconds(3);
    // One save from the click and three from the ticks, while the log keeps a single record that
    // is rewritten.
    EXPECT_EQ(books.accounts.size(), 4u);
    EXPECT_EQ(books.log.size(), 1u);
}

TEST_F(SessionClockTest, DisplayColoursFollowTheDelays) {
    struct Case {
        int telDelay;
        int zetDelay;
        int elapsed;
        Rgb colour;
    };
    // White up to the telephone delay, yellow beyond it and red once the online delay has passed
    // as well. Both limits are exclusive: 20 s is still white, 21 is yellow. With the delays
    // swapped, 21 s stays white, because passing the online delay alone is not enough.
    const Case cases[] = {
        {20, 25, 0, colors::kWhite},   {20, 25, 20, colors::kWhite}, {20, 25, 21, colors::kYellow},
        {20, 25, 25, colors::kYellow}, {20, 25, 26, colors::kRed},   {25, 20, 21, colors::kWhite},
        {25, 20, 26, colors::kRed},    {0, 0, 1, colors::kRed},
    };
    for (const Case& c : cases) {
        state.settings.TelDelay = static_cast<int16_t>(c.telDelay);
        state.settings.ZetDelay = static_cast<int16_t>(c.zetDelay);
        state.session.SessionStart = fakeClock.now() - Seconds(c.elapsed);
        // The start is kept as wall time and as monotonic seconds. Both are set back by the same
        // amount so that the elapsed time agrees whichever is read.
        state.session.SessionStartMonotonic = fakeClock.monotonicSeconds() - c.elapsed;
        clock.ShowClockTime("00:00:01");
        EXPECT_EQ(state.look.LZeitColor, c.colour) << c.telDelay << "/" << c.zetDelay << " at " << c.elapsed;
    }
}

TEST_F(SessionClockTest, DisplayDropsWholeDaysButTheTotalsKeepThem) {
    clock.ClickClock();
    // One jump and one tick are enough, since the elapsed time comes from the clock and not from
    // counting ticks.
    fakeClock.advanceSeconds(25 * 3600);
    clock.StopUhrTick();
    EXPECT_EQ(state.look.LZeitText, "01:00:00");
    clock.ClickClock();
    EXPECT_EQ(DurationSeconds(state.session.RunOnlineTime), 25 * 3600);
    // The day missing from the display is still charged: 90000 s less the 25 free ones.
    EXPECT_EQ(state.session.OnlineKonto, Money::FromRaw(100) * (25 * 3600 - 25));
}

TEST_F(SessionClockTest, ElapsedTimesShowNoAmPmUnderATwelveHourSetting) {
    state.settings.regional.TimeFormat24 = 0;
    state.settings.regional.TimeLeadingZero = 0;
    clock.ClickClock();
    // An elapsed time is no time of day, so the twelve-hour setting must not turn the hour 0 into
    // 12. Only the missing leading zero shows.
    runSeconds(3);
    EXPECT_EQ(state.look.LZeitText, "0:00:03");
    runSeconds(81);
    EXPECT_TRUE(clock.ProgramEnd());
    ASSERT_EQ(host.views.size(), 1u);
    // 3 and 81 s make 84, and the summary uses the same format as the display.
    EXPECT_EQ(host.views[0].OnZeit, "Online Zeit : 0:01:24");
}

TEST_F(SessionClockTest, ZoneChangedDuringTheSessionPricesTheWholeSession) {
    clock.ClickClock();
    runSeconds(100);
    clock.SelectZone(3);
    // The session reaches 350 s, so one periodic save falls after the change of zone and the stop
    // prices the session again.
    runSeconds(250);
    clock.ClickClock();
    ASSERT_GE(books.pricedZones.size(), 2u);
    EXPECT_EQ(books.pricedZones.back(), 3);
    // The first pricing is that of the save, so the ticks of the first 100 s asked for no price
    // and the old zone never appears.
    EXPECT_EQ(books.pricedZones.front(), 3) << "the periodic save at 301 s already used the new zone";
}

TEST_F(SessionClockTest, MinimisedClockShowsTheTimeOnlyInTheCaption) {
    state.settings.ServiceLabel = "ABC";
    clock.ClickClock();
    state.placement.windowState = 1;
    clock.Resize();
    runSeconds(5);
    EXPECT_EQ(state.look.windowCaption, "ZET-Uhr : 00:00:05 ABC");
    // LZeit keeps the text from the click, as the ticks write to the caption while the clock is
    // minimised.
    EXPECT_EQ(state.look.LZeitText, "00:00:00");
    clock.ClickClock();
    // No ticks run after the stop, but time goes on: the start is now 35 s back, past both delays,
    // which the colour after restoring depends on.
    runSeconds(30);
    EXPECT_EQ(state.look.windowCaption, "ZET-Uhr : 00:00:05 ABC") << "a stop leaves the caption";
    clock.Resize();
    EXPECT_EQ(state.look.windowCaption, "ZET-Uhr : 00:00:05 ABC");
    // Restored: the caption is plain, LZeit shows the run's time, red after the delays.
    state.placement.windowState = 0;
    clock.Resize();
    EXPECT_EQ(state.look.windowCaption, "ZET-Uhr");
    EXPECT_EQ(state.look.LZeitText, "00:00:05");
    EXPECT_EQ(state.look.LZeitColor, colors::kRed);
}

TEST_F(SessionClockTest, ResizeBeforeAnySessionOnlySetsTheCaption) {
    clock.Resize();
    EXPECT_EQ(state.look.windowCaption, "ZET-Uhr");
    // With no session in this run there is no time to show, so the text set by the fixture must
    // survive.
    EXPECT_EQ(state.look.LZeitText, "Popup - Menüs : Hier Klicken");
}

TEST_F(SessionClockTest, CurrentMonthTotalCountsAtLeastTheMonthlyFee) {
    state.settings.ZetTarif = Money::FromUnits(15);
    state.session.TelKonto = Money::FromUnits(30);
    state.session.OnlineKonto = Money::FromUnits(3);
    // The online part is the larger of the fee and the account: 15 instead of 3, plus 30 for the
    // telephone. With 40 in the account the fee no longer matters and the total is 70.
    EXPECT_EQ(CurrentMonthTotalOf(state), Money::FromUnits(45));
    state.session.OnlineKonto = Money::FromUnits(40);
    EXPECT_EQ(CurrentMonthTotalOf(state), Money::FromUnits(70));
}

}  // namespace
}  // namespace quentaro
