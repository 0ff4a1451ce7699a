// SPDX-License-Identifier: GPL-3.0-or-later
// The day type while the meter runs for days: a meter started late on a Friday (or on New Year's
// Eve), its clock driven across midnight, with its real books and a tariff script whose prices
// tell the day types apart. The companion prices the same intervals as the bill would.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "clock/file_session_books.hpp"
#include "clock/session_clock.hpp"
#include "companion_run.hpp"
#include "regional/number_text.hpp"
#include "startup/startup.hpp"
#include "support/clock_fakes.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_dir.hpp"
#include "support/time_zone.hpp"

namespace quentaro {
namespace {

class NoOtherRun final : public InstanceCheck, public PortProbe, public JobLauncher {
  public:
    bool anotherInstanceRunning() override { return false; }
    bool holdsTheLock() override { return true; }
    bool isPortBusy(const std::string&) override { return false; }
    JobStartResult start(const std::string&) override { return {}; }
};

// One band in force all day on weekdays, another all day at weekends (but for one minute at
// noon), each with its own price for Spezial and Feiertag: a unit buys 60 s on a Werktag, 240 s
// at the weekend, 30 s on a Spezial day and 120 s on a Feiertag. The lists hold a fixed and a
// movable holiday.
const char* const kScript =
    "[Allgemein]\r\niLand=49\r\nKostenTakt=0.12\r\nReduziert=4\r\n"
    "[Tarife]\r\nWerktagstarif=00:00-23:59/12:00-12:00\r\nWochenendtarif=12:00-12:00/12:01-11:59\r\n"
    "[Feiertage]\r\nTag1=01.01\r\nTag2=OSTERN-2 ; Good Friday\r\n"
    "[Sondertage]\r\nTag1=24.12\r\n"
    "[TarifZonen]\r\nNah=60|240|30|120\r\n";

class DayChangeTest : public ::testing::Test {
  protected:
    void startAt(OleDate start) {
        dir.write("QUENTARO.49", kScript);
        dir.write("Quentaro.INI", "[Anzeige]\r\niLand=49\r\n");
        clock.set(start);
        const ProfileFile winIni(dir / "no-win.ini");
        StartupServices sv{clock, messages, winIni, services, services, services, dir.path(), dir / "dev", ""};
        state = RunStartup(sv);
        ASSERT_EQ(state.tariff.ScriptCountry, 49);
        logic.emplace(state, clock, books, probe, host);
    }
    // One second of the meter: the clock window's ticks.
    void tick() {
        clock.advanceSeconds(1);
        if (logic->sessionRunning()) {
            logic->StopUhrTick();
        }
        if (logic->periodCloseDue() || logic->dayChangeDue()) {
            logic->ClosePeriodIfDue();
            logic->ClassifyDayIfDue();
        }
    }
    void tickUntil(OleDate t) {
        while (clock.now() < t - Seconds(0.5)) {
            tick();
        }
    }
    // The telephone cost the companion gives for the interval, with the meter's delay.
    Money companionTelephone(const std::string& from, const std::string& to, const char* dayType = nullptr) {
        cli::CliEnvironment env;
        env.dataDir = dir.path();
        std::vector<std::string> args = {"price", from, to, "--tel-delay", std::to_string(state.settings.TelDelay),
                                         "--json"};
        if (dayType != nullptr) {
            args.insert(args.end(), {"--day-type", dayType});
        }
        const cli::Outcome o = cli::RunCompanion(args, env, clock);
        EXPECT_EQ(o.status, 0) << o.err;
        const std::string key = "\"telephone\": \"";
        const size_t at = o.out.find(key);
        if (at == std::string::npos) {
            ADD_FAILURE() << o.out;
            return Money();
        }
        const size_t begin = at + key.size();
        return ParseNumberMoney(o.out.substr(begin, o.out.find('"', begin) - begin)).value_or(Money());
    }
    // A session timed with the clock's ticks from now to `end`; its telephone cost as booked.
    Money timeSession(OleDate end) {
        logic->ToggleSession();
        EXPECT_TRUE(logic->sessionRunning());
        tickUntil(end);
        logic->ToggleSession();
        return state.session.SessionTelKosten;
    }

