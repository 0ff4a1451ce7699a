#include "settings/account.hpp"

#include "settings/number_text.hpp"
#include "settings/settings_keys.hpp"

namespace quentaro {

namespace {

bool Write(ProfileFile& ini, Setting s, const std::string& text) {
    const SettingsKey& key = KeyOf(s);
    return ini.write(key.section, key.key, text);
}

}  // namespace

bool SaveAccount(ProfileFile& ini, Money online, Money budget, Money telephone, OleDate onlineTime) {
    // Every write is tried, also after one has failed: each is a whole-file replacement, so a
    // later one may well succeed and keep more of the account.
    bool ok = Write(ini, Setting::Quentaro, NumberText(online));
    ok = Write(ini, Setting::Budget, NumberText(budget)) && ok;
    ok = Write(ini, Setting::TelKonto, NumberText(telephone)) && ok;
    ok = Write(ini, Setting::OnlineZeit, NumberTextDays(onlineTime)) && ok;
    return ok;
}

}  // namespace quentaro
