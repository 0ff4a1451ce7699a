// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual WIN.INI: [intl] from the user's locale, overridden by the user's own win.ini.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/profile_file.hpp"

namespace quentaro {

// [intl] keys and their values, in the order the locale adapter lists them.
using IntlKeys = std::vector<std::pair<std::string, std::string>>;

// WIN.INI as the regional settings read it. Section [intl] holds the keys of the user's locale;
// a key in [intl] of the override file wins over the locale's. Every other section comes from
// the override file alone. A missing or unreadable override file adds nothing.
class WinIniProfile final : public ProfileReader {
  public:
    WinIniProfile(IntlKeys localeKeys, std::filesystem::path overrideFile);

    std::optional<std::string> read(std::string_view section, std::string_view key) const override;
    std::vector<std::string> keys(std::string_view section) const override;

  private:
    IntlKeys m_localeKeys;
    std::optional<ProfileFile> m_override;
};

// The override file: $XDG_CONFIG_HOME/Quentaro/win.ini, where an unset, empty or relative
// XDG_CONFIG_HOME stands for $HOME/.config. Empty when neither gives an absolute folder.
std::filesystem::path WinIniOverridePath(const char* xdgConfigHome, const char* home);
// The same from the environment of this process.
std::filesystem::path WinIniOverridePath();

}  // namespace quentaro
