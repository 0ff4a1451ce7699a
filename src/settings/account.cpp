#include "settings/account.hpp"

#include "regional/number_text.hpp"
#include "settings/settings_keys.hpp"

namespace quentaro {

namespace {

ProfileEntry Entry(Setting s, std::string text) {
    const SettingsKey& key = KeyOf(s);
    return {std::string(key.section), std::string(key.key), std::move(text)};
}

}  // namespace

bool SaveAccount(ProfileFile& ini, Money online, Money budget, Money telephone, OleDate onlineTime) {
    // The four values in one replacement of the file, in this order: a crash never leaves the
    // online account of one save beside the telephone account of another.
    return ini.write({Entry(Setting::Quentaro, NumberText(online)),
                      Entry(Setting::Budget, NumberText(budget)),
                      Entry(Setting::TelKonto, NumberText(telephone)),
                      Entry(Setting::OnlineZeit, NumberTextDays(onlineTime))});
}

}  // namespace quentaro
