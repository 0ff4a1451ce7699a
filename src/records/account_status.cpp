/*
 * Turns the program state into what the account window shows: formatted texts, a budget usage
 * amount, a month-end projection and the geometry of the budget bar. ComputeAccountStatus gathers
 * the texts and calls BudgetUsage for the amount that fits the spending parameter of
 * DrawBudgetBar. ProjectMonth works separately from the same two accounts and extrapolates their
 * use instead of pro-rating the fees. The functions keep no state between calls, and a date that
 * ToCivil cannot convert leads to a fallback value.
 */
#include "records/account_status.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/local_timeline.hpp"
#include "regional/formats.hpp"
#include "tariff/find_band.hpp"
#include "tariff/interval_cost.hpp"

namespace quentaro {

namespace {

std::string ServiceTag(const AppSettings& s) {
    return s.ServiceLabel.empty() ? std::string("ZET") : s.ServiceLabel;
}

Money Min(Money a, Money b) {
    return a < b ? a : b;
}

int DayOfMonth(OleDate d) {
    const auto c = ToCivil(d);
    return c ? c->day : 1;
}

// A part of the bar's width, in whole twips, never outside 0..width.
int Part(int width, double fraction) {
    // The clamp also takes the infinite share DrawBudgetBar passes when money is spent without a
    // budget: it becomes 1, the full width.
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    return static_cast<int>(std::lround(width * clamped));
}

}  // namespace

// Only the online part is held at zero; the telephone part goes negative while that account is
// below its fee. Accounts of 12 and 30, fees of 10 and 24 and day 15 give 2 + 30 - 24 + 34 * 15 /
// 30 = 25.
Money BudgetUsage(Money onlineKonto, Money telKonto, Money zetTarif, Money telTarif, int dayOfMonth) {
    const Money variableOnline = Max(onlineKonto - zetTarif, Money());
    // The product is formed in 128 bits so that a large raw amount times the day cannot overflow
    // before the division.
    const Money fees =
        Money::FromRaw(RoundHalfEven(static_cast<__int128>((telTarif + zetTarif).raw()) * dayOfMonth, 30));
    return variableOnline + telKonto - telTarif + fees;
}

AccountStatus ComputeAccountStatus(const ProgramState& state, OleDate now, double runningSeconds) {
    const AppSettings& s = state.settings;
    const SessionVariables& v = state.session;
    const RegionalSettings& rs = s.regional;
    AccountStatus a;

    // The days are counted from the time rounded to the second, as its time part is shown.
    a.WerteLM = FormatCurrency(Max(v.OnlineKonto, s.ZetTarif), rs) + "  " + FormatCurrency(v.TelKonto, rs) +
                "  " + FormatPattern(DatePart(v.OnlineZeit), "#0 ", rs) + FormatDuration(v.OnlineZeit, rs);
    a.WerteAkt = FormatCurrency(v.RunZetKosten, rs) + "  " + FormatCurrency(v.RunTelKosten, rs) + "  " +
                 FormatDuration(v.RunOnlineTime, rs);
    if (state.look.sessionState == SessionState::On) {
        a.OnlineMode = "Laufendes Online";
        // The whole seconds the booking takes, each at the band of its own local time: the wall
        // clock may have gone back or been set since the start.
        const int64_t first = std::llround(v.SessionStartReal);
        // Start and end are rounded separately and then subtracted: a start of 100.6 and 10.6
        // running seconds give 111 - 101 = 10, where rounding the duration alone would give 11.
        const int64_t length = std::llround(v.SessionStartReal + runningSeconds) - first;
        const IntervalCostResult cost = IntervalCostOnTimeline(
            state.tariff, PricingFrom(s), LocalStretches(first, length), state.CurrentDayType, v.TarifZone);
        a.WerteLast = FormatCurrency(cost.online, rs) + " " + FormatCurrency(cost.telephone, rs) + " " +
                      FormatDuration(Seconds(static_cast<double>(length)), rs);
    } else {
        a.OnlineMode = "Letztes Online";
        a.WerteLast = FormatCurrency(v.SessionZetKosten, rs) + "  " + FormatCurrency(v.SessionTelKosten, rs) +
                      "  " + FormatDuration(v.LastSessionTime, rs);
    }

    const BandLookup band = FindBand(state.tariff, v.SessionStart, state.CurrentDayType);
    // An index outside the list, negative included, gives an empty zone name; the text below still
    // carries "-Zone".
    const std::string zone = v.TarifZone >= 0 && static_cast<size_t>(v.TarifZone) < state.zoneList.size()
                                 ? state.zoneList[static_cast<size_t>(v.TarifZone)]
                                 : std::string();
    a.AktEinst = DayTypeText(state.CurrentDayType) + zone + "-Zone, " + BandName(state.tariff, band.band) +
                 " bis " + FormatShortTime(band.end, rs) + " Uhr";

    const std::string tag = ServiceTag(s);
    a.AktZetTarif = tag + "-Tarif : " + FormatCurrency(s.ZetTarif, rs) +
                    ", Stunde: " + FormatCurrency(s.ZetStunde, rs) +
                    ", Frei: " + FormatPattern(static_cast<double>(s.ZetFrei), "#0", rs);
    a.lblWerte = tag + "-Kosten/Tel-Kosten/OnlineZeit";
    a.BudgetUsage = BudgetUsage(v.OnlineKonto, v.TelKonto, s.ZetTarif, s.TelTarif, DayOfMonth(now));
    return a;
}

MonthProjection ProjectMonth(const AppSettings& s, const SessionVariables& v, OleDate now) {
    MonthProjection m;
    m.online = Max(v.OnlineKonto, s.ZetTarif);
    m.telephone = v.TelKonto;
    m.total = m.online + m.telephone;
    // Set before the checks below, so that both early returns hand back the month so far as its
    // own projection.
    m.projectedOnline = m.online;
    m.projectedTelephone = m.telephone;
    m.projectedTotal = m.total;
    const auto c = ToCivil(now);
    if (!c) {
        return m;
    }
    const int64_t elapsed = DurationSeconds(now - FromCivil(c->year, c->month, 1));
    const int64_t month = int64_t{DaysInMonth(c->year, c->month)} * 86400;
    if (elapsed <= 0) {
        return m;
    }
    // The base stays fixed and only the use above it grows with time: base 10 and account 14 after
    // 10 of 30 days give 10 + 4 * 3 = 22.
    auto extrapolate = [&](Money base, Money current) {
        const Money used = Max(current - base, Money());
        return base + Money::FromRaw(RoundHalfEven(static_cast<__int128>(used.raw()) * month, elapsed));
    };
    const Money onlineBase = s.ZetTarif - s.ZetStunde * s.ZetFrei;
    // An account still below its base becomes the base itself, so nothing is scaled; Max then
    // lifts the online result to the fee. The telephone line below has no such floor.
    m.projectedOnline = Max(extrapolate(Min(onlineBase, v.OnlineKonto), v.OnlineKonto), s.ZetTarif);
    m.projectedTelephone = extrapolate(Min(s.TelTarif, v.TelKonto), v.TelKonto);
    m.projectedTotal = m.projectedOnline + m.projectedTelephone;
    return m;
}

BudgetBar DrawBudgetBar(Money budgetUsage, Money budget, int dayOfMonth, const RegionalSettings& rs,
                        TwipsRect bGesamt) {
    const int W = bGesamt.width;
    const int L = bGesamt.left;
    // The pace of the month: past the 30th it stays at the full bar.
    const double r = std::min(dayOfMonth / 30.0, 1.0);
    const bool noBudget = budget <= Money();
    double p = 0;
    if (noBudget) {
        p = budgetUsage > Money() ? std::numeric_limits<double>::infinity() : 0.0;
    } else {
        p = budgetUsage.toDouble() / budget.toDouble();
    }

    BudgetBar bar;
    bar.BIst = {L, bGesamt.top, 0, bGesamt.height};
    bar.BTage = bar.BIst;
    // Spending behind the pace is drawn first and the pace fills up to r. With W 2640, day 15 and
    // p 0.25, BIst is 660 wide and BTage covers the next 660. Equal shares take the other branch,
    // where BIst gets width 0.
    if (r > p) {
        bar.BIstColor = colors::kGreen;
        bar.BIst.width = Part(W, p);
        bar.BTageColor = colors::kLightGreen;
        bar.BTage.left = L + bar.BIst.width;
        // Subtracting the rounded first width, not rounding r - p, makes the two parts meet and
        // end exactly at Part(W, r).
        bar.BTage.width = Part(W, r) - bar.BIst.width;
    } else {
        bar.BTageColor = colors::kGreen;
        bar.BTage.width = Part(W, r);
        bar.BIstColor = colors::kRed;
        bar.BIst.left = L + bar.BTage.width;
        bar.BIst.width = std::min(Part(W, p) - bar.BTage.width, W - bar.BTage.width);
    }
    // Strictly above: exactly 100 % is not red, while the infinite share is.
    bar.BProzentRed = p > 1;
    bar.BProzent = std::isinf(p) ? std::string("---%") : FormatPattern(p, "###%", rs);
    return bar;
}

}  // namespace quentaro
