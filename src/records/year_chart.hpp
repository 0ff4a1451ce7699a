// SPDX-License-Identifier: GPL-3.0-or-later
// The year chart's data: the texts, the thirteen bars in twips and the values behind them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "records/twips_rect.hpp"
#include "regional/regional_settings.hpp"
#include "settings/profile_file.hpp"

namespace quentaro {

// The current month so far: the online account, at least the monthly fee, plus the telephone account.
// The volume blocks the online account holds (volumeCost) come on top of the fee.
Money CurrentMonthTotal(Money onlineKonto, Money zetTarif, Money telKonto, Money volumeCost = {});

struct YearChart {
    std::string caption;                // of the frame lblWerte: "Monatssummen : ZET und Telefon"
    std::string Legende;                // "Akt", then the twelve month keys from the current one on
    std::string JWerte;                 // the thirteen values as whole numbers
    TwipsRect AMBalken;                 // the current month (red)
    std::array<TwipsRect, 12> MBalken;  // the twelve month values (cyan), from the current key on
    std::array<Money, 12> YearValues;
};

// Reads [JahresWerte] and lays the chart out: the largest of the thirteen values reaches 2850
// twips above the base line, the others in proportion. When no value is above 0 there is no
// scale and every bar has height 0; a negative value has no bar. Throws FatalError when a value
// does not fit into an amount. The bars follow the billing periods: "Akt" is the period of today,
// named by the month it starts in, and the months run on from that one.
YearChart LoadYearChart(const ProfileReader& ini, Money currentMonthTotal, OleDate today,
                        std::string_view serviceLabel, const RegionalSettings& rs, int billingDay = 1);

}  // namespace quentaro
