// SPDX-License-Identifier: GPL-3.0-or-later
// The log viewer's data: the listing, the default range, the sums block of a date range, the printout.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "records/line_printer.hpp"
#include "records/log_printout.hpp"
#include "records/session_log.hpp"
#include "regional/regional_settings.hpp"

namespace quentaro {

// Every readable session record of the log as LogLineFormatter writes it, in file order.
std::vector<std::string> LogListLines(const LogContents& log, const RegionalSettings& rs);
std::vector<std::string> LoadLogList(const std::filesystem::path& log, const RegionalSettings& rs);

// The range the viewer starts with: from today one month back plus one day, to today (both as
// calendar days at 00:00). On 24 July 1996 it is 25 June to 24 July.
struct DateRange {
    OleDate von = 0;
    OleDate bis = 0;
};
DateRange DefaultSumRange(OleDate today);

// The day of a date field's text, or nothing when the text is no date.
std::optional<OleDate> DateFieldDay(std::string_view text, const RegionalSettings& rs);

// Whether a session start lies from vonDay 00:00:00 to bisDay 23:59:59, by the whole second that
// its line shows, as the sums count it.
bool StartsInDayRange(OleDate start, OleDate vonDay, OleDate bisDay);

// One row of the sums table.
struct SumRow {
    std::array<char, 3> Kennung{' ', ' ', ' '};
    int32_t Count = 0;
    int32_t ShortCount = 0;  // sessions shorter than one minute
    Money TelKosten;
    Money ZetKosten;
    // The bytes of the sessions whose side-file line has them; sessions without (a serial port,
    // by click) add none.
    uint64_t Received = 0;
    uint64_t Sent = 0;
};

// The sums of the sessions that start from vonDay 00:00:00 to bisDay 23:59:59. Rows 1..n hold the
// first ten tags met, sorted by their character codes; row 0 ("zzz") every further tag.
struct LogSums {
    bool found = false;  // false: no session in the range
    OleDate von = 0;
    OleDate bis = 0;
    std::array<SumRow, 11> rows{};
    int n = 0;
    bool rowZeroUsed = false;
    bool withVolume = false;  // a session of the range has byte counts: the block shows the volume
    SumRow total;
    // The sessions summed: log.records[first] up to, not including, log.records[end].
    size_t first = 0;
    size_t end = 0;
};
LogSums SumLogRange(const LogContents& log, OleDate vonDay, OleDate bisDay);

// The lines of the sums block, or the one line "Keine Einträge gefunden". Where a session of the
// range has byte counts, each sum ends with its volume (both ways, 1000 bytes per kB).
std::vector<std::string> SumsBlockLines(const LogSums& sums, const RegionalSettings& rs);

struct ShowSumsResult {
    std::vector<std::string> appended;  // the lines added below the listing
    std::vector<std::string> printed;   // the lines printed (empty without printing)
};

// "Summen" and the heart of "Drucken": sums the range and gives the lines to append to the list.
// With a printout, every session of the range and then the sums block are printed through it;
// a range without sessions prints nothing.
ShowSumsResult ShowSums(const LogContents& log, OleDate vonDay, OleDate bisDay, const RegionalSettings& rs,
                        LogPrintout* printout = nullptr);
ShowSumsResult ShowSums(const std::filesystem::path& log, OleDate vonDay, OleDate bisDay,
                        const RegionalSettings& rs, LogPrintout* printout = nullptr);

// The printout after the user said OK: the font (Arial 10 pt), a fresh paging, the sums with
// printing, and the end of the document (a document without pages for an empty range).
ShowSumsResult PrintLogRange(const std::filesystem::path& log, OleDate vonDay, OleDate bisDay, OleDate today,
                             const RegionalSettings& rs, LinePrinter& printer);
ShowSumsResult PrintLogRange(const LogContents& log, OleDate vonDay, OleDate bisDay, OleDate today,
                             const RegionalSettings& rs, LinePrinter& printer);

}  // namespace quentaro
