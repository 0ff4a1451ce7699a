// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/billing_period.hpp"

#include <algorithm>
#include <cmath>

#include "regional/formats.hpp"
#include "core/translate.hpp"

namespace quentaro {

namespace {

constexpr int kFirstBillingDay = 1;
constexpr int kLastBillingDay = 31;
// The pace of the account window's bar counts every period as 30 days, as the bar always has.
constexpr int kPaceDays = 30;

Money Min(Money a, Money b) {
    return a < b ? a : b;
}

// The first day of the period named by year/month (already normalised), 00:00.
OleDate PeriodStart(int year, int month, int billingDay) {
    return FromCivil(year, month, std::min(billingDay, DaysInMonth(year, month)));
}

}  // namespace

int ClampBillingDay(int billingDay) {
    return std::clamp(billingDay, kFirstBillingDay, kLastBillingDay);
}

int BillingPeriod::days() const {
    return static_cast<int>(std::lround(to - from));
}

bool BillingPeriod::isCalendarMonth() const {
    const auto start = ToCivil(from);
    const auto end = ToCivil(to);
    return start && end && start->day == 1 && end->day == 1;
}

BillingPeriod PeriodNamed(int year, int month, int billingDay) {
    const int day = ClampBillingDay(billingDay);
    // Normalise the month first: month 0 is December of the year before.
    const int index = year * 12 + (month - 1);
    BillingPeriod p;
    p.year = index >= 0 ? index / 12 : (index - 11) / 12;
    p.month = index - p.year * 12 + 1;
    const int nextYear = p.month == 12 ? p.year + 1 : p.year;
    const int nextMonth = p.month == 12 ? 1 : p.month + 1;
    p.from = PeriodStart(p.year, p.month, day);
    p.to = PeriodStart(nextYear, nextMonth, day);
    return p;
}

std::optional<BillingPeriod> PeriodOf(OleDate now, int billingDay) {
    const auto c = ToCivil(now);
    if (!c) {
        return std::nullopt;
    }
    const int day = ClampBillingDay(billingDay);
    // Before the month's billing day the moment belongs to the period that began a month earlier.
    const bool beforeStart = c->day < std::min(day, DaysInMonth(c->year, c->month));
    return PeriodNamed(c->year, beforeStart ? c->month - 1 : c->month, day);
}

DataPlan PlanOf(const AppSettings& s) {
    DataPlan plan;
    plan.bytesPerKilo = s.PlanKiloBytes == 1024 ? 1024 : 1000;
    const uint64_t mega = uint64_t(plan.bytesPerKilo) * uint64_t(plan.bytesPerKilo);
    plan.includedBytes = s.PlanIncludedMb > 0 ? uint64_t(s.PlanIncludedMb) * mega : 0;
    plan.receivedOnly = s.PlanReceivedOnly;
    plan.blockBytes = s.PlanBlockMb > 0 ? uint64_t(s.PlanBlockMb) * mega : 0;
    plan.blockPrice = s.PlanBlockPrice > Money() ? s.PlanBlockPrice : Money();
    return plan;
}

uint64_t CountedBytes(const DataPlan& plan, uint64_t received, uint64_t sent) {
    return plan.receivedOnly ? received : received + sent;
}

Money VolumeCost(const DataPlan& plan, uint64_t counted) {
    if (!plan.blockPriced() || counted <= plan.includedBytes) {
        return Money();
    }
    const uint64_t past = counted - plan.includedBytes;
    const uint64_t blocks = past / plan.blockBytes + (past % plan.blockBytes != 0 ? 1 : 0);
    return plan.blockPrice * static_cast<int64_t>(blocks);
}

Money SessionVolumeCost(const DataPlan& plan, uint64_t before, uint64_t sessionCounted) {
    return VolumeCost(plan, before + sessionCounted) - VolumeCost(plan, before);
}

std::string VolumeText(uint64_t bytes, int bytesPerKilo, const RegionalSettings& rs) {
    const double kilo = bytesPerKilo == 1024 ? 1024.0 : 1000.0;
    const double mega = static_cast<double>(bytes) / (kilo * kilo);
    return mega >= kilo ? FormatPattern(mega / kilo, "0.0", rs) + " GB" : FormatPattern(mega, "0.0", rs) + " MB";
}

bool PeriodRolloverDue(OleDate lastVisit, OleDate now, int billingDay) {
    const auto last = PeriodOf(lastVisit, billingDay);
    const auto current = PeriodOf(now, billingDay);
    return last && current && current->key() > last->key();
}

bool AccountPeriodEnded(const AppSettings& s, const SessionVariables& v, OleDate now) {
    return v.AccountPeriodAt != 0 && PeriodRolloverDue(v.AccountPeriodAt, now, s.BillingDay);
}

namespace {

// The figures of `period` after `elapsed` of its seconds, on its day `day`.
PeriodFigures Compute(const AppSettings& s, const SessionVariables& v, const BillingPeriod& period,
                      int64_t elapsed, int day, RunningCost running) {
    PeriodFigures f;
    f.period = period;
    // The volume blocks stand in the online account, but the provider bills them on top of the
    // fee: only the rest of the account is set against the fee and its free hours.
    const Money volumeCost = v.PeriodVolumeCost + running.volumeCost;
    const Money onlineKonto = v.OnlineKonto + running.online - volumeCost;
    const Money telKonto = v.TelKonto + running.telephone;
    f.online = Max(onlineKonto, s.ZetTarif) + volumeCost;
    f.telephone = telKonto;
    f.spending = f.online + f.telephone;
    f.bookedSpending = BookedSpending(s, v);
    f.budget = s.Budget;
    if (s.Budget > Money()) {
        f.share = f.spending.toDouble() / s.Budget.toDouble();
    }

    const DataPlan plan = PlanOf(s);
    f.bytesPerKilo = plan.bytesPerKilo;
    const LinkCounters traffic{v.PeriodTraffic.received + running.volume.received,
                               v.PeriodTraffic.sent + running.volume.sent};
    f.usedBytes = CountedBytes(plan, traffic);
    f.projectedBytes = f.usedBytes;
    const int64_t whole = int64_t{period.days()} * 86400;
    if (elapsed > 0 && elapsed < whole) {
        f.projectedBytes = static_cast<uint64_t>(static_cast<__int128>(f.usedBytes) * whole / elapsed);
    }
    // What was booked, even where the plan has gone since: the account holds it.
    f.volumeCost = volumeCost;
    if (plan.active()) {
        f.includedBytes = plan.includedBytes;
        f.volumeShare = static_cast<double>(f.usedBytes) / static_cast<double>(plan.includedBytes);
    }

    f.day = std::clamp(day, 1, std::max(1, period.days()));
    // The variable costs beyond the bases the accounts start the period with, and the fees
    // pro-rated to the day.
    const Money variableOnline = Max(onlineKonto - s.ZetTarif, Money()) + volumeCost;
    const Money fees = Money::FromRaw(
        RoundHalfEven(static_cast<__int128>((s.TelTarif + s.ZetTarif).raw()) * f.day, kPaceDays));
    f.paceUsage = variableOnline + telKonto - s.TelTarif + fees;

    f.projectedOnline = f.online;
    f.projectedTelephone = f.telephone;
    f.projected = f.spending;
    if (elapsed > 0 && elapsed < whole) {
        // What was used since the period began (the online account beyond its base of the fee
        // less the free hours, the telephone account beyond its fee), extrapolated to the whole.
        auto extrapolate = [&](Money base, Money current) {
            const Money used = Max(current - base, Money());
            return base + Money::FromRaw(RoundHalfEven(static_cast<__int128>(used.raw()) * whole, elapsed));
        };
        const Money onlineBase = s.ZetTarif - s.ZetStunde * s.ZetFrei;
        // The blocks go by the bytes: those the projected volume begins beyond the ones paid.
        const Money projectedVolumeCost =
            volumeCost + VolumeCost(plan, f.projectedBytes) - VolumeCost(plan, f.usedBytes);
        f.projectedOnline =
            Max(extrapolate(Min(onlineBase, onlineKonto), onlineKonto), s.ZetTarif) + projectedVolumeCost;
        f.projectedTelephone = extrapolate(Min(s.TelTarif, telKonto), telKonto);
        f.projected = f.projectedOnline + f.projectedTelephone;
    }
    if (plan.active()) {
        f.paceBytes = static_cast<uint64_t>(
            static_cast<__int128>(plan.includedBytes) * std::min(f.day, kPaceDays) / kPaceDays);
    }
    return f;
}

}  // namespace

PeriodFigures FiguresOf(const AppSettings& s, const SessionVariables& v, OleDate now, RunningCost running) {
    const std::optional<BillingPeriod> period = PeriodOf(now, s.BillingDay);
    if (!period) {
        return Compute(s, v, PeriodOf(v.LastVisit, s.BillingDay).value_or(BillingPeriod{}), 0, 1, running);
    }
    // A session that runs across the period's end is booked to the period it started in, whose
    // account is closed once it ends: until then the figures are those of that period, at its end.
    if (AccountPeriodEnded(s, v, now)) {
        const BillingPeriod held = *PeriodOf(v.AccountPeriodAt, s.BillingDay);
        return Compute(s, v, held, int64_t{held.days()} * 86400, held.days(), running);
    }
    const int day = static_cast<int>(std::floor(DatePart(now) - period->from + 0.5)) + 1;
    return Compute(s, v, *period, DurationSeconds(now - period->from), day, running);
}

PeriodFigures ClosedFiguresOf(const AppSettings& s, const SessionVariables& v, const BillingPeriod& period) {
    return Compute(s, v, period, int64_t{period.days()} * 86400, period.days(), {});
}

Money BookedSpending(const AppSettings& s, const SessionVariables& v) {
    return Max(v.OnlineKonto - v.PeriodVolumeCost, s.ZetTarif) + v.PeriodVolumeCost + v.TelKonto;
}

std::optional<int64_t> SharePercent(const PeriodFigures& f) {
    if (f.budget <= Money()) {
        return std::nullopt;
    }
    const __int128 numerator = static_cast<__int128>(f.spending.raw()) * 100;
    const __int128 budget = f.budget.raw();
    __int128 percent = numerator / budget;
    const __int128 rest = numerator % budget;
    if ((rest < 0 ? -rest : rest) * 2 >= budget) {
        percent += numerator < 0 ? -1 : 1;
    }
    return static_cast<int64_t>(percent);
}

std::string FormatShare(const PeriodFigures& f) {
    const std::optional<int64_t> percent = SharePercent(f);
    return percent ? std::to_string(*percent) + "%" : std::string("---%");
}

std::string FormatShare(double share, const RegionalSettings& rs) {
    return FormatPattern(share, "##0%", rs);
}

std::string PeriodWord(const BillingPeriod& period) {
    return period.isCalendarMonth() ? Tr("BillingPeriod", "Monat") : Tr("BillingPeriod", "Zeitraum");
}

std::string PeriodEndWord(const BillingPeriod& period) {
    return period.isCalendarMonth() ? Tr("BillingPeriod", "Monatsende") : Tr("BillingPeriod", "Ende des Zeitraums");
}

std::string PeriodDates(const BillingPeriod& period, const RegionalSettings& rs) {
    return FormatShortDate(period.from, rs) + " - " + FormatShortDate(period.lastDay(), rs);
}

// Each line is one whole sentence per kind of period, so that a translation needs no grammar of
// its own for "Monat" and "Zeitraum".
std::string SpendingLine(const PeriodFigures& f, const RegionalSettings& rs) {
    const bool month = f.period.isCalendarMonth();
    const std::string spending = FormatCurrency(f.spending, rs);
    if (!f.share) {
        return Arg(month ? Tr("BillingPeriod", "Monat: %1") : Tr("BillingPeriod", "Zeitraum: %1"), {spending});
    }
    return Arg(month ? Tr("BillingPeriod", "Monat: %1, %2 von %3 Budget")
                     : Tr("BillingPeriod", "Zeitraum: %1, %2 von %3 Budget"),
               {spending, FormatShare(f), FormatCurrency(f.budget, rs)});
}

// One sentence with its optional parts appended as clauses of their own, each translated whole.
std::string VolumeDetails(const PeriodFigures& f, const RegionalSettings& rs) {
    if (f.includedBytes == 0) {
        return {};
    }
    std::string line = Arg(Tr("BillingPeriod", "%1 von %2"), {VolumeText(f.usedBytes, f.bytesPerKilo, rs),
                                                              VolumeText(f.includedBytes, f.bytesPerKilo, rs)});
    if (f.volumeShare) {
        line += " (" + FormatShare(*f.volumeShare, rs) + ")";
    }
    line += Arg(Tr("BillingPeriod", ", Hochrechnung %1"), {VolumeText(f.projectedBytes, f.bytesPerKilo, rs)});
    if (f.volumeCost > Money()) {
        line += Arg(Tr("BillingPeriod", ", Zusatzvolumen %1"), {FormatCurrency(f.volumeCost, rs)});
    }
    return line;
}

std::string VolumeLine(const PeriodFigures& f, const RegionalSettings& rs) {
    if (f.includedBytes == 0) {
        return {};
    }
    return Arg(Tr("BillingPeriod", "Volumen: %1"), {VolumeDetails(f, rs)});
}

std::string ProjectionLine(const PeriodFigures& f, const RegionalSettings& rs) {
    const bool month = f.period.isCalendarMonth();
    if (f.budget > Money() && f.projected > f.budget) {
        return Arg(month ? Tr("BillingPeriod", "Hochrechnung zum Monatsende: %1, über dem Budget")
                         : Tr("BillingPeriod", "Hochrechnung zum Ende des Zeitraums: %1, über dem Budget"),
                   {FormatCurrency(f.projected, rs)});
    }
    return Arg(month ? Tr("BillingPeriod", "Hochrechnung zum Monatsende: %1")
                     : Tr("BillingPeriod", "Hochrechnung zum Ende des Zeitraums: %1"),
               {FormatCurrency(f.projected, rs)});
}

std::string ProjectionText(const PeriodFigures& f, const RegionalSettings& rs) {
    std::string text = Arg(f.period.isCalendarMonth()
                               ? Tr("BillingPeriod", "Hochrechnung zum Monatsende: %1 (Online %2, Telefon %3)")
                               : Tr("BillingPeriod", "Hochrechnung zum Ende des Zeitraums: %1 (Online %2, Telefon %3)"),
                           {FormatCurrency(f.projected, rs), FormatCurrency(f.projectedOnline, rs),
                            FormatCurrency(f.projectedTelephone, rs)});
    if (f.budget > Money()) {
        text += "\n" + Arg(f.projected > f.budget ? Tr("BillingPeriod", "Budget: %1, wird überschritten")
                                                  : Tr("BillingPeriod", "Budget: %1, wird eingehalten"),
                           {FormatCurrency(f.budget, rs)});
    }
    return text;
}

}  // namespace quentaro
