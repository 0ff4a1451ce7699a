// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/builtin_tariff.hpp"

#include <array>

#include "core/fatal_error.hpp"
#include "core/translate.hpp"

namespace quentaro {

namespace {

// Fills the tariff tables from fixed price grids chosen by date. LoadBuiltinTariff picks the 1995
// or 1996 loader, which sets the unit price, zone names, band names and grid; from July 1996 a
// second step overwrites some of the prices. The grids are written by band and then zone, while
// the tables are indexed the other way round.
constexpr int kBuiltinBands = 5;
constexpr int kBuiltinZones = 4;
using PriceGrid = std::array<std::array<float, kBuiltinZones>, kBuiltinBands>;  // [band][zone]

// Swaps the indices: the 11.5 in row 0, column 3 of the 1996 grid lands in SecondsPerUnit[3][0].
// Cells beyond these five bands and four zones keep what they held.
void Apply(TariffTables& tables, const PriceGrid& grid) {
    for (int band = 0; band < kBuiltinBands; ++band) {
        for (int zone = 0; zone < kBuiltinZones; ++zone) {
            tables.SecondsPerUnit[zone][band] = grid[band][zone];
        }
    }
}

// Once the list has entries, a change from one tariff year to the other alters the prices but not
// the names.
void OfferZoneNames(ZoneList& zoneList, std::initializer_list<const char*> names) {
    if (!zoneList.empty()) {
        return;
    }
    for (const char* name : names) {
        zoneList.emplace_back(name);
    }
}

// Bands 0 and 1 have equal prices, as do bands 2 to 4. All five rows are still filled, so that no
// price of a tariff loaded earlier remains.
void Load1995(TariffTables& tables, ZoneList& zoneList, Money& kostenTakt) {
    kostenTakt = Money::FromRaw(2300);
    OfferZoneNames(zoneList, {"Ort/Nah", "Regional", "Weit"});
    tables.BandNames = {"Normaltarif", "Normaltarif", "Billigtarif", "Billigtarif", "Billigtarif"};
    // Zone 3 has no name of its own and repeats "Weit", so a list holding the four names of
    // the 1996 tariff still prices its fourth entry.
    Apply(
        tables,
        {{{360, 60, 21, 21}, {360, 60, 21, 21}, {720, 120, 42, 42}, {720, 120, 42, 42}, {720, 120, 42, 42}}});
}

void Load1996(TariffTables& tables, ZoneList& zoneList, Money& kostenTakt) {
    kostenTakt = Money::FromRaw(1200);
    OfferZoneNames(zoneList, {"City", "Region 50", "Region 200", "Fern"});
    tables.BandNames = {"Vormittagstarif", "Nachmittagstarif", "Freizeittarif", "Mondscheintarif",
                        "Nachttarif"};
    Apply(tables, {{{90, 26, 12, 11.5f},
                    {90, 30, 13.5f, 12.5f},
                    {150, 45, 21.5f, 20},
                    {240, 60, 30, 25},
                    {240, 120, 120, 120}}});
}

// The changes of 1 July 1996: zones "Region 200" and "Fern", bands 0 to 3.
void ApplyJuly1996(TariffTables& tables) {
    // Must run after Load1996, which would otherwise put the old prices back. In band 0 zone 2
    // goes from 12 to 13 and zone 3 from 11.5 to 12; band 4 keeps its 120.
    constexpr std::array<std::array<float, 2>, 4> changes{{{13, 12}, {14, 13.5f}, {22.5f, 21.5f}, {36, 30}}};
    for (int band = 0; band < 4; ++band) {
        tables.SecondsPerUnit[2][band] = changes[band][0];
        tables.SecondsPerUnit[3][band] = changes[band][1];
    }
}

}  // namespace

void LoadBuiltinTariff(TariffTables& tables, ZoneList& zoneList, Money& kostenTakt, OleDate date) {
    // Checked before anything is written, so a failure leaves the tables, the zone list and the
    // unit price as they were.
    if (!ToCivil(date)) {
        throw FatalError(Tr("TariffScript", "Ungültiges Datum für die Tarifberechnung"));
    }
    // Both limits belong to the newer prices: 1 January 1996 at 00:00 already takes the 1996 grid.
    // Dates before 1995 get the 1995 grid, and dates after 1996 keep the July prices.
    if (date < FromCivil(1996, 1, 1)) {
        Load1995(tables, zoneList, kostenTakt);
    } else {
        Load1996(tables, zoneList, kostenTakt);
        if (date >= FromCivil(1996, 7, 1)) {
            ApplyJuly1996(tables);
        }
    }
    tables.DayTypeCount = 3;
    // This value makes ClassifyDay use the fixed holiday calendar and UncoveredMinutes report no
    // gaps.
    tables.ScriptCountry = 0;
}

}  // namespace quentaro
