// When the next telephone charge unit of a running session is charged.
#pragma once

#include <cstdint>
#include <optional>

#include "core/day_type.hpp"
#include "core/ole_date.hpp"
#include "tariff/interval_cost.hpp"
#include "tariff/tariff_tables.hpp"

namespace quentaro {

struct UnitCountdown {
    int64_t seconds = 0;        // from now (taken to the whole second) until the next unit is charged
    bool delayRunning = false;  // the telephone delay has not passed yet: the next unit is the first
};

// The whole seconds until the session that started at `start` would cost one charge unit more
// than when it ended now, as IntervalCost prices it: in the zone and on the day type, with the
// band changes and the telephone delay. Nothing when no further unit comes within two days (a
// KostenTakt of 0 makes telephone time free). Throws what IntervalCost throws.
std::optional<UnitCountdown> NextChargeUnit(const TariffTables& tables, const PricingParams& params,
                                            OleDate start, OleDate now, DayType dayType, int16_t zone);

}  // namespace quentaro
