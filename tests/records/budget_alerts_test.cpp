// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/budget_alerts.hpp"

#include <gtest/gtest.h>

#include "records/month_rollover.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

// A month without fees, so that the spending is the two accounts; a budget of 100,00.
AppSettings Settings(const std::filesystem::path& ini = {}) {
    // The hourly rate is set, but the tests hand finished amounts to the check. Without a path
    // IniFile stays empty, which is enough for calls of DueBudgetAlerts; tests that run
    // BudgetAlerts pass a file in a temporary directory, since the alerts already sent are kept
    // there.
    AppSettings s;
    s.ZetTarif = Money();
    s.TelTarif = Money();
    s.ZetStunde = Money::FromUnits(3);
    s.ZetFrei = 0;
    s.Budget = Money::FromUnits(100);
    s.IniFile = ini;
    return s;
}

// Both amounts are whole currency units, so against the budget of 100 their sum is also the
// percentage: Spent(40, 40) stands at 80 %. LastVisit and PeriodTraffic keep their defaults.
SessionVariables Spent(int64_t online, int64_t tel) {
    SessionVariables v;
    v.OnlineKonto = Money::FromUnits(online);
    v.TelKonto = Money::FromUnits(tel);
    return v;
}

// Answers each notice before notify returns, so after a check the tests can at once look at the
// settings file and at unshown() for the outcome.
class Recorder final : public AlertNotifier {
  public:
    void notify(const AlertNotice& n, std::function<void(bool)> done) override {
        notices.push_back(n);
        done(shows);
    }
    std::vector<AlertNotice> notices;
    bool shows = true;  // false: nothing on the desktop can show a notice
};

// The last hour of July: the projection is hardly above the month so far.
const OleDate kLateInJuly = FromCivil(1996, 7, 31, 23, 0, 0);

TEST(BudgetAlertsTest, ThresholdsOfTheSettingsText) {
    EXPECT_EQ(ParseThresholds("80,100"), (std::vector<int>{80, 100}));
    // Blanks around a number are tolerated, the result is sorted and 50 appears once although
    // given twice. The entries x, 0, 2000 and 75% are dropped one by one without spoiling the rest
    // of the list.
    EXPECT_EQ(ParseThresholds(" 100, 50 ,x,0,2000,50,75%"), (std::vector<int>{50, 100}));
    EXPECT_TRUE(ParseThresholds("").empty());
}

TEST(BudgetAlertsTest, WhatTheSpendingCallsFor) {
    const AppSettings s = Settings();
    struct Case {
        const char* what;
        SessionVariables v;
        OleDate now;
        // Ids that count as sent before the check. A plain number is a threshold of the money,
        // Hochrechnung is the projection.
        std::vector<std::string> sent;
        // The ids expected from this check, in this order: thresholds ascending, then the
        // projection.
        std::vector<std::string> newlyFired;
        std::string title;  // empty: no notice
    };
    // 15 of the 31 days have passed, so spending is projected by 31/15: 50 becomes 103,33 and
    // exceeds the budget although no threshold is reached. At kLateInJuly 743 of 744 hours are
    // gone, and 85 projects to only 85,11.
    const OleDate midMonth = FromCivil(1996, 7, 16, 0, 0, 0);
    const Case cases[] = {
        {"below every threshold", Spent(40, 39), kLateInJuly, {}, {}, ""},
        {"80 % reached exactly",
         Spent(40, 40),
         kLateInJuly,
         {},
         {"80"},
         "Quentaro: 80 % des Budgets erreicht"},
        {"80 % sent already", Spent(45, 40), kLateInJuly, {"80"}, {}, ""},
        {"80 and 100 at once: one notice",
         Spent(60, 45),
         kLateInJuly,
         {},
         {"80", "100", "Hochrechnung"},
         "Quentaro: 100 % des Budgets erreicht"},
        {"projection above the budget in mid-month",
         Spent(30, 20),
         midMonth,
         {},
         {"Hochrechnung"},
         "Quentaro: Hochrechnung über dem Budget"},
        {"projection sent already", Spent(30, 21), midMonth, {"Hochrechnung"}, {}, ""},
    };
    for (const Case& c : cases) {
        // The ids are filed under the month of the case's own clock, so that they belong to the
        // month being checked.
        FiredAlerts fired{AlertMonthOf(c.now, 1), {c.sent.begin(), c.sent.end()}};
        const AlertCheck due = DueBudgetAlerts(s, c.v, c.now, {80, 100}, fired);
        EXPECT_EQ(due.newlyFired, c.newlyFired) << c.what;
        // A missing notice is compared as an empty title, which lets a single column say both
        // whether a notice comes and what it is called.
        EXPECT_EQ(due.notice ? due.notice->title : std::string(), c.title) << c.what;
    }
    AppSettings noBudget = s;
    // A budget of zero switches the money's alerts off: even 1000 spent fires neither a threshold
    // nor the projection.
    noBudget.Budget = Money();
    EXPECT_TRUE(DueBudgetAlerts(noBudget, Spent(500, 500), kLateInJuly, {80, 100}, {}).newlyFired.empty());
}

