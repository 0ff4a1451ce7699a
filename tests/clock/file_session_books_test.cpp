// SPDX-License-Identifier: GPL-3.0-or-later
// The clock with its real books: the built-in tariff, the session log and the settings file in a
// temporary data folder.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "clock/file_session_books.hpp"
#include "clock/session_clock.hpp"
#include "records/account_status.hpp"
#include "records/session_extras.hpp"
#include "records/session_log.hpp"
#include "regional/formats.hpp"
#include "regional/number_text.hpp"
#include "settings/profile_file.hpp"
#include "support/clock_fakes.hpp"
#include "support/fake_clock.hpp"
#include "support/temp_dir.hpp"
#include "support/time_zone.hpp"
#include "tariff/interval_cost.hpp"
#include "tariff/load_tariff.hpp"

namespace quentaro {
namespace {

// Runs the clock with FileSessionBooks on a temporary folder, so the tests can read back what
// really reached the log and the settings file. Time, probe and host are still fakes.
class RealBooksTest : public ::testing::Test {
  protected:
    RealBooksTest() : books(fakeClock), clock(state, fakeClock, books, probe, host) {
        state.settings.ProgramDir = dir.path();
        state.settings.IniFile = dir / "Quentaro.INI";
        state.settings.ScriptCountry = 0;
        // The tariff has to be loaded before the first session, as the costs are worked out from
        // state.tariff.
        LoadTariff(state.tariff, state.zoneList, state.settings, nullptr, fakeClock.now());
        state.session.RunStart = fakeClock.now();
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(CreateLog(LogFilesIn(dir.path()).log, fakeClock.now()));
    }

