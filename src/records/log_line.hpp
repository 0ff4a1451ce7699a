// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line text of a session record, shared by the viewer list, the printout and the archive.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ole_date.hpp"
#include "records/session_log.hpp"
#include "regional/regional_settings.hpp"

namespace quentaro {

// "General Date" start, " - ", "Long Time" end, three blanks, the online cost, " / ", the
// telephone cost (both "Currency"), a blank and the three characters of the tag as stored.
// The online cost comes first, the opposite of its place in the record.
//
// A listing builds one formatter and writes every line with it: the date pattern is split, the
// separators and the currency form are taken once, and the digits go straight into the line.
// Records come in time order, so the formatter keeps the date text of the last day it wrote:
// it is one formatter per listing and thread, not one shared between threads.
class LogLineFormatter {
  public:
    explicit LogLineFormatter(const RegionalSettings& rs);

    // Appends the line of the record to out, without a line end.
    void append(std::string& out, const LogRecord& record) const;
    std::string line(const LogRecord& record) const;

    // A text of the line that is written as a whole: short ones as sixteen bytes at once, so
    // the line keeps sixteen bytes of room beyond its longest length.
    struct Text {
        Text() = default;
        explicit Text(std::string_view t);
        std::string text;
        std::array<char, 16> head{};
    };

  private:
    // One piece of the short date pattern: a number field or a literal text.
    struct DatePiece {
        char field = 0;  // 'd', 'M', 'y' or 0 for the literal
        int count = 0;
        Text literal;
    };
    // Each writes at p and returns the end; room for the longest text is the caller's.
    char* putMoment(char* p, OleDate d, const std::string* dateText) const;
    // The line at p, with the date text of a date of names and the text of a tag beyond ASCII
    // (null: the tag as it is); room for the longest line is the caller's.
    char* write(char* p, const LogRecord& record, const std::string* dateText,
                const std::string* tagText) const;
    // The longest line that append writes on the stack.
    static constexpr size_t kShortLine = 256;
    std::string dateOf(const CivilTime& c) const;
    char* putCurrency(char* p, Money amount) const;

    RegionalSettings m_rs;
    // False when the pattern names days or months: those dates go through the general formatter.
    bool m_numericDate = true;
    std::vector<DatePiece> m_date;
    bool m_clock24 = true;
    bool m_hourTwoDigits = true;
    int m_currencyDigits = 2;
    int m_shownDigits = 2;       // the decimals the amount has, at most four
    int64_t m_roundDivisor = 1;  // raw units per last shown decimal
    int64_t m_shownScale = 1;    // ten to the shown decimals
    size_t m_longestLine = 0;
    Text m_timeSep, m_decimalSep, m_thousandSep;
    Text m_positivePrefix, m_positiveSuffix, m_negativePrefix, m_negativeSuffix;
    // The day number (after rounding to the second) of the last moment written, and its date
    // text with the blank after it; a day that was never valid is not kept.
    mutable int64_t m_lastDay = INT64_MIN;
    mutable Text m_lastDate;
};

}  // namespace quentaro
