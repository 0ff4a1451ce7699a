// The billing period: which period a moment lies in, and the period's spending, its share of the
// budget, its pace and its projection. Every place that shows or acts on these figures (the
// tooltip, the panel icon, the alerts, the account window, the rollover, the companion's status)
// asks here and computes nothing of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "regional/regional_settings.hpp"
#include "settings/app_settings.hpp"
#include "state/program_state.hpp"

namespace quentaro {

// The billing day [Abrechnung] Stichtag as the periods use it: 1..31, a value outside taken as
// the nearest of the two (only a hand-edited file holds one).
int ClampBillingDay(int billingDay);

// One billing period: from its billing day in one month, 00:00, to the billing day of the next
// month, 00:00. A billing day past a month's end is that month's last day (day 31 gives
// 28 February - 30 March). The period is named by the month in which it starts.
struct BillingPeriod {
    int year = 0;
    int month = 0;     // 1..12, the month of `from`
    OleDate from = 0;  // the first day, 00:00
    OleDate to = 0;    // the first day of the next period, 00:00 (not part of this one)

    // year x 100 + month: the key of the period in the settings file.
    int key() const { return year * 100 + month; }
    int days() const;
    OleDate lastDay() const { return to - 1; }
    // Whether the period is a calendar month (billing day 1, or a day on the first).
    bool isCalendarMonth() const;
    bool operator==(const BillingPeriod&) const = default;
};

// The period named by a month: year and month roll over as calendar arithmetic does (month 0 is
// December of the year before).
BillingPeriod PeriodNamed(int year, int month, int billingDay);
// The period that holds now; nothing for a moment that is no date.
std::optional<BillingPeriod> PeriodOf(OleDate now, int billingDay);
// True when now lies in a later period than lastVisit. A clock set back never closes a period;
// false when either is no date.
bool PeriodRolloverDue(OleDate lastVisit, OleDate now, int billingDay);

// The running session's cost so far, where one runs: priced as its booking would be now.
struct RunningCost {
    Money online;
    Money telephone;
};

// The figures of one period at one moment. "The spending" is what the bill shows so far: the
// online account, at least the monthly fee in full, plus the telephone account, which starts at
// its fee in full. The fees are charged in full on every bill, so a share that pro-rated them
// would promise a bill lower than the one that comes.
struct PeriodFigures {
    BillingPeriod period;
    Money online;           // with the running session, at least the online fee
    Money telephone;        // with the running session
    Money spending;         // online + telephone: the bill so far
    Money bookedSpending;   // the same without the running session
    Money projectedOnline;  // at the period's end, when it goes on at the pace so far
    Money projectedTelephone;
    Money projected;
    Money budget;
    // spending / budget; nothing without a budget (0 or less, only a hand-edited file).
    std::optional<double> share;
    // The pace reading of the account window's bar: the variable costs with the fees pro-rated
    // to the day of the period (every period counted as 30 days), against day / 30.
    Money paceUsage;
    int day = 1;  // the day of the period, 1 on its first day
};

// The figures at now. `session` holds the accounts as booked; `running` adds the running
// session. A moment that is no date gives the period of the accounts' last start and no
// extrapolation. At the very first second of a period nothing can be extrapolated: the
// projection is the period so far.
PeriodFigures FiguresOf(const AppSettings& settings, const SessionVariables& session, OleDate now,
                        RunningCost running = {});
// The figures of a period that is over (its accounts not yet closed): its last day, and the
// spending as the projection.
PeriodFigures ClosedFiguresOf(const AppSettings& settings, const SessionVariables& session,
                              const BillingPeriod& period);

// The spending as booked, without a running session: the year chart's bar of the period so far.
Money BookedSpending(const AppSettings& settings, const SessionVariables& session);

// The share in whole percent as every place shows it (text, JSON, the alerts' bodies), rounded
// half away from zero from the amounts themselves: a double's 0.285 is 0.28499..., which would
// make 28 where the bill's 28,50 of 100,00 is 29. Nothing without a budget.
std::optional<int64_t> SharePercent(const PeriodFigures& f);
// "132%"; "---%" without a budget.
std::string FormatShare(const PeriodFigures& f);
// "Monat" for a calendar month, else "Zeitraum"; and the end: "Monatsende", "Ende des Zeitraums".
std::string PeriodWord(const BillingPeriod& period);
std::string PeriodEndWord(const BillingPeriod& period);
// The period's first and last day: "15.01.97 - 14.02.97".
std::string PeriodDates(const BillingPeriod& period, const RegionalSettings& rs);

// The tooltip's line of the spending: "Monat: 39,65 €, 132% von 30,00 € Budget".
std::string SpendingLine(const PeriodFigures& f, const RegionalSettings& rs);
// The tooltip's line of the projection: "Hochrechnung zum Monatsende: 60,00 €", with ", über dem
// Budget" where it exceeds one.
std::string ProjectionLine(const PeriodFigures& f, const RegionalSettings& rs);
// The projection in full: "Hochrechnung zum Monatsende: 60,00 € (Online 20,00 €, Telefon 40,00 €)", and
// with a budget a second line whether it holds.
std::string ProjectionText(const PeriodFigures& f, const RegionalSettings& rs);

}  // namespace quentaro
