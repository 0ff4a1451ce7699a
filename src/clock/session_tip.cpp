// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/session_tip.hpp"

#include <cmath>

#include "core/fatal_error.hpp"
#include "core/local_timeline.hpp"
#include "core/translate.hpp"
#include "records/billing_period.hpp"
#include "regional/formats.hpp"
#include "tariff/interval_cost.hpp"
#include "tariff/unit_countdown.hpp"

namespace quentaro {

// Builds the tooltip line by line and, for the idle state, a comparable key that tells whether
// that text would differ. A running span is cut to whole seconds and priced with the tariff and
// settings; its cost then goes into the period figures, from which the spending, projection and
// volume lines are drawn. The key takes its figures from the same period calculation, without a
// running cost. Both functions only read the program state and keep nothing between calls.
std::string SessionTipText(const ProgramState& state, const std::optional<SessionSpan>& running,
                           OleDate now) {
    const AppSettings& s = state.settings;
    const SessionVariables& v = state.session;
    const RegionalSettings& rs = s.regional;
    std::string tip = "Quentaro 95: " + std::string(SessionCaption(state.look.sessionState));
    RunningCost runningCost;
    if (running) {
        // The whole seconds the booking takes.
        const int64_t first = std::llround(running->realStart);
        // The two ends are rounded, not the duration: a start of 100.4 lasting 10.3 seconds gives
        // 100 and 111, so the length is 11.
        const int64_t length = std::llround(running->realStart + running->realSeconds) - first;
        tip += "\n" + Arg(Tr("SessionTip", "Sitzung: %1"), {FormatDuration(Seconds(static_cast<double>(length)), rs)});
        try {
            const PricingParams p = PricingFrom(s);
            const IntervalCostResult cost = IntervalCostOnTimeline(
                state.tariff, p, LocalStretches(first, length), state.CurrentDayType, v.TarifZone);
            // Set only once the pricing has succeeded: if it throws, the cost stays at its default
            // and the period lines below still appear, without this session's cost.
            runningCost = {cost.online, cost.telephone, running->traffic.value_or(LinkCounters{}), Money()};
            // The volume blocks the session began are its online cost, as in its booking.
            if (const DataPlan plan = PlanOf(s); running->traffic && plan.active()) {
                runningCost.volumeCost = SessionVolumeCost(plan, CountedBytes(plan, v.PeriodTraffic),
                                                           CountedBytes(plan, *running->traffic));
                // Added before the cost line and the period figures read it, so that both include
                // the volume.
                runningCost.online += runningCost.volumeCost;
            }
            // The minutes are cut off, not rounded: 119 billed seconds show as 1.
            tip += "\n" + Arg(cost.units == 1 ? Tr("SessionTip", "Bisher: Telefon %1 (%2 Einheit), Online %3 (%4 Min.)")
                                              : Tr("SessionTip", "Bisher: Telefon %1 (%2 Einheiten), Online %3 (%4 Min.)"),
                              {FormatCurrency(cost.telephone, rs), std::to_string(cost.units),
                               FormatCurrency(runningCost.online, rs), std::to_string(cost.billedOnlineSeconds / 60)});
            if (const auto next =
                    NextChargeUnit(state.tariff, p, first, length, state.CurrentDayType, v.TarifZone)) {
                tip += "\n" + Arg(next->delayRunning ? Tr("SessionTip", "Erste Einheit in %1 s")
                                                     : Tr("SessionTip", "Nächste Einheit in %1 s"),
                                  {std::to_string(next->seconds)});
            }
        } catch (const FatalError&) {
            // The session's booking reports the tariff's fault; the tooltip shows what it can.
        }
    }
    const PeriodFigures figures = FiguresOf(s, v, now, runningCost);
    tip += "\n" + SpendingLine(figures, rs);
    tip += "\n" + ProjectionLine(figures, rs);
    if (const std::string volume = VolumeLine(figures, rs); !volume.empty()) {
        tip += "\n" + volume;
    }
    return tip;
}

IdleTipInputs IdleTipInputsOf(const ProgramState& state, OleDate now) {
    const PeriodFigures figures = FiguresOf(state.settings, state.session, now);
    // 10000 raw steps make one whole currency unit, and each shown digit divides that by ten: two
    // digits give 100. The loop stops at 1, so the rounding unit cannot become 0.
    int64_t unit = 10000;
    for (int i = 0; i < state.settings.regional.CurrencyDigits && unit > 1; ++i) {
        unit /= 10;
    }
    // Filled by position, so the order must follow the members of IdleTipInputs.
    return {state.look.sessionState,
            state.session.OnlineKonto,
            state.session.TelKonto,
            state.settings.ZetTarif,
            state.settings.Budget,
            figures.period.key(),
            RoundHalfEven(figures.projected.raw(), unit),
            VolumeLine(figures, state.settings.regional)};
}

}  // namespace quentaro
