// SPDX-License-Identifier: GPL-3.0-or-later
// Where each key of the settings file lives in the program state: the start-up's reads and the
// program end's writes are each one loop over this table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "settings/profile_file.hpp"
#include "settings/settings_keys.hpp"
#include "state/program_state.hpp"

namespace quentaro {

// The group of keys that the start-up reads in one go; Elsewhere for the keys read by hand (the
// form marker iLand, the zone that the zone list bounds) or by another window (Speed).
enum class ReadStep : uint8_t { Display, Account, Fees, Timing, Elsewhere };

// The file holds minutes, the state seconds (-1 for the file's 0: save at every tick).
struct MinutesAsSeconds {
    int16_t* seconds;
};

// The field a key fills; monostate for the keys of the earlier form that have no field of their
// own (OnlineTage and OnlineStunden fill OnlineZeit) and for iLand, whose field is the form read.
using FieldRef =
    std::variant<std::monostate, int16_t*, int32_t*, bool*, Money*, OleDate*, StartMode*, MinutesAsSeconds>;

struct SettingField {
    Setting id;
    ReadStep step;
    FieldRef (*field)(ProgramState&);
    bool onlyWhenNormal;  // Top and Left: the window's place only means something unminimised
};

extern const std::array<SettingField, kSettingCount> kSettingFields;

inline const SettingField& FieldOf(Setting s) {
    return kSettingFields[static_cast<size_t>(s)];
}

// The form of the file that its iLand marker tells: 0 the current one, else the earlier one.
inline FileForm FormOf(int16_t iLand) {
    return iLand != 0 ? FileForm::Earlier : FileForm::Current;
}

// The program end's text of a key from its field (EndForm not NotAtEnd).
std::string EndTextOf(const SettingsKey& key, const FieldRef& field);

// The fee and budget defaults of the country: the built-in fees times its factor.
void SetCountryDefaults(AppSettings& settings, int16_t countryCode);

// Reads the keys of one step into their fields, in the table's order; a field's value on entry
// is the key's default. label names the section of the key being read, for the settings error.
// A text that does not convert raises SettingsError.
void ReadSettings(const ProfileReader& ini, ReadStep step, FileForm form, ProgramState& state,
                  std::string& label);

// The month's account ([KontoStand]) and the fees ([Tarife]) of a settings file, as the start-up
// and the companion's status read them: the fields hold their defaults on entry (the country's
// fees, the tariff's unit price, the moment of the read as the last visit).
void ReadAccountAndFees(const ProfileReader& ini, FileForm form, ProgramState& state, std::string& label);

}  // namespace quentaro
