// SPDX-License-Identifier: GPL-3.0-or-later
// What the companion's commands take from the user's machine: regional settings, settings file, clock.
#pragma once

#include <filesystem>
#include <string>

#include "core/clock.hpp"
#include "regional/regional_settings.hpp"

namespace quentaro::cli {

struct CliEnvironment {
    RegionalSettings regional;           // for the human output
    std::filesystem::path settingsFile;  // the user's Quentaro.INI; empty when there is none
    std::string language;                // its [Anzeige] Sprache; empty without one
    std::filesystem::path dataDir;       // the meter's data folder, with its tariff script; may be empty
    const Clock* clock = nullptr;        // for the defaults that depend on today
};

// The environment of this process: the regional settings of the user's locale and win.ini, and
// the program directory with its settings file (as the meter finds them, without creating anything).
CliEnvironment SystemCliEnvironment(const std::filesystem::path& executablePath, const Clock& clock);

}  // namespace quentaro::cli
