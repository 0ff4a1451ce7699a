// SPDX-License-Identifier: GPL-3.0-or-later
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
// True when the period whose money the accounts hold (session.AccountPeriodAt) has ended at now:
// the running meter's close is due. Two date conversions, no file read: asked at every tick.
// False while no start settled the period.
bool AccountPeriodEnded(const AppSettings& settings, const SessionVariables& session, OleDate now);

// The volume plan of a metered link, in bytes as the provider counts them.
struct DataPlan {
    uint64_t includedBytes = 0;  // 0: no plan
    bool receivedOnly = false;   // the provider counts the received bytes only
    int bytesPerKilo = 1000;     // 1000 or 1024
    uint64_t blockBytes = 0;     // the blocks past the included volume; 0: none
    Money blockPrice;            // per started block; 0 with a block size: throttled, no cost
    bool active() const { return includedBytes > 0; }
    // Blocks past the included volume cost money: then the budget is the limit, not the volume.
    bool blockPriced() const { return active() && blockBytes > 0 && blockPrice > Money(); }
};

// The plan of [Datentarif]; a unit other than 1024 counts as 1000, sizes below 0 as 0.
DataPlan PlanOf(const AppSettings& settings);

// The bytes of a link as the plan counts them.
uint64_t CountedBytes(const DataPlan& plan, uint64_t received, uint64_t sent);
inline uint64_t CountedBytes(const DataPlan& plan, const LinkCounters& volume) {
    return CountedBytes(plan, volume.received, volume.sent);
}

// What `counted` bytes of a period cost beyond the included volume: every block begun past it
// at the block price. Nothing without a plan, without blocks, or for a throttled link.
Money VolumeCost(const DataPlan& plan, uint64_t counted);
// The part of a session's cost that is volume: the blocks its bytes begin past what the period
// had used before it (`before`, counted).
Money SessionVolumeCost(const DataPlan& plan, uint64_t before, uint64_t sessionCounted);

// 10,0 MB, 1,5 GB: a volume with one decimal, in units of 1000 or 1024 bytes.
std::string VolumeText(uint64_t bytes, int bytesPerKilo, const RegionalSettings& rs);

// The running session's cost so far, where one runs: priced as its booking would be now (the
// online cost with the volume blocks it began), and its bytes so far.
struct RunningCost {
    Money online;
    Money telephone;
    LinkCounters volume;
    Money volumeCost;  // the part of `online` that is volume blocks
};

// The figures of one period at one moment. "The spending" is what the bill shows so far: the
// online account, at least the monthly fee in full, plus the telephone account, which starts at
// its fee in full. The volume blocks the online account holds come on top of the fee: the free
// hours' credit never absorbs them. The fees are charged in full on every bill, so a share that
// pro-rated them would promise a bill lower than the one that comes.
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

    // The period's volume, counted as the plan's provider counts it (both ways without a plan).
    uint64_t usedBytes = 0;       // with the running session
    uint64_t includedBytes = 0;   // 0: no plan
    uint64_t projectedBytes = 0;  // at the period's end, at the pace so far
    Money volumeCost;             // what the blocks past the included volume cost, as booked (in `online`)
    // usedBytes / includedBytes; nothing without a plan.
    std::optional<double> volumeShare;
    // The pace reading of the volume bar: the plan's share that `day` of 30 days would use.
    uint64_t paceBytes = 0;
    int bytesPerKilo = 1000;
};

// The figures at now. `session` holds the accounts as booked; `running` adds the running
// session. A moment that is no date gives the period of the accounts' last start and no
// extrapolation. At the very first second of a period nothing can be extrapolated: the
// projection is the period so far. While the accounts still hold a period that has ended
// (session.AccountPeriodAt, a session runs across its end), they are that period's figures at its end.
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
// The volume's share, "87%": the bytes of any plan are exact in a double, so rounding the
// fraction rounds the figure itself.
std::string FormatShare(double share, const RegionalSettings& rs);
// "Monat" for a calendar month, else "Zeitraum"; and the end: "Monatsende", "Ende des Zeitraums".
std::string PeriodWord(const BillingPeriod& period);
std::string PeriodEndWord(const BillingPeriod& period);
// The period's first and last day: "15.01.97 - 14.02.97".
std::string PeriodDates(const BillingPeriod& period, const RegionalSettings& rs);

// The tooltip's line of the spending: "Monat: 39,65 €, 132% von 30,00 € Budget".
std::string SpendingLine(const PeriodFigures& f, const RegionalSettings& rs);
// The tooltip's line of the volume: "Volumen: 8,2 MB von 10,0 MB (82%), Hochrechnung 15,3 MB";
// empty without a plan.
std::string VolumeLine(const PeriodFigures& f, const RegionalSettings& rs);
// The same line without its "Volumen: " heading, for a table that writes its own headings.
std::string VolumeDetails(const PeriodFigures& f, const RegionalSettings& rs);

// The tooltip's line of the projection: "Hochrechnung zum Monatsende: 60,00 €", with ", über dem
// Budget" where it exceeds one.
std::string ProjectionLine(const PeriodFigures& f, const RegionalSettings& rs);
// The projection in full: "Hochrechnung zum Monatsende: 60,00 € (Online 20,00 €, Telefon 40,00 €)", and
// with a budget a second line whether it holds.
std::string ProjectionText(const PeriodFigures& f, const RegionalSettings& rs);

}  // namespace quentaro
