// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/interval_cost.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/fatal_error.hpp"
#include "script_tables.hpp"
#include "tariff/builtin_tariff.hpp"

namespace quentaro {
namespace {

constexpr int16_t kCity = 0;
constexpr int16_t kRegion50 = 1;
constexpr int16_t kFern = 3;

TariffTables Builtin1996() {
    TariffTables t;
    ZoneList zones;
    Money kostenTakt;
    LoadBuiltinTariff(t, zones, kostenTakt, FromCivil(1996, 1, 1));
    return t;
}

PricingParams Params(int64_t zetStundeRaw = 29500, int16_t telDelay = 0, int16_t zetDelay = 0) {
    return {Money::FromRaw(1200), Money::FromRaw(zetStundeRaw), telDelay, zetDelay};
}

OleDate At(int day, int h, int m, int s = 0) {
    return FromCivil(1996, 7, day, h, m, s);
}

// The cost with every step of the walk kept.
IntervalCostResult Walk(const TariffTables& t, const PricingParams& p, OleDate from, OleDate to,
                        DayType dayType, int16_t zone) {
    return IntervalCost(t, p, from, to, dayType, zone, SegmentRecord::Keep);
}

struct Segment {
    int16_t band;
    int64_t seconds;
    int64_t amountRaw;
};

void ExpectSegments(const IntervalCostResult& r, std::initializer_list<Segment> expected) {
    ASSERT_EQ(r.segments.size(), expected.size());
    size_t i = 0;
    for (const Segment& e : expected) {
        EXPECT_EQ(r.segments[i].band, e.band) << i;
        EXPECT_EQ(r.segments[i].seconds, e.seconds) << i;
        EXPECT_EQ(r.segments[i].amount.raw(), e.amountRaw) << i;
        ++i;
    }
}

TEST(IntervalCost, PricesTheDocumentedSessions) {
    const TariffTables t = Builtin1996();

    // Half an hour of the morning in the city: exactly 20 units, never 21.
    const IntervalCostResult city = Walk(t, Params(), At(24, 10, 0), At(24, 10, 30), DayType::Werktag, kCity);
    ExpectSegments(city, {{0, 1800, 24000}});
    EXPECT_EQ(city.units, 20);
    EXPECT_EQ(city.telephone.raw(), 24000);
    EXPECT_EQ(city.telephoneSeconds, 1800);
    EXPECT_EQ(city.billedOnlineSeconds, 1860);
    EXPECT_EQ(city.online.raw(), 15242);
    EXPECT_DOUBLE_EQ(city.segments[0].start, At(24, 10, 0));

    // Across noon: 43.08 units round up to 44.
    const IntervalCostResult noon =
        Walk(t, Params(), At(24, 11, 50), At(24, 12, 10), DayType::Werktag, kRegion50);
    ExpectSegments(noon, {{0, 600, 27692}, {1, 600, 24000}});
    EXPECT_DOUBLE_EQ(noon.segments[1].start, At(24, 12, 0));
    EXPECT_EQ(noon.units, 44);
    EXPECT_EQ(noon.telephone.raw(), 52800);

    // Into the moonlight band: 19.5 units round up to 20.
    const IntervalCostResult evening =
        Walk(t, Params(), At(24, 20, 30), At(24, 21, 30), DayType::Werktag, kCity);
    ExpectSegments(evening, {{2, 1800, 14400}, {3, 1800, 9000}});
    EXPECT_EQ(evening.units, 20);
    EXPECT_EQ(evening.telephone.raw(), 24000);
}

TEST(IntervalCost, TheNightBandRunsOverMidnightAsOneSegment) {
    const TariffTables t = Builtin1996();
    const IntervalCostResult night = Walk(t, Params(), At(24, 23, 0), At(25, 0, 30), DayType::Werktag, kCity);
    ExpectSegments(night, {{3, 5400, 27000}});

    const IntervalCostResult evening =
        Walk(t, Params(), At(24, 20, 0), At(24, 22, 0), DayType::Werktag, kCity);
    ExpectSegments(evening, {{2, 3600, 28800}, {3, 3600, 18000}});
}

TEST(IntervalCost, TheDelaysShortenWhatIsBilled) {
    const TariffTables t = Builtin1996();
    struct Case {
        int seconds;
        int16_t telDelay;
        int16_t zetDelay;
        int64_t telephoneSeconds;
        int64_t billedOnlineSeconds;
        bool telephoneCost;
    };
    const Case cases[] = {
        {15, 20, 10, 0, 0, false},  // shorter than TelDelay: nothing at all, despite ZetDelay
        {20, 10, 30, 10, 0, true},  // beyond TelDelay, within ZetDelay: telephone only
        {60, 0, 0, 60, 120, true},  // a whole minute gains one more
        {59, 0, 0, 59, 60, true},   {120, 0, 0, 120, 180, true},
        {85, 0, 25, 85, 120, true},  // 60 online seconds
    };
    for (const Case& c : cases) {
        const IntervalCostResult r = Walk(t, Params(29500, c.telDelay, c.zetDelay), At(24, 10, 0),
                                          At(24, 10, 0, c.seconds), DayType::Werktag, kCity);
        EXPECT_EQ(r.telephoneSeconds, c.telephoneSeconds) << c.seconds;
        EXPECT_EQ(r.billedOnlineSeconds, c.billedOnlineSeconds) << c.seconds;
        EXPECT_EQ(r.telephone > Money(), c.telephoneCost) << c.seconds;
        EXPECT_EQ(r.online > Money(), c.billedOnlineSeconds > 0) << c.seconds;
    }
}

TEST(IntervalCost, NothingIsChargedDuringTheTelephoneDelay) {
    const TariffTables t = Builtin1996();
    // The telephone seconds run from the start plus the delay: 40 s of the morning, 60 s after noon.
    const IntervalCostResult noon =
        Walk(t, Params(29500, 20), At(24, 11, 59), At(24, 12, 1), DayType::Werktag, kCity);
    ExpectSegments(noon, {{0, 40, 533}, {1, 60, 800}});
    EXPECT_DOUBLE_EQ(noon.segments[0].start, At(24, 11, 59, 20));
    // A delay that outlasts the band: the call is charged from the next band only, here three
    // minutes of the moonlight band (0.75 units), not two of the leisure band beside one of it.
    const IntervalCostResult evening =
        Walk(t, Params(29500, 120), At(23, 20, 58), At(23, 21, 3), DayType::Werktag, kCity);
    ExpectSegments(evening, {{3, 180, 900}});
    EXPECT_DOUBLE_EQ(evening.segments[0].start, At(23, 21, 0));
    EXPECT_EQ(evening.units, 1);
    // The online side keeps its own delay, counted from the real start.
    EXPECT_EQ(evening.billedOnlineSeconds, 360);
}

// Each second is priced in the band of its own time: the band's end is the first second of the
// next band, at every change of the interval.
TEST(IntervalCost, EachSecondIsPricedInTheBandOfItsOwnTime) {
    const TariffTables t = Builtin1996();
    const IntervalCostResult day =
        Walk(t, Params(), At(24, 11, 30), At(24, 18, 10), DayType::Werktag, kRegion50);
    ExpectSegments(day, {{0, 1800, 83077}, {1, 21600, 864000}, {2, 600, 16000}});
    EXPECT_DOUBLE_EQ(day.segments[1].start, At(24, 12, 0));
    EXPECT_DOUBLE_EQ(day.segments[2].start, At(24, 18, 0));
    EXPECT_EQ(day.units, 803);
}

// Intervals that touch no band change, or end exactly at one, cost what they always cost.
TEST(IntervalCost, IntervalsWithinOneBandKeepTheirUnits) {
    const TariffTables t = Builtin1996();
    struct Case {
        OleDate from;
        OleDate to;
        int16_t zone;
        int16_t telDelay;
        int64_t units;
    };
    const Case cases[] = {
        {At(24, 10, 0), At(24, 10, 0, 1), kCity, 0, 1},
        {At(24, 10, 0), At(24, 10, 1, 30), kCity, 0, 1},    // exactly one unit of 90 s
        {At(24, 10, 0), At(24, 10, 1, 31), kCity, 0, 2},
        {At(24, 10, 0), At(24, 10, 1, 50), kCity, 20, 1},   // the delay within the band
        {At(24, 11, 0), At(24, 12, 0), kCity, 0, 40},       // ending on the band's end
        {At(24, 22, 0), At(24, 23, 30), kRegion50, 0, 90},  // 60 s a unit
        {At(24, 23, 0), At(25, 1, 0), kCity, 0, 30},        // over midnight in one band
        {At(24, 3, 0), At(24, 4, 0), kFern, 0, 30},         // the night band, 120 s a unit
    };
    for (const Case& c : cases) {
        const IntervalCostResult r =
            IntervalCost(t, Params(29500, c.telDelay), c.from, c.to, DayType::Werktag, c.zone);
        EXPECT_EQ(r.units, c.units) << c.from << " " << c.to;
    }
}

TEST(IntervalCost, EveryConversionRoundsItsExactValueHalfToEven) {
    // 60 billed seconds at 4.425 per hour is exactly 0.07375.
    const TariffTables t = Builtin1996();
    EXPECT_EQ(Walk(t, Params(44250), At(24, 10, 0), At(24, 10, 0, 59), DayType::Werktag, kCity).online.raw(),
              738);
    // 180 billed seconds: exactly 0.22125.
    EXPECT_EQ(Walk(t, Params(44250), At(24, 10, 0), At(24, 10, 2), DayType::Werktag, kCity).online.raw(),
              2212);

    // A price of 2 seconds per unit at a unit price of 0.0001: 1, 3 and 5 seconds are the
    // ties 0.5, 1.5 and 2.5 ten-thousandths.
    const TariffTables two = test::ScriptTables({{"Immer", "00:00-23:59/00:00-23:59"}}, 2.0f);
    const PricingParams tiny{Money::FromRaw(1), Money(), 0, 0};
    for (const auto& [seconds, raw] : {std::pair{1, 0}, {3, 2}, {5, 2}, {7, 4}}) {
        const IntervalCostResult r =
            Walk(two, tiny, At(24, 10, 0), At(24, 10, 0, seconds), DayType::Werktag, 0);
        EXPECT_EQ(r.segments.at(0).amount.raw(), raw) << seconds;
    }

    // 11.5 seconds per unit is exact in binary: 23 seconds are exactly 2 units.
    const IntervalCostResult fern =
        Walk(t, Params(), At(24, 10, 0), At(24, 10, 0, 23), DayType::Werktag, kFern);
    EXPECT_EQ(fern.segments.at(0).amount.raw(), 2400);
    EXPECT_EQ(fern.units, 2);
}

TEST(IntervalCost, TheWalkStepsFromBandChangeToBandChange) {
    const TariffTables t = Builtin1996();
    // A Werktag has six band changes (02, 05, 09, 12, 18 and 21 o'clock).
    const IntervalCostResult month = Walk(t, Params(), At(1, 0, 0), At(31, 0, 0), DayType::Werktag, kCity);
    EXPECT_EQ(month.segments.size(), 30u * 6 + 1);
    int64_t priced = 0;
    for (const CostSegment& s : month.segments) {
        priced += s.seconds;
    }
    EXPECT_EQ(priced, month.telephoneSeconds);
    EXPECT_EQ(month.telephoneSeconds, 30 * 86400);

    // Without the steps the sums are the same.
    const IntervalCostResult sums =
        IntervalCost(t, Params(), At(1, 0, 0), At(31, 0, 0), DayType::Werktag, kCity);
    EXPECT_TRUE(sums.segments.empty());
    EXPECT_EQ(sums.telephone, month.telephone);
    EXPECT_EQ(sums.units, month.units);
    EXPECT_EQ(sums.online, month.online);
}

TEST(IntervalCost, AZeroUnitPriceMakesTelephoneTimeFree) {
    const TariffTables t = Builtin1996();
    PricingParams p = Params();
    p.KostenTakt = Money();
    const IntervalCostResult r = Walk(t, p, At(24, 10, 0), At(24, 11, 0), DayType::Werktag, kCity);
    EXPECT_EQ(r.telephone, Money());
    EXPECT_EQ(r.units, 0);
    EXPECT_EQ(r.telephoneSeconds, 3600);
    EXPECT_GT(r.online, Money());
}

TEST(IntervalCost, ImpossibleInputsAreRefusedInsteadOfPricedWrongly) {
    const TariffTables t = Builtin1996();
    // A zone the tables do not price.
    EXPECT_THROW(Walk(t, Params(), At(24, 10, 0), At(24, 11, 0), DayType::Werktag, 4), FatalError);
    EXPECT_THROW(Walk(t, Params(), At(24, 10, 0), At(24, 11, 0), DayType::Werktag, -1), FatalError);
    // Moments that are no dates.
    EXPECT_THROW(Walk(t, Params(), std::nan(""), At(24, 11, 0), DayType::Werktag, 0), FatalError);
    EXPECT_THROW(Walk(t, Params(), At(24, 10, 0), INFINITY, DayType::Werktag, 0), FatalError);
    // Amounts beyond the range of money.
    PricingParams huge = Params();
    huge.KostenTakt = Money::FromRaw(std::numeric_limits<int64_t>::max() / 4);
    EXPECT_THROW(Walk(t, huge, At(1, 0, 0), At(31, 0, 0), DayType::Werktag, 0), FatalError);
    const TariffTables cheap = test::ScriptTables({{"Immer", "00:00-23:59/00:00-23:59"}}, 1e-30f);
    EXPECT_THROW(Walk(cheap, Params(), At(24, 10, 0), At(24, 11, 0), DayType::Werktag, 0), FatalError);
    // An end before the start is no time on the line.
    const IntervalCostResult backwards = Walk(t, Params(), At(24, 11, 0), At(24, 10, 0), DayType::Werktag, 0);
    EXPECT_EQ(backwards.telephone, Money());
    EXPECT_EQ(backwards.online, Money());
    EXPECT_TRUE(backwards.segments.empty());
}

TEST(IntervalCost, AnEnormousPriceRoundsToNothingWithoutOverflow) {
    const TariffTables dear = test::ScriptTables({{"Immer", "00:00-23:59/00:00-23:59"}}, 3e38f);
    const IntervalCostResult r = Walk(dear, Params(), At(24, 10, 0), At(24, 11, 0), DayType::Werktag, 0);
    EXPECT_EQ(r.telephone, Money());
    EXPECT_EQ(r.units, 0);
}

}  // namespace
}  // namespace quentaro

