// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the billing period as data: one bar per day of the period with the spending up
// to that day's end (and the volume where there is a plan), the budget and the included volume as
// lines, and the projection to the period's end, all in twips of the plot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "records/billing_period.hpp"
#include "records/log_record.hpp"
#include "records/session_extras.hpp"
#include "records/twips_rect.hpp"
#include "regional/regional_settings.hpp"
#include "settings/app_settings.hpp"
#include "state/program_state.hpp"

namespace quentaro {

// The volume plan as the chart needs it.
struct ChartPlan {
    uint64_t includedBytes = 0;  // 0: no plan, no volume bars
    bool receivedOnly = false;   // the provider counts the received bytes only
    int bytesPerKilo = 1000;
};

struct TwipsPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TwipsPoint&) const = default;
};

struct PeriodChartDay {
    OleDate day = 0;
    Money sessions;       // the cost of the day's sessions
    Money spending;       // the period's spending up to the day's end
    uint64_t bytes = 0;   // the period's volume up to the day's end
    bool past = false;    // the day has begun (today or before): only such days have bars
    TwipsRect costBar;    // height 0 for days to come
    TwipsRect volumeBar;  // empty without a plan
};

// A straight line of the picture.
struct ChartLine {
    TwipsPoint from;
    TwipsPoint to;
    bool operator==(const ChartLine&) const = default;
};

struct PeriodChart {
    std::string caption;  // "Verlauf 15.01.97 - 14.02.97"
    TwipsRect plot;
    std::vector<PeriodChartDay> days;
    Money costTop;           // the spending at the plot's top
    uint64_t volumeTop = 0;  // the volume at the plot's top; 0 without a plan
    std::optional<ChartLine> budgetLine;    // without a budget none
    std::optional<ChartLine> includedLine;  // without a plan none
    ChartLine costProjection;                // dashed: from today's bar to the period's end
    std::optional<ChartLine> volumeProjection;
    std::string costScale;    // "40,00 DM" at the top of the left axis
    std::string volumeScale;  // "12,0 MB" at the top of the right axis; empty without a plan
    std::string legend;       // what the colours and lines mean, with the projection's figures
};

// The day under a bar: the regional short date without its year ("15.12", "12/15").
std::string DayMonthText(OleDate day, const RegionalSettings& rs);

// The sessions of the log that start in the period are its days' costs and volumes (a session is
// counted on the day it starts). The accounts of `session` are the period's as booked: the
// spending before a day's end is the booked spending without the sessions after it, so the last
// bar is the figure every other place shows.
PeriodChart LayPeriodChart(const AppSettings& settings, const SessionVariables& session, OleDate now,
                           const std::vector<LogRecord>& records, const SessionExtrasTable& extras,
                           const ChartPlan& plan, const RegionalSettings& rs, TwipsRect plot);

}  // namespace quentaro
