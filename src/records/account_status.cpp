// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/account_status.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/local_timeline.hpp"
#include "core/translate.hpp"
#include "regional/formats.hpp"
#include "tariff/find_band.hpp"
#include "tariff/interval_cost.hpp"

namespace quentaro {

namespace {

std::string ServiceTag(const AppSettings& s) {
    return s.ServiceLabel.empty() ? std::string("ZET") : s.ServiceLabel;
}

// A part of the bar's width, in whole twips, never outside 0..width.
int Part(int width, double fraction) {
    // The clamp also takes the infinite share DrawBudgetBar passes when money is spent without a
    // budget: it becomes 1, the full width.
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    return static_cast<int>(std::lround(width * clamped));
}

}  // namespace

AccountStatus ComputeAccountStatus(const ProgramState& state, OleDate now, double runningSeconds) {
    const AppSettings& s = state.settings;
    const SessionVariables& v = state.session;
    const RegionalSettings& rs = s.regional;
    AccountStatus a;
    RunningCost running;

    // The days are counted from the time rounded to the second, as its time part is shown.
    a.WerteLM = FormatCurrency(Max(v.OnlineKonto - v.PeriodVolumeCost, s.ZetTarif) + v.PeriodVolumeCost, rs) +
                "  " + FormatCurrency(v.TelKonto, rs) + "  " +
                FormatPattern(DatePart(v.OnlineZeit), "#0 ", rs) + FormatDuration(v.OnlineZeit, rs);
    a.WerteAkt = FormatCurrency(v.RunZetKosten, rs) + "  " + FormatCurrency(v.RunTelKosten, rs) + "  " +
                 FormatDuration(v.RunOnlineTime, rs);
    if (state.look.sessionState == SessionState::On) {
        a.OnlineMode = Tr("AccountStatus", "Laufendes Online");
        // The whole seconds the booking takes, each at the band of its own local time: the wall
        // clock may have gone back or been set since the start.
        const int64_t first = std::llround(v.SessionStartReal);
        const int64_t length = std::llround(v.SessionStartReal + runningSeconds) - first;
        const IntervalCostResult cost = IntervalCostOnTimeline(
            state.tariff, PricingFrom(s), LocalStretches(first, length), state.CurrentDayType, v.TarifZone);
        running = {cost.online, cost.telephone, v.SessionTraffic.value_or(LinkCounters{}), Money()};
        // The volume blocks the session began count as its online cost, as its booking does.
        if (const DataPlan plan = PlanOf(s); v.SessionTraffic && plan.active()) {
            running.volumeCost = SessionVolumeCost(plan, CountedBytes(plan, v.PeriodTraffic),
                                                   CountedBytes(plan, *v.SessionTraffic));
            running.online += running.volumeCost;
        }
        a.WerteLast = FormatCurrency(running.online, rs) + " " + FormatCurrency(cost.telephone, rs) + " " +
                      FormatDuration(Seconds(static_cast<double>(length)), rs);
    } else {
        a.OnlineMode = Tr("AccountStatus", "Letztes Online");
        a.WerteLast = FormatCurrency(v.SessionZetKosten, rs) + "  " + FormatCurrency(v.SessionTelKosten, rs) +
                      "  " + FormatDuration(v.LastSessionTime, rs);
    }

    const BandLookup band = FindBand(state.tariff, v.SessionStart, state.CurrentDayType);
    const std::string zone = v.TarifZone >= 0 && static_cast<size_t>(v.TarifZone) < state.zoneList.size()
                                 ? state.zoneList[static_cast<size_t>(v.TarifZone)]
                                 : std::string();
    a.AktEinst = Arg(Tr("AccountStatus", "%1%2-Zone, %3 bis %4 Uhr"),
                     {DayTypeText(state.CurrentDayType), zone, BandName(state.tariff, band.band),
                      FormatShortTime(band.end, rs)});

    const std::string tag = ServiceTag(s);
    a.AktZetTarif = Arg(Tr("AccountStatus", "%1-Tarif : %2, Stunde: %3, Frei: %4"),
                        {tag, FormatCurrency(s.ZetTarif, rs), FormatCurrency(s.ZetStunde, rs),
                         FormatPattern(static_cast<double>(s.ZetFrei), "#0", rs)});
    a.lblWerte = Arg(Tr("AccountStatus", "%1-Kosten/Tel-Kosten/OnlineZeit"), {tag});
    a.figures = FiguresOf(s, v, now, running);
    return a;
}

namespace {

// The two filled parts inside the whole bar: the usage p against the elapsed part r of the
// period (both as fractions of the whole), green while the usage keeps behind the pace, red for
// what runs ahead of it.
BudgetBar LayBar(double p, double r, TwipsRect whole) {
    const int W = whole.width;
    const int L = whole.left;
    BudgetBar bar;
    bar.BIst = {L, whole.top, 0, whole.height};
    bar.BTage = bar.BIst;
    if (r > p) {
        bar.BIstColor = colors::kGreen;
        bar.BIst.width = Part(W, p);
        bar.BTageColor = colors::kLightGreen;
        bar.BTage.left = L + bar.BIst.width;
        bar.BTage.width = Part(W, r) - bar.BIst.width;
    } else {
        bar.BTageColor = colors::kGreen;
        bar.BTage.width = Part(W, r);
        bar.BIstColor = colors::kRed;
        bar.BIst.left = L + bar.BTage.width;
        bar.BIst.width = std::min(Part(W, p) - bar.BTage.width, W - bar.BTage.width);
    }
    return bar;
}

}  // namespace

BudgetBar DrawBudgetBar(const PeriodFigures& f, TwipsRect bGesamt) {
    // The pace of the period: past the 30th day it stays at the full bar.
    const double r = std::min(f.day / 30.0, 1.0);
    double p = 0;
    if (f.budget <= Money()) {
        p = f.paceUsage > Money() ? std::numeric_limits<double>::infinity() : 0.0;
    } else {
        p = f.paceUsage.toDouble() / f.budget.toDouble();
    }
    BudgetBar bar = LayBar(p, r, bGesamt);
    if (f.share) {
        bar.BProzentRed = *f.share > 1;
        bar.BProzent = FormatShare(f);
    } else {
        bar.BProzentRed = f.spending > Money();
        bar.BProzent = "---%";
    }
    return bar;
}

BudgetBar DrawVolumeBar(const PeriodFigures& f, const RegionalSettings& rs, TwipsRect bGesamt) {
    const double r = std::min(f.day / 30.0, 1.0);
    const double p = f.includedBytes > 0
                         ? static_cast<double>(f.usedBytes) / static_cast<double>(f.includedBytes)
                         : 0.0;
    BudgetBar bar = LayBar(p, r, bGesamt);
    bar.BProzentRed = p > 1;
    bar.BProzent = f.volumeShare ? FormatShare(*f.volumeShare, rs) : "---%";
    return bar;
}

std::string VolumeBarTip(const PeriodFigures& f, const RegionalSettings& rs) {
    return PeriodDates(f.period, rs) + "\n" +
           Arg(Tr("AccountStatus", "Balken: Volumen gegen den %1. von 30 Tagen"), {std::to_string(f.day)}) + "\n" +
           VolumeLine(f, rs);
}

std::string BudgetBarTip(const PeriodFigures& f, const RegionalSettings& rs) {
    std::string tip = PeriodDates(f.period, rs) + "\n";
    tip += Arg(Tr("AccountStatus", "Balken: Ausgaben mit anteiligen Grundgebühren (%1) gegen den %2. von 30 Tagen"),
               {FormatCurrency(f.paceUsage, rs), std::to_string(f.day)}) +
           "\n";
    tip += Arg(Tr("AccountStatus", "Zahl: Ausgaben mit vollen Grundgebühren, %1 von %2 Budget"),
               {FormatCurrency(f.spending, rs), FormatCurrency(f.budget, rs)}) +
           "\n";
    return tip + ProjectionText(f, rs);
}

}  // namespace quentaro
