// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/band_coverage.hpp"

#include <array>

#include "core/translate.hpp"

namespace quentaro {

// Finds the minutes of a day for which a script tariff has no band, and words them for the user.
// UncoveredMinutes marks the covered minutes of one day group at a time and collects the unmarked
// runs as inclusive ranges; UncoveredMinutesText turns that list into lines. A tariff with
// ScriptCountry 0 gives an empty list without a look at its bands.
std::vector<UncoveredRange> UncoveredMinutes(const TariffTables& tables) {
    std::vector<UncoveredRange> gaps;
    if (tables.ScriptCountry == 0) {
        return gaps;
    }
    constexpr int kMinutes = 24 * 60;
    // Keeps the index inside BandTimes even if the count is larger than the table.
    const int bands = tables.BandCount < kMaxBands ? tables.BandCount : kMaxBands;
    for (int group = 0; group < kDayGroups; ++group) {
        std::array<bool, kMinutes> covered{};
        for (int band = 0; band < bands; ++band) {
            for (const auto& range : tables.BandTimes[band][group]) {
                if (!range) {
                    // The ranges of a band fill its slots from the front, so the first empty slot
                    // ends the list.
                    break;
                }
                // The last minute is included. A range whose end lies before its start marks
                // nothing, so a band across midnight needs two ranges.
                for (int m = range->first; m <= range->last && m < kMinutes; ++m) {
                    covered[m] = true;
                }
            }
        }
        // The step is left out of the loop head because both branches move m on. If 240 to 299 are
        // unmarked, first is 240, the inner loop stops at 300, and the gap is stored as 240 to
        // 299.
        for (int m = 0; m < kMinutes;) {
            if (covered[m]) {
                ++m;
                continue;
            }
            const int first = m;
            while (m < kMinutes && !covered[m]) {
                ++m;
            }
            gaps.push_back({group, MinuteRange{static_cast<int16_t>(first), static_cast<int16_t>(m - 1)}});
        }
    }
    return gaps;
}

namespace {

// Expects a minute of the day, 0 to 1439, since each part gets exactly two digits: 299 gives
// 04:59.
std::string MinuteText(int minute) {
    const auto two = [](int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); };
    return two(minute / 60) + ":" + two(minute % 60);
}

}  // namespace

// The day rule affects only the wording for group 0, not which gaps are listed. No gaps give an
// empty text, and the last line has no break after it.
std::string UncoveredMinutesText(const std::vector<UncoveredRange>& gaps, int16_t dayTypeCount) {
    std::string text;
    for (const UncoveredRange& g : gaps) {
        if (!text.empty()) {
            text += "\n";
        }
        // Special days have their own place in the workday group only under rule 4.
        // Whole sentences per group of days, so that a translation needs no grammar of its own.
        const std::string from = MinuteText(g.minutes.first);
        const std::string to = MinuteText(g.minutes.last);
        text += g.group != 0            ? Arg(Tr("BandCoverage", "Ohne Tarif: %1–%2 an Sa/So- und Feiertagen"), {from, to})
                : dayTypeCount == 4 ? Arg(Tr("BandCoverage", "Ohne Tarif: %1–%2 an Werktagen und Spezialtagen"), {from, to})
                                    : Arg(Tr("BandCoverage", "Ohne Tarif: %1–%2 an Werktagen"), {from, to});
    }
    return text;
}

}  // namespace quentaro
