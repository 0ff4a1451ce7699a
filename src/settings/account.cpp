#include "settings/account.hpp"

#include "regional/number_text.hpp"
#include "settings/settings_keys.hpp"

namespace quentaro {

namespace {

ProfileEntry Entry(Setting s, std::string text) {
    const SettingsKey& key = KeyOf(s);
    return {std::string(key.section), std::string(key.key), std::move(text)};
}

constexpr std::string_view kBookedUpToKey = "SitzungGesichert";
constexpr std::string_view kStartKey = "SitzungBeginn";
constexpr std::string_view kZetKey = "SitzungOnline";
constexpr std::string_view kTelKey = "SitzungTelefon";

ProfileEntry RunState(std::string_view key, std::string text) {
    return {std::string(kSectionLaufzustand), std::string(key), std::move(text)};
}

std::string DaysOrZero(OleDate when) {
    return when > 0 ? NumberTextDays(when) : std::string("0");
}

}  // namespace

std::vector<ProfileEntry> HeldSessionEntries(const HeldSession& held) {
    if (!held.running()) {
        return {RunState(kBookedUpToKey, "0"), RunState(kStartKey, "0"), RunState(kZetKey, "0"),
                RunState(kTelKey, "0")};
    }
    return {RunState(kBookedUpToKey, DaysOrZero(held.bookedUpTo)), RunState(kStartKey, DaysOrZero(held.start)),
            RunState(kZetKey, NumberText(held.zet)), RunState(kTelKey, NumberText(held.tel))};
}

std::vector<ProfileEntry> BookingEntries(const AccountBooking& booking) {
    std::vector<ProfileEntry> entries =
        AccountEntries(booking.online, booking.budget, booking.tel, booking.onlineTime);
    for (ProfileEntry& e : HeldSessionEntries(booking.held)) {
        entries.push_back(std::move(e));
    }
    return entries;
}

std::optional<HeldSession> UncleanEndNote(const ProfileReader& ini) {
    const auto days = [&ini](std::string_view key) -> std::optional<OleDate> {
        const std::optional<std::string> text = ini.read(kSectionLaufzustand, key);
        return text ? ParseNumberDays(*text) : std::nullopt;
    };
    const auto money = [&ini](std::string_view key) {
        const std::optional<std::string> text = ini.read(kSectionLaufzustand, key);
        return (text ? ParseNumberMoney(*text) : std::nullopt).value_or(Money());
    };
    HeldSession held;
    held.bookedUpTo = days(kBookedUpToKey).value_or(0);
    if (!held.running()) {
        return std::nullopt;
    }
    held.start = days(kStartKey).value_or(0);
    held.zet = money(kZetKey);
    held.tel = money(kTelKey);
    return held;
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
