// SPDX-License-Identifier: GPL-3.0-or-later
// The real timeline (seconds since 1970 UTC) and the local wall-clock time of each of its moments,
// through the time zone of the process (TZ and the system's zone database).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/ole_date.hpp"

namespace quentaro {

// A stretch of real seconds during which the local time runs evenly: it starts at the local
// wall-clock time localStart and lasts `seconds` real seconds.
struct LocalStretch {
    OleDate localStart = 0;
    int64_t seconds = 0;
    bool operator==(const LocalStretch&) const = default;
};

// The local wall-clock time of a real moment, with the fraction of the second.
OleDate LocalTimeOf(double realSeconds);

// The offset of local time from UTC at a real moment, in seconds (+3600 for CET).
int64_t UtcOffsetAt(int64_t realSecond);

// The real interval of `seconds` seconds from realStart, cut where the offset from UTC changes:
// across the autumn change the hour from 02:00 to 02:59 comes twice, across the spring change it
// is left out. An empty interval gives one stretch of 0 seconds.
std::vector<LocalStretch> LocalStretches(int64_t realStart, int64_t seconds);

enum class LocalTimeKind {
    Unique,       // the wall-clock time occurs once
    Repeated,     // it occurs twice (the hour the clock goes back): the first occurrence is given
    Nonexistent,  // the clock skips it (the hour the clock goes forward)
};

struct RealMoment {
    int64_t realSecond = 0;
    LocalTimeKind kind = LocalTimeKind::Unique;
};

// Seconds since 1970 of a calendar moment read as UTC (a time given with its offset from UTC is
// this less the offset).
int64_t UtcSecondOf(const CivilTime& utc);

// The real moment of a local wall-clock time, to the whole second; its first occurrence when it
// occurs twice. A nonexistent time gives the kind and no useful second.
RealMoment RealMomentOf(const CivilTime& local);

}  // namespace quentaro
