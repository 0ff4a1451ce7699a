// SPDX-License-Identifier: GPL-3.0-or-later
// The first start of a new user: what the program cannot guess (the tariff, the fees and the
// budget, the link to watch, a data plan) asked once, before the start-up reads the settings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/money.hpp"
#include "regional/regional_settings.hpp"
#include "settings/profile_file.hpp"
#include "tools/plan_settings.hpp"

namespace quentaro {

// What the assistant offers and starts from: the defaults a start without it would take.
struct FirstStartView {
    std::filesystem::path iniFile;
    RegionalSettings regional;
    std::string scriptFile;     // "QUENTARO.49": the country's tariff script
    bool scriptFound = false;   // it lies in the data folder
    std::vector<std::string> interfaces;  // the network interfaces there are, without lo
    // The fees and the budget of the country.
    Money TelTarif;
    Money ZetTarif;
    Money ZetStunde;
    int16_t ZetFrei = 0;
    Money Budget;
};

// What the user chose.
struct FirstStartChoice {
    bool builtinTariff = false;
    Money TelTarif;
    Money ZetTarif;
    Money ZetStunde;
    int16_t ZetFrei = 0;
    Money Budget;
    // What the automatic timing watches: "" times by hand as a start without the assistant
    // does; "COM1" .. "COM4" a serial port; "net:metered" or "net:<interface>" a network link.
    std::string watch;
    PlanSettings plan;
    bool operator==(const FirstStartChoice&) const = default;
};

// The choice that changes nothing: the view's fees, no link, no plan.
FirstStartChoice UnchangedChoice(const FirstStartView& view);

// What stands as spent before any session with these fees: the monthly fees (the online fee at
// least, less nothing for free hours, which only lower the hours' cost).
Money SpendingBeforeAnySession(const FirstStartChoice& choice);

// The interfaces below /sys/class/net, sorted, without the loopback.
std::vector<std::string> NetworkInterfacesIn(const std::filesystem::path& sysClassNet);

// The keys the settings file gets for the choice, in the forms the program end writes: only
// what differs from a start without the assistant, so that the rest keeps its defaults.
std::vector<ProfileEntry> FirstStartEntries(const FirstStartView& view, const FirstStartChoice& choice);

// The value of [Tarife] Tarif that makes every start take the built-in tariff table.
inline constexpr std::string_view kBuiltinTariffChoice = "intern";

// The assistant itself: nothing means "Überspringen".
class FirstStartAssistant {
  public:
    virtual ~FirstStartAssistant() = default;
    virtual std::optional<FirstStartChoice> ask(const FirstStartView& view) = 0;
};

}  // namespace quentaro
