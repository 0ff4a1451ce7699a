// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator without its window: the toggle, the times, the pauses and the busy wait.
#include "simulator/simulator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "sim_test_support.hpp"
#include "simulator/busy_wait.hpp"

namespace ravemo {
namespace {

using namespace std::chrono_literals;

// Drives the simulator through its public calls with times passed in as text, and checks the
// state, the noted times, the port lock and the pauses. A toggle with a usable port gives "An",
// one without gives "AnPlus", and the next toggle returns to "Aus" whatever port it names.
// SperreTick yields a pause only outside "Aus", so Pauses needs a simulator that was toggled on
// first; on an empty result value() throws. The busy wait is tested apart, mostly on a clock that
// its own naps move.
std::vector<std::chrono::milliseconds> Pauses(Simulator& s, int count) {
    std::vector<std::chrono::milliseconds> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(s.SperreTick().value());
    }
    return out;
}

TEST(Simulator, ToggleCyclesThroughTheStatesAndNotesTheTimes) {
    const test::Pty pty;
    const test::TempDir lockDir;
    Simulator s(lockDir.path());
    EXPECT_EQ(s.state(), ComState::Aus);
    EXPECT_EQ(s.zeiten(), "");

    // The steps share one simulator, so each row starts from the state the row above left; their
    // order matters.
    const struct {
        std::string comNr;
        const char* time;
        ComState state;
        const char* zeiten;
        bool held;
    } steps[] = {
        {pty.slave(), "14:02:10", ComState::An, "14:02:10", true},
        {pty.slave(), "14:07:55", ComState::Aus, "14:02:10 - 14:07:55", false},
        {"", "15:00:00", ComState::AnPlus, "15:00:00", false},
        {"", "15:00:01", ComState::Aus, "15:00:00 - 15:00:01", false},
        {"/dev/does-not-exist", "16:00:00", ComState::AnPlus, "16:00:00", false},
        // The field may change while the port is held: the next toggle lets go of the held one.
        {"/dev/does-not-exist", "16:00:05", ComState::Aus, "16:00:00 - 16:00:05", false},
        {pty.slave(), "17:00:00", ComState::An, "17:00:00", true},
        {"3", "17:30:00", ComState::Aus, "17:00:00 - 17:30:00", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.time);
        s.Toggle(step.comNr, step.time);
        EXPECT_EQ(s.state(), step.state);
        EXPECT_EQ(s.zeiten(), step.zeiten);
        EXPECT_EQ(s.port().held(), step.held);
        // The probe tries the lock from outside in every row, also in those that name another
        // port. It succeeds exactly when the simulator does not hold the pseudo-terminal.
        EXPECT_EQ(test::ProbeDevice(pty.slave()).flocked, !step.held);
    }
    EXPECT_EQ(ComStateText(ComState::Aus), "AUS");
    EXPECT_EQ(ComStateText(ComState::An), "AN");
    EXPECT_EQ(ComStateText(ComState::AnPlus), "AN+");
}

TEST(Simulator, EndLetsTheHeldPortGo) {
    const test::Pty pty;
    const test::TempDir lockDir;
    Simulator s(lockDir.path());
    s.Toggle(pty.slave(), "10:00:00");
    ASSERT_EQ(s.state(), ComState::An);
    s.End();
    EXPECT_TRUE(test::ProbeDevice(pty.slave()).flocked);
    // The lock file has to go with the port, or the folder would still hold it here.
    EXPECT_TRUE(std::filesystem::is_empty(lockDir.path()));
}

TEST(Simulator, NoPauseWhileAusAndAPauseEveryTickOtherwise) {
    const test::TempDir lockDir;
    Simulator s(lockDir.path());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(s.SperreTick());
    }
    s.Toggle("", "10:00:00");
    ASSERT_EQ(s.state(), ComState::AnPlus);
    const auto first = s.SperreTick();
    ASSERT_TRUE(first);
    s.Toggle("", "10:00:05");
    EXPECT_FALSE(s.SperreTick());