// A data plan of 10 MB: its alerts come at the same thresholds, once a period, with or without a
// budget, and share one notice with the money's news of the same check.
TEST(BudgetAlertsTest, WhatTheVolumeCallsFor) {
    // A megabyte is 1,000,000 bytes here. The spending of 20 keeps the money silent in these
    // cases: it lies below 80 %, and even in mid-month it projects to only 41,33.
    const auto traffic = [](uint64_t megabytes) {
        SessionVariables v = Spent(10, 10);
        v.PeriodTraffic = {megabytes * 1'000'000, 0};
        return v;
    };
    AppSettings s = Settings();
    s.PlanIncludedMb = 10;
    // With 15 of 31 days gone, 6 MB project to 12,4 MB, past the plan of 10 MB while still below
    // the 80 % threshold.
    const OleDate midMonth = FromCivil(1996, 7, 16, 0, 0, 0);
    struct Case {
        const char* what;
        SessionVariables v;
        OleDate now;
        std::vector<std::string> sent;
        std::vector<std::string> newlyFired;
        std::string title;
    };
    const Case cases[] = {
        {"below every threshold", traffic(7), kLateInJuly, {}, {}, ""},
        {"80 % of the volume", traffic(8), kLateInJuly, {}, {"Volumen80"},
         "Quentaro: 80 % des Inklusivvolumens verbraucht"},
        {"80 % sent already", traffic(9), kLateInJuly, {"Volumen80"}, {}, ""},
        {"all of it used: the projection is kept silently", traffic(11), kLateInJuly, {"Volumen80"},
         {"Volumen100", "VolumenHochrechnung"}, "Quentaro: 100 % des Inklusivvolumens verbraucht"},
        {"the projection past the plan in mid-month", traffic(6), midMonth, {}, {"VolumenHochrechnung"},
         "Quentaro: Hochrechnung über dem Inklusivvolumen"},
        {"the money's threshold sent does not silence the volume's", traffic(8), kLateInJuly, {"80"},
         {"Volumen80"}, "Quentaro: 80 % des Inklusivvolumens verbraucht"},
    };
    for (const Case& c : cases) {
        // Money and volume share one set of ids. The prefix Volumen keeps them apart, so a sent
        // "80" leaves "Volumen80" still due.
        FiredAlerts fired{AlertMonthOf(c.now, 1), {c.sent.begin(), c.sent.end()}};
        const AlertCheck due = DueBudgetAlerts(s, c.v, c.now, {80, 100}, fired);
        EXPECT_EQ(due.newlyFired, c.newlyFired) << c.what;
        EXPECT_EQ(due.notice ? due.notice->title : std::string(), c.title) << c.what;
    }
    // Without a budget the volume still warns; the money's and the volume's news share a notice.
    AppSettings noBudget = s;
    noBudget.Budget = Money();
    EXPECT_EQ(DueBudgetAlerts(noBudget, traffic(8), kLateInJuly, {80, 100}, {}).newlyFired,
              (std::vector<std::string>{"Volumen80"}));
    // Both sides stand at 85 %: 45 + 40 of 100, and 8,000,000 + 500,000 bytes of 10 MB. The two
    // traffic counters must be added, as the first alone would give 80 %.
    SessionVariables both = Spent(45, 40);
    both.PeriodTraffic = {8'000'000, 500'000};
    const AlertCheck due = DueBudgetAlerts(s, both, kLateInJuly, {80, 100}, {});
    ASSERT_TRUE(due.notice);
    EXPECT_EQ(due.notice->title, "Quentaro: 80 % des Budgets erreicht");
    // The leading line break in the searched text shows that the volume is a further line below
    // the money's text. The title above comes from the money alone.
    EXPECT_NE(due.notice->body.find("\nVolumen in diesem Monat: 8,5 MB von 10,0 MB (85%)."), std::string::npos)
        << due.notice->body;
    // Without a plan the bytes call for nothing.
    EXPECT_TRUE(DueBudgetAlerts(Settings(), traffic(500), kLateInJuly, {80, 100}, {}).newlyFired.empty());
}

TEST(BudgetAlertsTest, TheVolumeWarnsOnceAPeriodAcrossRuns) {
    test::TempDir dir;
    AppSettings s = Settings(dir / "Quentaro.INI");
    s.Budget = Money();
    s.PlanIncludedMb = 10;
    Recorder recorder;
    {
        // The inner scope ends the first object, so the one created after it can learn of the sent
        // alert only from the settings file, as after a restart of the program.
        BudgetAlerts alerts(recorder);
        // 8.5 MB is 85 % of the plan and sends the 80 % notice; the next call, at 87 %, must stay
        // silent.
        alerts.check(s, Money(), Money(), kLateInJuly, {8'500'000, 0});
        alerts.check(s, Money(), Money(), kLateInJuly, {8'700'000, 0});
    }
    BudgetAlerts restarted(recorder);
    restarted.check(s, Money(), Money(), kLateInJuly, {8'700'000, 0});
    ASSERT_EQ(recorder.notices.size(), 1u);
    // Exactly 10 MB already counts as 100 %. The projection passes the plan at the same moment,
    // yet only one more notice goes out.
    restarted.check(s, Money(), Money(), kLateInJuly, {10'000'000, 0});
    ASSERT_EQ(recorder.notices.size(), 2u);
    EXPECT_EQ(recorder.notices[1].title, "Quentaro: 100 % des Inklusivvolumens verbraucht");
}

TEST(BudgetAlertsTest, TheNoticeNamesTheAmountsInTheRegionalForm) {
    // At the start of 25 July 24 of 31 days are over: 82 * 31 / 24 = 105,9167, written as 105,92.
    // Being above 100, it adds the second line to the body.
    const AlertCheck due =
        DueBudgetAlerts(Settings(), Spent(50, 32), FromCivil(1996, 7, 25, 0, 0, 0), {80, 100}, {});
    ASSERT_TRUE(due.notice);
    EXPECT_EQ(due.notice->body,
              "Ausgaben in diesem Monat: 82,00 DM von 100,00 DM Budget (82%).\n"
              "Hochrechnung zum Monatsende: 105,92 DM, mehr als das Budget.");
}

TEST(BudgetAlertsTest, EachAlertOnceAMonthAcrossRunsUntilTheRolloverClearsThem) {
    test::TempDir dir;
    const AppSettings s = Settings(dir / "Quentaro.INI");
    Recorder recorder;
    {
        BudgetAlerts alerts(recorder);
        // 81 crosses the 80 % threshold and sends the notice. The following 85 reaches no further
        // one, and its projection stays below the budget, so nothing is added.
        alerts.check(s, Money::FromUnits(40), Money::FromUnits(41), kLateInJuly);
        alerts.check(s, Money::FromUnits(40), Money::FromUnits(45), kLateInJuly);
    }
    ASSERT_EQ(recorder.notices.size(), 1u);
    BudgetAlerts restarted(recorder);
    restarted.check(s, Money::FromUnits(40), Money::FromUnits(45), kLateInJuly);
    EXPECT_EQ(recorder.notices.size(), 1u) << "a restart sends nothing again";

    ProfileFile ini(s.IniFile);
    EXPECT_EQ(ini.read("Budgetwarnungen", "Gemeldet"), "80");
    SessionVariables v = Spent(40, 45);
    // The last visit must lie in July, so that the rollover called in August finds a change of
    // month.
    v.LastVisit = kLateInJuly;
    const OleDate august = FromCivil(1996, 8, 1, 9, 0, 0);
    MonthRollover(LogFilesIn(dir.path()), ini, s, v, august);
    EXPECT_TRUE(ReadFiredAlerts(ini, 199608).ids.empty());
    // The same object that kept silent at 85 in July warns again with the same amounts, because
    // the alerts are counted per month.
    restarted.check(s, Money::FromUnits(40), Money::FromUnits(45), august);
    EXPECT_EQ(recorder.notices.size(), 2u) << "the new month warns anew";
}

TEST(BudgetAlertsTest, AnAlertNothingCouldShowComesAgainAtTheNextCheck) {
    test::TempDir dir;
    const AppSettings s = Settings(dir / "Quentaro.INI");
    Recorder recorder;
    recorder.shows = false;
    BudgetAlerts alerts(recorder);
    // The notifier answers false, so the notice is recorded here but the alert stays due; it is
    // held in unshown() instead of being written to the file.
    alerts.check(s, Money::FromUnits(40), Money::FromUnits(41), kLateInJuly);
    ASSERT_EQ(recorder.notices.size(), 1u);
    ASSERT_TRUE(alerts.unshown());
    EXPECT_EQ(alerts.unshown()->title, "Quentaro: 80 % des Budgets erreicht");
    EXPECT_FALSE(ProfileFile(s.IniFile).read("Budgetwarnungen", "Gemeldet")) << "not kept as sent";

    recorder.shows = true;
    // The amounts are unchanged, so the second notice can only come from the alert that failed
    // before. The answer true then clears unshown() and stores the id.
    alerts.check(s, Money::FromUnits(40), Money::FromUnits(41), kLateInJuly);
    ASSERT_EQ(recorder.notices.size(), 2u);
    EXPECT_FALSE(alerts.unshown());
    EXPECT_EQ(ProfileFile(s.IniFile).read("Budgetwarnungen", "Gemeldet"), "80");
    alerts.check(s, Money::FromUnits(40), Money::FromUnits(41), kLateInJuly);
    EXPECT_EQ(recorder.notices.size(), 2u) << "shown once, sent once";
}

// A notice on its way (the service has not answered yet) is not sent a second time.
TEST(BudgetAlertsTest, ANoticeOnItsWayIsNotSentAgain) {
    test::TempDir dir;
    const AppSettings s = Settings(dir / "Quentaro.INI");
    // Keeps the callback instead of calling it, which leaves the notice open for as long as the
    // test wants.
    struct Later final : AlertNotifier {
        void notify(const AlertNotice&, std::function<void(bool)> d) override {
            ++sent;
            done = std::move(d);
        }
        int sent = 0;
        std::function<void(bool)> done;
    } later;
    BudgetAlerts alerts(later);
    alerts.check(s, Money::FromUnits(40), Money::FromUnits(41), kLateInJuly);
    // Neither an answer nor an entry in the file exists yet, so the object itself has to remember
    // that the 80 % alert is under way.
    alerts.check(s, Money::FromUnits(40), Money::FromUnits(42), kLateInJuly);
    EXPECT_EQ(later.sent, 1);
    // The answer arrives between two checks, while alerts still exists. It is this call that gets
    // the id stored, as the last line confirms.
    later.done(true);
    alerts.check(s, Money::FromUnits(40), Money::FromUnits(42), kLateInJuly);
    EXPECT_EQ(later.sent, 1);
    EXPECT_EQ(ProfileFile(s.IniFile).read("Budgetwarnungen", "Gemeldet"), "80");
}

TEST(BudgetAlertsTest, AlertsOfAnotherMonthCountForNothing) {
    test::TempDir dir;
    ProfileFile ini(dir / "Quentaro.INI");
    // The month is written as year and month in one number, 199606 for June 1996, and is stored
    // along with the ids.
    ASSERT_TRUE(SaveFiredAlerts(ini, {199606, {"80", "100"}}));
    EXPECT_TRUE(ReadFiredAlerts(ini, 199607).ids.empty());
    // Reading for July has not erased anything: asked for June, the file still yields both ids.
    EXPECT_EQ(ReadFiredAlerts(ini, 199606).ids, (std::set<std::string>{"80", "100"}));
}

}  // namespace
}  // namespace quentaro