    const test::ScopedTimeZone berlin{"Europe/Berlin"};
    test::TempDir dir;
    test::FakeClock clock;
    test::RecordingMessages messages;
    NoOtherRun services;
    ProgramState state;
    FileSessionBooks books{clock};
    test::FakeProbe probe;
    test::FakeHost host;
    std::optional<SessionClock> logic;
};

TEST_F(DayChangeTest, AnIdleMeterTakesTheWeekendAtTheFirstTickOfSaturday) {
    startAt(FromCivil(2027, 1, 8, 23, 59, 58));  // a Friday
    EXPECT_EQ(state.CurrentDayType, DayType::Werktag);
    EXPECT_FALSE(state.look.FTagVisible);
    tick();
    EXPECT_EQ(state.CurrentDayType, DayType::Werktag) << "Friday's last second";
    tick();
    tick();
    EXPECT_EQ(state.CurrentDayType, DayType::SaSo);
    EXPECT_TRUE(state.look.FTagVisible);

    const Money booked = timeSession(FromCivil(2027, 1, 9, 0, 10, 1));
    EXPECT_EQ(booked, companionTelephone("2027-01-09 00:00:01", "2027-01-09 00:10:01"));
    EXPECT_NE(booked, companionTelephone("2027-01-09 00:00:01", "2027-01-09 00:10:01", "werktag"))
        << "the weekend is cheaper than the weekday";

    // The clock set back to Friday evening classifies Friday again.
    clock.stepWallSeconds(-3600);
    tick();
    EXPECT_EQ(state.CurrentDayType, DayType::Werktag);
    EXPECT_FALSE(state.look.FTagVisible);
}

TEST_F(DayChangeTest, ASessionAcrossMidnightKeepsItsDayAndTheNextOneHasTheNewDay) {
    startAt(FromCivil(2027, 1, 8, 23, 50, 0));
    const Money across = timeSession(FromCivil(2027, 1, 9, 0, 5, 0));
    EXPECT_EQ(across, companionTelephone("2027-01-08 23:50:00", "2027-01-09 00:05:00", "werktag"));
    EXPECT_EQ(state.CurrentDayType, DayType::SaSo) << "classified as soon as the session ended";
    EXPECT_TRUE(state.look.FTagVisible);


    const Money next = timeSession(FromCivil(2027, 1, 9, 0, 20, 0));
    EXPECT_EQ(next, companionTelephone("2027-01-09 00:05:00", "2027-01-09 00:20:00"));
    EXPECT_EQ(next, companionTelephone("2027-01-09 00:05:00", "2027-01-09 00:20:00", "saso"));
}

TEST_F(DayChangeTest, ARunningSessionIsNotReclassifiedAtMidnight) {
    startAt(FromCivil(2027, 1, 8, 23, 59, 0));
    logic->ToggleSession();
    tickUntil(FromCivil(2027, 1, 9, 0, 1, 0));
    EXPECT_EQ(state.CurrentDayType, DayType::Werktag);
    EXPECT_FALSE(state.look.FTagVisible);
    EXPECT_FALSE(logic->dayChangeDue()) << "no work at each tick while the session runs";
    logic->ToggleSession();
    EXPECT_EQ(state.CurrentDayType, DayType::SaSo);
}

// The meter started on New Year's Eve has the lists of the old year; the new year's holidays,
// fixed and movable, come from the script read again at the first day of the new year.
TEST_F(DayChangeTest, TheNewYearHasTheHolidaysOfItsOwnYear) {
    startAt(FromCivil(2026, 12, 31, 23, 59, 58));
    EXPECT_EQ(state.CurrentDayType, DayType::Werktag);  // a Thursday
    tickUntil(FromCivil(2027, 1, 1, 0, 0, 1));
    EXPECT_EQ(state.CurrentDayType, DayType::Feiertag);
    EXPECT_TRUE(state.look.FTagVisible);
    EXPECT_EQ(logic->dayListsProblem(), "");

    struct Case {
        OleDate day;
        DayType type;
    };
    const Case cases[] = {
        {FromCivil(2027, 1, 2, 10, 0, 0), DayType::SaSo},
        {FromCivil(2027, 3, 26, 10, 0, 0), DayType::Feiertag},  // Good Friday 2027
        {FromCivil(2027, 4, 3, 10, 0, 0), DayType::SaSo},       // Good Friday 2026 was this date
        {FromCivil(2027, 12, 24, 10, 0, 0), DayType::Spezial},  // a Friday
        {FromCivil(2027, 12, 27, 10, 0, 0), DayType::Werktag},
    };
    for (const Case& c : cases) {
        clock.set(c.day);
        tick();
        EXPECT_EQ(state.CurrentDayType, c.type) << NumberTextDays(c.day);
    }
    // The price of the holiday follows too.
    clock.set(FromCivil(2027, 3, 26, 10, 0, 0));
    tick();
    EXPECT_EQ(timeSession(FromCivil(2027, 3, 26, 10, 10, 0)),
              companionTelephone("2027-03-26 10:00:01", "2027-03-26 10:10:00", "feiertag"));
}

// A script that is gone at the new year: the old lists stay (no day of the new year is in them),
// the tooltip says why, and the first day the file is back brings the lists of the year.
TEST_F(DayChangeTest, AScriptGoneAtTheNewYearKeepsTheOldTablesAndSaysSo) {
    startAt(FromCivil(2026, 12, 31, 23, 59, 58));
    const TariffTables before = state.tariff;
    const size_t startMessages = messages.messages.size();
    std::filesystem::remove(dir / "QUENTARO.49");
    tickUntil(FromCivil(2027, 1, 1, 0, 0, 1));
    EXPECT_EQ(state.CurrentDayType, DayType::Werktag);
    EXPECT_EQ(state.tariff.Feiertage, before.Feiertage);
    EXPECT_EQ(state.tariff.SpecialDaysYear, 2026);
    const std::string problem = logic->dayListsProblem();
    EXPECT_NE(problem.find("2027"), std::string::npos) << problem;
    EXPECT_NE(problem.find("QUENTARO.49"), std::string::npos) << problem;
    EXPECT_EQ(messages.messages.size(), startMessages) << "no box inside the tick";
    tickUntil(FromCivil(2027, 1, 1, 0, 1, 0));
    EXPECT_EQ(logic->dayListsProblem(), problem);

    // A script that now fails to load is refused the same way, with its fault.
    dir.write("QUENTARO.49", "[Allgemein]\r\niLand=49\r\nKostenTakt=zwölf\r\n");
    clock.set(FromCivil(2027, 1, 4, 10, 0, 0));
    tick();
    EXPECT_NE(logic->dayListsProblem().find("KostenTakt"), std::string::npos) << logic->dayListsProblem();
    EXPECT_EQ(state.tariff.SpecialDaysYear, 2026);

    dir.write("QUENTARO.49", kScript);
    clock.set(FromCivil(2027, 3, 26, 10, 0, 0));
    tick();
    EXPECT_EQ(state.CurrentDayType, DayType::Feiertag);
    EXPECT_EQ(logic->dayListsProblem(), "");
}

}  // namespace
}  // namespace quentaro
