// SPDX-License-Identifier: GPL-3.0-or-later
// The billing period closed while the meter runs: a meter started on the period's last day, its
// clock driven across the billing day, with its real books on a temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "clock/file_session_books.hpp"
#include "clock/session_clock.hpp"
#include "records/billing_period.hpp"
#include "records/budget_alerts.hpp"
#include "records/month_rollover.hpp"
#include "records/session_log.hpp"
#include "regional/number_text.hpp"
#include "settings/profile_file.hpp"
#include "startup/startup.hpp"
#include "support/clock_fakes.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

class NoOtherRun final : public InstanceCheck, public PortProbe, public JobLauncher {
  public:
    bool anotherInstanceRunning() override { return false; }
    bool holdsTheLock() override { return true; }
    bool isPortBusy(const std::string&) override { return false; }
    JobStartResult start(const std::string&) override { return {}; }
};

class Notices final : public AlertNotifier {
  public:
    void notify(const AlertNotice& n, std::function<void(bool)> done) override {
        notices.push_back(n);
        done(true);
    }
    std::vector<AlertNotice> notices;
};

// The fees as the reset account shows them: online 9,95 - 5 x 2,95 = -4,80, telephone 24,60.
const char* const kFees = "[Tarife]\r\nZetTarif=9.95\r\nTelTarif=24.6\r\nZetStunde=2.95\r\nZetFrei=5\r\n";

// An account of 60,00 online and 40,00 telephone against a budget of 120,00 (83 %: the 80 %
// alert was sent in the period of lastVisit).
std::string SettingsOfThePeriod(OleDate lastVisit, int billingDay) {
    const std::optional<BillingPeriod> period = PeriodOf(lastVisit, billingDay);
    return std::string("[Anzeige]\r\niLand=0\r\n") + kFees + "[Abrechnung]\r\nStichtag=" +
           std::to_string(billingDay) + "\r\n[KontoStand]\r\nLastVisit=" + NumberTextDays(lastVisit) +
           "\r\nQuentaro=60\r\nTelKonto=40\r\nBudget=120\r\nOnlineZeit=" + NumberTextDays(Seconds(7200)) +
           "\r\n[Budgetwarnungen]\r\nMonat=" + std::to_string(period->key()) + "\r\nGemeldet=80\r\n";
}

class RunningCloseTest : public ::testing::Test {
  protected:
    // The meter started at `start` on the settings of a period that began before it.
    void startAt(OleDate start, int billingDay = 1) {
        dir.write("Quentaro.INI", SettingsOfThePeriod(start - 1, billingDay));
        clock.set(start);
        const ProfileFile winIni(dir / "no-win.ini");
        // The built-in tariff (/S): no script to read.
        StartupServices sv{clock, messages, winIni, services, services, services, dir.path(), dir / "dev", "/S"};
        state = RunStartup(sv);
        books.setBudgetAlerts(&alerts);
        books.setSaveReport(&report);
        logic.emplace(state, clock, books, probe, host);
    }
    // One second of the meter: the clock window's ticks.
    void tick() {
        clock.advanceSeconds(1);
        if (logic->sessionRunning()) {
            logic->StopUhrTick();
        }
        if (logic->periodCloseDue()) {
            logic->ClosePeriodIfDue();
        }
    }
    void tickUntil(OleDate t) {
        while (clock.now() < t - Seconds(0.5)) {
            tick();
        }
    }
    std::string value(const char* section, const std::string& key) const {
        return ProfileFile(dir / "Quentaro.INI").read(section, key).value_or("<none>");
    }
    std::optional<Money> money(const char* section, const std::string& key) const {
        return ParseNumberMoney(value(section, key));
    }
    // The seconds from `t` to the moment the settings file holds.
    double secondsFrom(OleDate t, const char* section, const std::string& key) const {
        return (ParseNumberDays(value(section, key)).value_or(0) - t) / Seconds(1);
    }

    test::TempDir dir;
    test::FakeClock clock;
    test::RecordingMessages messages;
    NoOtherRun services;
    ProgramState state;
    Notices notices;
    BudgetAlerts alerts{notices};
    test::RecordingSaveReport report;
    FileSessionBooks books{clock};
    test::FakeProbe probe;
    test::FakeHost host;
    std::optional<SessionClock> logic;
};

