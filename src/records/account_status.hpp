// The account window's data: the texts of ZETStand, the budget usage and the budget bar.
#pragma once

#include <string>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "core/rgb.hpp"
#include "records/twips_rect.hpp"
#include "regional/regional_settings.hpp"
#include "state/program_state.hpp"

namespace quentaro {

struct AccountStatus {
    std::string WerteLM;      // the month: online (at least the fee), telephone, days and time online
    std::string WerteAkt;     // this run
    std::string OnlineMode;   // "Laufendes Online" or "Letztes Online"
    std::string WerteLast;    // the running or the last session
    std::string AktEinst;     // day type, zone, band and its end
    std::string AktZetTarif;  // the online fees
    std::string lblWerte;     // the column heads
    Money BudgetUsage;        // the month's variable costs plus the fees pro-rated to the day
};

// The month's variable costs so far plus both monthly fees pro-rated to the day of the month
// (every month counted as 30 days).
Money BudgetUsage(Money onlineKonto, Money telKonto, Money zetTarif, Money telTarif, int dayOfMonth);

// The snapshot ZETStand shows at now. A running session has lasted runningSeconds on the
// monotonic clock; it is shown and priced as its booking would if it ended now. Throws
// FatalError when the tariff lookup does (a broken tariff script).
AccountStatus ComputeAccountStatus(const ProgramState& state, OleDate now, double runningSeconds);

// The month's costs so far and where they end up when the month goes on at the pace so far.
struct MonthProjection {
    Money online;     // the online account, at least the monthly fee
    Money telephone;  // the telephone account
    Money total;
    Money projectedOnline;  // the same at the end of the month
    Money projectedTelephone;
    Money projectedTotal;
};

// Extrapolates what was used since the month began (the online account beyond its base of the
// fee less the free hours, the telephone account beyond its fee) from the time elapsed to the
// whole month. At the very first second of a month nothing can be extrapolated: the projection
// is the month so far.
MonthProjection ProjectMonth(const AppSettings& settings, const SessionVariables& session, OleDate now);

// The budget bar inside BGesamt: BIst measures the spending, BTage the elapsed part of the month.
struct BudgetBar {
    TwipsRect BIst;
    Rgb BIstColor;
    TwipsRect BTage;
    Rgb BTageColor;
    std::string BProzent;      // the spending in percent of the budget
    bool BProzentRed = false;  // over budget; otherwise the window text colour
};

inline constexpr TwipsRect kBGesamt{1935, 1620, 2640, 330};

// Lays the bar out. Both parts always stay inside BGesamt: from the 31st day on the month's pace
// fills the bar, and a budget of 0 or less (only a hand-edited settings file has one) counts any
// spending as over budget and shows "---%" instead of a percentage.
BudgetBar DrawBudgetBar(Money budgetUsage, Money budget, int dayOfMonth, const RegionalSettings& rs,
                        TwipsRect bGesamt = kBGesamt);

}  // namespace quentaro
