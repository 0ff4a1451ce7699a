// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/account.hpp"

#include <charconv>

#include "regional/number_text.hpp"
#include "settings/settings_keys.hpp"

namespace quentaro {

namespace {

// Turns the account, the period's traffic and the note of the running session into settings
// entries, and reads the traffic and the note back. The builders only return lists; BookingEntries
// joins them so that one write can carry account and note together, while SaveAccount writes the
// four account values itself. A bookedUpTo above zero marks a note as present: the writer puts
// zeros in every key without it, and UncleanEndNote then reports nothing.
ProfileEntry Entry(Setting s, std::string text) {
    const SettingsKey& key = KeyOf(s);
    return {std::string(key.section), std::string(key.key), std::move(text)};
}

// Writers and readers share these names, so changing one makes values already stored under it read
// as missing. The Sitzung keys go to kSectionLaufzustand, the last three to kSectionKontoStand.
constexpr std::string_view kBookedUpToKey = "SitzungGesichert";
constexpr std::string_view kStartKey = "SitzungBeginn";
constexpr std::string_view kZetKey = "SitzungOnline";
constexpr std::string_view kTelKey = "SitzungTelefon";
constexpr std::string_view kReceivedKey = "SitzungEmpfangen";
constexpr std::string_view kSentKey = "SitzungGesendet";
constexpr std::string_view kVolumeCostKey = "SitzungVolumenkosten";
constexpr std::string_view kPeriodReceivedKey = "VolumenEmpfangen";
constexpr std::string_view kPeriodSentKey = "VolumenGesendet";
constexpr std::string_view kPeriodVolumeCostKey = "Volumenkosten";

// from_chars skips no blanks, so they are trimmed first. The number must then fill the whole text:
// "12x", "-1" and a value beyond 64 bits all give nothing, which the callers turn into 0.
std::optional<uint64_t> ParseBytes(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    std::string_view t = *text;
    while (!t.empty() && t.front() == ' ') {
        t.remove_prefix(1);
    }
    while (!t.empty() && t.back() == ' ') {
        t.remove_suffix(1);
    }
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        return std::nullopt;
    }
    return value;
}

ProfileEntry RunState(std::string_view key, std::string text) {
    return {std::string(kSectionLaufzustand), std::string(key), std::move(text)};
}

// Zero, negative and not-a-number values all fail the comparison and become a plain "0", the same
// text a cleared note holds.
std::string DaysOrZero(OleDate when) {
    return when > 0 ? NumberTextDays(when) : std::string("0");
}

}  // namespace

std::vector<ProfileEntry> HeldSessionEntries(const HeldSession& held) {
    // A cleared note lists the same seven keys as a full one, so the costs and bytes of the last
    // session go to zero along with the marker.
    if (!held.running()) {
        return {RunState(kBookedUpToKey, "0"), RunState(kStartKey, "0"),    RunState(kZetKey, "0"),
                RunState(kTelKey, "0"),        RunState(kReceivedKey, "0"), RunState(kSentKey, "0"),
                RunState(kVolumeCostKey, "0")};
    }
    return {RunState(kBookedUpToKey, DaysOrZero(held.bookedUpTo)),
            RunState(kStartKey, DaysOrZero(held.start)),
            RunState(kZetKey, NumberText(held.zet)),
            RunState(kTelKey, NumberText(held.tel)),
            RunState(kReceivedKey, std::to_string(held.traffic.received)),
            RunState(kSentKey, std::to_string(held.traffic.sent)),
            RunState(kVolumeCostKey, NumberText(held.volume))};
}

// Section and key are given directly instead of through Entry, because these keys have no place in
// the key table that KeyOf looks up.
std::vector<ProfileEntry> PeriodTrafficEntries(const LinkCounters& traffic, Money volumeCost) {
    return {
        {std::string(kSectionKontoStand), std::string(kPeriodReceivedKey), std::to_string(traffic.received)},
        {std::string(kSectionKontoStand), std::string(kPeriodSentKey), std::to_string(traffic.sent)},
        {std::string(kSectionKontoStand), std::string(kPeriodVolumeCostKey), NumberText(volumeCost)}};
}

