// SPDX-License-Identifier: GPL-3.0-or-later
// When the next telephone charge unit of a running session is charged.
#pragma once

#include <cstdint>
#include <optional>

#include "core/day_type.hpp"
#include "tariff/interval_cost.hpp"
#include "tariff/tariff_tables.hpp"

namespace quentaro {

struct UnitCountdown {
    int64_t seconds = 0;        // until the next unit is charged
    bool delayRunning = false;  // the telephone delay has not passed yet: the next unit is the first
};

// The whole seconds until the session that started at realStart (seconds since 1970 UTC) and
// has run `elapsed` seconds would cost one charge unit more than when it ended now, priced as
// the booking prices it (IntervalCostOnTimeline on the local stretches it passes through): in
// the zone and on the day type, with the band changes and the telephone delay. Nothing when no
// further unit comes within two days (a KostenTakt of 0 makes telephone time free). Throws what
// the pricing throws.
std::optional<UnitCountdown> NextChargeUnit(const TariffTables& tables, const PricingParams& params,
                                            int64_t realStart, int64_t elapsed, DayType dayType,
                                            int16_t zone);

}  // namespace quentaro
