// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/period_chart.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "regional/formats.hpp"
#include "core/translate.hpp"

namespace quentaro {

namespace {

// Room above the highest figure, so that the budget line and the projection's end stay inside.
constexpr double kHeadroom = 1.1;
// The volume's scale has more: where the budget and the included volume both stand highest, as
// they mostly do early in a period, their lines would lie on one height and one hide the other.
constexpr double kVolumeHeadroom = 1.25;

// The height in twips of value against top, within the plot's height.
int HeightOf(double value, double top, int plotHeight) {
    // A top of 0 would divide by zero below, and the volume's top is 0 without a plan. A negative
    // value, such as an account in credit, gets no height rather than one below the base line.
    if (top <= 0 || value <= 0) {
        return 0;
    }
    // 50 against a top of 200 in a plot 1000 twips high gives 250. The clamp keeps a value above
    // top at the plot's upper edge.
    return std::clamp(static_cast<int>(std::lround(value / top * plotHeight)), 0, plotHeight);
}

}  // namespace

// Splits the formatted date at the separator, finds the year's place from the pattern and joins
// the other two parts. When the two don't fit together, the date is returned whole, year included.
std::string DayMonthText(OleDate day, const RegionalSettings& rs) {
    // The short date without its year, in the order and with the separator of the regional
    // settings: 15.12 in Germany, 12/15 in the United States.
    const std::string date = FormatShortDate(day, rs);
    const std::string& sep = rs.DateSep;
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        // An empty separator is found at every position, which would keep this loop from ending;
        // here it leaves the date as a single part instead.
        const size_t at = sep.empty() ? std::string::npos : date.find(sep, from);
        parts.push_back(date.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) {
            break;
        }
        from = at + sep.size();
    }
    // Which of the three is the year: the place of the year's letter among the pattern's fields.
    int field = 0;
    // Without a year letter in the pattern the last part is taken as the year.
    int yearField = 2;
    bool inField = false;
    for (const char ch : rs.ShortDateFormat) {
        const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const bool letter = l == 'd' || l == 'm' || l == 'y' || l == 't' || l == 'j';
        if (letter && !inField) {
            if (l == 'y' || l == 'j') {
                yearField = field;
            }
            ++field;
        }
        // A run of letters counts as one field: "dd.MM.yyyy" has three, with the year at 2, while
        // "yyyy-MM-dd" has it at 0.
        inField = letter;
    }
    // A pattern that also names the weekday, such as "ddd, dd.MM.yyyy", puts the year at 3, where
    // there is no part to erase.
    if (parts.size() != 3 || yearField < 0 || yearField > 2) {
        return date;
    }
    parts.erase(parts.begin() + yearField);
    return parts[0] + sep + parts[1];
}