bool CountsReceivedOnly(std::string_view word) {
    while (!word.empty() && word.front() == ' ') {
        word.remove_prefix(1);
    }
    while (!word.empty() && word.back() == ' ') {
        word.remove_suffix(1);
    }
    constexpr std::string_view kReceived = "empfangen";
    // Equal lengths are required before the loop, which indexes kReceived by positions in word.
    if (word.size() != kReceived.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
        if (c != kReceived[i]) {
            return false;
        }
    }
    return true;
}

// Each count falls back to 0 by itself, so a damaged one leaves the other as stored.
LinkCounters ReadPeriodTraffic(const ProfileReader& ini) {
    return {ParseBytes(ini.read(kSectionKontoStand, kPeriodReceivedKey)).value_or(0),
            ParseBytes(ini.read(kSectionKontoStand, kPeriodSentKey)).value_or(0)};
}

Money ReadPeriodVolumeCost(const ProfileReader& ini) {
    const std::optional<std::string> text = ini.read(kSectionKontoStand, kPeriodVolumeCostKey);
    return (text ? ParseNumberMoney(*text) : std::nullopt).value_or(Money());
}

std::vector<ProfileEntry> BookingEntries(const AccountBooking& booking) {
    std::vector<ProfileEntry> entries =
        AccountEntries(booking.online, booking.budget, booking.tel, booking.onlineTime);
    // With no session running in booking.held this adds the zeros, so such a booking also clears
    // the note. The returned list lives until the loop ends, which lets its entries be moved out.
    for (ProfileEntry& e : HeldSessionEntries(booking.held)) {
        entries.push_back(std::move(e));
    }
    if (booking.traffic) {
        for (ProfileEntry& e : PeriodTrafficEntries(*booking.traffic, booking.volumeCost)) {
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

std::optional<HeldSession> UncleanEndNote(const ProfileReader& ini) {
    // A missing key and an unreadable number both come back as nothing here; money below turns the
    // same cases into a zero amount.
    const auto days = [&ini](std::string_view key) -> std::optional<OleDate> {
        const std::optional<std::string> text = ini.read(kSectionLaufzustand, key);
        return text ? ParseNumberDays(*text) : std::nullopt;
    };
    const auto money = [&ini](std::string_view key) {
        const std::optional<std::string> text = ini.read(kSectionLaufzustand, key);
        return (text ? ParseNumberMoney(*text) : std::nullopt).value_or(Money());
    };
    HeldSession held;
    // The marker is read first because it alone decides whether there is a note. From here on a
    // missing value becomes zero instead of rejecting the note, so a returned note can have a
    // start of 0.
    held.bookedUpTo = days(kBookedUpToKey).value_or(0);
    if (!held.running()) {
        return std::nullopt;
    }
    held.start = days(kStartKey).value_or(0);
    held.zet = money(kZetKey);
    held.tel = money(kTelKey);
    held.traffic = {ParseBytes(ini.read(kSectionLaufzustand, kReceivedKey)).value_or(0),
                    ParseBytes(ini.read(kSectionLaufzustand, kSentKey)).value_or(0)};
    held.volume = money(kVolumeCostKey);
    return held;
}

// The online time is a number of days, not hours: an hour and a half is 0.0625 and is written as "
// .0625".
std::vector<ProfileEntry> AccountEntries(Money online, Money budget, Money telephone, OleDate onlineTime) {
    return {Entry(Setting::Quentaro, NumberText(online)), Entry(Setting::Budget, NumberText(budget)),
            Entry(Setting::TelKonto, NumberText(telephone)),
            Entry(Setting::OnlineZeit, NumberTextDays(onlineTime))};
}

// Only the four account keys are passed on. A caller that also changes the session note needs
// BookingEntries, whose list holds both.
bool SaveAccount(ProfileFile& ini, Money online, Money budget, Money telephone, OleDate onlineTime) {
    // The four values in one replacement of the file, in this order: a crash never leaves the
    // online account of one save beside the telephone account of another.
    return ini.write(AccountEntries(online, budget, telephone, onlineTime));
}

}  // namespace quentaro