    // Declared first, so the folder outlives the books and the clock that write into it.
    test::TempDir dir;
    ProgramState state;
    test::FakeClock fakeClock;
    FileSessionBooks books;
    test::FakeProbe probe;
    test::FakeHost host;
    SessionClock clock;
};

TEST_F(RealBooksTest, StopWritesOneRecordAndTheAccount) {
    const OleDate start = fakeClock.now();
    clock.ClickClock();
    for (int i = 0; i < 700; ++i) {
        fakeClock.advanceSeconds(1);
        // The ticks trigger the periodic saves. Each save of a running session must replace its
        // earlier record; appending would leave three records here and count the session three
        // times.
        clock.StopUhrTick();
    }
    clock.ClickClock();
    const LogContents log = ReadLog(LogFilesIn(dir.path()).log);
    ASSERT_EQ(log.records.size(), 1u) << "two periodic saves and the stop share one record";
    EXPECT_EQ(log.records[0].StartTime, start);
    EXPECT_EQ(log.records[0].TelKosten, state.session.SessionTelKosten);
    EXPECT_EQ(log.records[0].ZetKosten, state.session.SessionZetKosten);
    // Without these two checks the comparisons with the log above could pass on zeros.
    EXPECT_GT(state.session.SessionTelKosten, Money());
    EXPECT_GT(state.session.SessionZetKosten, Money());
    ProfileFile ini(state.settings.IniFile);
    // OnlineKonto is stored under the key "Quentaro", the telephone account under its own name. A
    // missing key is read as an empty text.
    EXPECT_EQ(ParseNumberMoney(ini.read("KontoStand", "Quentaro").value_or("")), state.session.OnlineKonto);
    EXPECT_EQ(ParseNumberMoney(ini.read("KontoStand", "TelKonto").value_or("")), state.session.TelKonto);
}

// The clock on the real timeline: the wall clock goes back, leaps forward or is set during a
// session, and the session is still booked by its real length, each second at its own band.
class RealTimelineTest : public ::testing::Test {
  protected:
    // Called by each test with its own start time; it is not the SetUp that GoogleTest calls by
    // itself. That is why the three objects are optionals, filled in the order of their needs: the
    // books take the clock, the session clock takes both.
    void setUp(OleDate start) {
        fakeClock.emplace(start);
        books.emplace(*fakeClock);
        clock.emplace(state, *fakeClock, *books, probe, host);
        state.settings.ProgramDir = dir.path();
        state.settings.IniFile = dir / "Quentaro.INI";
        state.settings.ScriptCountry = 0;
        LoadTariff(state.tariff, state.zoneList, state.settings, nullptr, fakeClock->now());
        state.session.RunStart = fakeClock->now();
        ASSERT_TRUE(CreateLog(LogFilesIn(dir.path()).log, fakeClock->now()));
    }
    // A session of `seconds` real seconds, ticked each second; `during` runs halfway through,
    // `beforeStop` at the last moment of the session.
    void runSession(int seconds, const std::function<void()>& during = {},
                    const std::function<void()>& beforeStop = {}) {
        // The session opens at the wall time given to setUp, before any second has passed.
        clock->ClickClock();
        for (int i = 0; i < seconds; ++i) {
            // Moves the wall clock and the monotonic clock together. Local time still jumps where
            // summer time begins or ends, while stepWallSeconds changes the wall clock alone.
            fakeClock->advanceRealSeconds(1);
            // The change comes between the advance and the tick, so the tick of this same second
            // already sees the altered wall clock.
            if (i == seconds / 2 && during) {
                during();
            }
            clock->StopUhrTick();
        }
        // No time passes between this call and the stop, so what it records can be compared to the
        // second with what is booked.
        if (beforeStop) {
            beforeStop();
        }
        clock->ClickClock();
    }
    // The account window's line of the running session, taken just before the stop, shows the
    // length and the costs the stop then books.
    void expectRunningLineAsBooked(int seconds, const std::function<void()>& during = {}) {
        AccountStatus running;
        runSession(seconds, during, [&] {
            // The running length is taken from the monotonic clock. The wall time passed beside it
            // may have jumped, and a length taken from it would be wrong by the size of the jump.
            running = ComputeAccountStatus(state, fakeClock->now(),
                                           state.session.RunningSeconds(fakeClock->monotonicSeconds()));
        });
        const RegionalSettings& rs = state.settings.regional;
        EXPECT_EQ(running.OnlineMode, "Laufendes Online");
        // The line was recorded before the stop, the costs are read after it. Equal texts show
        // that the display and the booking work out the same amounts: online cost, telephone cost,
        // then length.
        EXPECT_EQ(running.WerteLast, FormatCurrency(state.session.SessionZetKosten, rs) + " " +
                                         FormatCurrency(state.session.SessionTelKosten, rs) + " " +
                                         FormatDuration(Seconds(seconds), rs));
        EXPECT_EQ(DurationSeconds(state.session.LastSessionTime), seconds);
    }
    // What the same tariff asks for `seconds` on a day without a change of the clock.
    IntervalCostResult plainCost(OleDate start, int seconds) const {
        // Uses the day type and zone the state holds at the time of the call, so both sides of the
        // comparison share them. The end is simply start plus length, which is right only where
        // the clock does not change in between.
        return IntervalCost(state.tariff, PricingFrom(state.settings), start, start + Seconds(seconds),
                            state.CurrentDayType, state.session.TarifZone);
    }
    // Checks the same session in memory, in the log, in the settings file and in the extras. The
    // accounts equal the cost of one session because they start empty, so this works for a test
    // with exactly one session.
    void expectBooked(int seconds, const IntervalCostResult& expected) {
        EXPECT_EQ(DurationSeconds(state.session.LastSessionTime), seconds);
        EXPECT_EQ(state.session.SessionZetKosten, expected.online);
        EXPECT_EQ(state.session.SessionTelKosten, expected.telephone);
        const LogContents log = ReadLog(LogFilesIn(dir.path()).log);
        ASSERT_EQ(log.records.size(), 1u);
        EXPECT_EQ(log.records[0].ZetKosten, expected.online);
        EXPECT_EQ(log.records[0].TelKosten, expected.telephone);
        ProfileFile ini(state.settings.IniFile);
        EXPECT_EQ(ParseNumberMoney(ini.read("KontoStand", "Quentaro").value_or("")), expected.online);
        EXPECT_EQ(ParseNumberMoney(ini.read("KontoStand", "TelKonto").value_or("")), expected.telephone);
        const SessionExtrasTable extras = ReadSessionExtras(SessionExtrasFileIn(dir.path()));
        // The extras are found by the start time of the log record. The count is asserted first
        // because at() throws when the key is missing.
        ASSERT_EQ(extras.count(SessionKey(log.records[0].StartTime)), 1u);
        // The real length is stored apart since the two local stamps cannot give it back. If it is
        // absent, -1 makes the comparison fail instead of throwing.
        EXPECT_DOUBLE_EQ(extras.at(SessionKey(log.records[0].StartTime)).realSeconds.value_or(-1), seconds);
    }

