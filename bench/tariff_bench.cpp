// The speed of the interval cost: it must grow with the band changes, not with the length.
#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace quentaro

// Defines main, which runs the benchmarks registered above.
BENCHMARK_MAIN();
