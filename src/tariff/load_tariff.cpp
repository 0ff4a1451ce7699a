/*
 * Chooses the tariff's source by ScriptCountry and hands settings.KostenTakt on by reference, so
 * either loader changes the settings along with the tables.
 */
#include "tariff/load_tariff.hpp"

#include <stdexcept>

#include "tariff/builtin_tariff.hpp"
#include "tariff/tariff_script.hpp"

namespace quentaro {

void LoadTariff(TariffTables& tables, ZoneList& zoneList, AppSettings& settings, const ProfileReader* script,
                OleDate date) {
    if (settings.ScriptCountry == 0) {
        LoadBuiltinTariff(tables, zoneList, settings.KostenTakt, date);
        // The built-in loader does not set ScriptFile, whereas the script loader stores the name
        // itself.
        tables.ScriptFile = settings.ScriptFile;
        return;
    }
    if (script == nullptr) {
        throw std::invalid_argument("LoadTariff: a script tariff needs its script");
    }
    LoadTariffScript(tables, zoneList, settings.KostenTakt, *script, settings.ScriptCountry,
                     settings.ScriptFile, date);
}

}  // namespace quentaro
