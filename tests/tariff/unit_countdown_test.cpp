// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/unit_countdown.hpp"

#include <gtest/gtest.h>

#include "core/local_timeline.hpp"
#include "support/time_zone.hpp"
#include "tariff/builtin_tariff.hpp"

namespace quentaro {
namespace {

// Checks NextChargeUnit, which tells how many seconds remain until the next telephone unit,
// against the engine that prices whole sessions. Units counts the units of a session of given
// length, and ScannedSeconds lengthens that session second by second until the count rises; the
// first test demands the same answer at each second of several sessions. The other tests pin
// single values and the case without a charge.
TariffTables Builtin1996() {
    TariffTables t;
    ZoneList zones;
    Money kostenTakt;
    LoadBuiltinTariff(t, zones, kostenTakt, FromCivil(1996, 1, 1));
    return t;
}

// Only the telephone delay varies between the tests; 1200 is a unit price of 0.12.
PricingParams Params(int16_t telDelay) {
    return {Money::FromRaw(1200), Money::FromRaw(29500), telDelay, 25};
}

// Turns a local clock time into real seconds, so the result depends on the time zone in force at
// the call.
int64_t RealStart(int year, int month, int day, int h, int m, int s) {
    return RealMomentOf(CivilTime{year, month, day, h, m, s}).realSecond;
}

int64_t Units(const TariffTables& t, const PricingParams& p, int64_t realStart, int64_t seconds, DayType d,
              int16_t zone) {
    return IntervalCostOnTimeline(t, p, LocalStretches(realStart, seconds), d, zone).units;
}

// The engine's own boundary, found the slow way: the first whole second after `elapsed` at
// which the session priced up to it has one unit more.
int64_t ScannedSeconds(const TariffTables& t, const PricingParams& p, int64_t realStart, int64_t elapsed,
                       DayType d, int16_t zone) {
    const int64_t units = Units(t, p, realStart, elapsed, d, zone);
    // The loop has no upper limit, so call this only where a further unit is sure to come.
    for (int64_t s = 1;; ++s) {
        if (Units(t, p, realStart, elapsed + s, d, zone) > units) {
            return s;
        }
    }
}

TEST(UnitCountdownTest, AgreesWithTheEngineAtEverySecondOfTheCases) {
    // Has to stand before the cases, whose start times are converted while the table is built.
    const test::ScopedTimeZone berlin("Europe/Berlin");
    const TariffTables t = Builtin1996();
    struct Case {
        const char* what;
        int64_t start;
        DayType dayType;
        int16_t zone;
        int16_t telDelay;
        int seconds;  // every second of the session from its start is checked
    };
    // Sessions start shortly before the event they are about: 17:57:30 with 500 seconds runs past
    // 18:00, and 20:58 with 400 seconds past 21:00.
    const Case cases[] = {
        {"morning band, city", RealStart(1996, 7, 24, 10, 0, 0), DayType::Werktag, 0, 20, 400},
        {"a band change inside a unit", RealStart(1996, 7, 24, 17, 57, 30), DayType::Werktag, 0, 20, 500},
        {"band change at night, long distance", RealStart(1996, 7, 24, 20, 58, 0), DayType::Werktag, 3, 0,
         400},
        {"across the autumn change of the clock", RealStart(1996, 10, 27, 2, 56, 0), DayType::SaSo, 0, 20,
         500},
        {"weekend, region", RealStart(1996, 7, 27, 13, 59, 10), DayType::SaSo, 1, 45, 500},
    };
    for (const Case& c : cases) {
        const PricingParams p = Params(c.telDelay);
        for (int s = 0; s < c.seconds; ++s) {
            const std::optional<UnitCountdown> next = NextChargeUnit(t, p, c.start, s, c.dayType, c.zone);
            // Stops before the empty result would be dereferenced below.
            ASSERT_TRUE(next) << c.what;
            ASSERT_EQ(next->seconds, ScannedSeconds(t, p, c.start, s, c.dayType, c.zone))
                << c.what << " at second " << s;
            // The delay covers seconds 0 to telDelay - 1; with a delay of 0 it is never running.
            ASSERT_EQ(next->delayRunning, s < c.telDelay) << c.what << " at second " << s;
        }
    }
}

TEST(UnitCountdownTest, PinsTheFirstUnitsOfAMorningCall) {
    // 90 s a unit in the city zone in the morning; the first unit is charged with the first
    // second after the 20 s delay.
    const TariffTables t = Builtin1996();
    const int64_t start = RealStart(1996, 7, 24, 10, 0, 0);
    struct Row {
        int now;
        int64_t seconds;
        bool delay;
    };
    // Units fall at seconds 21 and 111: at 19 two seconds remain, at 30 it is 111 - 30 = 81, and
    // at 111 a full 90 begins again.
    for (const Row& r : {Row{0, 21, true}, Row{19, 2, true}, Row{20, 1, false}, Row{21, 90, false},
                         Row{30, 81, false}, Row{110, 1, false}, Row{111, 90, false}}) {
        const auto next = NextChargeUnit(t, Params(20), start, r.now, DayType::Werktag, 0);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->seconds, r.seconds) << "at second " << r.now;
        EXPECT_EQ(next->delayRunning, r.delay) << "at second " << r.now;
    }
}

TEST(UnitCountdownTest, NoUnitComesWhenTelephoneTimeIsFree) {
    const TariffTables t = Builtin1996();
    PricingParams p = Params(0);
    // A unit price of 0 gives an empty result, not a countdown to a unit that costs nothing.
    p.KostenTakt = Money();
    EXPECT_FALSE(NextChargeUnit(t, p, RealStart(1996, 7, 24, 10, 0, 0), 30, DayType::Werktag, 0));
}

}  // namespace
}  // namespace quentaro
