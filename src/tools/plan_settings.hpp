// SPDX-License-Identifier: GPL-3.0-or-later
// What the dialog "Datentarif und Warnungen" edits: the billing day, the volume plan, the alert
// thresholds and the action at the limit, as the settings file holds them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/money.hpp"
#include "regional/regional_settings.hpp"
#include "settings/app_settings.hpp"
#include "settings/profile_file.hpp"
#include "tools/numeric_field_rules.hpp"

namespace quentaro {

struct PlanSettings {
    int billingDay = 1;        // [Abrechnung] Stichtag, 1-31
    int32_t includedMb = 0;    // [Datentarif] Inklusive: 0 = no plan
    bool receivedOnly = false; // Zaehlen: "empfangen" instead of "beide"
    int bytesPerKilo = 1000;   // Einheit: 1000 or 1024
    int32_t blockMb = 0;       // Blockgroesse
    Money blockPrice;          // Blockpreis per started block
    std::vector<int> thresholds{80, 100};  // [Budgetwarnungen] Schwellen, percent, ascending
    bool disconnect = false;   // Trennen
    bool operator==(const PlanSettings&) const = default;
};

// The highest threshold the alerts take, in percent.
inline constexpr int kHighestThreshold = 1000;
// The largest volume and block size in MB a field takes: a plan of 1000 TB is no typo's limit.
inline constexpr int32_t kLargestPlanMb = 1'000'000'000;

// The settings as they stand in the file (its keys missing: the defaults). A value that does not
// read raises SettingsError, as at the start; thresholds that are no percentage are left out, as
// the alerts leave them out.
PlanSettings ReadPlanSettings(const ProfileReader& ini, const RegionalSettings& rs);
// The keys and texts the settings file gets for the settings, in the forms of the key table.
std::vector<ProfileEntry> PlanSettingsEntries(const PlanSettings& settings);
// Takes over what the running program holds of them.
void ApplyPlanSettings(AppSettings& settings, const PlanSettings& plan);

// The thresholds as the field shows them: "80; 100".
std::string ThresholdsFieldText(const std::vector<int>& thresholds);
// The thresholds of a field's text: whole percentages from 1 to kHighestThreshold, parted by
// semicolons, commas or blanks, at least one; sorted and each once. Empty when the text holds
// anything else.
std::vector<int> ParseThresholdsField(std::string_view text);
FieldLeave LeaveThresholdsField(std::string_view text);
// A whole number from minimum to maximum, in the regional form ("1.000" with German grouping).
FieldLeave LeaveWholeNumberField(std::string_view text, const RegionalSettings& rs, int64_t minimum,
                                 int64_t maximum);

}  // namespace quentaro
