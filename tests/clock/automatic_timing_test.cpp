// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic timing by the port, the job watch, "Simultan-Ende" and the modes of the clock.
#include <gtest/gtest.h>

#include "clock/mode_display.hpp"
#include "clock/session_clock.hpp"
#include "support/clock_fakes.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_messages.hpp"

namespace quentaro {
namespace {

// Drives a SessionClock against fakes for time, books, port probe and host, so each test decides
// what a tick gets to see. The state is shared by the tests and the clock: its two timer flags
// decide which ticks second() delivers, and those ticks and the clicks switch the flags in turn.
class AutomaticTimingTest : public ::testing::Test {
  protected:
    AutomaticTimingTest() : clock(state, fakeClock, books, probe, host) {}

    // Runs the start-up step alone, without a tick. Settings that the message depends on, such as
    // ComPort and its device entry, must be set before this call. portBusy feeds the start-up
    // decision and nothing else; what later ticks find comes from probe.busy.
    void startUp(StartMode mode, bool portBusy, const std::string& linkInterface = {}) {
        state.settings.startMode = mode;
        SetTimingModeAtStartUp(state, portBusy, messages, linkInterface);
    }
    // One second of both timers, in the order the window's timers would fire.
    void second() {
        // Time moves before either tick, so both see the same new second.
        fakeClock.advanceSeconds(1);
        // The order decides what happens at the edges of a session: the port tick that starts one
        // comes after this check, so the first StopUhrTick follows a second later, while the port
        // tick that ends one comes after that second's StopUhrTick.
        if (state.StopUhrEnabled) {
            clock.StopUhrTick();
        }
        if (state.ComTimerEnabled) {
            clock.ComTimerTick();
        }
    }

    ProgramState state;
    test::FakeClock fakeClock;
    test::FakeBooks books;
    test::FakeProbe probe;
    test::FakeHost host;
    test::RecordingMessages messages;
    // Declared last, so that everything it works on is built before it and destroyed after it.
    SessionClock clock;
};

TEST_F(AutomaticTimingTest, ModeDisplayAtStartUp) {
    struct Case {
        StartMode mode;
        bool busy;
        bool watchJob;
        const char* caption;
        Rgb colour;
        bool frame;
        bool timer;
        int16_t activeMode;
    };
    // The port's state matters in AutoAktiv alone: busy there means the passive display, no timer
    // and mode 2, as if AutoPassiv had been configured. Manuell ignores it. The last row shows
    // that a watched job keeps the timer running even in Manuell, with the display unchanged.
    const Case cases[] = {
        {StartMode::Manuell, false, false, "AUS", colors::kGray, false, false, 0},
        {StartMode::Manuell, true, false, "AUS", colors::kGray, false, false, 0},
        {StartMode::AutoAktiv, false, false, "AUS", colors::kGray, true, true, 1},
        {StartMode::AutoAktiv, true, false, "passiv", colors::kCyan, true, false, 2},
        {StartMode::AutoPassiv, false, false, "passiv", colors::kCyan, true, false, 2},
        {StartMode::Manuell, false, true, "AUS", colors::kGray, false, true, 0},
    };
    for (const Case& c : cases) {
        ProgramState s;
        s.WatchJob = c.watchJob;
        s.settings.startMode = c.mode;
        test::RecordingMessages m;
        SetTimingModeAtStartUp(s, c.busy, m);
        // The number is the mode times ten plus the busy flag. The job watch is not part of it, so
        // the first and the last row give the same number.
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.busy);
        EXPECT_EQ(SessionCaption(s.look.sessionState), c.caption);
        EXPECT_EQ(SessionColour(s.look.sessionState), c.colour);
        EXPECT_EQ(s.look.ComModeVisible, c.frame);
        EXPECT_EQ(s.ComTimerEnabled, c.timer);
        EXPECT_EQ(s.settings.ActiveMode, c.activeMode);
        // The fallback to passive is the one case that tells the user something.
        EXPECT_EQ(m.messages.size(), c.mode == StartMode::AutoAktiv && c.busy ? 1u : 0u);
    }
}

TEST_F(AutomaticTimingTest, BusyPortAtStartTellsTheUserAndFallsBackToPassive) {
    // ComPort counts from zero, while the message counts from one: 1 appears as "COM-Port : 2".
    state.settings.ComPort = 1;
    startUp(StartMode::AutoAktiv, true);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages.messages[0].title, "");
    EXPECT_EQ(messages.messages[0].text,
              "Der COM-Port : 2 ist zur Zeit belegt, es wird auf AutoPassiv umgeschaltet.\r\n"
              "Nach beenden des entsprechenden Programms kann durch Klick auf den Uhr-Button wieder auf "
              "AutoAktiv geschaltet werden.");
    // A click in the passive state starts nothing; it turns polling on.
    clock.ClickClock();
    EXPECT_EQ(SessionCaption(state.look.sessionState), "AUS");
    EXPECT_EQ(SessionColour(state.look.sessionState), colors::kGray);
    EXPECT_TRUE(state.look.ComModeVisible);
    EXPECT_TRUE(state.ComTimerEnabled);
    EXPECT_EQ(state.settings.ActiveMode, 1);
    // The log stays empty because the click moved the mode from passive to polling and opened no
    // session that would have to be booked.
    EXPECT_TRUE(books.log.empty());
    probe.busy = false;
    // The first poll after the switch finds a free port, so the caption stays as it was.
    second();
    EXPECT_EQ(SessionCaption(state.look.sessionState), "AUS");
}

