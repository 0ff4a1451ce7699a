// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/program_end_save.hpp"

#include <vector>

#include "settings/settings_keys.hpp"
#include "state/settings_fields.hpp"

namespace quentaro {

bool SaveProgramEndSettings(ProfileFile& ini, const ProgramState& state) {
    const bool normalWindow = state.placement.windowState == 0;
    // The accessors hand out the fields for the start-up to fill; here they are only read.
    ProgramState& fields = const_cast<ProgramState&>(state);
    // One replacement of the file: a crash leaves either the old settings or all the new ones.
    std::vector<ProfileEntry> entries;
    for (const SettingField& row : kSettingFields) {
        const SettingsKey& key = KeyOf(row.id);
        if (key.endForm == EndForm::NotAtEnd || (row.onlyWhenNormal && !normalWindow)) {
            continue;
        }
        entries.push_back(
            {std::string(key.section), std::string(key.key), EndTextOf(key, row.field(fields))});
    }
    return ini.write(entries);
}

}  // namespace quentaro
