// The program-wide settings held in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "core/day_type.hpp"
#include "core/money.hpp"
#include "settings/regional_settings.hpp"

namespace quentaro {

struct AppSettings {
    // Fees ([Tarife], [KontoStand] Budget). The defaults are set by the start-up with the
    // country factor.
    Money TelTarif = Money::FromRaw(246000);
    Money KostenTakt = Money::FromRaw(1200);
    Money ZetTarif = Money::FromRaw(149250);
    Money ZetStunde = Money::FromRaw(44250);
    int16_t ZetFrei = 5;
    Money Budget = Money::FromUnits(105);

    // Timing.
    int16_t TelDelay = 20;
    int16_t ZetDelay = 25;
    StartMode startMode = StartMode::Manuell;
    int16_t ActiveMode = 0;  // may hold any value read from the file; 0..2 are the modes
    int16_t ComPort = 1;     // 0..3 for COM1..COM4
    // [ComPorts] of the settings file, read at start-up: port index -> device (1 -> /dev/ttyUSB0).
    std::map<int, std::string> ComPortDevices;
    int32_t Speed = 1500;  // bytes per second of the download estimator

    // Paths and labels.
    std::filesystem::path ProgramDir;  // the data directory
    std::filesystem::path IniFile;     // the settings file
    std::filesystem::path HelpFile;    // the help document
    std::string ServiceLabel;          // three-character account tag, empty by default
    std::string ScriptFile;            // "QUENTARO.49"
    int16_t ScriptCountry = 49;        // 0 = the built-in tariff
    std::string OLRAuftrag;            // the offline-reader job command
    bool TraceOn = false;
    bool PanelIcon = true;  // [Anzeige] Panelsymbol: the icon in the desktop's panel

    RegionalSettings regional;

    std::string MsgBreak = "\r\n";
    bool DialogCancelled = false;
};

}  // namespace quentaro
