#include "state/program_end_save.hpp"

#include <vector>

#include "settings/settings_keys.hpp"

namespace quentaro {

bool SaveProgramEndSettings(ProfileFile& ini, const ProgramState& state) {
    const AppSettings& st = state.settings;
    const bool normalWindow = state.placement.windowState == 0;
    // One replacement of the file: a crash leaves either the old settings or all the new ones.
    std::vector<ProfileEntry> entries;
    for (const SettingsKey& key : kSettingsKeys) {
        if (key.endForm == EndForm::NotAtEnd) {
            continue;
        }
        std::string text;
        switch (key.id) {
            case Setting::iLand:
                text = EndText(key, int64_t{0});
                break;
            case Setting::Top:
            case Setting::Left:
                if (!normalWindow) {
                    continue;
                }
                text = EndText(key,
                               int64_t{key.id == Setting::Top ? state.placement.top : state.placement.left});
                break;
            case Setting::WindowState:
                text = EndText(key, int64_t{state.placement.windowState});
                break;
            case Setting::StayOnTop:
                text = EndText(key, int64_t{state.StayOnTop});
                break;
            case Setting::SyncroEnd:
                text = EndText(key, int64_t{state.SyncroEnd});
                break;
            case Setting::AutoSaveInterval: {
                const int16_t seconds = state.session.AutoSaveSeconds;
                text = EndText(key, int64_t{seconds == -1 ? 0 : seconds / 60});
                break;
            }
            case Setting::Massimo:
                text = EndText(key, int64_t{state.Massimo});
                break;
            case Setting::ZetTarif:
                text = EndText(key, st.ZetTarif);
                break;
            case Setting::ZetStunde:
                text = EndText(key, st.ZetStunde);
                break;
            case Setting::ZetFrei:
                text = EndText(key, int64_t{st.ZetFrei});
                break;
            case Setting::TelTarif:
                text = EndText(key, st.TelTarif);
                break;
            case Setting::KostenTakt:
                text = EndText(key, st.KostenTakt);
                break;
            case Setting::TarifZone:
                text = EndText(key, int64_t{state.session.TarifZone});
                break;
            case Setting::StartMode:
                text = EndText(key, int64_t{static_cast<int16_t>(st.startMode)});
                break;
            case Setting::ComPort:
                text = EndText(key, int64_t{st.ComPort});
                break;
            case Setting::TelDelay:
                text = EndText(key, int64_t{st.TelDelay});
                break;
            case Setting::ZetDelay:
                text = EndText(key, int64_t{st.ZetDelay});
                break;
            default:
                continue;
        }
        entries.push_back({std::string(key.section), std::string(key.key), text});
    }
    return ini.write(entries);
}

}  // namespace quentaro
