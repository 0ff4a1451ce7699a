// SPDX-License-Identifier: GPL-3.0-or-later
// The real timeline and the local wall-clock time across the changes of the clock in Berlin.
#include "core/local_timeline.hpp"

#include <gtest/gtest.h>

#include "support/time_zone.hpp"

namespace quentaro {
namespace {

using test::UtcSecond;

// The expected values hold only under Berlin's rules: CET is UTC+1, CEST is UTC+2, and in 2026 the
// clock changes at 01:00 UTC on 29 March and on 25 October. gtest builds a new fixture for each
// test, so the zone object exists before the body runs and is destroyed after it.
class BerlinTimeline : public ::testing::Test {
  protected:
    test::ScopedTimeZone zone{"Europe/Berlin"};
};

TEST_F(BerlinTimeline, LocalTimesAreTakenAtTheirFirstOccurrenceAndSkippedOnesAreNamed) {
    struct Case {
        CivilTime local;
        int64_t realSecond;  // unused for a nonexistent time
        LocalTimeKind kind;
    };
    // On 25 October 02:30 comes twice, at 00:30 UTC as CEST and at 01:30 UTC as CET, and the table
    // expects the earlier one. The rows at 01:59:59 and 03:00:00 pin the edges of that hour: both
    // are unique. On 29 March 01:59:59 CET is followed by 03:00:00 CEST, so 02:30 has no real
    // second.
    const Case cases[] = {
        {{2026, 7, 1, 12, 0, 0}, UtcSecond(2026, 7, 1, 10, 0), LocalTimeKind::Unique},
        {{2026, 1, 15, 12, 0, 0}, UtcSecond(2026, 1, 15, 11, 0), LocalTimeKind::Unique},
        {{2026, 10, 25, 1, 59, 59}, UtcSecond(2026, 10, 24, 23, 59, 59), LocalTimeKind::Unique},
        {{2026, 10, 25, 2, 0, 0}, UtcSecond(2026, 10, 25, 0, 0), LocalTimeKind::Repeated},
        {{2026, 10, 25, 2, 30, 0}, UtcSecond(2026, 10, 25, 0, 30), LocalTimeKind::Repeated},
        {{2026, 10, 25, 3, 0, 0}, UtcSecond(2026, 10, 25, 2, 0), LocalTimeKind::Unique},
        {{2026, 3, 29, 1, 59, 59}, UtcSecond(2026, 3, 29, 0, 59, 59), LocalTimeKind::Unique},
        {{2026, 3, 29, 2, 30, 0}, 0, LocalTimeKind::Nonexistent},
        {{2026, 3, 29, 3, 0, 0}, UtcSecond(2026, 3, 29, 1, 0), LocalTimeKind::Unique},
    };
    for (const Case& c : cases) {
        const RealMoment m = RealMomentOf(c.local);
        EXPECT_EQ(m.kind, c.kind) << c.local.hour << ":" << c.local.minute;
        if (c.kind != LocalTimeKind::Nonexistent) {
            EXPECT_EQ(m.realSecond, c.realSecond) << c.local.hour << ":" << c.local.minute;
        }
    }
}

TEST_F(BerlinTimeline, StretchesFollowTheWallClockAcrossBothChanges) {
    struct Case {
        const char* what;
        int64_t realStart;
        int64_t seconds;
        std::vector<LocalStretch> expected;
    };
    // A stretch ends only where the clock changes. In the autumn row, 01:58 CEST plus 62 minutes
    // reaches 01:00 UTC, where the clock returns to 02:00, and the other 18 of the 80 minutes
    // start there. Midnights do not cut: the row from March to November has three stretches. A
    // span that ends exactly on the change gets no empty stretch after it, while a span of zero
    // seconds still gives one stretch of length 0.
    const Case cases[] = {
        {"autumn: 80 minutes from 01:58 CEST, the hour from 02:00 comes twice",
         UtcSecond(2026, 10, 24, 23, 58),
         80 * 60,
         {{FromCivil(2026, 10, 25, 1, 58, 0), 62 * 60}, {FromCivil(2026, 10, 25, 2, 0, 0), 18 * 60}}},
        {"spring: 20 minutes from 01:50 CET, the hour from 02:00 does not exist",
         UtcSecond(2026, 3, 29, 0, 50),
         20 * 60,
         {{FromCivil(2026, 3, 29, 1, 50, 0), 10 * 60}, {FromCivil(2026, 3, 29, 3, 0, 0), 10 * 60}}},
        {"a summer afternoon", UtcSecond(2026, 7, 1, 12, 0), 3600, {{FromCivil(2026, 7, 1, 14, 0, 0), 3600}}},
        {"a session that ends on the change",
         UtcSecond(2026, 10, 25, 0, 30),
         1800,
         {{FromCivil(2026, 10, 25, 2, 30, 0), 1800}}},
        {"nothing", UtcSecond(2026, 10, 25, 0, 30), 0, {{FromCivil(2026, 10, 25, 2, 30, 0), 0}}},
        {"half a year: both changes",
         UtcSecond(2026, 3, 1, 0, 0),
         UtcSecond(2026, 11, 1, 0, 0) - UtcSecond(2026, 3, 1, 0, 0),
         {{FromCivil(2026, 3, 1, 1, 0, 0), UtcSecond(2026, 3, 29, 1, 0) - UtcSecond(2026, 3, 1, 0, 0)},
          {FromCivil(2026, 3, 29, 3, 0, 0), UtcSecond(2026, 10, 25, 1, 0) - UtcSecond(2026, 3, 29, 1, 0)},
          {FromCivil(2026, 10, 25, 2, 0, 0), UtcSecond(2026, 11, 1, 0, 0) - UtcSecond(2026, 10, 25, 1, 0)}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalStretches(c.realStart, c.seconds), c.expected) << c.what;
    }
}

TEST_F(BerlinTimeline, TheWallClockOfARealMomentKeepsItsFraction) {
    // 01:30 UTC is the second 02:30 of that night. The local time alone no longer tells it from
    // the first, so RealMomentOf would lead back to 00:30 UTC.
    EXPECT_EQ(ToCivil(LocalTimeOf(static_cast<double>(UtcSecond(2026, 10, 25, 1, 30)))),
              (CivilTime{2026, 10, 25, 2, 30, 0}));
    const OleDate t = LocalTimeOf(static_cast<double>(UtcSecond(2026, 7, 1, 10, 0)) + 0.25);
    // The difference is in days and is scaled to seconds. A double near 46,000 days resolves a
    // little under a microsecond, so the quarter second cannot be compared exactly.
    EXPECT_NEAR((t - FromCivil(2026, 7, 1, 12, 0, 0)) * kSecondsPerDay, 0.25, 1e-4);
}

}  // namespace
}  // namespace quentaro
