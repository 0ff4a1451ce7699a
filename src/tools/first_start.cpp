// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/first_start.hpp"

#include <algorithm>
#include <system_error>

#include "platform/com_port.hpp"
#include "regional/number_text.hpp"
#include "settings/settings_keys.hpp"

namespace quentaro {

FirstStartChoice UnchangedChoice(const FirstStartView& v) {
    FirstStartChoice c;
    c.TelTarif = v.TelTarif;
    c.ZetTarif = v.ZetTarif;
    c.ZetStunde = v.ZetStunde;
    c.ZetFrei = v.ZetFrei;
    c.Budget = v.Budget;
    return c;
}

Money SpendingBeforeAnySession(const FirstStartChoice& c) {
    // A new account starts at the online fee less the free hours' value and the telephone fee;
    // the spending counts the online fee at least.
    const Money online = c.ZetTarif - Money::FromRaw(c.ZetStunde.raw() * c.ZetFrei);
    return std::max(online, c.ZetTarif) + c.TelTarif;
}

std::vector<std::string> NetworkInterfacesIn(const std::filesystem::path& sysClassNet) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(sysClassNet, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != "lo") {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<ProfileEntry> FirstStartEntries(const FirstStartView& v, const FirstStartChoice& c) {
    std::vector<ProfileEntry> entries;
    const auto add = [&entries](Setting s, std::string value) {
        const SettingsKey& key = KeyOf(s);
        entries.push_back({std::string(key.section), std::string(key.key), std::move(value)});
    };
    const auto money = [&](Setting s, Money chosen, Money unchanged) {
        if (chosen != unchanged) {
            // The fees in the program end's form; the budget is written as the account writes it.
            const SettingsKey& key = KeyOf(s);
            add(s, key.endForm == EndForm::NotAtEnd ? NumberText(chosen) : EndText(key, chosen));
        }
    };
    if (c.builtinTariff) {
        add(Setting::TariffChoice, std::string(kBuiltinTariffChoice));
    }
    money(Setting::TelTarif, c.TelTarif, v.TelTarif);
    money(Setting::ZetTarif, c.ZetTarif, v.ZetTarif);
    money(Setting::ZetStunde, c.ZetStunde, v.ZetStunde);
    if (c.ZetFrei != v.ZetFrei) {
        add(Setting::ZetFrei, EndText(KeyOf(Setting::ZetFrei), int64_t{c.ZetFrei}));
    }
    money(Setting::Budget, c.Budget, v.Budget);
    if (!c.watch.empty()) {
        // A serial port is itself; a link goes into COM1's entry, which the automatic timing watches.
        const std::optional<int> port = ComPortIndexFromKey(c.watch);
        const int index = port.value_or(0);
        if (!port) {
            entries.push_back({std::string(kSectionComPorts), "COM1", c.watch});
        }
        add(Setting::ComPort, EndText(KeyOf(Setting::ComPort), int64_t{index}));
        add(Setting::StartMode, EndText(KeyOf(Setting::StartMode), int64_t{1}));
    }
    if (c.plan != PlanSettings{}) {
        for (ProfileEntry& e : PlanSettingsEntries(c.plan)) {
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

}  // namespace quentaro