// Unlike a busy serial port, a network link that is up at the start does not lead to the passive
// mode. The user gets an information message, polling stays on, and the first tick opens the
// session.
TEST_F(AutomaticTimingTest, ANetworkLinkUpAtStartIsASessionFromTheStart) {
    const struct {
        const char* device;
        // Empty when the probe found no name; the message then leaves the name out instead of
        // showing a gap.
        const char* interface;  // what the probe found behind the entry
        const char* named;
    } cases[] = {{"net:ppp0", "ppp0", "Die Netzwerkverbindung ppp0 besteht schon beim Start."},
                 {"net:metered", "wwan0", "Die getaktete Verbindung wwan0 (NetworkManager) besteht schon beim Start."},
                 {"net:metered", "", "Die getaktete Verbindung (NetworkManager) besteht schon beim Start."}};
    for (const auto& c : cases) {
        ProgramState fresh;
        // The state is overwritten in place because the fixture's clock works on this very object.
        // Together with the cleared log and messages this lets each row expect exactly one entry.
        // The clock itself lives on, which works because each row ends with its session closed.
        state = fresh;
        books.log.clear();
        messages.messages.clear();
        state.settings.ComPort = 1;
        state.settings.ComPortDevices[1] = c.device;
        // Needed besides the flag given to startUp: the ticks ask the probe, and with a free port
        // no session would start.
        probe.busy = true;
        startUp(StartMode::AutoAktiv, true, c.interface);
        ASSERT_EQ(messages.messages.size(), 1u) << c.device;
        EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
        EXPECT_TRUE(messages.messages[0].text.starts_with(c.named)) << messages.messages[0].text;
        EXPECT_EQ(state.settings.ActiveMode, 1) << "stays AutoAktiv";
        second();
        EXPECT_EQ(SessionCaption(state.look.sessionState), "AN") << c.device;
        second();
        probe.busy = false;
        second();
        EXPECT_EQ(SessionCaption(state.look.sessionState), "AUS") << "the link's end ends the session";
        ASSERT_EQ(books.log.size(), 1u) << c.device;
        // The first tick starts the session, the third finds the link gone: two seconds. The time
        // the link was up before the first tick is not counted.
        EXPECT_EQ(DurationSeconds(books.log[0].end - books.log[0].start), 2);
    }
}

