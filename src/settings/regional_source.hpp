// SPDX-License-Identifier: GPL-3.0-or-later
// The regional settings as a WIN.INI [intl] profile gives them.
#pragma once

#include "regional/regional_settings.hpp"
#include "settings/profile_file.hpp"

namespace quentaro {

// The settings read from a WIN.INI [intl] profile, key by key, with the default of each key
// that is missing. The separator codes follow their texts; an empty date or time separator
// keeps the default's code, an empty thousands separator gives the code 0 (the key is swallowed).
RegionalSettings ReadRegionalSettings(const ProfileReader& winIni);

}  // namespace quentaro
