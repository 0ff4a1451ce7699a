// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/find_band.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/fatal_error.hpp"
#include "script_tables.hpp"
#include "tariff/band_coverage.hpp"

namespace quentaro {
namespace {

// Checks which price band holds at a moment and when that band must be looked up again. FindBand
// takes the day type from its caller and returns the band with its end, the first moment no longer
// covered by the answer, so a walk over time can continue from there. The built-in hours and the
// ranges of script tables go through the same call. UncoveredMinutes and the conversion to whole
// seconds are tested here too, because both have to agree with the lookup.
const TariffTables kBuiltin;  // ScriptCountry 0: the built-in rules

// The 24th is a Wednesday and the 27th a Saturday, but FindBand goes by the day type it is given,
// not by the weekday.
OleDate At(int day, int h, int m, int s = 0) {
    return FromCivil(1996, 7, day, h, m, s);
}

TEST(FindBand, BuiltinRulesTakeTheTimeOfDayToTheMinute) {
    struct Case {
        OleDate moment;
        DayType dayType;
        int16_t band;
        OleDate end;
    };
    // An end is not always a change of band: on reduced days 03:00, 05:00 and 09:00 all give band
    // 2, yet end at 05:00, 09:00 and 21:00. Band 3 crosses midnight, so 23:30 ends at 02:00 on the
    // next day and 00:30 at 02:00 on the same day.
    const Case cases[] = {
        {At(24, 11, 59, 30), DayType::Werktag, 0, At(24, 12, 0)},
        {At(24, 11, 59, 45), DayType::Werktag, 0, At(24, 12, 0)},
        {At(24, 9, 0), DayType::Werktag, 0, At(24, 12, 0)},
        {At(24, 12, 0), DayType::Werktag, 1, At(24, 18, 0)},
        {At(24, 20, 59, 59), DayType::Werktag, 2, At(24, 21, 0)},
        {At(24, 5, 0), DayType::Werktag, 2, At(24, 9, 0)},
        {At(24, 4, 59, 59), DayType::Werktag, 4, At(24, 5, 0)},
        {At(24, 3, 0), DayType::Werktag, 4, At(24, 5, 0)},
        {At(24, 23, 30), DayType::Werktag, 3, At(25, 2, 0)},
        {At(24, 0, 30), DayType::Werktag, 3, At(24, 2, 0)},
        // Reduced days join morning and afternoon with the evening, and the night with band 2.
        {At(27, 3, 0), DayType::SaSo, 2, At(27, 5, 0)},
        {At(27, 5, 0), DayType::SaSo, 2, At(27, 9, 0)},
        {At(27, 9, 0), DayType::SaSo, 2, At(27, 21, 0)},
        {At(27, 14, 0), DayType::Feiertag, 2, At(27, 21, 0)},
        {At(27, 14, 0), DayType::Spezial, 2, At(27, 21, 0)},
        {At(27, 23, 0), DayType::SaSo, 3, At(28, 2, 0)},
    };
    for (const Case& c : cases) {
        const BandLookup found = FindBand(kBuiltin, c.moment, c.dayType);
        EXPECT_EQ(found.band, c.band) << c.moment;
        EXPECT_DOUBLE_EQ(found.end, c.end) << c.moment;
    }
}

TEST(FindBand, AMomentIsRoundedToTheSecondBeforeItsMinuteIsTaken) {
    // 11:59:59.6 is 12:00:00, already the afternoon.
    const BandLookup found = FindBand(kBuiltin, At(24, 11, 59, 59) + Seconds(0.6), DayType::Werktag);
    // Cutting the moment to its minute without rounding first would give 11:59 and band 0.
    EXPECT_EQ(found.band, 1);
    EXPECT_DOUBLE_EQ(found.end, At(24, 18, 0));
}

TEST(FindBand, ScriptRangesEndOneMinuteAfterTheirLastMinute) {
    // The ranges before the slash serve Werktag and Spezial, those after it SaSo and Feiertag. At
    // 07:30 a SaSo is therefore still in Nacht, which ends at 08:00, while a Spezial is already in
    // Tag until 21:00.
    const TariffTables t =
        test::ScriptTables({{"Tag", "05:00-20:59/08:00-20:59"}, {"Nacht", "21:00-04:59/21:00-07:59"}});
    struct Case {
        OleDate moment;
        DayType dayType;
        int16_t band;
        OleDate end;
    };
    const Case cases[] = {
        {At(24, 20, 59, 59), DayType::Werktag, 0, At(24, 21, 0)},
        // The part before midnight ends at the following midnight; one second later the same
        // band is found again, now ending at the end of its part after midnight.
        {At(24, 23, 59, 59), DayType::Werktag, 1, At(25, 0, 0)},
        {At(25, 0, 0, 1), DayType::Werktag, 1, At(25, 5, 0)},
        {At(27, 7, 30), DayType::SaSo, 1, At(27, 8, 0)},
        {At(27, 7, 30), DayType::Feiertag, 1, At(27, 8, 0)},
        {At(27, 7, 30), DayType::Spezial, 0, At(27, 21, 0)},
    };
    for (const Case& c : cases) {
        const BandLookup found = FindBand(t, c.moment, c.dayType);
        EXPECT_EQ(found.band, c.band) << c.moment;
        EXPECT_DOUBLE_EQ(found.end, c.end) << c.moment;
    }
}

TEST(FindBand, TheBandListedFirstWinsAnOverlap) {
    const TariffTables t =
        test::ScriptTables({{"Alles", "00:00-23:59/00:00-23:59"}, {"Mittag", "12:00-13:59"}});
    // 12:30 lies in both ranges. On workdays the second band can never be reached, because the
    // first covers the whole day.
    EXPECT_EQ(FindBand(t, At(24, 12, 30), DayType::Werktag).band, 0);
}

TEST(FindBand, AnUncoveredMinuteEndsTheProgramWithTheScriptMessage) {
    // The second band has no range on reduced days, so Saturday 12:00 has no band.
    const TariffTables t = test::ScriptTables({{"Früh", "00:00-11:59/00:00-11:59"}, {"Spät", "12:00-23:59"}});
    // The same Saturday noon has a band when it is passed as Werktag, so the gap belongs to the
    // reduced ranges alone.
    EXPECT_EQ(FindBand(t, At(27, 12, 0), DayType::Werktag).band, 1);
    try {
        FindBand(t, At(27, 12, 0), DayType::SaSo);
        FAIL() << "no error";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Fehler in QUENTARO.41 Tarife");
    }

    TariffTables empty = t;
    // The band entries remain in the copy, and the first would cover 10:00, but entries beyond the
    // count are not searched. Built-in tables work with a count of 0 because their hours are not
    // listed as bands.
    empty.BandCount = 0;
    EXPECT_THROW(FindBand(empty, At(24, 10, 0), DayType::Werktag), FatalError);
}

TEST(FindBand, TheUncoveredMinutesAreExactlyWhereTheLookupStops) {
    const TariffTables t =
        test::ScriptTables({{"Tag", "06:00-21:59/08:00-11:59"}, {"Nacht", "22:00-04:59/20:00-07:59"}});
    const std::vector<UncoveredRange> gaps = UncoveredMinutes(t);
    // Must stop the test on failure, since both entries are indexed below.
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_EQ(gaps[0].group, 0);
    // Both ends are included: Nacht stops after 04:59 and Tag starts at 06:00, which leaves
    // minutes 300 to 359.
    EXPECT_EQ(gaps[0].minutes, (MinuteRange{5 * 60, 5 * 60 + 59}));
    EXPECT_EQ(gaps[1].group, 1);
    EXPECT_EQ(gaps[1].minutes, (MinuteRange{12 * 60, 19 * 60 + 59}));
    for (const UncoveredRange& gap : gaps) {
        const DayType dayType = gap.group == 0 ? DayType::Werktag : DayType::SaSo;
        // The minute of the day is passed as minutes after hour 0, for example 300 for 05:00, and
        // relies on FromCivil carrying them into hours.
        EXPECT_THROW(FindBand(t, At(24, 0, gap.minutes.first), dayType), FatalError);
        // The gap lasts to the final second of its last minute, and the seconds just outside it on
        // either side must find a band.
        EXPECT_THROW(FindBand(t, At(24, 0, gap.minutes.last, 59), dayType), FatalError);
        EXPECT_NO_THROW(FindBand(t, At(24, 0, gap.minutes.first - 1, 59), dayType));
        EXPECT_NO_THROW(FindBand(t, At(24, 0, gap.minutes.last + 1), dayType));
    }
    EXPECT_TRUE(UncoveredMinutes(kBuiltin).empty());
}

TEST(FindBand, TheSecondsLineMeetsTheCalendarHelper) {
    for (const OleDate moment : {FromCivil(1996, 7, 24, 23, 59, 59), FromCivil(1899, 12, 30),
                                 FromCivil(1900, 3, 1, 6), FromCivil(9999, 12, 31, 23, 59, 59),
                                 FromCivil(1899, 12, 29, 6), FromCivil(1800, 7, 24, 23, 59, 59)}) {
        // The comparison is exact, so a band end computed from seconds equals the same moment
        // built by FromCivil.
        EXPECT_EQ(FromTariffSecond(TariffSecond(moment)), moment) << moment;
    }
    EXPECT_EQ(TariffSecond(FromCivil(1996, 7, 25)) - TariffSecond(FromCivil(1996, 7, 24, 23, 59, 59)), 1);
    // Before 30 December 1899 a date counts its time of day away from zero; the band's end
    // is still the same day's 09:00.
    const BandLookup early = FindBand(kBuiltin, FromCivil(1899, 12, 29, 5, 0, 0), DayType::Werktag);
    EXPECT_EQ(early.band, 2);
    EXPECT_DOUBLE_EQ(early.end, FromCivil(1899, 12, 29, 9, 0, 0));
}

TEST(FindBand, AMomentThatIsNoDateIsRefused) {
    // 1e12 is finite but far beyond any date, so a test for NaN and infinity alone would let it
    // through.
    for (const OleDate bad : {std::nan(""), double(INFINITY), 1e12}) {
        EXPECT_THROW(FindBand(kBuiltin, bad, DayType::Werktag), FatalError) << bad;
    }
}

}  // namespace
}  // namespace quentaro