struct BoundaryCase {
    const char* name;
    int billingDay;
    OleDate lastSecond;  // the closed period's last second
    int closedMonth;     // the month that names it
};

TEST_F(RunningCloseTest, AnIdleMeterClosesThePeriodAtTheFirstSecondOfTheNext) {
    const BoundaryCase cases[] = {
        {"calendar month", 1, FromCivil(2027, 1, 31, 23, 59, 59), 1},
        {"billing day 15", 15, FromCivil(2027, 2, 14, 23, 59, 59), 1},
        {"billing day 31 in a leap February", 31, FromCivil(2028, 2, 28, 23, 59, 59), 1},
        {"billing day 31 across the year's end", 31, FromCivil(2028, 1, 30, 23, 59, 59), 12},
    };
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            std::filesystem::remove_all(e.path());
        }
        notices.notices.clear();
        startAt(c.lastSecond - Seconds(1), c.billingDay);
        const std::string closedKey = MonthKey(c.closedMonth);
        tick();
        EXPECT_EQ(value("JahresWerte", closedKey), "<none>") << "the period's last second closes nothing";
        EXPECT_EQ(state.session.OnlineKonto, Money::FromUnits(60));

        tick();
        const OleDate first = c.lastSecond + Seconds(1);
        EXPECT_EQ(value("JahresWerte", closedKey), "100");
        EXPECT_EQ(value("KontoStand", "Quentaro"), "-4.8");
        EXPECT_EQ(value("KontoStand", "TelKonto"), "24.6");
        EXPECT_EQ(value("KontoStand", "OnlineZeit"), "0");
        EXPECT_NEAR(secondsFrom(first, "KontoStand", "LastVisit"), 0, 0.5);
        EXPECT_EQ(value("Budgetwarnungen", "Monat"), std::to_string(PeriodOf(first, c.billingDay)->key()));
        EXPECT_EQ(value("Budgetwarnungen", "Gemeldet"), "");
        EXPECT_EQ(state.session.OnlineKonto, Money::FromRaw(-48000));
        EXPECT_EQ(state.session.TelKonto, Money::FromRaw(246000));
        // What every window asks: the new period from its first day, at its fees.
        const PeriodFigures f = FiguresOf(state.settings, state.session, clock.now());
        EXPECT_EQ(f.period.from, first);
        EXPECT_EQ(f.spending, Money::FromRaw(345500));
        EXPECT_TRUE(std::filesystem::exists(dir / "QUENTARO.ALT"));
        EXPECT_TRUE(notices.notices.empty());
    }
}

TEST_F(RunningCloseTest, ASessionAcrossTheEndIsBookedToItsPeriodAndClosesItWhenItEnds) {
    startAt(FromCivil(2027, 1, 31, 23, 58, 0));
    state.session.AutoSaveSeconds = 30;
    tickUntil(FromCivil(2027, 1, 31, 23, 59, 0));
    logic->ClickClock();
    tickUntil(FromCivil(2027, 2, 1, 0, 0, 40));
    // Two saves after midnight: the account is still the old period's, and so are its figures.
    EXPECT_EQ(value("JahresWerte", "Jan"), "<none>");
    EXPECT_GT(state.session.OnlineKonto + state.session.SessionZetKosten, Money::FromUnits(60));
    const PeriodFigures during = FiguresOf(state.settings, state.session, clock.now());
    EXPECT_EQ(during.period.month, 1);
    EXPECT_EQ(during.day, 31);
    tickUntil(FromCivil(2027, 2, 1, 0, 1, 0));
    logic->ClickClock();

    const LogContents log = ReadLog(LogFilesIn(dir.path()).log);
    ASSERT_EQ(log.records.size(), 1u);
    const LogRecord& session = log.records[0];
    EXPECT_NEAR((session.StartTime - FromCivil(2027, 1, 31, 23, 59, 0)) / Seconds(1), 0, 0.5);
    EXPECT_GT(session.ZetKosten, Money());
    // The whole session in January's year value, none of it in February's account.
    const Money january = Money::FromUnits(60) + session.ZetKosten + Money::FromUnits(40) + session.TelKosten;
    EXPECT_EQ(money("JahresWerte", "Jan"), january);
    EXPECT_EQ(value("KontoStand", "Quentaro"), "-4.8");
    EXPECT_EQ(value("KontoStand", "TelKonto"), "24.6");
    EXPECT_EQ(value("Budgetwarnungen", "Monat"), "202702");
    EXPECT_EQ(value("Budgetwarnungen", "Gemeldet"), "");
    // January's money, at 83 % of the budget and more, never raised February's alerts.
    EXPECT_TRUE(notices.notices.empty()) << notices.notices.front().title;
    const std::string archive = dir.read("QUENTARO.ALT");
    EXPECT_NE(archive.find("31.01.27"), std::string::npos) << archive;
}

