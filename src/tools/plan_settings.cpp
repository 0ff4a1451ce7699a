// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/plan_settings.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/translate.hpp"
#include "regional/formats.hpp"
#include "regional/number_text.hpp"
#include "settings/settings_keys.hpp"

namespace quentaro {

namespace {

// The whole numbers of a list parted by ';', ',' or blanks; `bad` tells of a word that is none
// or lies outside 1 .. kHighestThreshold.
std::vector<int> ThresholdWords(std::string_view text, bool* bad) {
    std::vector<int> result;
    size_t i = 0;
    while (i < text.size()) {
        // After the last separator find_first_of returns npos; min turns that into the end of the
        // text, so the last word is taken as well.
        const size_t end = std::min(text.find_first_of(";, \t", i), text.size());
        const std::string_view word = text.substr(i, end - i);
        // Neighbouring separators, as the semicolon and blank in "80; 100", leave an empty word
        // between them, which is skipped and does not count as bad.
        if (!word.empty()) {
            int value = 0;
            const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
            // The whole word must be used up: "80%" yields 80 but leaves the percent sign, so it
            // is refused, as are 0, 1001 and a number too large for int.
            if (ec == std::errc() && ptr == word.data() + word.size() && value >= 1 && value <= kHighestThreshold) {
                result.push_back(value);
            } else if (bad != nullptr) {
                *bad = true;
            }
        }
        // Steps over the separator; after the last word i lies beyond the size and the loop ends.
        i = end + 1;
    }
    // Sorting comes first because unique removes only neighbouring duplicates: 100, 80, 100
    // becomes 80, 100.
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

}  // namespace

// Numbers outside their range are pulled back into it instead of being refused, so the result
// keeps the ranges PlanSettings describes even when the file was edited by hand.
PlanSettings ReadPlanSettings(const ProfileReader& ini, const RegionalSettings& rs) {
    PlanSettings p;
    // A stored 0 becomes 1 and a stored 40 becomes 31.
    p.billingDay = std::clamp(ReadInteger(ini, Setting::BillingDay), 1, 31);
    p.includedMb = std::max(0, ReadInteger(ini, Setting::PlanIncludedMb));
    // The comparison is exact: any other text, also one in different case, means that both
    // directions count.
    p.receivedOnly = ReadTextSetting(ini, Setting::PlanCounts) == "empfangen";
    p.bytesPerKilo = ReadInteger(ini, Setting::PlanKiloBytes) == 1024 ? 1024 : 1000;
    p.blockMb = std::max(0, ReadInteger(ini, Setting::PlanBlockMb));
    p.blockPrice = ReadMoney(ini, Setting::PlanBlockPrice, Money(), FileForm::Current, rs);
    // With nullptr a bad word is dropped and the rest is kept, unlike in ParseThresholdsField. The
    // list can come out empty.
    p.thresholds = ThresholdWords(ReadTextSetting(ini, Setting::AlertThresholds), nullptr);
    p.disconnect = ReadInteger(ini, Setting::LimitDisconnect) != 0;
    return p;
}

// The counterpart of ReadPlanSettings: the words and numbers written here must stay those it
// compares with. All eight keys are written, including those that hold their defaults.
std::vector<ProfileEntry> PlanSettingsEntries(const PlanSettings& p) {
    const auto entry = [](Setting s, std::string value) {
        const SettingsKey& key = KeyOf(s);
        return ProfileEntry{std::string(key.section), std::string(key.key), std::move(value)};
    };
    std::string thresholds;
    for (const int t : p.thresholds) {
        // The comma is put before every threshold but the first, giving "80,100"; ThresholdWords
        // splits at it when the file is read again. An empty list is written as an empty text.
        thresholds += (thresholds.empty() ? "" : ",") + std::to_string(t);
    }
    return {
        entry(Setting::BillingDay, std::to_string(p.billingDay)),
        entry(Setting::PlanIncludedMb, std::to_string(p.includedMb)),
        entry(Setting::PlanCounts, p.receivedOnly ? "empfangen" : "beide"),
        entry(Setting::PlanKiloBytes, std::to_string(p.bytesPerKilo)),
        entry(Setting::PlanBlockMb, std::to_string(p.blockMb)),
        // Amounts of the current form: a number with a point, as every amount of the file.
        entry(Setting::PlanBlockPrice, NumberText(p.blockPrice)),
        entry(Setting::AlertThresholds, thresholds),
        entry(Setting::LimitDisconnect, p.disconnect ? "1" : "0"),
    };
}

// The thresholds are not among the fields set here; a caller that changes them has to pass them on
// by another way.
void ApplyPlanSettings(AppSettings& settings, const PlanSettings& plan) {
    settings.BillingDay = static_cast<int16_t>(plan.billingDay);
    settings.PlanIncludedMb = plan.includedMb;
    settings.PlanReceivedOnly = plan.receivedOnly;
    settings.PlanKiloBytes = static_cast<int16_t>(plan.bytesPerKilo);
    settings.PlanBlockMb = plan.blockMb;
    settings.PlanBlockPrice = plan.blockPrice;
    settings.LimitDisconnect = plan.disconnect ? 1 : 0;
    // The volume plan counts from the next save on: the session that runs pays the blocks its
    // bytes begin past the new plan.
    settings.PlanIncludedMb = plan.includedMb;
    settings.PlanReceivedOnly = plan.receivedOnly;
    settings.PlanKiloBytes = static_cast<int16_t>(plan.bytesPerKilo == 1024 ? 1024 : 1000);
    settings.PlanBlockMb = plan.blockMb;
    settings.PlanBlockPrice = plan.blockPrice;
}

std::string ThresholdsFieldText(const std::vector<int>& thresholds) {
    std::string text;
    for (const int t : thresholds) {
        // The field parts with a semicolon and a blank where the file has a comma; ThresholdWords
        // takes both.
        text += (text.empty() ? "" : "; ") + std::to_string(t);
    }
    return text;
}

// All or nothing: "80; abc" gives an empty list, not 80 alone, so that a typing error is reported
// and not silently lost.
std::vector<int> ParseThresholdsField(std::string_view text) {
    bool bad = false;
    std::vector<int> values = ThresholdWords(text, &bad);
    return bad ? std::vector<int>{} : values;
}

FieldLeave LeaveThresholdsField(std::string_view text) {
    const std::vector<int> values = ParseThresholdsField(text);
    // Covers a blank field as well as one with a bad word, since both come back empty.
    if (values.empty()) {
        return {false, std::nullopt,
                Arg(Tr("PlanSettings", "Erlaubt sind Prozentwerte von 1 bis %1, getrennt durch Semikolon, z. B. 80; 100"),
                    {std::to_string(kHighestThreshold)})};
    }
    // The text is rebuilt from the parsed list, so "100,80,80" turns into "80; 100".
    return {true, ThresholdsFieldText(values), {}};
}

FieldLeave LeaveWholeNumberField(std::string_view text, const RegionalSettings& rs, int64_t minimum,
                                 int64_t maximum) {
    const std::optional<double> number = ParseRegionalNumber(text, rs);
    // Built before the check because every refusal uses it; the limits are grouped in the user's
    // own regional form.
    const std::string range = Arg(Tr("PlanSettings", "Erlaubt sind ganze Zahlen von %1 bis %2"),
                                  {FormatPattern(static_cast<double>(minimum), "#,##0", rs),
                                   FormatPattern(static_cast<double>(maximum), "#,##0", rs)});
    // The test for a missing number must come first, as the others dereference it. A fraction such
    // as 2.5 is refused here, whereas LeaveInt16Field rounds it.
    if (!number || *number != std::floor(*number) || *number < static_cast<double>(minimum) ||
        *number > static_cast<double>(maximum)) {
        return {false, std::nullopt, range};
    }
    return {true, std::nullopt, {}};
}

}  // namespace quentaro
