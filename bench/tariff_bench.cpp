// SPDX-License-Identifier: GPL-3.0-or-later
// The speed of the interval cost: it must grow with the band changes, not with the length, and a
// short session must cost about what a plain walk over its seconds costs.
#include <benchmark/benchmark.h>

#include <time.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/window_bench.hpp"
#include "tariff/find_band.hpp"

#include "settings/profile_file.hpp"
#include "tariff/builtin_tariff.hpp"
#include "tariff/interval_cost.hpp"
#include "tariff/tariff_script.hpp"

namespace quentaro {
namespace {

// One loaded tariff, kept together so that a single static object can hold all that the loaders
// fill in.
struct Tariff {
    TariffTables tables;
    ZoneList zones;
    Money kostenTakt;
};

// The tariff is loaded at the first call and then shared. Callers pass it in as an argument, so
// the loading is done before the timed loop starts.
const Tariff& Builtin() {
    static const Tariff t = [] {
        Tariff b;
        LoadBuiltinTariff(b.tables, b.zones, b.kostenTakt, FromCivil(1996, 7, 24));
        return b;
    }();
    return t;
}

const Tariff& Script() {
    static const Tariff t = [] {
        Tariff s;
        // The path is joined from adjacent literals, so QUENTARO_DATA must be defined as a string
        // literal.
        const ProfileFile file(QUENTARO_DATA "/examples/QUENTARO.49");
        LoadTariffScript(s.tables, s.zones, s.kostenTakt, file, 49, "QUENTARO.49", FromCivil(1996, 7, 24));
        return s;
    }();
    return t;
}

// state.range(0) is the length in seconds given by Arg, counted from a fixed start, so every run
// of one length prices the same interval.
void PriceInterval(benchmark::State& state, const Tariff& tariff, SegmentRecord record) {
    const double seconds = static_cast<double>(state.range(0));
    const OleDate start = FromCivil(1996, 7, 24, 10, 0, 0);
    const OleDate end = start + Seconds(seconds);
    const PricingParams params{tariff.kostenTakt, Money::FromRaw(44250), 20, 25};
    size_t segments = 0;
    for (auto _ : state) {
        const IntervalCostResult r =
            IntervalCost(tariff.tables, params, start, end, DayType::Werktag, 1, record);
        // Without this the compiler could drop the pricing, as nothing else uses the sum.
        benchmark::DoNotOptimize(r.telephone);
        segments = r.segments.size();
    }
    // The input never changes, so the count of the last pass holds for all; it is reported only
    // where the segments are kept.
    if (record == SegmentRecord::Keep) {
        state.counters["segments"] = static_cast<double>(segments);
    }
}

// The sums, as the meter prices a session.
void BuiltinTariff(benchmark::State& state) {
    PriceInterval(state, Builtin(), SegmentRecord::Skip);
}
void ScriptTariff(benchmark::State& state) {
    PriceInterval(state, Script(), SegmentRecord::Skip);
}
// With every step kept, as the companion lists them.
void BuiltinTariffSteps(benchmark::State& state) {
    PriceInterval(state, Builtin(), SegmentRecord::Keep);
}
void ScriptTariffSteps(benchmark::State& state) {
    PriceInterval(state, Script(), SegmentRecord::Keep);
}

// 1 minute, 1 hour, 1 day, 30 days.
BENCHMARK(BuiltinTariff)->Arg(60)->Arg(3600)->Arg(86400)->Arg(30 * 86400);
BENCHMARK(ScriptTariff)->Arg(60)->Arg(3600)->Arg(86400)->Arg(30 * 86400);
BENCHMARK(BuiltinTariffSteps)->Arg(60)->Arg(3600)->Arg(86400)->Arg(30 * 86400);
BENCHMARK(ScriptTariffSteps)->Arg(60)->Arg(3600)->Arg(86400)->Arg(30 * 86400);

// The floor: a plain walk over every telephone second, the band of each second's minute from a
// table of the day's minutes, the seconds counted per band and their units rounded up once;
// the online minutes as IntervalCost bills them. No calendar, no checks, no exact fractions.
struct PlainWalk {
    std::array<int16_t, 1440> bandOfMinute{};
    std::array<double, kMaxColumns> secondsPerUnit{};
};

PlainWalk PlainWalkOf(const Tariff& tariff, DayType dayType, int16_t zone) {
    PlainWalk w;
    for (int minute = 0; minute < 1440; ++minute) {
        w.bandOfMinute[minute] = FindBandAtSecond(tariff.tables, int64_t{minute} * 60, dayType).band;
    }
    for (int band = 0; band < kMaxColumns; ++band) {
        w.secondsPerUnit[band] = tariff.tables.SecondsPerUnit[zone][band];
    }
    return w;
}

struct PlainCost {
    int64_t units;
    int64_t billedOnlineSeconds;
};

PlainCost PlainWalkCost(const PlainWalk& w, const PricingParams& p, OleDate start, OleDate end) {
    const int64_t first = std::llround(start * kSecondsPerDay);
    const int64_t last = std::llround(end * kSecondsPerDay);
    std::array<int64_t, kMaxColumns> seconds{};
    const int64_t from = first + p.TelDelay;
    int minute = static_cast<int>(from / 60 % 1440);
    int second = static_cast<int>(from % 60);
    for (int64_t s = from; s < last; ++s) {
        ++seconds[w.bandOfMinute[minute]];
        if (++second == 60) {
            second = 0;
            minute = minute == 1439 ? 0 : minute + 1;
        }
    }
    double units = 0;
    for (int band = 0; band < kMaxColumns; ++band) {
        if (seconds[band] != 0) {
            units += static_cast<double>(seconds[band]) / w.secondsPerUnit[band];
        }
    }
    const int64_t online = last - first - p.ZetDelay;
    return {static_cast<int64_t>(std::ceil(units)), online > 0 ? 60 * (online / 60 + 1) : 0};
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Nanoseconds a call of f, over `calls` calls.
template <typename F>
double NanosecondsPerCall(long calls, F f) {
    const double t0 = ThreadSeconds();
    for (long i = 0; i < calls; ++i) {
        f();
    }
    return (ThreadSeconds() - t0) * 1e9 / static_cast<double>(calls);
}

// Ours and the floor in paired rounds on the thread's CPU clock (the machine may be shared), the
// interval priced as the meter prices a session: built-in tariff, Werktag, Region 50, the delays.
void AgainstThePlainWalk(const char* what, const char* goal, double seconds, long oursCalls, long floorCalls) {
    const Tariff& tariff = Builtin();
    const PlainWalk walk = PlainWalkOf(tariff, DayType::Werktag, 1);
    OleDate start = FromCivil(1996, 7, 24, 10, 0, 0);
    OleDate end = start + Seconds(seconds);
    const PricingParams params{tariff.kostenTakt, Money::FromRaw(44250), 20, 25};
    constexpr int kRounds = 21;
    std::vector<double> ours, floor;
    for (int round = 0; round < kRounds; ++round) {
        ours.push_back(NanosecondsPerCall(oursCalls, [&] {
            benchmark::DoNotOptimize(start);
            benchmark::DoNotOptimize(end);
            const IntervalCostResult r = IntervalCost(tariff.tables, params, start, end, DayType::Werktag, 1);
            benchmark::DoNotOptimize(r.units);
            benchmark::DoNotOptimize(r.online);
        }));
        floor.push_back(NanosecondsPerCall(floorCalls, [&] {
            benchmark::DoNotOptimize(start);
            benchmark::DoNotOptimize(end);
            const PlainCost r = PlainWalkCost(walk, params, start, end);
            benchmark::DoNotOptimize(r.units);
            benchmark::DoNotOptimize(r.billedOnlineSeconds);
        }));
    }
    std::printf("pricing %s: ours %.1f ns, floor (plain walk over its seconds) %.1f ns, ratio %.3gx "
                "(median of %d paired rounds, thread CPU time; goal %s)\n",
                what, bench::Median(ours), bench::Median(floor), bench::MedianRatio(ours, floor), kRounds, goal);
}

}  // namespace
}  // namespace quentaro

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    quentaro::AgainstThePlainWalk("one minute", "<= 1.2x", 60, 200000, 200000);
    quentaro::AgainstThePlainWalk("30 days", "<= 1x, it grows with the band changes", 30 * 86400, 2000, 4);
    return 0;
}
