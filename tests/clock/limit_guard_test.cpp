// SPDX-License-Identifier: GPL-3.0-or-later
// The action at the limit: when it is reached, the countdown, holding, and what is ended.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "clock/limit_guard.hpp"
#include "records/period_chart.hpp"
#include "support/regional.hpp"

namespace quentaro {
namespace {

// Both limits count as reached at equality, one step below is still free, and a budget or volume
// of zero means there is no such limit. Once blocks are sold at a price, passing the volume just
// costs money, so the budget alone decides.
TEST(LimitReached, BudgetOrVolumeByThePlan) {
    // One unit is 10000 raw steps, so the 299999 of the first row is the largest amount below this
    // budget.
    const Money budget = Money::FromUnits(30);
    const uint64_t mb = 1000 * 1000;
    struct Case {
        const char* why;
        // Filled in order: spending, budget, bytes used, bytes included, and whether blocks have a
        // price. Values left out keep their defaults.
        LimitFigures figures;
        LimitReason expected;
    } cases[] = {
        {"below the budget", {Money::FromRaw(299999), budget}, LimitReason::None},
        {"the budget exactly", {budget, budget}, LimitReason::Budget},
        {"no budget: spending alone never reaches a limit", {Money::FromUnits(500), Money()}, LimitReason::None},
        {"the included volume used up", {Money(), budget, 10 * mb, 10 * mb}, LimitReason::Volume},
        {"a byte short of it", {Money(), budget, 10 * mb - 1, 10 * mb}, LimitReason::None},
        {"no plan", {Money(), budget, 10 * mb, 0}, LimitReason::None},
        {"blocks cost money: the volume is no limit of its own",
         {Money::FromUnits(1), budget, 12 * mb, 10 * mb, true},
         LimitReason::None},
        {"blocks cost money: the budget is the limit", {budget, budget, 12 * mb, 10 * mb, true}, LimitReason::Budget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(LimitReached(c.figures), c.expected);
    }
}

TEST(LimitReached, TextsNameTheFigures) {
    const RegionalSettings rs = test::GermanSettings();
    // 301200 raw steps are 30,12 in the text.
    const LimitFigures money{Money::FromRaw(301200), Money::FromUnits(30)};
    EXPECT_EQ(LimitReasonText(LimitReason::Budget, money, rs), "Das Budget von 30,00 DM ist erreicht (30,12 DM).");
    // The last value is the unit step. With 1024 the 10485760 bytes are exactly 10,0 MB; with 1000
    // they would read 10,5.
    LimitFigures volume{Money(), Money(), 10'485'760, 10 * 1024 * 1024, false, 1024};
    EXPECT_EQ(LimitReasonText(LimitReason::Volume, volume, rs),
              "Das Inklusivvolumen von 10,0 MB ist verbraucht (10,0 MB).");
    // One decimal is shown, rounded: 1,55 becomes 1,6. The unit grows with the amount, and zero
    // stays in MB.
    EXPECT_EQ(VolumeText(1'550'000'000, 1000, rs), "1,6 GB");
    EXPECT_EQ(VolumeText(0, 1000, rs), "0,0 MB");
}

// What the guard measures comes from the program's state: the period's bytes with the running
// session's, against the plan; with a block price the blocks are money and the budget decides.
TEST(LimitInputs, TheVolumeOfThePeriodWithTheRunningSession) {
    ProgramState state;
    state.settings.PlanIncludedMb = 10;
    // Far above anything spent here, so the volume alone can be the reason at first.
    state.settings.Budget = Money::FromUnits(1000);
    state.settings.LimitDisconnect = 1;
    state.session.PeriodTraffic = {8'000'000, 1'000'000};
    // The period holds 9000000 bytes and the running session 1500000, together 10500000 against a
    // plan of 10000000. Neither part passes the plan by itself.
    state.session.SessionTraffic = LinkCounters{1'000'000, 500'000};
    state.look.sessionState = SessionState::On;
    const OleDate now = FromCivil(1997, 1, 20, 12, 0, 0);
    LimitInputs in = LimitInputsOf(state, {}, now);
    EXPECT_TRUE(in.enabled);
    EXPECT_EQ(in.figures.usedBytes, 10'500'000u);
    EXPECT_EQ(in.figures.includedBytes, 10'000'000u);
    EXPECT_EQ(LimitReached(in.figures), LimitReason::Volume);

    // Counted as the provider counts: the received bytes alone stay below the plan.
    state.settings.PlanReceivedOnly = true;
    // Even the larger direction, 8000000 + 1000000, stays under the 10000000 of the plan.
    EXPECT_EQ(LimitReached(LimitInputsOf(state, {}, now).figures), LimitReason::None);
    state.settings.PlanReceivedOnly = false;

    // Blocks at a price: the volume past the plan is money, and the budget is the limit.
    state.settings.PlanBlockMb = 5;
    state.settings.PlanBlockPrice = Money::FromUnits(1);
    in = LimitInputsOf(state, {}, now);
    EXPECT_TRUE(in.figures.blockPriced);
    // The bytes are still past the plan, but they no longer count as a limit, and the budget of
    // 1000 is far away.
    EXPECT_EQ(LimitReached(in.figures), LimitReason::None);
    state.settings.Budget = Money::FromUnits(40);
    // With 35 on the account and no session cost the budget of 40 holds. The 6 units of the
    // session passed in below bring it to 41.
    state.session.OnlineKonto = Money::FromUnits(35);
    state.session.TelKonto = Money();
    EXPECT_EQ(LimitReached(LimitInputsOf(state, {}, now).figures), LimitReason::None);
    // The running session's cost, its block included, reaches the budget.
    in = LimitInputsOf(state, {Money::FromUnits(6), Money(), Money::FromUnits(1)}, now);
    EXPECT_EQ(LimitReached(in.figures), LimitReason::Budget) << in.figures.spending.toPlainText();

    // Between sessions a stale traffic of the last one counts no more.
    state.settings.PlanBlockMb = 0;
    state.settings.Budget = Money::FromUnits(1000);
    state.look.sessionState = SessionState::Off;
    // SessionTraffic still holds its 1500000 bytes, yet only the 9000000 of the period are
    // counted. The session's state decides this, not whether a traffic value is present.
    EXPECT_EQ(LimitInputsOf(state, {}, now).figures.usedBytes, 9'000'000u);
}

// Answers the guard's questions from plain fields and notes down what it asks for, so no link is
// cut and no process gets a signal. The fields do not react to the calls: a job stays alive after
// a signal until the test changes jobAlive.
struct RecordingActions final : LimitActions {
    std::vector<int> warnings;  // the seconds left of each warning shown
    std::vector<std::string> bodies;
    int withdrawn = 0;
    bool manages = true;
    LinkEnd linkResult = LinkEnd::Ended;
    std::vector<std::string> endedLinks;
    bool jobAlive = false;
    std::vector<int> signals;
    std::vector<std::string> reports;

    // Called once for each tick of the countdown, so the length of the list is the number of
    // seconds warned.
    void warn(const std::string&, const std::string& body, int secondsLeft) override {
        warnings.push_back(secondsLeft);
        bodies.push_back(body);
    }
    void withdrawWarning() override { ++withdrawn; }
    bool managesLink(const PortSource&) override { return manages; }
    LinkEnd endLink(const PortSource& source) override {
        endedLinks.push_back(source.name);
        return linkResult;
    }
    bool jobRunning(const JobHandle&) override { return jobAlive; }
    void signalJob(const JobHandle&, int signal) override { signals.push_back(signal); }
    void report(const std::string& text) override { reports.push_back(text); }
};

class LimitGuardTest : public ::testing::Test {
  protected:
    // Starts over the limit, 31 of 30 units, with a running session on a link that can be ended:
    // the first tick of a test begins the countdown unless the test changes something.
    LimitGuardTest() {
        in.enabled = true;
        in.sessionRunning = true;
        in.figures = {Money::FromUnits(31), Money::FromUnits(30)};
        in.source = {PortSource::Kind::Interface, "ppp0"};
    }
    // Ticks once a second from `from` up to and including `to`.
    void RunSeconds(double from, double to) {
        // Both ends are included, so equal values give one tick. The guard measures by the time it
        // is handed, so the next call should go on after the last one.
        for (double t = from; t <= to; t += 1) {
            guard.tick(in, rs, t);
        }
    }

    RegionalSettings rs = test::GermanSettings();
    RecordingActions actions;
    LimitGuard guard{actions};
    LimitInputs in;
};

TEST_F(LimitGuardTest, CountsDownAMinuteThenEndsTheLinkOnce) {
    // The tick at 100 warns with 60 seconds left and the one at 159 with 1, which makes 60
    // warnings. The link is ended by the tick at 160.
    RunSeconds(100, 159);
    EXPECT_TRUE(guard.counting());
    EXPECT_TRUE(actions.endedLinks.empty()) << "nothing is ended before the minute is out";
    ASSERT_EQ(actions.warnings.size(), 60u);
    EXPECT_EQ(actions.warnings.front(), 60);
    EXPECT_EQ(actions.warnings.back(), 1);
    EXPECT_NE(actions.bodies.front().find("Verbindung ppp0 in 60 s"), std::string::npos) << actions.bodies.front();
    // Runs well past the end although the figures stay over the limit and the session still counts
    // as running. A guard that forgot it had acted would start again or cut the link twice.
    RunSeconds(160, 200);
    EXPECT_EQ(actions.endedLinks, std::vector<std::string>{"ppp0"});
    ASSERT_EQ(actions.reports.size(), 1u);
    EXPECT_EQ(actions.reports[0],
              "Quentaro hat die Verbindung ppp0 getrennt: Das Budget von 30,00 DM ist erreicht (31,00 DM).");
    EXPECT_FALSE(guard.counting());
}

TEST_F(LimitGuardTest, TheIncludedVolumeUsedUpEndsTheLinkAfterTheCountdown) {
    in.figures = {Money::FromUnits(5), Money::FromUnits(30), 9'999'999, 10'000'000};
    RunSeconds(0, 10);
    EXPECT_FALSE(guard.counting()) << "a byte short of the plan";
    in.figures.usedBytes = 10'000'000;
    // The count starts at 11, when the last byte is used, so the link ends at 71. The quiet ticks
    // before that do not shorten the minute.
    RunSeconds(11, 80);
    EXPECT_EQ(actions.endedLinks, std::vector<std::string>{"ppp0"});
    ASSERT_EQ(actions.reports.size(), 1u);
    EXPECT_EQ(actions.reports[0], "Quentaro hat die Verbindung ppp0 getrennt: Das Inklusivvolumen von 10,0 MB ist "
                                  "verbraucht (10,0 MB).");
}

TEST_F(LimitGuardTest, HoldingKeepsTheSessionButANewSessionIsWarnedAgain) {
    RunSeconds(0, 30);
    guard.hold();
    EXPECT_FALSE(guard.counting());
    // Runs far past the original minute to show that holding cancels the action for this session
    // and does not merely delay it.
    RunSeconds(31, 300);
    EXPECT_TRUE(actions.endedLinks.empty());
    EXPECT_EQ(actions.withdrawn, 1);
    in.sessionRunning = false;
    // One tick without a session is needed: the guard learns of the session's end from its inputs,
    // and that ends the hold.
    RunSeconds(301, 301);
    in.sessionRunning = true;
    RunSeconds(302, 302);
    EXPECT_TRUE(guard.counting()) << "the next session over the limit gets its own countdown";
}

TEST_F(LimitGuardTest, NeverActsWhileOffAndStopsWhenTheLimitGoes) {
    in.enabled = false;
    RunSeconds(0, 120);
    EXPECT_TRUE(actions.warnings.empty());
    in.enabled = true;
    // Time spent switched off does not count towards the minute. The ten ticks give ten warnings,
    // starting at the full countdown.
    RunSeconds(121, 130);
    in.figures.budget = Money::FromUnits(50);  // a larger budget set in the dialog
    // 31 of 50 is under the limit again, so the countdown is withdrawn once and nothing is ended.
    RunSeconds(131, 300);
    EXPECT_TRUE(actions.endedLinks.empty());
    EXPECT_EQ(actions.withdrawn, 1);
    in.sessionRunning = false;
    // The figures are over the limit again, but without a running session there is nothing to
    // count down for; the warnings stay at ten.
    in.figures.budget = Money::FromUnits(30);
    RunSeconds(301, 400);
    EXPECT_EQ(actions.warnings.size(), 10u) << "no session, no countdown";
}

// When there is neither a link that can be ended nor a job, the guard says so instead of counting
// down to nothing. Unlike a hold, this is not renewed by the next session: two sessions give one
// report.
TEST_F(LimitGuardTest, SaysOnceWhereItCannotAct) {
    struct Case {
        const char* why;
        PortSource source;
        const char* text;
    } cases[] = {
        {"a link NetworkManager does not manage", {PortSource::Kind::Interface, "wwan0"},
         "Quentaro kann die Verbindung nicht trennen: die Verbindung wwan0 wird nicht von NetworkManager verwaltet."},
        {"a serial port of another program", {PortSource::Kind::Device, "/dev/ttyS1"},
         "Quentaro kann die Verbindung nicht trennen: der COM-Port 2 gehört einem anderen Programm."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case needs its own guard, since the guard remembers that it has already spoken.
        RecordingActions quiet;
        quiet.manages = false;
        LimitGuard g(quiet);
        in.source = c.source;
        // Counted from zero, so the text names the COM-Port 2.
        in.comPort = 1;
        for (int session = 0; session < 2; ++session) {
            in.sessionRunning = true;
            for (int t = 0; t < 90; ++t) {
                // The second session starts at 1000, which keeps the time rising. The 90 ticks are
                // longer than a countdown would be.
                g.tick(in, rs, session * 1000 + t);
            }
            in.sessionRunning = false;
            g.tick(in, rs, session * 1000 + 90);
        }
        EXPECT_TRUE(quiet.warnings.empty()) << "no countdown for what cannot be ended";
        ASSERT_EQ(quiet.reports.size(), 1u);
        EXPECT_NE(quiet.reports[0].find(c.text), std::string::npos) << quiet.reports[0];
    }
}

TEST_F(LimitGuardTest, EndsTheMetersJobAndKillsItWhenItStays) {
    in.source = {PortSource::Kind::Device, "/dev/ttyS1"};
    // A serial port cannot be cut, but with a job there is something to end, so the countdown runs
    // after all.
    in.job = JobHandle{4242, 7};
    actions.jobAlive = true;
    // The minute ends at 60 with SIGTERM. At 64 the job has had four seconds and is still left
    // alone.
    RunSeconds(0, 64);
    EXPECT_EQ(actions.signals, std::vector<int>{SIGTERM});
    EXPECT_EQ(actions.reports.back(),
              "Quentaro hat den Auftrag beendet: Das Budget von 30,00 DM ist erreicht (31,00 DM).");
    RunSeconds(65, 65);
    EXPECT_EQ(actions.signals, (std::vector<int>{SIGTERM, SIGKILL})) << "five seconds after SIGTERM";
    // The job still counts as alive, but nothing follows SIGKILL.
    RunSeconds(66, 100);
    EXPECT_EQ(actions.signals.size(), 2u);
}

TEST_F(LimitGuardTest, AJobThatEndsOnTermIsNotKilled) {
    in.job = JobHandle{4242, 7};
    actions.jobAlive = true;
    RunSeconds(0, 60);
    EXPECT_EQ(actions.endedLinks.size(), 1u) << "the link and the job both end";
    EXPECT_NE(actions.reports.back().find("die Verbindung ppp0 getrennt und den Auftrag beendet"), std::string::npos);
    // The job is gone before the five seconds are over, so the guard has to ask again before it
    // kills.
    actions.jobAlive = false;
    RunSeconds(61, 70);
    EXPECT_EQ(actions.signals, std::vector<int>{SIGTERM});
}

TEST_F(LimitGuardTest, ALinkThatWouldNotEndIsReported) {
    // A metered link may have no interface name; the report then speaks of the metered link
    // without one.
    in.source = {PortSource::Kind::Metered, ""};
    actions.linkResult = LimitActions::LinkEnd::Failed;
    // The last tick is the one that tries to end the link. The failure is reported at once, in
    // place of the text that claims success.
    RunSeconds(0, 60);
    ASSERT_EQ(actions.reports.size(), 1u);
    EXPECT_NE(actions.reports[0].find("NetworkManager hat die getaktete Verbindung nicht getrennt."),
              std::string::npos)
        << actions.reports[0];
}

}  // namespace
}  // namespace quentaro