    // Declared first, so the zone is in force before any time is converted and is restored after
    // everything else is gone.
    test::ScopedTimeZone zone{"Europe/Berlin"};
    test::TempDir dir;
    ProgramState state;
    std::optional<test::FakeClock> fakeClock;
    std::optional<FileSessionBooks> books;
    test::FakeProbe probe;
    test::FakeHost host;
    std::optional<SessionClock> clock;
};

TEST_F(RealTimelineTest, AutumnSessionOfEightyMinutesIsBookedAsEightyMinutes) {
    setUp(FromCivil(2026, 10, 25, 1, 58, 0));  // summer time
    runSession(80 * 60);
    const LogContents log = ReadLog(LogFilesIn(dir.path()).log);
    ASSERT_EQ(log.records.size(), 1u) << "the periodic saves and the stop share one record";
    EXPECT_EQ(log.records[0].StartTime, FromCivil(2026, 10, 25, 1, 58, 0));
    // Two minutes lead to 02:00, sixty more to 03:00 summer time, which becomes 02:00 again, and
    // the last eighteen to 02:18. The stamps are 20 minutes apart for a session of 80.
    EXPECT_EQ(log.records[0].EndTime, FromCivil(2026, 10, 25, 2, 18, 0)) << "the log keeps local stamps";
    // The night bands run from 02:00 to 05:00, so the real 80 minutes cost what 80 minutes of
    // the night before cost.
    expectBooked(80 * 60, plainCost(FromCivil(2026, 10, 24, 1, 58, 0), 80 * 60));
    // The running total grows by the real length too, not by the difference of the stamps.
    EXPECT_EQ(DurationSeconds(state.session.OnlineZeit), 80 * 60);
}

TEST_F(RealTimelineTest, SpringSessionOfTwentyMinutesIsBookedAsTwentyMinutes) {
    setUp(FromCivil(2026, 3, 29, 1, 50, 0));
    runSession(20 * 60);
    const LogContents log = ReadLog(LogFilesIn(dir.path()).log);
    ASSERT_EQ(log.records.size(), 1u);
    // Ten minutes lead to 02:00, where the clock jumps to 03:00, and ten more to 03:10. The stamps
    // are 80 minutes apart, but 20 are booked.
    EXPECT_EQ(log.records[0].EndTime, FromCivil(2026, 3, 29, 3, 10, 0));
    expectBooked(20 * 60, plainCost(FromCivil(2026, 3, 28, 1, 50, 0), 20 * 60));
}

TEST_F(RealTimelineTest, AClockStepForwardDuringTheSessionLeavesItsRealLength) {
    setUp(FromCivil(2026, 7, 22, 10, 0, 0));
    // At the stop the wall clock shows 11:30. The cost must still be that of 10:00 to 10:30, so
    // the hour that was skipped is neither timed nor priced.
    runSession(30 * 60, [&] { fakeClock->stepWallSeconds(3600); });
    expectBooked(30 * 60, plainCost(FromCivil(2026, 7, 22, 10, 0, 0), 30 * 60));
    EXPECT_EQ(DurationSeconds(state.session.RunOnlineTime), 30 * 60);
}

TEST_F(RealTimelineTest, AClockStepBackDuringTheSessionLeavesItsRealLength) {
    setUp(FromCivil(2026, 7, 22, 10, 0, 0));
    runSession(30 * 60, [&] { fakeClock->stepWallSeconds(-3600); });
    expectBooked(30 * 60, plainCost(FromCivil(2026, 7, 22, 10, 0, 0), 30 * 60));
    // The end stamp lies half an hour before the start of 10:00. The log keeps it as the wall
    // clock showed it, so code reading the log must cope with an end earlier than its start.
    EXPECT_EQ(ReadLog(LogFilesIn(dir.path()).log).records.at(0).EndTime, FromCivil(2026, 7, 22, 9, 30, 0));
}

TEST_F(RealTimelineTest, TheAccountWindowShowsARunningSessionAcrossTheAutumnChangeAsItIsBooked) {
    // On the wall clock 01:58 to 02:18: twenty minutes, and the cheaper evening band.
    setUp(FromCivil(2026, 10, 25, 1, 58, 0));
    expectRunningLineAsBooked(80 * 60);
    // Ties the amount to the real 80 minutes. The comparison of the two lines alone would also
    // hold if both were wrong in the same way.
    EXPECT_EQ(state.session.SessionTelKosten,
              plainCost(FromCivil(2026, 10, 24, 1, 58, 0), 80 * 60).telephone);
}

TEST_F(RealTimelineTest, TheAccountWindowShowsARunningSessionAcrossClockStepsAsItIsBooked) {
    setUp(FromCivil(2026, 7, 22, 10, 0, 0));
    expectRunningLineAsBooked(30 * 60, [&] { fakeClock->stepWallSeconds(3600); });
    EXPECT_EQ(state.session.SessionTelKosten, plainCost(FromCivil(2026, 7, 22, 10, 0, 0), 30 * 60).telephone);
}

TEST_F(RealTimelineTest, TheAccountWindowShowsARunningSessionAcrossAClockStepBackAsItIsBooked) {
    setUp(FromCivil(2026, 7, 22, 10, 0, 0));
    // Halfway through, the wall clock drops from 10:15:01 to 09:15:01 and stays earlier than the
    // start until the stop. A length taken from it would be negative, yet the line must show
    // thirty minutes.
    expectRunningLineAsBooked(30 * 60, [&] { fakeClock->stepWallSeconds(-3600); });
}

// Builds its own objects instead of using the fixture, because the books need a report to write to
// and the data folder must be a subfolder that can be taken away.
TEST(RealBooksWriteFailureTest, TellsTheUserOnceWhenTheFilesTakeNoWrites) {
    // The data folder is replaced by a plain file while a session runs: neither the log nor the
    // settings file can be written any more.
    test::TempDir dir;
    ProgramState state;
    test::FakeClock fakeClock;
    test::RecordingSaveReport report;
    FileSessionBooks books(fakeClock, &report);
    test::FakeProbe probe;
    test::FakeHost host;
    SessionClock clock(state, fakeClock, books, probe, host);
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directory(data);
    state.settings.ProgramDir = data;
    state.settings.IniFile = data / "Quentaro.INI";
    state.settings.ScriptCountry = 0;
    // The test ticks just a few seconds, so the periodic save must not wait for its usual
    // interval.
    state.session.AutoSaveSeconds = -1;
    LoadTariff(state.tariff, state.zoneList, state.settings, nullptr, fakeClock.now());
    ASSERT_TRUE(CreateLog(LogFilesIn(data).log, fakeClock.now()));

    clock.ClickClock();
    fakeClock.advanceSeconds(1);
    clock.StopUhrTick();
    // The control step: with the folder in place a save reports nothing, so the later failures
    // come from its loss.
    EXPECT_TRUE(report.failures.empty());

    std::filesystem::remove_all(data);
    // A plain file under the folder's name makes each path below it impossible to open or create.
    // Unlike removed permissions, this also holds when the tests run as root.
    dir.write("data", "no folder");
    for (int i = 0; i < 5; ++i) {
        fakeClock.advanceSeconds(1);
        clock.StopUhrTick();
    }
    clock.ClickClock();
    // Five ticks and the stop all meet the same fault, but each file is reported once until it can
    // be written again. The log comes first, then the settings file.
    ASSERT_EQ(report.failures.size(), 2u) << "one for the log, one for the settings file, not one a tick";
    EXPECT_NE(report.failures[0].find("QUENTARO.LOG"), std::string::npos);
    EXPECT_NE(report.failures[1].find("Quentaro.INI"), std::string::npos);
    EXPECT_GT(state.session.OnlineZeit, 0.0) << "the session is still booked in memory";

    // The folder comes back: the next save writes everything and says so once.
    std::filesystem::remove(data);
    std::filesystem::create_directory(data);
    // The earlier session was stopped above, so this starts a new one. The folder is empty now,
    // without the log created at the beginning, and the save has to manage without it.
    clock.ClickClock();
    fakeClock.advanceSeconds(1);
    clock.StopUhrTick();
    EXPECT_EQ(report.failures.size(), 2u);
    // One recovery covers both files, while failures are counted per file.
    EXPECT_EQ(report.recoveries, 1);
}

// No session runs here: the program end writes the complete settings even when there is nothing to
// book. Most keys are checked for presence, and two also for their value.
TEST_F(RealBooksTest, ProgramEndSavesEveryKey) {
    state.StayOnTop = true;
    // The first number is the top edge, as the check of "Top" at the end shows.
    state.placement = {200, 300, 0};
    EXPECT_TRUE(clock.ProgramEnd());
    ProfileFile ini(state.settings.IniFile);
    for (const char* key :
         {"iLand", "Top", "Left", "WindowState", "StayOnTop", "SyncroEnd", "AutoSaveInterval", "Massimo"}) {
        EXPECT_TRUE(ini.read("Anzeige", key).has_value()) << key;
    }
    for (const char* key : {"ZetTarif", "ZetStunde", "ZetFrei", "TelTarif", "KostenTakt", "TarifZone",
                            "StartMode", "ComPort", "TelDelay", "ZetDelay"}) {
        EXPECT_TRUE(ini.read("Tarife", key).has_value()) << key;
    }
    for (const char* key : {"Quentaro", "Budget", "TelKonto", "OnlineZeit"}) {
        EXPECT_TRUE(ini.read("KontoStand", key).has_value()) << key;
    }
    // A set flag is stored as -1, the way Visual Basic writes True. A missing key fails this
    // comparison as well.
    EXPECT_EQ(ini.read("Anzeige", "StayOnTop"), "-1");
    EXPECT_EQ(ini.read("Anzeige", "Top"), "200");
}

}  // namespace
}  // namespace quentaro
