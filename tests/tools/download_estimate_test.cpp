// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/download_estimate.hpp"

#include <gtest/gtest.h>

#include "tariff/builtin_tariff.hpp"

namespace quentaro {
namespace {

// Feeds Estimate with the texts a user would enter and checks duration, costs and notes against
// hand-computed figures. The constructor loads the tariff of July 1996 and sets a valid input, and
// each test changes only the fields it is about. Tables, settings and input belong together: Load
// also writes the unit price into the settings, so a test that loads another date has to move
// in.now as well.
struct EstimateTest : ::testing::Test {
    void Load(OleDate date) {
        tables = {};
        zones.clear();
        LoadBuiltinTariff(tables, zones, settings.KostenTakt, date);
    }
    EstimateTest() {
        Load(FromCivil(1996, 7, 24));
        settings.ZetTarif = Money::FromRaw(99500);
        settings.ZetStunde = Money::FromRaw(29500);
        settings.TelDelay = 20;
        settings.ZetDelay = 25;
        in = {"1.000.000", "10:00", "1500", DayType::Werktag, 0, "City", FromCivil(1996, 7, 24, 14, 30)};
    }
    TariffTables tables;
    ZoneList zones;
    AppSettings settings;
    EstimateInput in;
};

TEST_F(EstimateTest, DefaultsPriceAMegabyteAt1500BytesPerSecond) {
    // 1,000,000 bytes at 1500 a second; the dots in the input group thousands.
    const DownloadEstimate e = Estimate(tables, settings, in);
    ASSERT_EQ(e.refused, EstimateField::None);
    EXPECT_EQ(e.seconds, 667) << "666.67 rounded";
    EXPECT_DOUBLE_EQ(e.start, FromCivil(1996, 7, 24, 10, 0));
    // 667 s of 90 s units: 8 units of 0.12, no delays; 12 billed minutes at 2.95 an hour.
    EXPECT_EQ(e.telephone, Money::FromRaw(9600));
    EXPECT_EQ(e.online, Money::FromRaw(5900));
    // The sum of both parts, 0.96 and 0.59.
    EXPECT_EQ(e.DKosten, "1,55 DM");
    EXPECT_EQ(e.ANote, "Werktag, City-Zone, Vormittagstarif bis 12:00 Uhr");
    EXPECT_EQ(e.BNote, "ZET-Tarif : 9,95 DM, Stunde: 2,95 DM, Frei: 5, Betrag : 0,59 DM");
    EXPECT_FALSE(e.VorNach.has_value()) << "no comparison after March 1996";
}

TEST_F(EstimateTest, WeekendBandsAndNoteBeginWithFeiertag) {
    // The chosen day type decides, not the date: 24 July 1996 is a Wednesday.
    in.dayType = DayType::SaSo;
    const DownloadEstimate e = Estimate(tables, settings, in);
    EXPECT_EQ(e.ANote, "Feiertag, City-Zone, Freizeittarif bis 21:00 Uhr");
    EXPECT_EQ(e.telephone, Money::FromRaw(6000)) << "667 s of 150 s units: 5 units";
}

TEST_F(EstimateTest, UnusableFieldsAreRefusedWithoutAFigure) {
    const struct {
        const char* bytes;
        const char* start;
        const char* rate;
        EstimateField refused;
    } cases[] = {
        {"abc", "10:00", "1500", EstimateField::FByte},
        {"1.000.000", "zehn", "1500", EstimateField::DBeginn},
        {"1.000.000", "10:00", "0", EstimateField::BSek},
        {"1.000.000", "10:00", "-1500", EstimateField::BSek},
        {"1.000.000", "10:00", "", EstimateField::BSek},
        {"1.000.000.000.000", "10:00", "1500", EstimateField::FByte},  // years of transfer
        {"-1.000.000.000.000", "10:00", "1500", EstimateField::FByte},
    };
    // A refused input names the field at fault and leaves the cost text empty, so no figure can be
    // mistaken for a result. An absurdly long transfer is put down to the file size, whatever its
    // sign.
    for (const auto& c : cases) {
        in.fileBytes = c.bytes;
        in.startTime = c.start;
        in.rate = c.rate;
        const DownloadEstimate e = Estimate(tables, settings, in);
        EXPECT_EQ(e.refused, c.refused) << c.bytes << " " << c.start << " " << c.rate;
        EXPECT_EQ(e.DKosten, "");
        EXPECT_NE(e.ANote, "") << "the note says what is wrong";
    }
}

TEST_F(EstimateTest, NegativeTransferCostsNothing) {
    // A small negative size is accepted and costs 0, unlike the huge one refused above.
    in.fileBytes = "-1000";
    const DownloadEstimate e = Estimate(tables, settings, in);
    EXPECT_EQ(e.refused, EstimateField::None);
    EXPECT_EQ(e.DKosten, "0,00 DM");
}

TEST_F(EstimateTest, TransfersBeyondSixteenBitSecondsArePricedInFull) {
    // At one byte a second this lasts 32768 seconds, one more than a signed 16-bit number holds.
    in.fileBytes = "32.768";
    in.rate = "1";
    in.startTime = "00:30";
    const DownloadEstimate e = Estimate(tables, settings, in);
    EXPECT_EQ(e.seconds, 32768);
    // Every started minute: 547 billed minutes at 2.95 an hour.
    EXPECT_EQ(e.online, Money::FromRaw(268942));
}

TEST_F(EstimateTest, ComparisonWithTheOtherTariffGeneration) {
    // Before 1996: what the download will cost under the 1996 tariff.
    Load(FromCivil(1995, 12, 20));
    // The comparison depends on the current date, so it has to match the tariff just loaded.
    in.now = FromCivil(1995, 12, 20, 14, 30);
    in.zoneText = "Ort/Nah";
    // The total is 2 * 0.23 + 0.59 = 1.05.
    DownloadEstimate e = Estimate(tables, settings, in);
    // 1995, Normaltarif Ort/Nah 360 s: 2 units of 0.23; online 0.59.
    EXPECT_EQ(e.DKosten, "1,05 DM");
    EXPECT_EQ(e.VorNach, "Ab 1.1.96 : 1,55 DM");

    // Early 1996: what it would have cost until the end of 1995; the main figure keeps the
    // unit price in force.
    Load(FromCivil(1996, 2, 10));
    in.now = FromCivil(1996, 2, 10, 14, 30);
    e = Estimate(tables, settings, in);
    EXPECT_EQ(e.DKosten, "1,55 DM");
    EXPECT_EQ(e.VorNach, "Bis 31.12.95 : 1,05 DM");

    // Only the date changes, the tables stay: on 31 March the comparison is already gone.
    in.now = FromCivil(1996, 3, 31);
    EXPECT_FALSE(Estimate(tables, settings, in).VorNach.has_value());
    // A script tariff of one band all day long.
    TariffTables script;
    script.ScriptCountry = 41;
    script.BandCount = 1;
    script.DayTypeCount = 1;
    script.BandNames[0] = "Tag";
    // Both day groups get minutes 0 to 1439, so a band is found at any time and on any day type.
    script.BandTimes[0][0][0] = MinuteRange{0, 1439};
    script.BandTimes[0][1][0] = MinuteRange{0, 1439};
    script.SecondsPerUnit[0][0] = 60;
    // Back to a date on which the built-in tariff did show a comparison, so that its absence can
    // only be due to the script.
    in.now = FromCivil(1996, 2, 10, 14, 30);
    e = Estimate(script, settings, in);
    EXPECT_EQ(e.refused, EstimateField::None);
    EXPECT_FALSE(e.VorNach.has_value()) << "never with a tariff script";
}

TEST(SpeedToSaveTest, PlainWholeNumberOrNothing) {
    const RegionalSettings german;
    // "1.500,6" rounds to 1501, while "0,2" rounds to 0 and is dropped like other values that are
    // not positive. The last number does not fit into 32 bits.
    const struct {
        const char* text;
        std::optional<int32_t> speed;
    } cases[] = {
        {"28.800", 28800},   {"1500", 1500},       {"1.500,6", 1501},     {"abc", std::nullopt},
        {"0", std::nullopt}, {"-3", std::nullopt}, {"0,2", std::nullopt}, {"99.999.999.999", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpeedToSave(c.text, german), c.speed) << c.text;
    }
}

}  // namespace
}  // namespace quentaro
