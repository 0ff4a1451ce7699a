// libFuzzer target: any tariff script either loads or fails with its message, and a loaded
// script prices a day without crashing. Build with clang (see build_fuzz.sh beside this file).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/fatal_error.hpp"
#include "settings/profile_file.hpp"
#include "tariff/band_coverage.hpp"
#include "tariff/day_classification.hpp"
#include "tariff/interval_cost.hpp"
#include "tariff/tariff_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quentaro;
    static const std::string path = "/tmp/quentaro-fuzz-" + std::to_string(getpid()) + ".49";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, f);
    std::fclose(f);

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
