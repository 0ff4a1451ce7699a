// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/load_tariff.hpp"

#include <stdexcept>

#include "core/fatal_error.hpp"

#include "platform/atomic_file.hpp"
#include "platform/data_dir.hpp"
#include "tariff/builtin_tariff.hpp"
#include "tariff/tariff_script.hpp"

namespace quentaro {

// Decides which tariff applies, loads it into the tables and can later renew the special days of a
// loaded script. ChooseTariffScript looks at the folder, LoadTariff fills tables, zones and unit
// price from the chosen source, and ResolveSpecialDays repeats a script load for another year.
std::string ScriptExtension(int16_t countryCode) {
    const int magnitude = countryCode < 0 ? -static_cast<int>(countryCode) : countryCode;
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) {
        digits.insert(0, "0");
    }
    return (countryCode < 0 ? "-" : "") + digits;
}

ScriptChoice ChooseTariffScript(const std::filesystem::path& programDir, const std::string& file,
                                int16_t country) {
    if (country == 0 || FileExists(ResolveNoCase(programDir, file))) {
        return {file, country, false};
    }
    // Reached only for a script that was asked for and not found, so both results from here on set
    // wantedMissing.
    if (FileExists(ResolveNoCase(programDir, "Quentaro.49"))) {
        return {"QUENTARO.49", 49, true};
    }
    return {file, 0, true};
}

void LoadTariff(TariffTables& tables, ZoneList& zoneList, AppSettings& settings, const ProfileReader* script,
                OleDate date) {
    if (settings.ScriptCountry == 0) {
        LoadBuiltinTariff(tables, zoneList, settings.KostenTakt, date);
        tables.ScriptFile = settings.ScriptFile;
        return;
    }
    if (script == nullptr) {
        throw std::invalid_argument("LoadTariff: a script tariff needs its script");
    }
    LoadTariffScript(tables, zoneList, settings.KostenTakt, *script, settings.ScriptCountry,
                     settings.ScriptFile, date);
}

std::optional<std::string> ResolveSpecialDays(TariffTables& tables, const ProfileReader& script, int year) {
    if (tables.ScriptCountry == 0) {
        return std::nullopt;
    }
    TariffTables fresh;
    ZoneList zones;
    Money kostenTakt;
    try {
        // The whole script is loaded into throwaway objects, so a fault in a price or zone also
        // refuses the new dates. Only the year of the date matters to the loader, hence 1 January.
        LoadTariffScript(fresh, zones, kostenTakt, script, tables.ScriptCountry, tables.ScriptFile,
                         FromCivil(year, 1, 1));
    } catch (const FatalError& e) {
        return std::string(e.what());
    }
    // Lists, counts and year belong together and are taken over only after the load succeeded.
    tables.Feiertage = fresh.Feiertage;
    tables.FeiertagCount = fresh.FeiertagCount;
    tables.Sondertage = fresh.Sondertage;
    tables.SondertagCount = fresh.SondertagCount;
    tables.SpecialDaysYear = fresh.SpecialDaysYear;
    return std::nullopt;
}

}  // namespace quentaro