// The program end books the running session while its link is still up; the polling during the
// summary and the quit does not take the same link for a new session.
TEST_F(AutomaticTimingTest, QuittingWithTheLinkUpBooksTheSessionOnce) {
    startUp(StartMode::AutoAktiv, false);
    probe.busy = true;
    // The first of the 30 ticks starts the session, so 29 seconds have passed when the program end
    // books it.
    for (int i = 0; i < 30; ++i) {
        second();
    }
    // Lets two more seconds tick while the summary is open, with the link still up. Were polling
    // to take the link for a new session here, a second record would appear in the log.
    host.whileOpen = [this] {
        second();
        second();
    };
    ASSERT_TRUE(clock.ProgramEnd());
    second();
    ASSERT_EQ(books.log.size(), 1u);
    // Still 29 and not 31: the session was closed before the summary opened, so the time spent
    // looking at it is not charged.
    EXPECT_EQ(DurationSeconds(books.log[0].end - books.log[0].start), 29);
    EXPECT_EQ(SessionCaption(state.look.sessionState), "AUS");
}

// Cancelling the summary keeps the program running but does not undo the booking: the log has its
// record although ProgramEnd returned false. The next tick finds the link still up and starts a
// fresh session, so the hold on polling during the quit must end with the cancellation.
TEST_F(AutomaticTimingTest, ACancelledSummaryTimesTheLinkAgain) {
    startUp(StartMode::AutoAktiv, false);
    probe.busy = true;
    second();
    second();
    host.cancel = true;
    ASSERT_FALSE(clock.ProgramEnd());
    ASSERT_EQ(books.log.size(), 1u);
    second();
    EXPECT_EQ(SessionCaption(state.look.sessionState), "AN") << "the program runs on with the link up";
}

TEST_F(AutomaticTimingTest, PortStartsAndStopsTheSessionWithinATick) {
    startUp(StartMode::AutoAktiv, false);
    second();
    EXPECT_EQ(SessionCaption(state.look.sessionState), "AUS");
    probe.busy = true;
    second();
    EXPECT_EQ(SessionCaption(state.look.sessionState), "AN");
    for (int i = 0; i < 120; ++i) {
        second();
    }
    probe.busy = false;
    second();
    EXPECT_EQ(SessionCaption(state.look.sessionState), "AUS");
    ASSERT_EQ(books.log.size(), 1u);
    // The session starts in the second tick, runs through 120 more and ends in the one after: 120
    // + 1 = 121 seconds. The idle first tick does not count.
    EXPECT_EQ(DurationSeconds(books.log[0].end - books.log[0].start), 121);
    EXPECT_EQ(books.accounts.size(), 1u);
    EXPECT_EQ(probe.probedPorts.back(), state.settings.ComPort);
}

TEST_F(AutomaticTimingTest, LinkBytesOfTheSessionAreCountedWhileTheLinkIsThere) {
    startUp(StartMode::AutoAktiv, false);
    // The reading at the start is the baseline; these 5000 and 700 bytes were moved before the
    // session and must not be charged to it.
    probe.counters = LinkCounters{5000, 700};
    probe.busy = true;
    second();
    ASSERT_EQ(SessionCaption(state.look.sessionState), "AN");
    probe.counters = LinkCounters{6000, 900};
    second();
    // The interface is created anew under its name: its counters start again from zero.
    probe.counters = LinkCounters{300, 40};
    // A reading below the last one counts in full from zero. Subtracting 6000 from 300 would give
    // a negative amount or, unsigned, a huge one.
    second();
    // The link ends and its interface vanishes with it: the last reading stands.
    probe.counters.reset();
    probe.busy = false;
    second();
    ASSERT_EQ(books.log.size(), 1u);
    ASSERT_TRUE(books.log[0].traffic.has_value());
    // Received by the first counter: 1000 up to the second reading, then 300 after the restart,
    // 1300 in all. The second counter gives 200 + 40 = 240.
    EXPECT_EQ(*books.log[0].traffic, (LinkCounters{1300, 240}));

    // A serial port has no counters: the bytes stay unknown.
    probe.busy = true;
    second();
    probe.busy = false;
    second();
    ASSERT_EQ(books.log.size(), 2u);
    // Unknown is kept apart from zero: the record has no traffic at all, as the probe's counters
    // are still unset from the step above.
    EXPECT_FALSE(books.log[1].traffic.has_value());
}

