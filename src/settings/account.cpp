#include "settings/account.hpp"

#include "regional/number_text.hpp"
#include "settings/settings_keys.hpp"

namespace quentaro {

namespace {

ProfileEntry Entry(Setting s, std::string text) {
    const SettingsKey& key = KeyOf(s);
    return {std::string(key.section), std::string(key.key), std::move(text)};
}

constexpr std::string_view kRunningSessionKey = "SitzungGesichert";

}  // namespace

ProfileEntry RunningSessionEntry(OleDate bookedUpTo) {
    return {std::string(kSectionLaufzustand), std::string(kRunningSessionKey),
            bookedUpTo > 0 ? NumberTextDays(bookedUpTo) : std::string("0")};
}

std::optional<OleDate> UncleanEndNote(const ProfileReader& ini) {
    const std::optional<std::string> text = ini.read(kSectionLaufzustand, kRunningSessionKey);
    const std::optional<OleDate> when = text ? ParseNumberDays(*text) : std::nullopt;
    if (!when || *when <= 0) {
        return std::nullopt;
    }
    return when;
}

std::vector<ProfileEntry> AccountEntries(Money online, Money budget, Money telephone, OleDate onlineTime) {
    return {Entry(Setting::Quentaro, NumberText(online)), Entry(Setting::Budget, NumberText(budget)),
            Entry(Setting::TelKonto, NumberText(telephone)),
            Entry(Setting::OnlineZeit, NumberTextDays(onlineTime))};
}

bool SaveAccount(ProfileFile& ini, Money online, Money budget, Money telephone, OleDate onlineTime) {
    // The four values in one replacement of the file, in this order: a crash never leaves the
    // online account of one save beside the telephone account of another.
    return ini.write(AccountEntries(online, budget, telephone, onlineTime));
}

}  // namespace quentaro
