// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/cli_environment.hpp"

#include <cstdlib>
#include <exception>

#include "locale/locale_intl.hpp"
#include "platform/data_dir.hpp"
#include "settings/profile_file.hpp"
#include "settings/regional_source.hpp"
#include "settings/settings_keys.hpp"

namespace quentaro::cli {

CliEnvironment SystemCliEnvironment(const std::filesystem::path& executablePath, const Clock& clock) {
    CliEnvironment env;
    env.regional = ReadRegionalSettings(SystemWinIni());
    env.clock = &clock;
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const DataDirEnvironment dirs{xdgDataHome ? xdgDataHome : "", home ? home : ""};
    if (const auto programDir = ChooseProgramDir(executablePath, dirs)) {
        env.dataDir = *programDir;
        if (const auto file = FindNoCase(*programDir, kSettingsFileName)) {
            env.settingsFile = *file;
            // A file that cannot be read leaves the language to the environment; the command
            // that needs the file reports it.
            try {
                env.language = ReadTextSetting(ProfileFile(*file), Setting::Language);
            } catch (const std::exception&) {
                env.language.clear();
            }
        }
    }
    return env;
}

}  // namespace quentaro::cli
