#include "tariff/unit_countdown.hpp"

#include "tariff/find_band.hpp"

namespace quentaro {

namespace {

constexpr int64_t kSearchLimit = 2 * 86400;

}  // namespace

std::optional<UnitCountdown> NextChargeUnit(const TariffTables& tables, const PricingParams& params,
                                            OleDate start, OleDate now, DayType dayType, int16_t zone) {
    if (params.KostenTakt.raw() == 0) {
        return std::nullopt;
    }
    const int64_t first = TariffSecond(start);
    const int64_t current = TariffSecond(now);
    auto unitsAt = [&](int64_t second) {
        return IntervalCost(tables, params, start, FromTariffSecond(second), dayType, zone).units;
    };
    const int64_t unitsNow = unitsAt(current);
    // The units grow with the end of the interval and never shrink, so the first second with one
    // unit more is found by doubling the step and then halving the gap: the engine itself decides
    // every boundary, band changes and rounding included.
    int64_t below = current;
    int64_t step = 1;
    while (unitsAt(current + step) <= unitsNow) {
        below = current + step;
        if (step > kSearchLimit) {
            return std::nullopt;
        }
        step *= 2;
    }
    int64_t above = current + step;
    while (above - below > 1) {
        const int64_t middle = below + (above - below) / 2;
        if (unitsAt(middle) > unitsNow) {
            above = middle;
        } else {
            below = middle;
        }
    }
    return UnitCountdown{above - current, current - first < params.TelDelay};
}

}  // namespace quentaro
