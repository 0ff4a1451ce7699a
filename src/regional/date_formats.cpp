// SPDX-License-Identifier: GPL-3.0-or-later
// The named date and time formats and the regional date and time conversion.
#include <array>
#include <vector>

#include "regional/formats.hpp"
#include "regional/month_names.hpp"
#include "regional/regional_text.hpp"

namespace quentaro {

namespace {

using regional_text::EndsWithIgnoringCase;
using regional_text::EqualsIgnoringCase;
using regional_text::IsDigit;
using regional_text::StartsWithBlank;
using regional_text::TrimBlanks;
using regional_text::TwoDigits;

// Writes dates and times as regional text and reads typed text back into them. The formatting
// functions get the calendar parts from ToCivil, return an empty string when it gives none, and
// fill in the short date pattern or the time settings. Reading tries the whole text as a date,
// then as a time, then as a date followed by a time. One splitter cuts the date pattern for both
// directions: it gives the fields to write and the order in which typed numbers are understood. No
// state is kept between calls.
constexpr std::array<std::string_view, 7> kDayShort = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
// Both tables begin with Sunday and are indexed by the result of Weekday, so their order must
// match its numbering.
constexpr std::array<std::string_view, 7> kDayLong = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                      "Donnerstag", "Freitag", "Samstag"};

// None marks plain text between the fields.
enum class DateField { Day, Month, Year, None };

// Short date patterns come with the letters of Windows (dd.MM.yy, d/M/yyyy) or with the German
// letters of the built-in default (TT.MM.JJ).
DateField FieldOf(char c) {
    // Upper and lower case mean the same field, so a small m is a month here and not a minute.
    switch (c) {
        case 'd':
        case 'D':
        case 'T':
        case 't':
            return DateField::Day;
        case 'M':
        case 'm':
            return DateField::Month;
        case 'y':
        case 'Y':
        case 'J':
        case 'j':
            return DateField::Year;
        default:
            return DateField::None;
    }
}

// A field token holds the length of its run of letters, which later picks the written form; a text
// token has count 0.
struct DateToken {
    DateField field = DateField::None;
    size_t count = 0;     // letters of the field
    std::string literal;  // for DateField::None
};

// Cuts the pattern in one pass from left to right. TT.MM.JJ becomes Day 2, ".", Month 2, ".", Year
// 2.
std::vector<DateToken> SplitDatePattern(std::string_view pattern) {
    std::vector<DateToken> out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            // Quoted text; two quotes stand for one.
            std::string lit;
            size_t j = i + 1;
            while (j < pattern.size()) {
                if (pattern[j] == '\'') {
                    // A doubled quote inside quoted text adds one quote and goes on, so 'o''clock'
                    // gives o'clock.
                    if (j + 1 < pattern.size() && pattern[j + 1] == '\'') {
                        lit.push_back('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                lit.push_back(pattern[j++]);
            }
            out.push_back({DateField::None, 0, lit});
            // j stands on the closing quote, or at the end of the pattern when the quote is not
            // closed. In the second case i passes the size, which ends the loop.
            i = j + 1;
            continue;
        }
        const DateField f = FieldOf(c);
        if (f == DateField::None) {
            if (c == 'g') {  // the era, which these dates do not show
                ++i;
                continue;
            }
            out.push_back({DateField::None, 0, std::string(1, c)});
            ++i;
            continue;
        }
        size_t j = i;
        // The run is compared by field and not by letter, so dD counts as two letters of the day.
        while (j < pattern.size() && FieldOf(pattern[j]) == f) {
            ++j;
        }
        out.push_back({f, j - i, {}});
        i = j;
    }
    return out;
}

// Needs the day number d beside the calendar parts because the weekday is worked out from it.
std::string FormatDateWith(const CivilTime& c, OleDate d, std::string_view pattern) {
    std::string out;
    for (const DateToken& t : SplitDatePattern(pattern)) {
        switch (t.field) {
            case DateField::Day:
                if (t.count == 1) {
                    out += std::to_string(c.day);
                } else if (t.count == 2) {
                    out += TwoDigits(c.day);
                } else {
                    const int wd = Weekday(d);
                    // Three letters give the short name, four or more the long one. A negative
                    // weekday writes nothing and must be caught before the cast, which would turn
                    // it into a huge index.
                    out += wd < 0 ? "" : (t.count == 3 ? kDayShort : kDayLong)[static_cast<size_t>(wd)];
                }
                break;
            case DateField::Month:
                if (t.count == 1) {
                    out += std::to_string(c.month);
                } else if (t.count == 2) {
                    out += TwoDigits(c.month);
                } else {
                    // Months count from 1 and the name tables from 0.
                    out +=
                        (t.count == 3 ? kMonthShortNames : kMonthLongNames)[static_cast<size_t>(c.month - 1)];
                }
                break;
            case DateField::Year:
                // The year 2005 is written as 5 for one letter, 05 for two and 2005 for three or
                // more.
                if (t.count == 1) {
                    out += std::to_string(c.year % 100);
                } else if (t.count == 2) {
                    out += TwoDigits(c.year % 100);
                } else {
                    out += std::to_string(c.year);
                }
                break;
            case DateField::None:
                out += t.literal;
                break;
        }
    }
    return out;
}

std::string FormatTimeWith(const CivilTime& c, bool seconds, bool clock24, const RegionalSettings& rs) {
    int hour = c.hour;
    std::string designator;
    if (!clock24) {
        // The designator must be chosen before the hour is reduced, since 15 becomes 3 and would
        // then look like morning.
        designator = hour < 12 ? rs.AmSymbol : rs.PmSymbol;
        hour %= 12;
        // Midnight and noon both leave 0 here and are written as 12.
        if (hour == 0) {
            hour = 12;
        }
    }
    // The leading zero setting concerns the hour alone; minutes and seconds have two digits in
    // either case.
    std::string out = rs.TimeLeadingZero != 0 ? TwoDigits(hour) : std::to_string(hour);
    out += rs.TimeSep + TwoDigits(c.minute);
    if (seconds) {
        out += rs.TimeSep + TwoDigits(c.second);
    }
    // With an empty symbol the blank is left out too, so the text does not end in one.
    if (!designator.empty()) {
        out += " " + designator;
    }
    return out;
}

// Separators that may stand between the parts of a typed date.
bool IsDateSeparatorChar(char c, const RegionalSettings& rs) {
    const bool timeChar = rs.TimeSep.find(c) != std::string::npos || c == ':';
    const bool dateChar = rs.DateSep.find(c) != std::string::npos;
    // A time separator does not count as a date separator, so 12:30 fails as a date and is left
    // for ParseTime. The exception is a region that uses the same character for both.
    if (timeChar && !dateChar) {
        return false;
    }
    if (dateChar) {
        return true;
    }
    if (c == '.' || c == '/' || c == '-' || c == ' ' || c == '\t' || c == ',') {
        return true;
    }
    // Text within the region's own date pattern may also be typed between the parts. Digits and
    // field letters are excluded, because they could belong to the parts themselves.
    for (const DateToken& t : SplitDatePattern(rs.ShortDateFormat)) {
        if (t.field == DateField::None && t.literal.find(c) != std::string::npos && !IsDigit(c) &&
            FieldOf(c) == DateField::None) {
            return true;
        }
    }
    return false;
}

// Bytes from 0x80 up belong to multi-byte UTF-8 characters, so a name with an umlaut stays one
// word.
bool IsWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || u >= 0x80;
}

// Gives 1 to 12, or 0 when the word is no month name.
int MonthOfName(std::string_view word) {
    for (size_t i = 0; i < 12; ++i) {
        if (EqualsIgnoringCase(word, kMonthShortNames[i]) || EqualsIgnoringCase(word, kMonthLongNames[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    // The umlaut may come in either letter case.
    if (EqualsIgnoringCase(word, "M\u00C4R") || EqualsIgnoringCase(word, "M\u00C4RZ")) {
        return 3;
    }
    return 0;
}

// ParseDate uses this to skip a weekday before the date. The name is dropped and not compared with
// the date.
bool IsDayName(std::string_view word) {
    for (size_t i = 0; i < 7; ++i) {
        if (EqualsIgnoringCase(word, kDayShort[i]) || EqualsIgnoringCase(word, kDayLong[i])) {
            return true;
        }
    }
    return false;
}

// The order of day, month and year in the short date pattern; day-month-year when the pattern
// does not name all three.
std::array<DateField, 3> DateOrder(std::string_view pattern) {
    std::array<DateField, 3> order{};
    size_t n = 0;
    for (const DateToken& t : SplitDatePattern(pattern)) {
        if (t.field == DateField::None) {
            continue;
        }
        bool seen = false;
        // Looks at the filled places alone, because the unfilled ones hold Day, the first value of
        // the enum.
        for (size_t i = 0; i < n; ++i) {
            seen = seen || order[i] == t.field;
        }
        // A repeated field keeps its first place, so ddd, dd.MM.yyyy still gives day, month, year.
        if (!seen && n < 3) {
            order[n++] = t.field;
        }
    }
    if (n != 3) {
        return {DateField::Day, DateField::Month, DateField::Year};
    }
    return order;
}

// Expects nothing but digits, as both callers cut them out with IsDigit. The length limit also
// keeps the sum within int, and the test for empty text is what rejects times such as "12:".
std::optional<int> SmallNumber(std::string_view digits, size_t maxDigits) {
    if (digits.empty() || digits.size() > maxDigits) {
        return std::nullopt;
    }
    int v = 0;
    for (const char c : digits) {
        v = v * 10 + (c - '0');
    }
    return v;
}

// Collects the numbers and month names first and gives them their meaning afterwards from the
// order in the regional pattern. An unknown word or character makes the whole text fail.
std::optional<OleDate> ParseDate(std::string_view text, const RegionalSettings& rs) {
    struct Part {
        std::string_view digits;
        int month = 0;  // a month given by name
    };
    std::vector<Part> parts;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsDigit(c)) {
            size_t j = i;
            while (j < text.size() && IsDigit(text[j])) {
                ++j;
            }
            parts.push_back({text.substr(i, j - i), 0});
            i = j;
        } else if (size_t len = 0; StartsWithBlank(text.substr(i), len)) {
            i += len;
        } else if (IsWordByte(c)) {
            size_t j = i;
            size_t blank = 0;
            // Bytes from 0x80 up pass as word bytes, so the word must also stop where a blank made
            // of such bytes begins.
            while (j < text.size() && IsWordByte(text[j]) && !StartsWithBlank(text.substr(j), blank)) {
                ++j;
            }
            const std::string_view word = text.substr(i, j - i);
            if (const int m = MonthOfName(word); m > 0) {
                // Empty digits with a month above 0 mark a part given by name.
                parts.push_back({{}, m});
            } else if (!IsDayName(word)) {
                return std::nullopt;
            }
            i = j;
        } else if (IsDateSeparatorChar(c, rs)) {
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // Day, month and year must all be typed; there is no default for a missing year.
    if (parts.size() != 3) {
        return std::nullopt;
    }
    int day = 0;
    int month = 0;
    int year = 0;
    const std::array<DateField, 3> order = DateOrder(rs.ShortDateFormat);
    for (size_t k = 0; k < 3; ++k) {
        const Part& p = parts[k];
        if (p.month > 0) {
            // A month name must stand where the pattern has the month: in day-month-year order "3.
            // MÄRZ 2024" is read and "MÄRZ 3 2024" is refused.
            if (order[k] != DateField::Month) {
                return std::nullopt;
            }
            month = p.month;
            continue;
        }
        switch (order[k]) {
            case DateField::Day: {
                const auto v = SmallNumber(p.digits, 2);
                if (!v) {
                    return std::nullopt;
                }
                day = *v;
                break;
            }
            case DateField::Month: {
                const auto v = SmallNumber(p.digits, 2);
                if (!v) {
                    return std::nullopt;
                }
                month = *v;
                break;
            }
            default: {
                const auto v = SmallNumber(p.digits, 4);
                if (!v) {
                    return std::nullopt;
                }
                // Two-digit years: 30..99 are 19xx, 00..29 are 20xx.
                year = p.digits.size() <= 2 ? (*v < 30 ? 2000 + *v : 1900 + *v) : *v;
                break;
            }
        }
    }
    // A year below 100 can only come from three or four typed digits, such as 0024, since shorter
    // ones got their century above. The month is checked before DaysInMonth is asked about it.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    return FromCivil(year, month, day);
}

// A time of day "h:mm", "h:mm:ss" or "h" with an AM/PM designator, as a fraction of a day.
std::optional<double> ParseTime(std::string_view text, const RegionalSettings& rs) {
    int designator = 0;  // 1 AM, 2 PM
    // The regional symbols are tried before AM and PM, and the first match is cut off with the
    // blanks around the rest.
    for (const auto& [symbol, kind] :
         {std::pair<std::string_view, int>{rs.AmSymbol, 1}, {rs.PmSymbol, 2}, {"AM", 1}, {"PM", 2}}) {
        if (EndsWithIgnoringCase(text, symbol)) {
            designator = kind;
            text = TrimBlanks(text.substr(0, text.size() - symbol.size()));
            break;
        }
    }
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (true) {
        size_t j = i;
        while (j < text.size() && IsDigit(text[j])) {
            ++j;
        }
        // Empty runs are stored as well; SmallNumber refuses them later, so "12:" and ":30" are no
        // times.
        parts.push_back(text.substr(i, j - i));
        if (j == text.size()) {
            break;
        }
        const std::string_view rest = text.substr(j);
        // The regional separator may be longer than one character. A colon is accepted besides it
        // in any region.
        if (!rs.TimeSep.empty() && rest.starts_with(rs.TimeSep)) {
            i = j + rs.TimeSep.size();
        } else if (rest.front() == ':') {
            i = j + 1;
        } else {
            return std::nullopt;
        }
    }
    // A bare number is too vague to be a time: "7" fails, while "7 PM" is read as 19:00.
    if (parts.size() > 3 || (parts.size() == 1 && designator == 0)) {
        return std::nullopt;
    }
    const auto hour = SmallNumber(parts[0], 2);
    const auto minute = parts.size() > 1 ? SmallNumber(parts[1], 2) : std::optional<int>(0);
    const auto second = parts.size() > 2 ? SmallNumber(parts[2], 2) : std::optional<int>(0);
    if (!hour || !minute || !second || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    int h = *hour;
    if (designator != 0) {
        if (h < 1 || h > 12) {
            return std::nullopt;
        }
        // The remainder turns 12 into 0 first, so 12 AM is hour 0, 12 PM is 12 and 3 PM is 15.
        h = h % 12 + (designator == 2 ? 12 : 0);
    } else if (h > 23) {
        return std::nullopt;
    }
    return (h * 3600 + *minute * 60 + *second) / kSecondsPerDay;
}

}  // namespace

std::string FormatShortDate(OleDate d, const RegionalSettings& rs) {
    const auto c = ToCivil(d);
    return c ? FormatDateWith(*c, d, rs.ShortDateFormat) : std::string();
}

// The clock, 12 or 24 hours, follows the regional setting.
std::string FormatLongTime(OleDate d, const RegionalSettings& rs) {
    const auto c = ToCivil(d);
    return c ? FormatTimeWith(*c, true, rs.TimeFormat24 != 0, rs) : std::string();
}

// Uses the 24-hour clock whatever the setting says, so that half an hour does not read as 12:30:00
// with a designator.
std::string FormatDuration(OleDate d, const RegionalSettings& rs) {
    const auto c = ToCivil(d);
    return c ? FormatTimeWith(*c, true, true, rs) : std::string();
}

// Also fixed to the 24-hour clock, and without seconds.
std::string FormatShortTime(OleDate d, const RegionalSettings& rs) {
    const auto c = ToCivil(d);
    return c ? FormatTimeWith(*c, false, true, rs) : std::string();
}

// Writes both parts even when the time is midnight.
std::string FormatGeneralDate(OleDate d, const RegionalSettings& rs) {
    const auto c = ToCivil(d);
    if (!c) {
        return {};
    }
    return FormatDateWith(*c, d, rs.ShortDateFormat) + " " +
           FormatTimeWith(*c, true, rs.TimeFormat24 != 0, rs);
}

// A time without a date comes back as a bare fraction, which is that time on day 0.
std::optional<OleDate> ParseRegionalDateTime(std::string_view text, const RegionalSettings& rs) {
    const std::string_view t = TrimBlanks(text);
    if (t.empty()) {
        return std::nullopt;
    }
    // The date goes first: where a dot separates both dates and times, 10.11.12 is a date.
    if (const auto d = ParseDate(t, rs)) {
        return *d;
    }
    if (const auto tm = ParseTime(t, rs)) {
        return *tm;
    }
    // A date and a time: try every blank as the place where the time begins. The time is
    // tried first: it fails at once on the rest of a text that is no time, so that a long
    // pasted text costs one pass and not one pass per blank.
    for (size_t i = 0; i < t.size(); ++i) {
        size_t len = 0;
        if (!StartsWithBlank(t.substr(i), len)) {
            continue;
        }
        // In "3. MÄRZ 2024 12:30" the first two blanks leave a rest that is no time; the third
        // gives 12:30, with the full date before it.
        const auto tm = ParseTime(TrimBlanks(t.substr(i)), rs);
        const auto d = tm ? ParseDate(TrimBlanks(t.substr(0, i)), rs) : std::nullopt;
        // Day -2 at 6:00 therefore becomes -2.25 and not -1.75.
        if (d && tm) {
            // Before 30 December 1899 the fraction counts forward from the whole day, so the
            // time is subtracted from the negative day number.
            return *d < 0 ? *d - *tm : *d + *tm;
        }
    }
    return std::nullopt;
}

}  // namespace quentaro
