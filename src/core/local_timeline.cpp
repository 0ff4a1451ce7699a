// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/local_timeline.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace quentaro {

namespace {

constexpr int64_t kDaySeconds = 86400;

tm LocalTm(int64_t realSecond) {
    const auto t = static_cast<time_t>(realSecond);
    tm local{};
    localtime_r(&t, &local);
    return local;
}

OleDate OleOf(const tm& local) {
    return FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                     local.tm_sec);
}

// The first second after `from` (up to `to`) with another offset than `from`; `to` when none.
// Offsets change at most a few times a year, so a day's step finds every change of a session
// and a halving finds its second.
int64_t NextOffsetChange(int64_t from, int64_t to) {
    const int64_t offset = UtcOffsetAt(from);
    int64_t low = from;
    while (low < to) {
        const int64_t high = std::min(low + kDaySeconds, to);
        if (UtcOffsetAt(high) == offset) {
            low = high;
            continue;
        }
        int64_t same = low;
        int64_t other = high;
        while (other - same > 1) {
            const int64_t mid = same + (other - same) / 2;
            (UtcOffsetAt(mid) == offset ? same : other) = mid;
        }
        return other;
    }
    return to;
}

}  // namespace

int64_t UtcSecondOf(const CivilTime& c) {
    tm t{};
    t.tm_year = c.year - 1900;
    t.tm_mon = c.month - 1;
    t.tm_mday = c.day;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    return static_cast<int64_t>(timegm(&t));
}

OleDate LocalTimeOf(double realSeconds) {
    const double whole = std::floor(realSeconds);
    return OleOf(LocalTm(static_cast<int64_t>(whole))) + (realSeconds - whole) / kSecondsPerDay;
}

int64_t UtcOffsetAt(int64_t realSecond) {
    return LocalTm(realSecond).tm_gmtoff;
}

std::vector<LocalStretch> LocalStretches(int64_t realStart, int64_t seconds) {
    std::vector<LocalStretch> stretches;
    const int64_t end = realStart + std::max<int64_t>(seconds, 0);
    int64_t from = realStart;
    do {
        const int64_t change = NextOffsetChange(from, end);
        stretches.push_back({OleOf(LocalTm(from)), change - from});
        from = change;
    } while (from < end);
    return stretches;
}

RealMoment RealMomentOf(const CivilTime& local) {
    const int64_t naive = UtcSecondOf(local);
    // Every offset in force within a day of the moment is a candidate; those that give the wall
    // time back are its occurrences.
    std::vector<int64_t> hits;
    for (const int64_t probe : {naive - kDaySeconds, naive, naive + kDaySeconds}) {
        const int64_t candidate = naive - UtcOffsetAt(probe);
        const tm back = LocalTm(candidate);
        const bool same = back.tm_year + 1900 == local.year && back.tm_mon + 1 == local.month &&
                          back.tm_mday == local.day && back.tm_hour == local.hour &&
                          back.tm_min == local.minute && back.tm_sec == local.second;
        if (same && std::find(hits.begin(), hits.end(), candidate) == hits.end()) {
            hits.push_back(candidate);
        }
    }
    if (hits.empty()) {
        return {naive, LocalTimeKind::Nonexistent};
    }
    return {*std::min_element(hits.begin(), hits.end()),
            hits.size() > 1 ? LocalTimeKind::Repeated : LocalTimeKind::Unique};
}

}  // namespace quentaro
