// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/log_sums.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "records/billing_period.hpp"
#include "records/log_line.hpp"
#include "regional/formats.hpp"
#include "core/translate.hpp"

namespace quentaro {

namespace {

constexpr std::array<char, 3> kBlankTag{' ', ' ', ' '};
constexpr std::array<char, 3> kOverflowTag{'z', 'z', 'z'};

// The tolerance keeps a minute computed from two doubles from counting as a hair less.
bool ShorterThanOneMinute(const LogRecord& r, const SessionExtrasTable& extras) {
    constexpr double kMinute = 60.0 - 1e-3;
    // Most logs have no extras: the key's rounding and the look-up are spared for each session.
    if (!extras.empty()) {
        if (const auto it = extras.find(SessionKey(r.StartTime)); it != extras.end() && it->second.realSeconds) {
            return *it->second.realSeconds < kMinute;
        }
    }
    const double stamped = (r.EndTime - r.StartTime) * kSecondsPerDay;
    if (stamped >= 0) {
        return stamped < kMinute;
    }
    // The end lies before the start: the clock went back during the session (the autumn change),
    // so the stamps tell nothing of its length. A session that cost something ran past the delays.
    return r.TelKosten == Money() && r.ZetKosten == Money();
}

// Sums of amounts that each lie within the bounds of a readable record; saturating keeps even an
// absurdly long log from running off the end of the range.
void AddAmount(Money& sum, Money amount) {
    int64_t out = 0;
    if (__builtin_add_overflow(sum.raw(), amount.raw(), &out)) {
        out = amount.raw() > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    sum = Money::FromRaw(out);
}

// The clock stamps a session to a fraction of a second, every text of it shows the whole second
// (23:59:59.6 reads as 00:00:00 of the next day). A session belongs to the day its line shows, so
// the range's bounds are drawn half a second before and after.
bool StartsBeforeDay(OleDate start, OleDate von) {
    return start < von - Seconds(0.5);
}
bool StartsAfterRange(OleDate start, OleDate bis) {
    return !(start < bis + Seconds(0.5));
}

void AddRow(SumRow& into, const SumRow& row) {
    into.Count += row.Count;
    into.ShortCount += row.ShortCount;
    AddAmount(into.TelKosten, row.TelKosten);
    AddAmount(into.ZetKosten, row.ZetKosten);
    into.Received += row.Received;
    into.Sent += row.Sent;
}

bool TagLess(const std::array<char, 3>& a, const std::array<char, 3>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

std::string SumLine(const std::string& label, const SumRow& row, const RegionalSettings& rs, bool withVolume) {
    std::string line = label + std::to_string(row.Count) + " / " + std::to_string(row.ShortCount) + "   " +
                       FormatCurrency(row.ZetKosten, rs) + "   " + FormatCurrency(row.TelKosten, rs);
    if (withVolume) {
        line += "   " + VolumeText(row.Received + row.Sent, 1000, rs);
    }
    return line;
}

std::string TagLabel(const std::array<char, 3>& tag) {
    return tag == kBlankTag ? "ZET" : KennungText(tag);
}

}  // namespace

std::vector<std::string> LogListLines(const LogContents& log, const RegionalSettings& rs) {
    std::vector<std::string> lines;
    lines.reserve(log.records.size());
    const LogLineFormatter formatter(rs);
    for (const LogRecord& r : log.records) {
        lines.push_back(formatter.line(r));
    }
    return lines;
}

std::vector<std::string> LoadLogList(const std::filesystem::path& log, const RegionalSettings& rs) {
    return LogListLines(ReadLog(log), rs);
}

DateRange DefaultSumRange(OleDate today) {
    const auto c = ToCivil(today);
    if (!c) {
        return {};
    }
    // The same day of the previous month, or that month's last day when it is shorter.
    const int prevYear = c->month == 1 ? c->year - 1 : c->year;
    const int prevMonth = c->month == 1 ? 12 : c->month - 1;
    const int day = std::min(c->day, DaysInMonth(prevYear, prevMonth));
    return {FromCivil(prevYear, prevMonth, day + 1), FromCivil(c->year, c->month, c->day)};
}

std::optional<OleDate> DateFieldDay(std::string_view text, const RegionalSettings& rs) {
    const auto d = ParseRegionalDateTime(text, rs);
    if (!d || !ToCivil(*d)) {
        return std::nullopt;
    }
    return DatePart(*d);
}

LogSums SumLogRange(const LogContents& log, OleDate vonDay, OleDate bisDay) {
    LogSums sums;
    sums.von = DatePart(vonDay);
    sums.bis = DatePart(bisDay) + Seconds(86399);
    const auto& records = log.records;
    size_t i = 0;
    while (i < records.size() && StartsBeforeDay(records[i].StartTime, sums.von)) {
        ++i;
    }
    sums.first = i;
    // The records stand in the order their sessions started: the first one after the range ends it.
    for (; i < records.size() && !StartsAfterRange(records[i].StartTime, sums.bis); ++i) {
        const LogRecord& r = records[i];
        SumRow* row = nullptr;
        for (int k = 1; k <= sums.n; ++k) {
            if (sums.rows[k].Kennung == r.Kennung) {
                row = &sums.rows[k];
                break;
            }
        }
        if (row == nullptr) {
            if (sums.n <= 9) {
                ++sums.n;
                row = &sums.rows[sums.n];
                row->Kennung = r.Kennung;
            } else {
                row = &sums.rows[0];
                row->Kennung = kOverflowTag;
                sums.rowZeroUsed = true;
            }
        }
        ++row->Count;
        if (ShorterThanOneMinute(r, log.extras)) {
            ++row->ShortCount;
        }
        AddAmount(row->TelKosten, r.TelKosten);
        AddAmount(row->ZetKosten, r.ZetKosten);
        if (const auto e = log.extras.find(SessionKey(r.StartTime)); e != log.extras.end()) {
            if (e->second.received || e->second.sent) {
                sums.withVolume = true;
            }
            row->Received += e->second.received.value_or(0);
            row->Sent += e->second.sent.value_or(0);
        }
    }
    sums.end = i;
    sums.found = sums.end > sums.first;
    // At most ten rows: an insertion sort, which also spares GCC 12 its false bounds warning
    // about std::sort on a part of a fixed array.
    for (int k = 2; k <= sums.n && k <= 10; ++k) {
        for (int m = k; m > 1 && TagLess(sums.rows[m].Kennung, sums.rows[m - 1].Kennung); --m) {
            std::swap(sums.rows[m], sums.rows[m - 1]);
        }
    }
    for (int k = 0; k <= sums.n; ++k) {
        AddRow(sums.total, sums.rows[k]);
    }
    return sums;
}

bool StartsInDayRange(OleDate start, OleDate vonDay, OleDate bisDay) {
    return !StartsBeforeDay(start, DatePart(vonDay)) &&
           !StartsAfterRange(start, DatePart(bisDay) + Seconds(86399));
}

std::vector<std::string> SumsBlockLines(const LogSums& sums, const RegionalSettings& rs) {
    if (!sums.found) {
        return {Tr("LogSums", "Keine Einträge gefunden")};
    }
    const bool v = sums.withVolume;
    std::vector<std::string> lines = {
        " ",
        v ? Tr("LogSums", "Anzahl-Einträge/davon < 1 Min   Online Telefon (o.Monat) Volumen")
          : Tr("LogSums", "Anzahl-Einträge/davon < 1 Min   Online Telefon (o.Monat)"),
        " "};
    if (sums.n > 1) {
        for (int k = 1; k <= sums.n; ++k) {
            lines.push_back(SumLine(Arg(Tr("LogSums", "Summe %1"), {TagLabel(sums.rows[k].Kennung)}) + "   ",
                                    sums.rows[k], rs, v));
        }
    }
    if (sums.rowZeroUsed) {
        lines.push_back(SumLine(Arg(Tr("LogSums", "Summe %1"), {"zzz"}) + "   ", sums.rows[0], rs, v));
    }
    lines.push_back("---  " + FormatShortDate(sums.von, rs) + " - " + FormatShortDate(sums.bis, rs) + "---");
    lines.push_back(SumLine(Tr("LogSums", "GesamtSumme") + "    ", sums.total, rs, v));
    return lines;
}

ShowSumsResult ShowSums(const LogContents& log, OleDate vonDay, OleDate bisDay, const RegionalSettings& rs,
                        LogPrintout* printout) {
    const LogSums sums = SumLogRange(log, vonDay, bisDay);
    ShowSumsResult result;
    result.appended = SumsBlockLines(sums, rs);
    if (printout != nullptr && sums.found) {
        const LogLineFormatter formatter(rs);
        result.printed.reserve(sums.end - sums.first + result.appended.size());
        for (size_t i = sums.first; i < sums.end; ++i) {
            result.printed.push_back(formatter.line(log.records[i]));
        }
        result.printed.insert(result.printed.end(), result.appended.begin(), result.appended.end());
        for (const std::string& line : result.printed) {
            printout->PrintLine(line);
        }
    }
    return result;
}

ShowSumsResult ShowSums(const std::filesystem::path& log, OleDate vonDay, OleDate bisDay,
                        const RegionalSettings& rs, LogPrintout* printout) {
    return ShowSums(ReadLog(log), vonDay, bisDay, rs, printout);
}

ShowSumsResult PrintLogRange(const std::filesystem::path& log, OleDate vonDay, OleDate bisDay, OleDate today,
                             const RegionalSettings& rs, LinePrinter& printer) {
    return PrintLogRange(ReadLog(log), vonDay, bisDay, today, rs, printer);
}

ShowSumsResult PrintLogRange(const LogContents& log, OleDate vonDay, OleDate bisDay, OleDate today,
                             const RegionalSettings& rs, LinePrinter& printer) {
    printer.setFont("Arial", 10, false);
    LogPrintout printout(printer, FormatShortDate(today, rs));
    ShowSumsResult result = ShowSums(log, vonDay, bisDay, rs, &printout);
    printer.endDocument();
    return result;
}

}  // namespace quentaro
