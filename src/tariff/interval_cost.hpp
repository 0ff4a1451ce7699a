// SPDX-License-Identifier: GPL-3.0-or-later
// The telephone and online-service cost of a timed interval.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/day_type.hpp"
#include "core/local_timeline.hpp"
#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "settings/app_settings.hpp"
#include "tariff/tariff_tables.hpp"

namespace quentaro {

struct PricingParams {
    Money KostenTakt;      // price of one charge unit
    Money ZetStunde;       // hourly rate of the online service
    int16_t TelDelay = 0;  // seconds
    int16_t ZetDelay = 0;  // seconds
};

inline PricingParams PricingFrom(const AppSettings& s) {
    return {s.KostenTakt, s.ZetStunde, s.TelDelay, s.ZetDelay};
}

// One step of the walk: the seconds priced in one band and their amount (a fraction of a
// charge unit, in money).
struct CostSegment {
    int16_t band = 0;
    OleDate start = 0;
    int64_t seconds = 0;
    Money amount;
};

// Whether IntervalCost keeps the steps of its walk: the meter needs only the sums, the companion
// shows every step.
enum class SegmentRecord : uint8_t { Skip, Keep };

struct IntervalCostResult {
    Money online;
    Money telephone;
    int64_t units = 0;                  // charge units
    int64_t telephoneSeconds = 0;       // length less TelDelay; 0 when nothing was priced
    int64_t billedOnlineSeconds = 0;    // every started minute, and one more on a whole minute
    std::vector<CostSegment> segments;  // empty unless asked for
};

// Prices the interval from start to end under one day type in a zone. Both moments are taken
// to the nearest whole second first. Nothing is charged during the first TelDelay seconds: the
// telephone seconds run from start + TelDelay to the end, and each of them is priced in the band
// of its own time (a band's end is the first second of the next band). The online seconds are
// the length less ZetDelay, every started minute billed and a whole minute one more. The walk
// takes one step per band change, so its cost grows with the band changes in the interval, not
// with its length; it converts no calendar dates and allocates nothing unless the steps are kept.
//
// Throws FatalError when a band has no price in the zone (a zone or price column outside the
// tables), when a moment is no date, when an amount leaves the range of Money, and the band
// lookup's "Fehler in <ScriptFile> Tarife". A KostenTakt of 0 makes telephone time free (no
// charge units).
IntervalCostResult IntervalCost(const TariffTables& tables, const PricingParams& params, OleDate start,
                                OleDate end, DayType dayType, int16_t zone,
                                SegmentRecord record = SegmentRecord::Skip);

// The same for an interval on the real timeline, given as the stretches of local time it passes
// through in order (LocalStretches): its length is the sum of the real seconds, and each second
// is priced by the band of its own local time, so across the autumn change the band of 02:00 to
// 02:59 applies twice and across the spring change that hour is not priced at all.
IntervalCostResult IntervalCostOnTimeline(const TariffTables& tables, const PricingParams& params,
                                          std::span<const LocalStretch> stretches, DayType dayType,
                                          int16_t zone, SegmentRecord record = SegmentRecord::Skip);

}  // namespace quentaro
