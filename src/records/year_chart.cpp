// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/year_chart.hpp"

#include "core/fatal_error.hpp"
#include "core/translate.hpp"
#include "records/billing_period.hpp"
#include "records/month_rollover.hpp"
#include "regional/formats.hpp"
#include "regional/number_text.hpp"
#include "settings/settings_keys.hpp"

namespace quentaro {

namespace {

// Computes the texts and bar rectangles of a chart with the current month's total and twelve
// stored month values. The values are read first, starting at the current period's month and
// wrapping after December, while the largest one is tracked. The bars follow in a second pass,
// because their common scale is known only then. Everything is returned as data; nothing is drawn
// here.
constexpr int kBaseLineY = 3510;
constexpr int kJWerteTop = 360;
constexpr int kJWerteHeight = 300;
constexpr int kFullHeight = kBaseLineY - kJWerteTop - kJWerteHeight;  // 2850

// The bar of a value standing on the base line at its design left edge and width.
TwipsRect Bar(int left, int width, Money value, Money max) {
    int height = 0;
    if (max > Money() && value > Money()) {
        // The product is formed in 128 bits so that a large raw amount cannot overflow it. A value
        // of 100 with a maximum of 200 gives a height of 1425 and a top of 3510 - 1425 = 2085.
        height = static_cast<int>(RoundHalfEven(static_cast<__int128>(kFullHeight) * value.raw(), max.raw()));
    }
    return {left, kBaseLineY - height, width, height};
}

}  // namespace

Money CurrentMonthTotal(Money onlineKonto, Money zetTarif, Money telKonto, Money volumeCost) {
    // The volume is taken out before the comparison, or it would vanish inside the fee. An online
    // account of 12 with volume 5, fee 20 and telephone 10 gives max(7, 20) + 5 + 10 = 35.
    return Max(onlineKonto - volumeCost, zetTarif) + volumeCost + telKonto;
}

YearChart LoadYearChart(const ProfileReader& ini, Money currentMonthTotal, OleDate today,
                        std::string_view serviceLabel, const RegionalSettings& rs, int billingDay) {
    YearChart chart;
    const std::string label = serviceLabel.empty() ? std::string("ZET") : std::string(serviceLabel);
    chart.caption = Arg(Tr("YearChart", "Monatssummen : %1 und Telefon"), {label});
    // The keys of the year values are German month names in every language; the legend shows
    // the month in the interface's language.
    const std::array<std::string, 12> shownMonths = {
        Tr("YearChart", "Jan"), Tr("YearChart", "Feb"), Tr("YearChart", "Mär"), Tr("YearChart", "Apr"),
        Tr("YearChart", "Mai"), Tr("YearChart", "Jun"), Tr("YearChart", "Jul"), Tr("YearChart", "Aug"),
        Tr("YearChart", "Sep"), Tr("YearChart", "Okt"), Tr("YearChart", "Nov"), Tr("YearChart", "Dez")};

    const std::optional<BillingPeriod> period = PeriodOf(today, billingDay);
    // Without a period for today the months start at January.
    const int m = period ? period->month : 1;
    Money max = currentMonthTotal;
    //: Three letters under the bar of the current month, beside the month names
    chart.Legende = Tr("YearChart", "Akt") + "   ";
    chart.JWerte = FormatPattern(currentMonthTotal, "#000", rs) + "  ";
    for (int i = 1; i <= 12; ++i) {
        // Wraps the month into 1 to 12: with m = 11, i = 3 gives 1, January. i = 1 is the current
        // month's own key, whose stored value stands beside the running total.
        const int k = m + i - 1 > 12 ? m + i - 13 : m + i - 1;
        chart.Legende += "    " + shownMonths[static_cast<size_t>(k - 1)];
        // A missing key reads as "0", so only a text that does not parse leads to the error.
        const auto v = ParseNumberMoney(ReadProfileString(ini, kSectionJahresWerte, MonthKey(k), "0"));
        if (!v) {
            throw FatalError(Tr("YearChart", "Fehler in Quentaro.INI Abschnitt : JahresWerte"));
        }
        chart.YearValues[static_cast<size_t>(i - 1)] = *v;
        if (*v > max) {
            max = *v;
        }
        // Two blanks fewer make room for the fourth digit.
        if (*v >= Money::FromUnits(1000)) {
            chart.JWerte += "  " + FormatPattern(*v, "0000", rs);
        } else {
            chart.JWerte += "    " + FormatPattern(*v, "000", rs);
        }
    }
    chart.AMBalken = Bar(345, 330, currentMonthTotal, max);
    for (int i = 0; i < 12; ++i) {
        // The bars are 420 twips apart and 225 wide, which leaves gaps of 195; the last one starts
        // at 1185 + 420 * 11 = 5805.
        chart.MBalken[static_cast<size_t>(i)] =
            Bar(1185 + 420 * i, 225, chart.YearValues[static_cast<size_t>(i)], max);
    }
    return chart;
}

}  // namespace quentaro