TEST_F(RunningCloseTest, TheClockSetBackNeitherClosesTwiceNorReopens) {
    startAt(FromCivil(2027, 1, 31, 23, 59, 58));
    tickUntil(FromCivil(2027, 2, 1, 0, 0, 5));
    ASSERT_EQ(value("JahresWerte", "Jan"), "100");
    // Set back into January: the account stays February's, a session then is February's.
    clock.stepWallSeconds(-60);
    tick();
    logic->ClickClock();
    tickUntil(FromCivil(2027, 1, 31, 23, 59, 50));
    logic->ClickClock();
    const Money afterSession = state.session.OnlineKonto;
    const Money telAfterSession = state.session.TelKonto;
    tickUntil(FromCivil(2027, 2, 1, 0, 0, 10));
    EXPECT_EQ(value("JahresWerte", "Jan"), "100") << "January closed a second time";
    EXPECT_EQ(value("JahresWerte", "Feb"), "<none>");
    EXPECT_EQ(state.session.OnlineKonto, afterSession) << "February's account was reset";
    EXPECT_EQ(money("KontoStand", "Quentaro"), afterSession);
    // February ends as any period: closed once, with what it holds.
    clock.set(FromCivil(2027, 2, 28, 23, 59, 59));
    tick();
    EXPECT_EQ(money("JahresWerte", "Feb"),
              Max(afterSession, Money::FromRaw(99500)) + Max(telAfterSession, Money::FromRaw(246000)));
    EXPECT_EQ(value("JahresWerte", "Jan"), "100");
}

TEST_F(RunningCloseTest, AFileThatRefusesTheCloseKeepsThePeriodOpenAndItIsTriedAgain) {
    startAt(FromCivil(2027, 1, 31, 23, 59, 59));
    // The archive cannot be written where a folder takes its name.
    std::filesystem::create_directory(dir / "QUENTARO.ALT");
    std::filesystem::create_directory(dir / "QUENTARO.ALT" / "x");
    tick();
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_NE(report.failures[0].find("QUENTARO.ALT"), std::string::npos) << report.failures[0];
    EXPECT_EQ(value("JahresWerte", "Jan"), "<none>");
    EXPECT_EQ(value("KontoStand", "Quentaro"), "60");
    EXPECT_EQ(state.session.OnlineKonto, Money::FromUnits(60));
    for (int i = 0; i < 30; ++i) {
        tick();
    }
    EXPECT_EQ(report.failures.size(), 1u) << "reported once, not at every try";
    std::filesystem::remove_all(dir / "QUENTARO.ALT");
    for (int i = 0; i < 30; ++i) {
        tick();
    }
    EXPECT_EQ(value("JahresWerte", "Jan"), "100");
    EXPECT_EQ(value("KontoStand", "Quentaro"), "-4.8");
    EXPECT_EQ(report.recoveries, 1);
}

TEST_F(RunningCloseTest, ASessionStartedInTheNewPeriodStartsInItsAccount) {
    // The automatic timing between its ticks or a click right at midnight: the close comes first.
    startAt(FromCivil(2027, 1, 31, 23, 59, 59));
    clock.advanceSeconds(1);
    logic->ClickClock();
    EXPECT_EQ(value("JahresWerte", "Jan"), "100");
    tickUntil(FromCivil(2027, 2, 1, 0, 2, 0));
    logic->ClickClock();
    EXPECT_EQ(value("JahresWerte", "Jan"), "100");
    EXPECT_EQ(state.session.OnlineKonto, Money::FromRaw(-48000) + state.session.SessionZetKosten);
}

}  // namespace
}  // namespace quentaro
