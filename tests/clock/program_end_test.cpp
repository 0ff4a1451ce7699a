// SPDX-License-Identifier: GPL-3.0-or-later
// The program end: the summary, the corrections, the saves, cancelling, and the fees re-basing.
#include <gtest/gtest.h>

#include "clock/session_clock.hpp"
#include "support/clock_fakes.hpp"
#include "support/fake_clock.hpp"

namespace quentaro {
namespace {

// Takes SessionClock through the end of the program against fake books, host, port probe and time.
// A test prepares the shared ProgramState, may time a session, and calls ProgramEnd, Close or
// QuitRequested; then it compares the views the host was shown, the order of the writes in the
// books and the accounts left in the state. Callbacks on the fakes run code in the middle of a
// step, such as while the summary is open or an account is being written, to prove that a nested
// tick or quit neither books a session twice nor ends the program twice.
class ProgramEndTest : public ::testing::Test {
  protected:
    ProgramEndTest() : clock(state, fakeClock, books, probe, host) {
        state.session.RunStart = fakeClock.now();
        state.session.OnlineKonto = Money::FromUnits(50);
        state.session.TelKonto = Money::FromUnits(30);
    }
    // The first click starts a session and the second stops it, so this must be called while none
    // is running. No tick happens in between: the length comes from the clock times alone.
    void timeSession(int seconds) {
        clock.ClickClock();
        fakeClock.advanceSeconds(seconds);
        clock.ClickClock();
    }

