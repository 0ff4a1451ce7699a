// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/builtin_tariff.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/fatal_error.hpp"
#include "tariff/load_tariff.hpp"

namespace quentaro {
namespace {

// Loads the built-in tariff for chosen dates and checks the prices, names and unit price that
// result. LoadOn fills a new Loaded on each call, which shows what a date yields by itself; tests
// that load again into the same Loaded show what one load leaves for the next. Prices are read
// from SecondsPerUnit[zone][band] or through UnitSeconds, which takes the band first and the zone
// last. LoadTariff sits one step above and selects the source by the script country.
struct Loaded {
    TariffTables tables;
    ZoneList zones;
    Money kostenTakt;
};

Loaded LoadOn(OleDate date) {
    Loaded l;
    LoadBuiltinTariff(l.tables, l.zones, l.kostenTakt, date);
    return l;
}

// Each change of generation is probed on both sides: the last second of 1995 still costs 2300 a
// unit, the next second 1200.
TEST(BuiltinTariff, TheGenerationFollowsTheDate) {
    struct Case {
        OleDate date;
        int64_t kostenTaktRaw;
        float region200Band0;
        float fernBand3;
        const char* band0;
    };
    const Case cases[] = {
        {FromCivil(1995, 12, 31, 23, 59, 59), 2300, 21, 42, "Normaltarif"},
        {FromCivil(1996, 1, 1), 1200, 12, 25, "Vormittagstarif"},
        {FromCivil(1996, 6, 30, 23, 59, 59), 1200, 12, 25, "Vormittagstarif"},
        {FromCivil(1996, 7, 1), 1200, 13, 30, "Vormittagstarif"},
        {FromCivil(2030, 1, 1), 1200, 13, 30, "Vormittagstarif"},
    };
    for (const Case& c : cases) {
        const Loaded l = LoadOn(c.date);
        EXPECT_EQ(l.kostenTakt.raw(), c.kostenTaktRaw) << c.date;
        // The first index is the zone, the second the band. Row 3 is priced in the 1995 tables as
        // well, although their zone list has only three names.
        EXPECT_EQ(l.tables.SecondsPerUnit[2][0], c.region200Band0) << c.date;
        EXPECT_EQ(l.tables.SecondsPerUnit[3][3], c.fernBand3) << c.date;
        EXPECT_EQ(BandName(l.tables, 0), c.band0) << c.date;
        EXPECT_EQ(l.tables.DayTypeCount, 3);
        // The built-in bands have names but are not counted, so a loop up to BandCount would visit
        // none of them.
        EXPECT_EQ(l.tables.BandCount, 0);
    }
}

TEST(BuiltinTariff, TheJulyChangesLeaveTheOtherCells) {
    const Loaded jan = LoadOn(FromCivil(1996, 1, 1));
    const Loaded jul = LoadOn(FromCivil(1996, 7, 1));
    for (int zone = 0; zone < 4; ++zone) {
        for (int band = 0; band < 5; ++band) {
            // Bands 0 to 3 of zones 2 and 3 make 8 changed cells out of 20. Comparing the
            // inequality with this flag catches a missing change as well as an unwanted one.
            const bool changed = zone >= 2 && band <= 3;
            EXPECT_EQ(jan.tables.SecondsPerUnit[zone][band] != jul.tables.SecondsPerUnit[zone][band], changed)
                << zone << "/" << band;
        }
    }
    EXPECT_EQ(jul.tables.SecondsPerUnit[3][1], 13.5f);
    EXPECT_EQ(jul.tables.SecondsPerUnit[2][2], 22.5f);
}

TEST(BuiltinTariff, OnlyTheFirstLoadFillsTheZoneList) {
    EXPECT_EQ(LoadOn(FromCivil(1995, 5, 1)).zones, (ZoneList{"Ort/Nah", "Regional", "Weit"}));

    Loaded l = LoadOn(FromCivil(1996, 5, 1));
    EXPECT_EQ(l.zones, (ZoneList{"City", "Region 50", "Region 200", "Fern"}));
    // The estimator prices under the 1995 tariff while the list holds the 1996 names: the
    // fourth entry is priced as "Weit".
    LoadBuiltinTariff(l.tables, l.zones, l.kostenTakt, FromCivil(1995, 5, 1));
    EXPECT_EQ(l.zones.size(), 4u);
    EXPECT_EQ(UnitSeconds(l.tables, 0, DayType::Werktag, 3), 21.0f);
    // The third and the fourth entry cost the same here, 21 seconds a unit.
    EXPECT_EQ(UnitSeconds(l.tables, 0, DayType::Werktag, 2), 21.0f);
}

TEST(BuiltinTariff, ReloadingTheCurrentDateRestoresItsTablesAndUnitPrice) {
    const OleDate today = FromCivil(1996, 7, 24, 10, 0, 0);
    const Loaded reference = LoadOn(today);

    Loaded l = LoadOn(today);
    // 1300 differs from the 1200 that this date loads, so the price comparison below passes only
    // if reloading overwrites it.
    l.kostenTakt = Money::FromRaw(1300);  // start-up took the price from the settings file
    LoadBuiltinTariff(l.tables, l.zones, l.kostenTakt, FromCivil(1995, 3, 1));
    LoadBuiltinTariff(l.tables, l.zones, l.kostenTakt, today);
    EXPECT_EQ(l.tables.SecondsPerUnit, reference.tables.SecondsPerUnit);
    EXPECT_EQ(l.tables.BandNames, reference.tables.BandNames);
    EXPECT_EQ(l.kostenTakt, reference.kostenTakt);
    EXPECT_EQ(l.zones, reference.zones);
}

TEST(BuiltinTariff, UnitSecondsTakesTheSameCellOnEveryReducedDay) {
    const Loaded l = LoadOn(FromCivil(1996, 1, 1));
    for (int16_t band = 0; band < 5; ++band) {
        // The day type does not alter the price of a band. Reduced days become cheaper because
        // FindBand gives them another band, for example band 2 instead of 1 at 14:00.
        EXPECT_EQ(UnitSeconds(l.tables, band, DayType::SaSo, 1),
                  UnitSeconds(l.tables, band, DayType::Werktag, 1));
        EXPECT_EQ(UnitSeconds(l.tables, band, DayType::Feiertag, 1),
                  UnitSeconds(l.tables, band, DayType::Werktag, 1));
    }
    // Half an hour in this cell is 1800 / 240 = 7.5 units.
    EXPECT_EQ(UnitSeconds(l.tables, 3, DayType::Werktag, 0), 240.0f);
    // Cells outside the table give 0 instead of reading past it.
    EXPECT_EQ(UnitSeconds(l.tables, 0, DayType::Werktag, 11), 0.0f);
    EXPECT_EQ(UnitSeconds(l.tables, -1, DayType::Werktag, 0), 0.0f);
    EXPECT_EQ(BandName(l.tables, 11), "");
}

TEST(BuiltinTariff, LoadTariffDispatchesOnTheScriptCountry) {
    AppSettings settings;
    settings.ScriptCountry = 0;
    settings.KostenTakt = Money::FromRaw(9999);
    TariffTables tables;
    ZoneList zones;
    LoadTariff(tables, zones, settings, nullptr, FromCivil(1995, 6, 1));
    EXPECT_EQ(settings.KostenTakt.raw(), 2300);
    EXPECT_EQ(tables.ScriptCountry, 0);
    EXPECT_EQ(zones.size(), 3u);

    settings.ScriptCountry = 49;
    // The null argument that country 0 accepts is refused for country 49, and with
    // std::invalid_argument, not the FatalError used for a bad date.
    EXPECT_THROW(LoadTariff(tables, zones, settings, nullptr, FromCivil(1995, 6, 1)), std::invalid_argument);
}

TEST(BuiltinTariff, ADateThatIsNoDateIsRefused) {
    TariffTables tables;
    ZoneList zones;
    Money kostenTakt;
    EXPECT_THROW(LoadBuiltinTariff(tables, zones, kostenTakt, std::nan("")), FatalError);
    // The date is refused before the list is touched; a list filled by a failed load would keep
    // its names in later loads.
    EXPECT_TRUE(zones.empty());
}

}  // namespace
}  // namespace quentaro
