// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tariff_picture.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "core/fatal_error.hpp"
#include "tariff/builtin_tariff.hpp"

namespace quentaro {
namespace {

// Checks the tariff picture that DrawTariff computes as plain data: rows with hours, band name,
// bar and cost text, and two label lines. The fixture loads the built-in tables for a day in July
// 1996 and sets the online fees; Input supplies what varies, namely day type, zone, call length
// and the current time. Later tests build small script tariffs by hand to reach cases such as very
// short bands or minutes without a band. TariffMinutes, which turns typed text into a call length,
// is tested separately without the fixture.
struct TariffPictureTest : ::testing::Test {
    TariffPictureTest() {
        // Also writes the unit price into settings.KostenTakt; the cost test counts on 0.12 from
        // here.
        LoadBuiltinTariff(tables, zones, settings.KostenTakt, FromCivil(1996, 7, 24));
        // Raw amounts count ten-thousandths: 99500 is 9,95 DM and the 29500 below is 2,95 DM.
        settings.ZetTarif = Money::FromRaw(99500);
        settings.ZetStunde = Money::FromRaw(29500);
        settings.ZetFrei = 5;
        // Delays of a real session must not reach the picture.
        settings.TelDelay = 20;
        settings.ZetDelay = 25;
    }
    TariffPictureInput Input(DayType day, int16_t zone, int64_t minutes, OleDate now) const {
        // The false is withOnline; the cost test switches it on afterwards.
        return {day, zone, zones.at(zone), minutes, false, now};
    }
    TariffTables tables;
    ZoneList zones;
    AppSettings settings;
};

TEST_F(TariffPictureTest, WorkingDayRowsFillTheDayIn3033Twips) {
    const TariffPicture p =
        DrawTariff(tables, settings, Input(DayType::Werktag, 0, 1, FromCivil(1996, 7, 24, 10, 0)));
    const std::vector<std::string> hours{"00:00 - 02:00", "02:00 - 05:00", "05:00 - 09:00", "09:00 - 12:00",
                                         "12:00 - 18:00", "18:00 - 21:00", "21:00 - 02:00"};
    // These fit 35/18 twips a minute, rounded row by row: 120 minutes give 233.3 and so 233, 240
    // give 466.7 and so 467. The rows add up to 26 hours, not 24, because the last one runs past
    // midnight to 02:00 and the first shows those two hours as well.
    const std::vector<int> heights{233, 350, 467, 350, 700, 350, 583};
    ASSERT_EQ(p.rows.size(), hours.size());
    int top = kTariffFirstRowTop;
    for (size_t i = 0; i < p.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.rows[i].hoursText, hours[i]);
        EXPECT_EQ(p.rows[i].height, heights[i]);
        EXPECT_EQ(p.rows[i].top, top);
        // The rows themselves touch; the space between two bars is taken from the height of the
        // bar.
        EXPECT_EQ(p.rows[i].barHeight, heights[i] - kTariffRowGap);
        top += p.rows[i].height;
    }
    EXPECT_EQ(std::accumulate(heights.begin(), heights.end(), 0), 3033);
    EXPECT_LE(top, 3135) << "the day fits the 3135-twip picture";
    EXPECT_EQ(p.rows[0].bandName, "Mondscheintarif");
    EXPECT_EQ(p.rows[3].bandName, "Vormittagstarif");
}

// The seven rows of a working day become five. An equal band name alone does not join rows: 02:00
// to 05:00 and 05:00 to 09:00 both read Freizeittarif and stay apart, while the three stretches
// from 09:00 to 21:00 become one.
TEST_F(TariffPictureTest, ReducedDayJoinsMorningAfternoonAndEvening) {
    const TariffPicture p =
        DrawTariff(tables, settings, Input(DayType::SaSo, 0, 1, FromCivil(1996, 7, 28, 10, 0)));
    std::vector<std::string> hours;
    for (const TariffRow& r : p.rows) {
        hours.push_back(r.hoursText + " " + r.bandName);
    }
    EXPECT_EQ(hours, (std::vector<std::string>{"00:00 - 02:00 Mondscheintarif", "02:00 - 05:00 Freizeittarif",
                                               "05:00 - 09:00 Freizeittarif", "09:00 - 21:00 Freizeittarif",
                                               "21:00 - 02:00 Mondscheintarif"}));
}

TEST_F(TariffPictureTest, CurrentRowIsRedAndSetsTheDataLabels) {
    TariffPicture p =
        DrawTariff(tables, settings, Input(DayType::Werktag, 1, 1, FromCivil(1996, 7, 24, 10, 0)));
    for (const TariffRow& r : p.rows) {
        EXPECT_EQ(r.current, r.hoursText == "09:00 - 12:00") << r.hoursText;
        EXPECT_EQ(r.color, r.current ? colors::kRed : colors::kCyan);
    }
    EXPECT_EQ(p.telefonDaten, "Werktag, Region 50-Zone, Vormittagstarif-Tarif");
    EXPECT_EQ(p.onlineDaten, "ZET-Tarif : 9,95 DM, Stunde: 2,95 DM, Frei: 5");

    settings.ServiceLabel = "abc";
    // The date is still a Wednesday: the day type is taken from the input and not worked out from
    // now.
    p = DrawTariff(tables, settings, Input(DayType::SaSo, 1, 1, FromCivil(1996, 7, 24, 10, 0)));
    EXPECT_EQ(p.telefonDaten, "Feiertag, Region 50-Zone, Freizeittarif-Tarif") << "Sa/So reads Feiertag";
    EXPECT_EQ(p.onlineDaten, "abc-Tarif : 9,95 DM, Stunde: 2,95 DM, Frei: 5");
}

TEST_F(TariffPictureTest, BarsAreFifteenTwipsPerSecondOfAUnit) {
    const OleDate now = FromCivil(1996, 7, 24, 10, 0);
    const TariffPicture city = DrawTariff(tables, settings, Input(DayType::Werktag, 0, 1, now));
    EXPECT_EQ(city.rows[1].secondsText, "240 sec");
    EXPECT_EQ(city.rows[1].barWidth, 3600) << "wider than the picture: the window cuts it";
    EXPECT_EQ(city.rows[3].barWidth, 1350);
    const TariffPicture fern = DrawTariff(tables, settings, Input(DayType::Werktag, 3, 1, now));
    EXPECT_EQ(fern.rows[3].secondsText, "12 sec");
    // The older tables and their unit price live only inside the lambda, so the fixture's July
    // tariff stays as loaded for the other pictures.
    const TariffPicture fern95 = [&] {
        TariffTables t95;
        ZoneList z;
        Money takt;
        LoadBuiltinTariff(t95, z, takt, FromCivil(1996, 6, 30));
        return DrawTariff(t95, settings, Input(DayType::Werktag, 3, 1, now));
    }();
    EXPECT_EQ(fern95.rows[3].secondsText, "11,5 sec");
    // 11.5 seconds times 15 are 172.5 twips, and the half rounds up.
    EXPECT_EQ(fern95.rows[3].barWidth, 173);
}

TEST_F(TariffPictureTest, CostsOfACallFromEachBandStart) {
    const OleDate now = FromCivil(1996, 7, 24, 10, 0);
    TariffPictureInput in = Input(DayType::Werktag, 0, 30, now);
    TariffPicture p = DrawTariff(tables, settings, in);
    // 09:01 to 09:31 in the City: 20 units of 0.12; online 31 billed minutes at 2.95.
    EXPECT_EQ(p.rows[3].costText, "2,40 DM");
    in.withOnline = true;
    p = DrawTariff(tables, settings, in);
    // 31 minutes at 2.95 an hour come to 1.52, added to the 2.40 of the call.
    EXPECT_EQ(p.rows[3].costText, "3,92 DM");

    in.minutes = 0;
    p = DrawTariff(tables, settings, in);
    for (const TariffRow& r : p.rows) {
        EXPECT_EQ(r.costText, "0,00 DM");
    }
    // The first length past the limit, and also what TariffMinutes returns for a number too large,
    // so such an input ends up with an empty cost text.
    in.minutes = kTariffMaxMinutes + 1;
    p = DrawTariff(tables, settings, in);
    EXPECT_EQ(p.rows[0].costText, "") << "a call beyond the limit gets no figure";
}

// Reading stops at the first character that is neither a digit nor the thousands separator of the
// given settings, so "1.000" is 1000 in German and 1 in English. A separator before the first
// digit does not count, hence 0 for ".5". The twenty nines exceed 64 bits and come back as the
// limit plus one instead of overflowing.
TEST(TariffMinutesTest, LeadingDigitsWithThousandsSeparators) {
    RegionalSettings german;
    RegionalSettings english;
    english.ThousandSep = ",";
    english.ThousandSepCode = ',';
    const struct {
        const char* text;
        const RegionalSettings& rs;
        int64_t minutes;
    } cases[] = {
        {"1", german, 1},
        {"  12", german, 12},
        {"1.000", german, 1000},
        {"1,5", german, 1},
        {"12abc", german, 12},
        {"abc", german, 0},
        {"", german, 0},
        {".5", german, 0},
        {"1,000", english, 1000},
        {"1.000", english, 1},
        {"99999999999999999999", german, kTariffMaxMinutes + 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TariffMinutes(c.text, c.rs), c.minutes) << c.text;
    }
}

TEST_F(TariffPictureTest, ScriptSecondsShowAsWrittenNotAsTheirBinaryFraction) {
    // Script prices are single-precision numbers; 7.2 must not read 7,19999980926514.
    TariffTables script;
    script.ScriptCountry = 41;
    script.BandCount = 1;
    script.DayTypeCount = 1;
    script.BandNames[0] = "Tag";
    // Both ends belong to the range: 1439 is 23:59, so this one band covers the whole day.
    script.BandTimes[0][0][0] = MinuteRange{0, 1439};
    const struct {
        float seconds;
        const char* text;
        int barWidth;
    } cases[] = {
        {7.2f, "7,2 sec", 108}, {11.3f, "11,3 sec", 170}, {0.1f, "0,1 sec", 2}, {90.0f, "90 sec", 1350}};
    for (const auto& c : cases) {
        script.SecondsPerUnit[0][0] = c.seconds;
        const TariffPicture p =
            DrawTariff(script, settings, {DayType::Werktag, 0, "A", 1, false, FromCivil(1996, 7, 24, 10)});
        ASSERT_FALSE(p.rows.empty());
        EXPECT_EQ(p.rows[0].secondsText, c.text);
        // Widths round to the nearest twip: 7.2 times 15 is 108, 11.3 gives 169.5 and so 170, 0.1
        // gives 1.5 and so 2.
        EXPECT_EQ(p.rows[0].barWidth, c.barWidth) << c.text;
    }
}

TEST_F(TariffPictureTest, BandShorterThanTheRowGapGetsNoBar) {
    // A script band of ten minutes is 19 twips high, less than the 50-twip gap between rows.
    TariffTables script;
    script.ScriptCountry = 41;
    script.BandCount = 2;
    script.DayTypeCount = 1;
    script.BandNames[0] = "Kurz";
    script.BandNames[1] = "Rest";
    script.BandTimes[0][0][0] = MinuteRange{0, 9};
    script.BandTimes[1][0][0] = MinuteRange{10, 1439};
    script.SecondsPerUnit[0][0] = 60;
    // The second index is the band, so this is the unit length of Rest.
    script.SecondsPerUnit[0][1] = 90;
    const TariffPicture p =
        DrawTariff(script, settings, {DayType::Werktag, 0, "A", 1, false, FromCivil(1996, 7, 24, 10)});
    ASSERT_GE(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0].height, 19);
    // 19 minus 50 would be negative; the bar height stops at 0.
    EXPECT_EQ(p.rows[0].barHeight, 0);
    EXPECT_GT(p.rows[1].barHeight, 0);
}

TEST_F(TariffPictureTest, UncoveredScriptMinuteEndsTheProgram) {
    TariffTables script;
    script.ScriptCountry = 41;
    script.ScriptFile = "QUENTARO.41";
    script.BandCount = 1;
    script.DayTypeCount = 1;
    script.BandNames[0] = "Tag";
    // Ends at 11:59, so from noon on no band answers for a minute and DrawTariff throws instead of
    // drawing a gap.
    script.BandTimes[0][0][0] = MinuteRange{0, 719};
    script.SecondsPerUnit[0][0] = 60;
    EXPECT_THROW(
        DrawTariff(script, settings, {DayType::Werktag, 0, "A", 1, false, FromCivil(1996, 7, 24, 10)}),
        FatalError);
}

}  // namespace
}  // namespace quentaro