    ProgramState state;
    test::FakeClock fakeClock;
    test::FakeBooks books;
    test::FakeProbe probe;
    test::FakeHost host;
    // Has to stay the last member: it is built from the ones above, and members are constructed in
    // declaration order.
    SessionClock clock;
};

TEST_F(ProgramEndTest, EndWithoutSessionShowsZerosSavesAndQuits) {
    fakeClock.advanceSeconds(90 * 60);
    EXPECT_TRUE(clock.ProgramEnd());
    ASSERT_EQ(host.views.size(), 1u);
    EXPECT_EQ(host.views[0].SitzZeit, "Sitzung von 10:00 bis 11:30");
    EXPECT_EQ(host.views[0].OnZeit, "Online Zeit : 00:00:00");
    EXPECT_EQ(host.views[0].SZetKosten, "0,00 DM");
    EXPECT_EQ(host.views[0].STelKosten, "0,00 DM");
    EXPECT_EQ(host.views[0].lblKosten, "ZET-Kosten");
    // Without a session there is no log entry, but the settings and then the account are still
    // written.
    EXPECT_EQ(books.events, (std::vector<std::string>{"settings normal", "account"}));
    EXPECT_EQ(state.session.OnlineKonto, Money::FromUnits(50));
    EXPECT_EQ(host.helpClosed, 1);
    EXPECT_EQ(host.quits, 1);
}

TEST_F(ProgramEndTest, TickOfTheStoppedClockDuringTheSummaryChangesNothing) {
    // The window's timer may still fire once while the summary is open, before the window has
    // taken in that the session stopped.
    state.session.AutoSaveSeconds = -1;
    clock.ClickClock();
    fakeClock.advanceSeconds(100);
    const OleDate stop = fakeClock.now();
    const std::string lastTickTime = state.look.LZeitText;
    std::string shownTime;
    // Runs while ProgramEnd is still waiting for the summary, when the session has already been
    // stopped and booked.
    host.whileOpen = [&] {
        fakeClock.advanceSeconds(1);
        clock.StopUhrTick();
        shownTime = state.look.LZeitText;
    };
    EXPECT_TRUE(clock.ProgramEnd());
    ASSERT_EQ(books.log.size(), 1u);
    EXPECT_EQ(books.log[0].end, stop);
    EXPECT_EQ(shownTime, lastTickTime);
    // The session of 100 s costs 75 cents, which makes the final account 50,75. A tick that added
    // the session to the already booked account would save more than that and break the limit.
    for (const test::FakeAccountSave& saved : books.accounts) {
        EXPECT_LE(saved.online, state.session.OnlineKonto) << "the session is in a saved account twice";
    }
}

TEST_F(ProgramEndTest, ToolWindowsGiveBackTheZoneAndPlaceBeforeTheSave) {
    // The download estimator lends the clock's zone and place while it is open.
    state.session.TarifZone = 3;
    state.placement.top = 4000;
    // The -1 can come from neither the clock nor the tool window, so it would reveal that the
    // settings were never saved.
    int zoneWhenSaved = -1;
    int topWhenSaved = -1;
    host.onCloseToolWindows = [this] {
        state.session.TarifZone = 1;
        state.placement.top = 16;
    };
    // Looks at the state at the moment of the save. Checking it after ProgramEnd would not show
    // whether the tool windows were closed before or after the settings were written.
    books.onSaveSettings = [&](const ProgramState& saved) {
        zoneWhenSaved = saved.session.TarifZone;
        topWhenSaved = saved.placement.top;
    };
    EXPECT_TRUE(clock.ProgramEnd());
    EXPECT_EQ(host.toolWindowsClosed, 1);
    EXPECT_EQ(zoneWhenSaved, 1);
    EXPECT_EQ(topWhenSaved, 16);
}

TEST_F(ProgramEndTest, RunningSessionIsStoppedAndBookedAndShown) {
    state.settings.ServiceLabel = "ABC";
    clock.ClickClock();
    fakeClock.advanceSeconds(125);
    EXPECT_TRUE(clock.ProgramEnd());
    EXPECT_EQ(books.log.size(), 1u);
    ASSERT_EQ(host.views.size(), 1u);
    EXPECT_EQ(host.views[0].OnZeit, "Online Zeit : 00:02:05");
    // The first 25 s are free of online cost, so 125 s leave 100 s at a cent. The telephone counts
    // from 20 s on: 105 s are two started minutes at 12 cents, 0,24.
    EXPECT_EQ(host.views[0].SZetKosten, "1,00 DM");
    EXPECT_EQ(host.views[0].STelKosten, "0,24 DM");
    EXPECT_EQ(host.views[0].lblKosten, "ABC-Tarife");
    // The first pair comes from stopping the session, the second from the end itself, which writes
    // the account again because the summary may have corrected it.
    EXPECT_EQ(books.events, (std::vector<std::string>{"log", "account", "settings normal", "account"}));
    EXPECT_EQ(books.accounts.back().online, Money::FromUnits(51));
}

TEST_F(ProgramEndTest, MinimisedOrJobWatchedEndShowsNoWindow) {
    struct Case {
        int16_t windowState;
        bool watchJob;
        int16_t massimo;
        bool window;
        const char* settings;
    };
    // The window appears when Massimo is 1, or when the clock is neither minimised nor maximised
    // and no job is watched. The settings text follows windowState alone: any value but 0 gives
    // "settings not normal".
    const Case cases[] = {
        {1, false, 0, false, "settings not normal"}, {0, true, 0, false, "settings normal"},
        {1, false, 1, true, "settings not normal"},  {0, true, 1, true, "settings normal"},
        {2, false, 0, false, "settings not normal"},
    };
    for (const Case& c : cases) {
        // Fresh state, books and host for each case, since ProgramEnd changes all of them. The
        // accounts therefore start at zero and not at the fixture's 50 and 30.
        ProgramState s;
        s.placement.windowState = c.windowState;
        s.WatchJob = c.watchJob;
        s.Massimo = c.massimo;
        test::FakeBooks b;
        test::FakeHost h;
        // The host would answer with a correction in each case, so an account left at zero proves
        // that it was not asked.
        h.answer = SessionEndResult{Money::FromUnits(7), Money::FromUnits(8)};
        SessionClock sc(s, fakeClock, b, probe, h);
        EXPECT_TRUE(sc.ProgramEnd());
        EXPECT_EQ(h.views.size(), c.window ? 1u : 0u);
        // Without the window there is no correction.
        EXPECT_EQ(s.session.OnlineKonto, c.window ? Money::FromUnits(7) : Money());
        EXPECT_EQ(b.events.front(), c.settings);
        EXPECT_EQ(h.quits, 1);
    }
}

TEST_F(ProgramEndTest, OkWithoutChangesKeepsTheExactAmounts) {
    timeSession(47);                                   // 22 s online at a cent: 0.22, and one unit
    // RunZetKosten becomes 2237 raw, shown as 0,22, which reads back as 2200. The account gets the
    // same 37 so that both stay in step, and an unchanged OK must not lose them.
    state.session.RunZetKosten += Money::FromRaw(37);  // an amount the currency format rounds
    state.session.OnlineKonto += Money::FromRaw(37);
    const Money online = state.session.OnlineKonto;
    const Money tel = state.session.TelKonto;
    EXPECT_TRUE(clock.ProgramEnd());
    EXPECT_EQ(host.views[0].SZetKosten, "0,22 DM");
    EXPECT_EQ(state.session.OnlineKonto, online);
    EXPECT_EQ(state.session.TelKonto, tel);
}

TEST_F(ProgramEndTest, CorrectionRebasesBothAccountsOnTheShownAmounts) {
    timeSession(47);
    state.session.RunZetKosten += Money::FromRaw(37);
    state.session.OnlineKonto += Money::FromRaw(37);
    const Money online = state.session.OnlineKonto;
    const Money tel = state.session.TelKonto;
    // Only the telephone amount is lowered, to a negative one.
    host.answer = SessionEndResult{Money::FromRaw(2200), Money::FromUnits(-1)};
    EXPECT_TRUE(clock.ProgramEnd());
    // 47 s are 27 s past the telephone delay, so one started minute of 12 cents (1200 raw) is
    // taken out before the corrected amount goes in.
    EXPECT_EQ(state.session.TelKonto, tel - Money::FromRaw(1200) + Money::FromUnits(-1));
    // The online account takes the displayed, rounded amount.
    EXPECT_EQ(state.session.OnlineKonto, online - Money::FromRaw(2237) + Money::FromRaw(2200));
    EXPECT_EQ(books.accounts.back().online, state.session.OnlineKonto);
    EXPECT_EQ(books.accounts.back().tel, state.session.TelKonto);
}

TEST_F(ProgramEndTest, CancelKeepsTheProgramRunningAndDisarmsTheWatch) {
    state.SyncroEnd = true;
    // Massimo makes the summary appear although a job is watched; without it there would be no
    // window to cancel.
    state.Massimo = 1;
    state.WatchJob = true;
    host.cancel = true;
    timeSession(60);
    // Taken after the session has been booked, so that its own log and account writes do not count
    // as saves of the cancelled end.
    const size_t eventsBefore = books.events.size();
    EXPECT_FALSE(clock.Close());
    EXPECT_TRUE(state.settings.DialogCancelled);
    EXPECT_FALSE(state.SyncroEnd);
    EXPECT_FALSE(state.WatchJob);
    EXPECT_EQ(books.events.size(), eventsBefore) << "nothing is saved";
    EXPECT_EQ(host.quits, 0);
    // The run goes on; the next end shows the run's totals with the sessions that follow.
    host.cancel = false;
    timeSession(60);
    EXPECT_TRUE(clock.ProgramEnd());
    // The cancelled end did not reset the run's totals: 60 s before it and 60 s after it give two
    // minutes.
    EXPECT_EQ(host.views.back().OnZeit, "Online Zeit : 00:02:00");
}

TEST_F(ProgramEndTest, NoSecondProgramEndWhileTheSummaryIsOpen) {
    state.Massimo = 1;
    state.WatchJob = true;
    state.ComTimerEnabled = true;
    // A watched job that is no longer active makes ComTimerTick start the program end by itself.
    probe.jobActive = false;
    // Starts as true so that the false checked below can only come from the nested call.
    bool nested = true;
    // Tries both ways into a second end, the timer and a direct call. Each has to return without
    // opening another summary.
    host.whileOpen = [&] {
        clock.ComTimerTick();
        nested = clock.ProgramEnd();
    };
    clock.ComTimerTick();
    EXPECT_FALSE(nested);
    EXPECT_EQ(host.views.size(), 1u);
    EXPECT_EQ(host.quits, 1);
}

TEST_F(ProgramEndTest, SessionThatThePortStartedDuringTheSummaryIsBooked) {
    state.settings.ActiveMode = 1;
    state.ComTimerEnabled = true;
    probe.busy = true;
    // The busy port makes the tick start a session after ProgramEnd has already dealt with any
    // running one, so the end has to look again once the summary closes.
    host.whileOpen = [&] {
        clock.ComTimerTick();
        fakeClock.advanceSeconds(40);
    };
    EXPECT_TRUE(clock.ProgramEnd());
    EXPECT_FALSE(clock.sessionRunning());
    ASSERT_EQ(books.log.size(), 1u);
    EXPECT_EQ(DurationSeconds(books.log[0].end - books.log[0].start), 40);
    // 40 s less the 25 free ones are 15 s at a cent, 1500 raw.
    EXPECT_EQ(books.accounts.back().online, Money::FromUnits(50) + Money::FromRaw(1500));
}

TEST_F(ProgramEndTest, QuitInTheMiddleOfASaveWaitsForItAndBooksTheSessionOnce) {
    // Whatever runs events in the middle of the periodic save's account write (a tick, a quit
    // signal) must not start another save there, nor let the interrupted one land last.
    state.session.AutoSaveSeconds = 60;
    clock.ClickClock();
    const OleDate start = fakeClock.now();
    bool inside = false;
    // The nested calls happen during the first account write only. The flag and the count keep the
    // writes that follow from entering here again.
    books.onSaveAccount = [&](const ProgramState&) {
        if (inside || books.accounts.size() != 1) {
            return;
        }
        inside = true;
        // These 13 s pass inside the save made at 61 s, so the session is 74 s long when the
        // postponed quit finally stops it.
        fakeClock.advanceSeconds(13);
        clock.StopUhrTick();
        clock.QuitRequested();
        EXPECT_EQ(host.quits, 0) << "the program end waits for the save under way";
        inside = false;
    };
    // The save is due once more than 60 s have passed, so it falls on the 61st and last round, and
    // the quit takes effect before the loop ends.
    for (int i = 0; i < 61; ++i) {
        fakeClock.advanceSeconds(1);
        clock.StopUhrTick();
    }
    EXPECT_EQ(host.quits, 1);
    EXPECT_FALSE(clock.sessionRunning());
    // Periodic save, stop, program end, in this order. The nested tick adds no pair of its own,
    // although time has moved on.
    EXPECT_EQ(books.events, (std::vector<std::string>{"log", "account", "log", "account", "settings normal", "account"}));
    ASSERT_EQ(books.accounts.size(), 3u);
    // The periodic save noted the part of the session it holds; the stop and the end hold it whole.
    EXPECT_EQ(books.accounts[0].held.start, start);
    EXPECT_EQ(DurationSeconds(books.accounts[0].held.bookedUpTo - start), 61);
    EXPECT_EQ(books.accounts[0].held.zet, books.accounts[0].online - Money::FromUnits(50));
    // Once the session is booked the note must be empty, or the saved account would still claim a
    // session under way.
    EXPECT_FALSE(books.accounts[1].held.running());
    ASSERT_EQ(books.log.size(), 1u);
    EXPECT_EQ(DurationSeconds(books.log[0].end - books.log[0].start), 74);
    EXPECT_EQ(DurationSeconds(books.accounts.back().onlineZeit), 74) << "booked once, not twice";
    EXPECT_EQ(books.accounts.back().online, Money::FromUnits(50) + books.log[0].zet);
}

// The save asked for when the desktop session's manager went away: the running session goes
// into the log and the account at once and runs on; nothing is written without a session or
// after the end, and the later stop books it once.
TEST_F(ProgramEndTest, SaveOfTheRunningSessionOnRequestKeepsItRunningAndBooksItOnce) {
    clock.SaveRunningSession();
    EXPECT_TRUE(books.events.empty()) << "no session, nothing to save";

    // Long enough that no periodic save falls into this session, so the writes seen are those
    // asked for.
    state.session.AutoSaveSeconds = 600;
    clock.ClickClock();
    const OleDate start = fakeClock.now();
    fakeClock.advanceSeconds(42);
    // Drops whatever the start may have written, so that the next check sees the requested save
    // alone.
    books.events.clear();
    clock.SaveRunningSession();
    EXPECT_EQ(books.events, (std::vector<std::string>{"log", "account"}));
    EXPECT_TRUE(clock.sessionRunning());
    ASSERT_EQ(books.accounts.size(), 1u);
    EXPECT_EQ(books.accounts[0].held.start, start);
    EXPECT_EQ(DurationSeconds(books.accounts[0].held.bookedUpTo - start), 42);

    fakeClock.advanceSeconds(18);
    clock.QuitRequested();
    ASSERT_EQ(books.log.size(), 1u);
    // 42 s before the request and 18 s after it give one record of 60 s: the stop rewrites the
    // record the save had made.
    EXPECT_EQ(DurationSeconds(books.log[0].end - books.log[0].start), 60);
    EXPECT_EQ(DurationSeconds(books.accounts.back().onlineZeit), 60) << "booked once";
    const size_t written = books.events.size();
    clock.SaveRunningSession();
    EXPECT_EQ(books.events.size(), written) << "nothing after the end";
}

// ApplyFeesUpdate moves the accounts by the difference between old and new fees. More free hours
// lower the online account by the hourly price for each added hour, 5 times 49500 raw being
// 247500, and a higher monthly fee is added to its own account.
TEST(FeesUpdateTest, RebasesTheAccountsOnTheNewFees) {
    struct Case {
        const char* name;
        int16_t oldFrei;
        Money oldStunde;
        int16_t newFrei;
        Money newStunde;
        Money newZetTarif;
        Money newTelTarif;
        Money onlineChange;
        Money telChange;
    };
    // The loop never sets the old monthly fees, so these two must match the defaults of
    // AppSettings; otherwise even the unchanged case would move the accounts.
    const Money zetTarif = Money::FromRaw(149250);
    const Money telTarif = Money::FromRaw(246000);
    const Case cases[] = {
        {"unchanged", 5, Money::FromRaw(44250), 5, Money::FromRaw(44250), zetTarif, telTarif, Money(),
         Money()},
        {"one more free hour", 5, Money::FromRaw(44250), 6, Money::FromRaw(44250), zetTarif, telTarif,
         Money::FromRaw(-44250), Money()},
        {"five more free hours", 5, Money::FromRaw(49500), 10, Money::FromRaw(49500), zetTarif, telTarif,
         Money::FromRaw(-247500), Money()},
        {"higher fees", 5, Money::FromRaw(44250), 5, Money::FromRaw(44250), zetTarif + Money::FromUnits(2),
         telTarif + Money::FromUnits(3), Money::FromUnits(2), Money::FromUnits(3)},
    };
    for (const Case& c : cases) {
        AppSettings s;
        s.ZetFrei = c.oldFrei;
        s.ZetStunde = c.oldStunde;
        SessionVariables v;
        v.OnlineKonto = Money::FromUnits(20);
        v.TelKonto = Money::FromUnits(40);
        // Starts from the current fees, so that fields the case does not touch compare equal at
        // the end.
        FeeValues fees = FeesOf(s);
        fees.ZetFrei = c.newFrei;
        fees.ZetStunde = c.newStunde;
        fees.ZetTarif = c.newZetTarif;
        fees.TelTarif = c.newTelTarif;
        // A new KostenTakt reaches the settings but must not move an account, as the unchanged
        // case shows.
        fees.KostenTakt = Money::FromRaw(1100);
        ApplyFeesUpdate(s, v, fees);
        EXPECT_EQ(v.OnlineKonto, Money::FromUnits(20) + c.onlineChange) << c.name;
        EXPECT_EQ(v.TelKonto, Money::FromUnits(40) + c.telChange) << c.name;
        EXPECT_EQ(FeesOf(s), fees) << c.name;
    }
}

}  // namespace
}  // namespace quentaro