namespace quentaro {
namespace {

// The walk on the real timeline, given the stretches of local time a session passes through.
// In the city at the weekend the moonlight band (0.0005 a second) ends at 02:00 and the leisure
// band (0.0008 a second) follows, so the band of every real second shows in its amount.
TEST(IntervalCostOnTimeline, PricesEachRealSecondByTheBandOfItsLocalTime) {
    const TariffTables t = Builtin1996();
    struct Step {
        int64_t seconds;
        int64_t amountRaw;
    };
    struct Case {
        const char* what;
        std::vector<LocalStretch> stretches;
        int16_t telDelay;
        std::vector<Step> steps;
        int64_t units;
        int64_t billedOnlineSeconds;
    };
    const Case cases[] = {
        {"autumn: two real hours from 01:30 summer time, the leisure hour from 02:00 twice",
         {{At(27, 1, 30), 5400}, {At(27, 2, 0), 1800}},
         0,
         {{1800, 9000}, {3600, 28800}, {1800, 14400}},
         44,
         7260},
        {"autumn, seen by the wall clock alone (01:30 to 02:30): what the meter used to book",
         {{At(27, 1, 30), 3600}},
         0,
         {{1800, 9000}, {1800, 14400}},
         20,
         3660},
        {"spring: one real hour from 01:30, the clock leaps from 02:00 to 03:00",
         {{At(31, 1, 30), 1800}, {At(31, 3, 0), 1800}},
         0,
         {{1800, 9000}, {1800, 14400}},
         20,
         3660},
        {"autumn, the delay runs past the change: the telephone seconds start 20 minutes into the second",
         {{At(27, 2, 30), 1800}, {At(27, 2, 0), 1800}},
         3000,
         {{600, 4800}},
         4,
         3660},
        {"a stretch that ends on a band's end, and one that begins on it",
         {{At(27, 1, 0), 3600}, {At(27, 2, 0), 600}},
         0,
         {{3600, 18000}, {600, 4800}},
         19,
         4260},
        {"one stretch is the plain interval",
         {{At(27, 1, 0), 7200}},
         0,
         {{3600, 18000}, {3600, 28800}},
         39,
         7260},
    };
    for (const Case& c : cases) {
        PricingParams p = Params();
        p.TelDelay = c.telDelay;
        const IntervalCostResult r =
            IntervalCostOnTimeline(t, p, c.stretches, DayType::SaSo, kCity, SegmentRecord::Keep);
        ASSERT_EQ(r.segments.size(), c.steps.size()) << c.what;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(r.segments[i].seconds, c.steps[i].seconds) << c.what << " step " << i;
            EXPECT_EQ(r.segments[i].amount.raw(), c.steps[i].amountRaw) << c.what << " step " << i;
        }
        EXPECT_EQ(r.units, c.units) << c.what;
        EXPECT_EQ(r.billedOnlineSeconds, c.billedOnlineSeconds) << c.what;
    }
    // One stretch prices exactly as the interval of its wall-clock times.
    const IntervalCostResult plain =
        IntervalCost(t, Params(), At(24, 11, 50), At(24, 12, 10), DayType::Werktag, kCity);
    const IntervalCostResult stretch =
        IntervalCostOnTimeline(t, Params(), std::vector<LocalStretch>{{At(24, 11, 50), 1200}}, DayType::Werktag,
                               kCity);
    EXPECT_EQ(stretch.telephone, plain.telephone);
    EXPECT_EQ(stretch.online, plain.online);
}

}  // namespace
}  // namespace quentaro