TEST_F(AutomaticTimingTest, ClickInAutoAktivTimesByHandWithPollingOff) {
    startUp(StartMode::AutoAktiv, false);
    // The click takes over from the port: it hides the mode frame and stops polling, since a poll
    // finding the port free could otherwise end the hand-started session. ActiveMode stays 1, and
    // the second click does not bring polling back.
    clock.ClickClock();
    EXPECT_EQ(SessionCaption(state.look.sessionState), "AN");
    EXPECT_FALSE(state.look.ComModeVisible);
    EXPECT_FALSE(state.ComTimerEnabled);
    EXPECT_EQ(state.settings.ActiveMode, 1);
    clock.ClickClock();
    EXPECT_EQ(SessionCaption(state.look.sessionState), "AUS");
    EXPECT_FALSE(state.ComTimerEnabled);
}

TEST_F(AutomaticTimingTest, PassiveAndManualTicksNeverProbeThePort) {
    for (const StartMode mode : {StartMode::Manuell, StartMode::AutoPassiv}) {
        ProgramState s;
        s.settings.startMode = mode;
        SetTimingModeAtStartUp(s, false, messages);
        s.WatchJob = true;  // the timer runs for the job watch
        // Keeps the watched job alive, so the tick does not go on to end the program.
        probe.jobActive = true;
        SessionClock c(s, fakeClock, books, probe, host);
        // The probe is shared by both passes, so its list is emptied just before the tick under
        // test.
        probe.probedPorts.clear();
        c.ComTimerTick();
        EXPECT_TRUE(probe.probedPorts.empty());
    }
}

// With the watch armed and the probe reporting no job, a single tick quits the program. Massimo
// decides whether the summary is shown first; the account is saved last in both cases, even though
// no session ran.
TEST_F(AutomaticTimingTest, EndedJobEndsTheProgramWithoutTheSummaryUnlessMassimo) {
    for (const int16_t massimo : {0, 1}) {
        ProgramState s;
        s.WatchJob = true;
        s.SyncroEnd = true;
        s.ComTimerEnabled = true;
        s.Massimo = massimo;
        // Host and books are new for each pass, so the counts start from zero.
        test::FakeHost h;
        test::FakeBooks b;
        probe.jobActive = false;
        SessionClock c(s, fakeClock, b, probe, h);
        c.ComTimerTick();
        EXPECT_EQ(h.quits, 1);
        EXPECT_EQ(h.views.size(), massimo != 0 ? 1u : 0u);
        EXPECT_EQ(b.events.back(), "account");
    }
}

TEST_F(AutomaticTimingTest, SyncroEndClicks) {
    // Without a job only the mark changes.
    clock.ClickSyncroEnd();
    EXPECT_TRUE(state.SyncroEnd);
    EXPECT_FALSE(state.WatchJob);
    EXPECT_FALSE(state.ComTimerEnabled);
    clock.ClickSyncroEnd();
    EXPECT_FALSE(state.SyncroEnd);
    // With a running job the watch is armed and the timer runs.
    probe.jobActive = true;
    // The mark is off after the two clicks above, so this one sets it again, now with a job to
    // watch.
    clock.ClickSyncroEnd();
    EXPECT_TRUE(state.WatchJob);
    EXPECT_TRUE(state.ComTimerEnabled);
    // Unchecking in Manuell stops the timer.
    clock.ClickSyncroEnd();
    EXPECT_FALSE(state.WatchJob);
    EXPECT_FALSE(state.ComTimerEnabled);
}