// Works in passes that build on each other: the sessions are gathered by day, the account is
// counted back to each day's end, the scales are set from the highest figures, and only then are
// bars and lines placed.
PeriodChart LayPeriodChart(const AppSettings& s, const SessionVariables& v, OleDate now,
                           const std::vector<LogRecord>& records, const SessionExtrasTable& extras,
                           const ChartPlan& plan, const RegionalSettings& rs, TwipsRect plot) {
    const PeriodFigures f = FiguresOf(s, v, now);
    const BillingPeriod& period = f.period;
    // At least one day, since n divides the plot's width and n - 1 is the upper bound of the
    // clamps below.
    const int n = std::max(1, period.days());
    PeriodChart chart;
    chart.plot = plot;
    chart.caption = Arg(Tr("PeriodChart", "Verlauf %1"), {PeriodDates(period, rs)});
    std::vector<Money> online(n), telephone(n), volumeCost(n);
    std::vector<uint64_t> bytes(n, 0);
    for (const LogRecord& r : records) {
        // The period is half-open: a session that starts exactly at period.to belongs to the next
        // one.
        if (r.StartTime < period.from || r.StartTime >= period.to) {
            continue;
        }
        const int i = std::clamp(static_cast<int>(std::floor(r.StartTime - period.from)), 0, n - 1);
        online[i] = online[i] + r.ZetKosten;
        telephone[i] = telephone[i] + r.TelKosten;
        // A session without a side line still counts with its costs, but adds no volume.
        if (const auto e = extras.find(SessionKey(r.StartTime)); e != extras.end()) {
            bytes[i] += e->second.received.value_or(0) + (plan.receivedOnly ? 0 : e->second.sent.value_or(0));
            volumeCost[i] = volumeCost[i] + e->second.volumeCost.value_or(Money());
        }
    }
    const int today = std::clamp(static_cast<int>(std::floor(now - period.from)), 0, n - 1);
    // The spending at a day's end is the booked one without the sessions that came after it.
    Money onlineAfter, telephoneAfter, volumeCostAfter;
    // These start as the sums of all days; the next loop takes each day off before using them.
    // With sessions of 2, 3 and 5 and an account of 12, the days end at 4, 7 and 12: the 2 that no
    // session explains is there from the first day.
    for (int i = 0; i < n; ++i) {
        onlineAfter = onlineAfter + online[i];
        telephoneAfter = telephoneAfter + telephone[i];
        volumeCostAfter = volumeCostAfter + volumeCost[i];
    }
    chart.days.resize(n);
    uint64_t used = 0;
    for (int i = 0; i < n; ++i) {
        PeriodChartDay& d = chart.days[i];
        d.day = period.from + i;
        d.sessions = online[i] + telephone[i];
        d.past = i <= today;
        onlineAfter = onlineAfter - online[i];
        telephoneAfter = telephoneAfter - telephone[i];
        volumeCostAfter = volumeCostAfter - volumeCost[i];
        // A copy of the account goes through the same BookedSpending as the full one, so its rules
        // hold for every day alike.
        SessionVariables before = v;
        before.OnlineKonto = v.OnlineKonto - onlineAfter;
        before.TelKonto = v.TelKonto - telephoneAfter;
        before.PeriodVolumeCost = Max(v.PeriodVolumeCost - volumeCostAfter, Money());
        d.spending = BookedSpending(s, before);
        // Volume is counted up from the sessions' side lines, unlike the spending, which is
        // counted back from the account.
        used += bytes[i];
        d.bytes = used;
    }
    // Refers into chart.days, so the vector must not be resized from here on. Its bars are filled
    // in by the layout loop and may be read only after it.
    const PeriodChartDay& now_ = chart.days[today];

    // The projection of the volume at the pace so far, as the money's.
    const double whole = n * 86400.0;
    // Exact time, not whole days: 4 MB after 10 of 30 days projects to 12 MB. At the very start
    // nothing has elapsed, and the volume so far stands as its own projection.
    const double elapsed = std::clamp((now - period.from) * 86400.0, 0.0, whole);
    const uint64_t projectedBytes =
        elapsed > 0 ? static_cast<uint64_t>(std::llround(static_cast<double>(used) * whole / elapsed)) : used;

    Money highest = std::max({f.budget, f.projected, now_.spending});
    chart.costTop = Money::FromRaw(static_cast<int64_t>(std::ceil(highest.raw() * kHeadroom)));
    // With no budget and no spending the scale still needs a positive top, for the heights and for
    // its label.
    if (chart.costTop <= Money()) {
        chart.costTop = Money::FromUnits(1);
    }
    const bool withPlan = plan.includedBytes > 0;
    if (withPlan) {
        const uint64_t most = std::max({plan.includedBytes, projectedBytes, used});
        chart.volumeTop = static_cast<uint64_t>(std::ceil(static_cast<double>(most) * kVolumeHeadroom));
    }
    const double costTop = static_cast<double>(chart.costTop.raw());
    const double volumeTop = static_cast<double>(chart.volumeTop);
    const int base = plot.top + plot.height;
    // Whole twips only: a width of 6000 over 31 days gives slots of 193. With a plan two bars of
    // 72 stand side by side from 24 twips into the slot; without one a single bar of 144.
    const int slot = plot.width / n;
    const int barWidth = withPlan ? std::max(1, slot * 3 / 8) : std::max(1, slot * 3 / 4);
    for (int i = 0; i < n; ++i) {
        PeriodChartDay& d = chart.days[i];
        const int left = plot.left + i * slot + slot / 8;
        const int costHeight = d.past ? HeightOf(static_cast<double>(d.spending.raw()), costTop, plot.height) : 0;
        // y grows downwards, so a bar's top is the base less its height, and a day to come lies
        // flat on the base.
        d.costBar = {left, base - costHeight, barWidth, costHeight};
        if (withPlan) {
            const int volumeHeight = d.past ? HeightOf(static_cast<double>(d.bytes), volumeTop, plot.height) : 0;
            d.volumeBar = {left + barWidth, base - volumeHeight, barWidth, volumeHeight};
        }
    }
    // The end of the last slot, not the plot's edge: 5983 of the 6000 twips above. The lines end
    // where the days do.
    const int right = plot.left + n * slot;
    const auto costY = [&](Money m) { return base - HeightOf(static_cast<double>(m.raw()), costTop, plot.height); };
    const auto volumeY = [&](uint64_t b) { return base - HeightOf(static_cast<double>(b), volumeTop, plot.height); };
    if (f.budget > Money()) {
        chart.budgetLine = ChartLine{{plot.left, costY(f.budget)}, {right, costY(f.budget)}};
    }
    const TwipsRect& todayBar = now_.costBar;
    // Starts at the middle of the top of today's bar, so the dashed line continues from the
    // spending shown there.
    chart.costProjection = {{todayBar.left + todayBar.width / 2, todayBar.top}, {right, costY(f.projected)}};
    chart.costScale = FormatCurrency(chart.costTop, rs);
    chart.legend = Arg(Tr("PeriodChart", "Säulen: Ausgaben bis zum Tagesende, jetzt %1"), {FormatCurrency(now_.spending, rs)});
    if (f.budget > Money()) {
        chart.legend += "; " + Arg(Tr("PeriodChart", "Linie: Budget %1"), {FormatCurrency(f.budget, rs)});
    }
    chart.legend += "; " + Arg(Tr("PeriodChart", "gestrichelt: Hochrechnung %1"), {FormatCurrency(f.projected, rs)});
    if (withPlan) {
        chart.includedLine = ChartLine{{plot.left, volumeY(plan.includedBytes)}, {right, volumeY(plan.includedBytes)}};
        const TwipsRect& volumeBar = now_.volumeBar;
        chart.volumeProjection =
            ChartLine{{volumeBar.left + volumeBar.width / 2, volumeBar.top}, {right, volumeY(projectedBytes)}};
        chart.volumeScale = VolumeText(chart.volumeTop, plan.bytesPerKilo, rs);
        chart.legend += "\n" + Arg(Tr("PeriodChart", "Volumen: %1 von %2, Hochrechnung %3"),
                                   {VolumeText(used, plan.bytesPerKilo, rs),
                                    VolumeText(plan.includedBytes, plan.bytesPerKilo, rs),
                                    VolumeText(projectedBytes, plan.bytesPerKilo, rs)});
    }
    return chart;
}

}  // namespace quentaro
