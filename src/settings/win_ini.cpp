// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/win_ini.hpp"

#include <cstdlib>

namespace quentaro {

namespace {

// Answers profile reads from two sources: the optional override file first, then the locale's
// [intl] list. Both lookups match that list with ProfileNamesEqual, so read and keys agree on
// which of its entries count as the same name. WinIniOverridePath may give an empty path, and the
// constructor then leaves m_override unset.
constexpr std::string_view kIntl = "intl";

}  // namespace

WinIniProfile::WinIniProfile(IntlKeys localeKeys, std::filesystem::path overrideFile)
    : m_localeKeys(std::move(localeKeys)) {
    if (!overrideFile.empty()) {
        m_override.emplace(std::move(overrideFile));
    }
}

std::optional<std::string> WinIniProfile::read(std::string_view section, std::string_view key) const {
    if (m_override) {
        // Presence decides, not content: an override that comes back as an empty text still hides
        // the locale's value.
        if (auto v = m_override->read(section, key)) {
            return v;
        }
    }
    if (ProfileNamesEqual(section, kIntl)) {
        for (const auto& [name, value] : m_localeKeys) {
            if (ProfileNamesEqual(name, key)) {
                return value;
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string> WinIniProfile::keys(std::string_view section) const {
    std::vector<std::string> result;
    if (m_override) {
        result = m_override->keys(section);
    }
    if (ProfileNamesEqual(section, kIntl)) {
        for (const auto& entry : m_localeKeys) {
            bool seen = false;
            // The result also holds what this loop has added, so a name listed twice by the locale
            // comes out once, just as read stops at its first match.
            for (const std::string& k : result) {
                seen = seen || ProfileNamesEqual(k, entry.first);
            }
            if (!seen) {
                result.push_back(entry.first);
            }
        }
    }
    return result;
}

std::filesystem::path WinIniOverridePath(const char* xdgConfigHome, const char* home) {
    std::filesystem::path config;
    if (xdgConfigHome != nullptr && std::filesystem::path(xdgConfigHome).is_absolute()) {
        config = xdgConfigHome;
    } else if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        config = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return config / "Quentaro" / "win.ini";
}

std::filesystem::path WinIniOverridePath() {
    return WinIniOverridePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace quentaro
