#include "records/session_recovery.hpp"

#include <gtest/gtest.h>

#include "records/session_extras.hpp"
#include "settings/account.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

// A killed run's session: noted at its periodic save with 2 MB received and 1 MB sent, while the
// log and its side file hold the session as far as a later save of the log.
TEST(SessionRecovery, TheSideFileGivesTheBytesBeyondTheNote) {
    const OleDate start = FromCivil(1997, 1, 20, 10, 0, 0);
    LogContents log;
    log.records.push_back({start, start + Seconds(600), Money::FromRaw(2400), Money::FromRaw(30000), {}});
    const HeldSession held{start, start + Seconds(300), Money::FromRaw(10000), Money::FromRaw(1200),
                           {2'000'000, 1'000'000}};
    struct Case {
        const char* why;
        SessionExtrasTable extras;
        LinkCounters beyond;
    };
    const Case cases[] = {
        {"the side file is ahead of the note", {{SessionKey(start), {600.0, 5'000'000, 1'500'000, std::nullopt}}},
         {3'000'000, 500'000}},
        {"a side file behind the note takes nothing away",
         {{SessionKey(start), {600.0, 1'000'000, 1'000'000, std::nullopt}}}, {0, 0}},
        {"a session without byte counts", {{SessionKey(start), {600.0, std::nullopt, std::nullopt, std::nullopt}}},
         {0, 0}},
        {"the line of another session", {{SessionKey(start + Seconds(1)), {600.0, 9'000'000, 0, std::nullopt}}},
         {0, 0}},
        {"no side file", {}, {0, 0}},
    };
    for (const Case& c : cases) {
        const LogRecovery r = RecoverFromLog(held, log, c.extras);
        EXPECT_EQ(r.traffic, c.beyond) << c.why;
        EXPECT_EQ(r.zet, Money::FromRaw(20000)) << c.why;  // the money as before, whatever the bytes
    }
    // A note without its start (an earlier release) recovers nothing, bytes neither.
    HeldSession old = held;
    old.start = 0;
    EXPECT_FALSE(RecoverFromLog(old, log, cases[0].extras).recovered());
}

// The note and the volume account are written and read back as whole byte counts; a damaged
// value reads as 0, which never adds a volume that was not counted.
TEST(SessionRecovery, TheNoteAndTheVolumeAccountKeepTheirBytes) {
    test::TempDir dir;
    ProfileFile ini(dir / "Quentaro.INI");
    const OleDate start = FromCivil(1997, 1, 20, 10, 0, 0);
    const HeldSession held{start, start + Seconds(60), Money::FromUnits(1), Money(),
                           {18'000'000'000'000'000'000u, 7}};
    AccountBooking booking{Money::FromUnits(3), Money::FromUnits(50), Money(), Seconds(60), held,
                           LinkCounters{5'000'000'000, 12}};
    ASSERT_TRUE(ini.write(BookingEntries(booking)));
    const std::optional<HeldSession> note = UncleanEndNote(ini);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->traffic, held.traffic);
    EXPECT_EQ(SessionKey(note->start), SessionKey(held.start));
    EXPECT_EQ(ReadPeriodTraffic(ini), (LinkCounters{5'000'000'000, 12}));
    // A booking without the volume leaves the volume account as it is.
    booking.traffic.reset();
    ASSERT_TRUE(ini.write(BookingEntries(booking)));
    EXPECT_EQ(ReadPeriodTraffic(ini), (LinkCounters{5'000'000'000, 12}));
    ASSERT_TRUE(ini.write({{"KontoStand", "VolumenEmpfangen", "12 MB"}, {"KontoStand", "VolumenGesendet", "-4"}}));
    EXPECT_EQ(ReadPeriodTraffic(ini), LinkCounters{});
}

}  // namespace
}  // namespace quentaro
