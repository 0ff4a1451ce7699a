// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/unit_countdown.hpp"

#include "core/local_timeline.hpp"

namespace quentaro {

namespace {

constexpr int64_t kSearchLimit = 2 * 86400;

}  // namespace

std::optional<UnitCountdown> NextChargeUnit(const TariffTables& tables, const PricingParams& params,
                                            int64_t realStart, int64_t elapsed, DayType dayType,
                                            int16_t zone) {
    if (params.KostenTakt.raw() == 0) {
        return std::nullopt;
    }
    auto unitsAt = [&](int64_t seconds) {
        return IntervalCostOnTimeline(tables, params, LocalStretches(realStart, seconds), dayType, zone)
            .units;
    };
    const int64_t unitsNow = unitsAt(elapsed);
    // The units grow with the length of the session and never shrink, so the first second with
    // one unit more is found by doubling the step and then halving the gap: the pricing itself
    // decides every boundary, band changes and rounding included.
    int64_t below = elapsed;
    int64_t step = 1;
    while (unitsAt(elapsed + step) <= unitsNow) {
        below = elapsed + step;
        if (step > kSearchLimit) {
            return std::nullopt;
        }
        step *= 2;
    }
    int64_t above = elapsed + step;
    while (above - below > 1) {
        const int64_t middle = below + (above - below) / 2;
        if (unitsAt(middle) > unitsNow) {
            above = middle;
        } else {
            below = middle;
        }
    }
    return UnitCountdown{above - elapsed, elapsed < params.TelDelay};
}

}  // namespace quentaro
