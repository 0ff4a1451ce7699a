// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any tariff script either loads or fails with its message, and a loaded
// script prices a day without crashing.
#include <cstdint>
#include <string>

#include "core/fatal_error.hpp"
#include "fuzz/fuzz_support.hpp"
#include "settings/profile_file.hpp"
#include "tariff/band_coverage.hpp"
#include "tariff/day_classification.hpp"
#include "tariff/interval_cost.hpp"
#include "tariff/tariff_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quentaro;
    const auto path =
        fuzz::WriteScratch("QUENTARO.49", std::string(reinterpret_cast<const char*>(data), size));
    TariffTables tables;
    ZoneList zones;
    Money kostenTakt;
    try {
        LoadTariffScript(tables, zones, kostenTakt, ProfileFile(path), 49, "QUENTARO.49",
                         FromCivil(1996, 7, 24));
    } catch (const FatalError&) {
        return 0;
    }
    (void)UncoveredMinutes(tables);
    const PricingParams params{kostenTakt, Money::FromRaw(44250), 20, 25};
    for (const DayType dayType : {DayType::Werktag, DayType::SaSo, DayType::Spezial, DayType::Feiertag}) {
        try {
            (void)ClassifyDay(tables, FromCivil(1996, 7, 24));
            (void)IntervalCost(tables, params, FromCivil(1996, 7, 24), FromCivil(1996, 7, 25, 0, 0, 1),
                               dayType, static_cast<int16_t>(zones.size() - 1));
        } catch (const FatalError&) {
            // a gap in the bands, a bad day rule, or a day type the script has no prices for
        }
    }
    return 0;
}
