// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/session_recovery.hpp"

#include <gtest/gtest.h>

#include "records/session_extras.hpp"
#include "settings/account.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

// A killed run's session: noted at its periodic save with 2 MB received and 1 MB sent and 0,50
// of its online cost as volume, while the log and its side file hold the session as far as a
// later save of the log (2,00 more online cost).
TEST(SessionRecovery, TheSideFileGivesTheBytesAndTheVolumeCostBeyondTheNote) {
    const OleDate start = FromCivil(1997, 1, 20, 10, 0, 0);
    LogContents log;
    log.records.push_back({start, start + Seconds(600), Money::FromRaw(2400), Money::FromRaw(30000), {}});
    const HeldSession held{start,
                           start + Seconds(300),
                           Money::FromRaw(10000),
                           Money::FromRaw(1200),
                           {2'000'000, 1'000'000},
                           Money::FromRaw(5000)};
    struct Case {
        const char* why;
        SessionExtrasTable extras;
        LinkCounters beyond;
        Money volumeBeyond;
    };
    const Case cases[] = {
        {"the side file is ahead of the note",
         {{SessionKey(start), {600.0, 5'000'000, 1'500'000, Money::FromRaw(15000)}}},
         {3'000'000, 500'000},
         Money::FromUnits(1)},
        {"a side file behind the note takes nothing away",
         {{SessionKey(start), {600.0, 1'000'000, 1'000'000, Money::FromRaw(2500)}}},
         {0, 0},
         Money()},
        {"a volume cost beyond what the log adds is not the log's: at most that",
         {{SessionKey(start), {600.0, 5'000'000, 1'000'000, Money::FromUnits(9)}}},
         {3'000'000, 0},
         Money::FromUnits(2)},
        {"a line without a volume cost",
         {{SessionKey(start), {600.0, 5'000'000, 1'000'000, std::nullopt}}},
         {3'000'000, 0},
         Money()},
        {"a session without byte counts",
         {{SessionKey(start), {600.0, std::nullopt, std::nullopt, std::nullopt}}},
         {0, 0},
         Money()},
        {"the line of another session",
         {{SessionKey(start + Seconds(1)), {600.0, 9'000'000, 0, Money::FromUnits(1)}}},
         {0, 0},
         Money()},
        {"no side file", {}, {0, 0}, Money()},
    };
    for (const Case& c : cases) {
        const LogRecovery r = RecoverFromLog(held, log, c.extras);
        EXPECT_EQ(r.traffic, c.beyond) << c.why;
        EXPECT_EQ(r.volumeCost, c.volumeBeyond) << c.why;
        EXPECT_EQ(r.zet, Money::FromRaw(20000)) << c.why;  // the money as before, whatever the bytes
    }
    // A note without its start (an earlier release) recovers nothing, bytes neither.
    HeldSession old = held;
    old.start = 0;
    EXPECT_FALSE(RecoverFromLog(old, log, cases[0].extras).recovered());
    EXPECT_EQ(RecoverFromLog(old, log, cases[0].extras).volumeCost, Money());
}

// The note and the volume account are written and read back as whole byte counts; a damaged
// value reads as 0, which never adds a volume that was not counted.
TEST(SessionRecovery, TheNoteAndTheVolumeAccountKeepTheirBytes) {
    test::TempDir dir;
    ProfileFile ini(dir / "Quentaro.INI");
    const OleDate start = FromCivil(1997, 1, 20, 10, 0, 0);
    const HeldSession held{start,
                           start + Seconds(60),
                           Money::FromUnits(1),
                           Money(),
                           {18'000'000'000'000'000'000u, 7},
                           Money::FromRaw(5000)};
    AccountBooking booking{Money::FromUnits(3),
                           Money::FromUnits(50),
                           Money(),
                           Seconds(60),
                           held,
                           LinkCounters{5'000'000'000, 12},
                           Money::FromUnits(2)};
    ASSERT_TRUE(ini.write(BookingEntries(booking)));
    const std::optional<HeldSession> note = UncleanEndNote(ini);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->traffic, held.traffic);
    EXPECT_EQ(note->volume, held.volume);
    EXPECT_EQ(SessionKey(note->start), SessionKey(held.start));
    EXPECT_EQ(ReadPeriodTraffic(ini), (LinkCounters{5'000'000'000, 12}));
    EXPECT_EQ(ReadPeriodVolumeCost(ini), Money::FromUnits(2));
    // A booking without the volume leaves the volume account as it is, its cost too.
    booking.traffic.reset();
    booking.volumeCost = Money();
    ASSERT_TRUE(ini.write(BookingEntries(booking)));
    EXPECT_EQ(ReadPeriodTraffic(ini), (LinkCounters{5'000'000'000, 12}));
    EXPECT_EQ(ReadPeriodVolumeCost(ini), Money::FromUnits(2));
    // The next session's note starts without volume cost: none of the last one's stays behind.
    ASSERT_TRUE(ini.write(HeldSessionEntries({start + 1, start + 1, Money(), Money(), {}, Money()})));
    EXPECT_EQ(UncleanEndNote(ini)->volume, Money());
    ASSERT_TRUE(ini.write({{"KontoStand", "VolumenEmpfangen", "12 MB"},
                           {"KontoStand", "VolumenGesendet", "-4"},
                           {"KontoStand", "Volumenkosten", "viel"}}));
    EXPECT_EQ(ReadPeriodTraffic(ini), LinkCounters{});
    EXPECT_EQ(ReadPeriodVolumeCost(ini), Money());
}

}  // namespace
}  // namespace quentaro
