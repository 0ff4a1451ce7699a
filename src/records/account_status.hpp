// SPDX-License-Identifier: GPL-3.0-or-later
// The account window's data: the texts of ZETStand, the billing period's figures and the budget bar.
#pragma once

#include <string>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "core/rgb.hpp"
#include "records/billing_period.hpp"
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
    PeriodFigures figures;    // the billing period with the running session
};

// The snapshot ZETStand shows at now. A running session has lasted runningSeconds on the
// monotonic clock; it is shown and priced as its booking would if it ended now. Throws
// FatalError when the tariff lookup does (a broken tariff script).
AccountStatus ComputeAccountStatus(const ProgramState& state, OleDate now, double runningSeconds);

// The budget bar inside BGesamt. The bar keeps its pace reading: BIst measures the spending with
// the fees pro-rated to the day (PeriodFigures::paceUsage), BTage the elapsed part of the period,
// so that it shows whether the spending keeps pace. The figure beside it is the period's share
// of the budget, the same as everywhere.
struct BudgetBar {
    TwipsRect BIst;
    Rgb BIstColor;
    TwipsRect BTage;
    Rgb BTageColor;
    std::string BProzent;      // the period's share of the budget
    bool BProzentRed = false;  // over budget; otherwise the window text colour
};

inline constexpr TwipsRect kBGesamt{1935, 1620, 2640, 330};

// Lays the bar out. Both parts always stay inside BGesamt: from the 31st day on the period's pace
// fills the bar, and a budget of 0 or less (only a hand-edited settings file has one) counts any
// spending as over budget and shows "---%" instead of a percentage.
BudgetBar DrawBudgetBar(const PeriodFigures& figures, TwipsRect bGesamt = kBGesamt);

// The volume bar of a data plan beside the budget bar, in the same colours and with the same
// pace reading: the volume used against the included volume, against the elapsed part of the
// period. Without a plan the bar is empty and the figure "---%".
BudgetBar DrawVolumeBar(const PeriodFigures& figures, const RegionalSettings& rs, TwipsRect bGesamt);
// Its tooltip: the period's dates, what the bar measures, the volume line.
std::string VolumeBarTip(const PeriodFigures& figures, const RegionalSettings& rs);

// The tooltip of the bar: what the bar measures, the share beside it and the projection.
std::string BudgetBarTip(const PeriodFigures& figures, const RegionalSettings& rs);

}  // namespace quentaro