// The timer serves both the job watch and port polling. Dropping the watch may stop it only when
// polling does not need it, which depends on the mode in force and not just on the configured one.
TEST_F(AutomaticTimingTest, UncheckingSyncroEndKeepsPollingThatIsInForce) {
    // Configured AutoAktiv, and AutoAktiv reached by a click in the passive state.
    for (const StartMode mode : {StartMode::AutoAktiv, StartMode::AutoPassiv}) {
        ProgramState s;
        s.settings.startMode = mode;
        SetTimingModeAtStartUp(s, false, messages);
        SessionClock c(s, fakeClock, books, probe, host);
        if (mode == StartMode::AutoPassiv) {
            c.ClickClock();
        }
        probe.jobActive = true;
        // The first click arms the watch, the second drops it.
        c.ClickSyncroEnd();
        c.ClickSyncroEnd();
        EXPECT_TRUE(s.ComTimerEnabled) << static_cast<int>(mode);
    }
}

TEST_F(AutomaticTimingTest, StartSettingsSetTheModeDisplay) {
    struct Case {
        StartMode mode;
        bool syncroEnd;
        const char* caption;
        bool frame;
        bool timer;
    };
    const Case cases[] = {
        {StartMode::Manuell, false, "AUS", false, false},
        {StartMode::AutoAktiv, false, "AUS", true, true},
        {StartMode::AutoPassiv, false, "passiv", true, false},
        {StartMode::Manuell, true, "AUS", false, true},
    };
    for (const Case& c : cases) {
        ProgramState s;
        s.SyncroEnd = c.syncroEnd;
        SessionClock sc(s, fakeClock, books, probe, host);
        // The values are the mode, the port, TelDelay and ZetDelay, in that order. The negative
        // delay must come through unchanged. In the last row the SyncroEnd mark is enough to run
        // the timer in Manuell, without WatchJob being set by the test.
        sc.ApplyStartSettings({c.mode, 2, -5, 40});
        EXPECT_EQ(SessionCaption(s.look.sessionState), c.caption);
        EXPECT_EQ(s.look.ComModeVisible, c.frame);
        EXPECT_EQ(s.ComTimerEnabled, c.timer);
        EXPECT_EQ(s.settings.startMode, c.mode);
        EXPECT_EQ(s.settings.ActiveMode, static_cast<int16_t>(c.mode));
        EXPECT_EQ(s.settings.ComPort, 2);
        EXPECT_EQ(s.settings.TelDelay, -5);
        EXPECT_EQ(s.settings.ZetDelay, 40);
    }
}

// New start settings must not leave an open session behind: it is stopped and booked before the
// new mode takes over the display.
TEST_F(AutomaticTimingTest, StartSettingsStopAndBookARunningSessionFirst) {
    clock.ClickClock();
    fakeClock.advanceSeconds(90);
    clock.ApplyStartSettings({StartMode::AutoPassiv, 1, 20, 25});
    EXPECT_FALSE(state.StopUhrEnabled);
    ASSERT_EQ(books.log.size(), 1u);
    // No tick ran in these 90 seconds, so the length comes from the clock's times and not from
    // counting ticks.
    EXPECT_EQ(DurationSeconds(state.session.LastSessionTime), 90);
    EXPECT_EQ(SessionCaption(state.look.sessionState), "passiv");
}

TEST_F(AutomaticTimingTest, StayOnTopFollowsItsCheckMark) {
    clock.ToggleStayOnTop();
    clock.ToggleStayOnTop();
    // The host is told of each change, in order, and not just of the final state.
    EXPECT_EQ(host.stayOnTop, (std::vector<bool>{true, false}));
    EXPECT_FALSE(state.StayOnTop);
}

}  // namespace
}  // namespace quentaro
