// SPDX-License-Identifier: GPL-3.0-or-later
// The program-wide settings held in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "core/day_type.hpp"
#include "core/money.hpp"
#include "regional/regional_settings.hpp"
#include "settings/settings_keys.hpp"

namespace quentaro {

struct AppSettings {
    // Fees ([Tarife], [KontoStand] Budget), the defaults of the key table for Germany; the
    // start-up sets those of the country in force.
    Money TelTarif = DefaultMoney(Setting::TelTarif, kGermany);    // telephone fee per unit
    Money KostenTakt = Money::FromRaw(1200);                       // unit price: the built-in tariff's
    Money ZetTarif = DefaultMoney(Setting::ZetTarif, kGermany);    // monthly fee of the online service
    Money ZetStunde = DefaultMoney(Setting::ZetStunde, kGermany);  // fee of an online hour
    int16_t ZetFrei = DefaultInt16(Setting::ZetFrei);              // free hours in the monthly fee
    Money Budget = DefaultMoney(Setting::Budget, kGermany);
    // [Abrechnung] Stichtag: the day of the month on which a billing period starts.
    int16_t BillingDay = DefaultInt16(Setting::BillingDay);
    // [Datentarif]: the volume plan of a metered link (MB included per period, 0 = no plan;
    // whether the provider counts the received bytes only; bytes per kB; the blocks past the
    // included volume, their size in MB and their price per started block).
    int32_t PlanIncludedMb = static_cast<int32_t>(KeyOf(Setting::PlanIncludedMb).defaultValue);
    bool PlanReceivedOnly = false;
    int16_t PlanKiloBytes = DefaultInt16(Setting::PlanKiloBytes);
    int32_t PlanBlockMb = static_cast<int32_t>(KeyOf(Setting::PlanBlockMb).defaultValue);
    Money PlanBlockPrice;

    // Timing.
    int16_t TelDelay = DefaultInt16(Setting::TelDelay);
    int16_t ZetDelay = DefaultInt16(Setting::ZetDelay);
    StartMode startMode = static_cast<StartMode>(DefaultInt16(Setting::StartMode));
    int16_t ActiveMode = 0;  // may hold any value read from the file; 0..2 are the modes
    int16_t ComPort = DefaultInt16(Setting::ComPort);  // 0..3 for COM1..COM4
    // [ComPorts] of the settings file, read at start-up: port index -> device (1 -> /dev/ttyUSB0).
    std::map<int, std::string> ComPortDevices;
    int32_t Speed =
        static_cast<int32_t>(KeyOf(Setting::Speed).defaultValue);  // bytes per second of the estimator

    // Paths and labels.
    std::filesystem::path ProgramDir;  // the data directory
    std::filesystem::path IniFile;     // the settings file
    // The start found the settings file but could not read it: this run runs on defaults and
    // never writes the file, whose real values it does not know.
    bool IniUnreadable = false;
    std::filesystem::path HelpFile;    // the help document
    std::string ServiceLabel;          // three-character account tag, empty by default
    std::string ScriptFile;            // "QUENTARO.49"
    int16_t ScriptCountry = 49;        // 0 = the built-in tariff
    bool ScriptBySwitch = false;       // the command line chose the script (/S, /S:nn)
    std::string OLRAuftrag;            // the offline-reader job command
    bool TraceOn = false;
    bool PanelIcon = true;  // [Anzeige] Panelsymbol: the icon in the desktop's panel
    // [Budgetwarnungen] Trennen: not 0 ends the link at the limit after a minute's warning.
    int16_t LimitDisconnect = DefaultInt16(Setting::LimitDisconnect);

    RegionalSettings regional;

    std::string MsgBreak = "\r\n";
    bool DialogCancelled = false;
};

}  // namespace quentaro