    // The ticks while "AUS" draw no random values: the pauses go on as in a run without them.
    Simulator fresh(lockDir.path());
    fresh.Toggle("", "10:00:00");
    // Equal first pauses show that the three ticks before the toggle did not advance the
    // generator.
    EXPECT_EQ(fresh.SperreTick(), first);
}

TEST(Simulator, EveryRunPausesAlike) {
    const test::TempDir lockDir;
    Simulator a(lockDir.path());
    Simulator b(lockDir.path());
    a.Toggle("", "10:00:00");
    b.Toggle("", "11:00:00");
    // The start times differ on purpose: the pauses must not depend on them.
    const auto pausesA = Pauses(a, 50);
    EXPECT_EQ(pausesA, Pauses(b, 50));

    // The sequence every user sees: a change of the generator would change it for all of them.
    EXPECT_EQ(std::vector(pausesA.begin(), pausesA.begin() + 4),
              (std::vector<std::chrono::milliseconds>{1754ms, 4646ms, 2990ms, 2745ms}));

    // Another seed pauses differently.
    Simulator other(lockDir.path(), 1.0);
    other.Toggle("", "10:00:00");
    EXPECT_NE(Pauses(other, 50), pausesA);
}

TEST(Simulator, PausesSpreadOverZeroToFiveSeconds) {
    const test::TempDir lockDir;
    Simulator s(lockDir.path());
    s.Toggle("", "10:00:00");
    // The default seed makes these 2000 draws the same in every run, so the tight limits at both
    // ends cannot fail by chance.
    const auto pauses = Pauses(s, 2000);
    const auto [shortest, longest] = std::minmax_element(pauses.begin(), pauses.end());
    EXPECT_GE(*shortest, 0ms);
    EXPECT_LT(*shortest, 100ms);
    EXPECT_LT(*longest, 5000ms);
    EXPECT_GT(*longest, 4900ms);
}

TEST(PauseRandom, StaysBelowOne) {
    PauseRandom r;
    double largest = 0;
    for (int i = 0; i < 100000; ++i) {
        const double v = r.Next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        largest = std::max(largest, v);
    }
    EXPECT_GT(largest, 0.999);
}

// A clock that moves only while the wait naps.
class StepClock final : public WaitClock {
  public:
    explicit StepClock(Duration start) : m_now(start) {}
    Duration Now() override { return m_now; }
    // Time advances by exactly the nap asked for, so napped is the whole time the wait took.
    void Nap(Duration d) override {
        napped += d;
        m_now += d;
    }
    Duration napped{};

  private:
    Duration m_now;
};

// The end is strict: a wait of 4999 ms must nap more than 4999 ms and at most 5000 ms, and even a
// wait of 0 ms naps once.
TEST(BusyWait, EndsOnceMoreThanTheTimeHasPassed) {
    const struct {
        std::chrono::milliseconds wait;
        WaitClock::Duration start;
    } cases[] = {
        {0ms, 0ms},
        {1ms, 0ms},
        {4999ms, 0ms},
        // Across a day's end the monotonic clock just goes on.
        {3000ms, 24h - 1s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait.count());
        StepClock clock(c.start);
        BusyWait(c.wait, clock);
        EXPECT_GT(clock.napped, c.wait);
        EXPECT_LE(clock.napped, c.wait + 1ms);
    }
}

TEST(BusyWait, AStopRequestEndsItEarly) {
    StepClock clock(0ms);
    int asked = 0;
    // The request turns true at its tenth call. The count of ten shows that the wait asks no
    // further after a yes, and the short nap total that it asks often.
    BusyWait(5000ms, clock, [&] { return ++asked == 10; });
    EXPECT_EQ(asked, 10);
    EXPECT_LT(clock.napped, 10ms);
}

TEST(BusyWait, ReallyWaitsOnTheSystemClock) {
    SteadyWaitClock clock;
    const auto start = std::chrono::steady_clock::now();
    BusyWait(30ms, clock);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GT(took, 30ms);
    // The upper limit is wide because a loaded machine may wake the thread late.
    EXPECT_LT(took, 2s);
}

}  // namespace
}  // namespace ravemo
