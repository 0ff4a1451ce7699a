/*
 * Turns money, numbers, dates and times into text under the regional settings, and reads typed
 * text back under the same settings. Formatting works on decimal digits: a value becomes
 * DecimalDigits, is rounded once, and its digit strings are then placed with the regional
 * separators. Parsing strips blanks, signs and the currency symbol, checks the separators and
 * rebuilds a plain number with a point before converting it. Dates take both their look and the
 * expected order of typed parts from ShortDateFormat, through one shared pattern splitter. The
 * settings are only read, and the parsers answer text they refuse with an empty optional.
 */
#include "settings/formats.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "settings/decimal_digits.hpp"
#include "settings/number_text.hpp"

namespace quentaro {

namespace {

// ---------------------------------------------------------------------------------------------
// Small text helpers (texts are UTF-8).

bool StartsWithBlank(std::string_view s, size_t& len) {
    // Must come first, since s[0] is read next. When the answer is false, len keeps its old value,
    // so callers may use it only after true.
    if (s.empty()) {
        return false;
    }
    if (s[0] == ' ' || s[0] == '\t') {
        len = 1;
        return true;
    }
    // In UTF-8 the no-break space takes two bytes and the narrow one three, so they are compared
    // as whole sequences and len tells the caller how many bytes to skip.
    for (const std::string_view wide : {std::string_view("\u00A0"), std::string_view("\u202F")}) {
        if (s.starts_with(wide)) {
            len = wide.size();
            return true;
        }
    }
    return false;
}

// The mirror of StartsWithBlank for the end of the text. It matches whole UTF-8 sequences too, so
// cutting len bytes never leaves half a character behind.
bool EndsWithBlank(std::string_view s, size_t& len) {
    if (s.empty()) {
        return false;
    }
    if (s.back() == ' ' || s.back() == '\t') {
        len = 1;
        return true;
    }
    for (const std::string_view wide : {std::string_view("\u00A0"), std::string_view("\u202F")}) {
        if (s.ends_with(wide)) {
            len = wide.size();
            return true;
        }
    }
    return false;
}

// Gives a view into the caller's text, not a copy, so the result lives only as long as that text.
// Text made of nothing but blanks ends up empty, which both loops handle because the helpers
// answer false for it.
std::string_view TrimBlanks(std::string_view s) {
    size_t len = 0;
    while (StartsWithBlank(s, len)) {
        s.remove_prefix(len);
    }
    while (EndsWithBlank(s, len)) {
        s.remove_suffix(len);
    }
    return s;
}

// Independent of the C locale, and leaves the bytes of multi-byte UTF-8 characters untouched.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Letter case is ignored for ASCII letters; other bytes must match (the texts compared are
// currency symbols, AM/PM designators and the German month names).
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The loop below indexes both texts with one counter, so the lengths have to agree before it
    // starts.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) {
            return false;
        }
    }
    return true;
}

// An empty prefix counts as no match. ReadRegional relies on this: it passes an empty symbol for
// plain numbers and expects nothing to be stripped.
bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix) {
    return !prefix.empty() && s.size() >= prefix.size() &&
           EqualsIgnoringCase(s.substr(0, prefix.size()), prefix);
}

// An empty suffix counts as no match as well. Otherwise an empty AmSymbol would match every text
// in ParseTime and turn "14:30" into a morning time.
bool EndsWithIgnoringCase(std::string_view s, std::string_view suffix) {
    return !suffix.empty() && s.size() >= suffix.size() &&
           EqualsIgnoringCase(s.substr(s.size() - suffix.size()), suffix);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Pads to at least two places and expects n to be zero or more: 7 gives "07", 12 gives "12", and
// larger numbers keep all their digits.
std::string TwoDigits(int n) {
    std::string s = std::to_string(n);
    return n < 10 ? "0" + s : s;
}

// Spaces of any width stand for one another as thousands separators: French settings use a
// narrow no-break space, which nobody types.
bool IsSpaceSeparator(std::string_view sep) {
    return sep == " " || sep == "\u00A0" || sep == "\u202F";
}

// The whole digits with the regional thousands separator after every third digit from the right.
std::string Grouped(const std::string& whole, const RegionalSettings& rs) {
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        out.push_back(whole[i]);
        // Counts the digits still to come, so groups form from the right. In "1234567" six digits
        // are left after the 1 and three after the 4, which gives 1.234.567 with a point as
        // separator. The test for left > 0 keeps a separator from ending the text.
        const size_t left = whole.size() - i - 1;
        if (left > 0 && left % 3 == 0) {
            out += rs.ThousandSep;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Number patterns.

enum class PatternKind { Zero, Hash, Point, Percent, GroupComma, Literal };

// One unit of a number pattern. The kind can change after splitting: ApplyPattern turns surplus
// points and commas into literals.
struct PatternElement {
    PatternKind kind;
    std::string text;  // for literals
};

// Cuts a pattern into elements without judging their place. Plain characters become literals byte
// by byte; a multi-byte character still comes out whole because its bytes are written in order.
std::vector<PatternElement> SplitPattern(std::string_view pattern) {
    std::vector<PatternElement> out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        switch (c) {
            case '0':
                out.push_back({PatternKind::Zero, {}});
                break;
            case '#':
                out.push_back({PatternKind::Hash, {}});
                break;
            case '.':
                out.push_back({PatternKind::Point, {}});
                break;
            case '%':
                out.push_back({PatternKind::Percent, {}});
                break;
            case ',':
                out.push_back({PatternKind::GroupComma, {}});
                break;
            case '\\':
                // The character after a backslash is taken literally and skipped by the ++i, so
                // "\\#" writes a number sign. A backslash at the very end has nothing to protect
                // and writes nothing.
                if (i + 1 < pattern.size()) {
                    out.push_back({PatternKind::Literal, std::string(1, pattern[++i])});
                }
                break;
            case '"': {
                const size_t close = pattern.find('"', i + 1);
                // Without a closing quote the literal runs to the end of the pattern. Setting i to
                // end lets the loop's own ++i step over the closing quote.
                const size_t end = close == std::string_view::npos ? pattern.size() : close;
                out.push_back({PatternKind::Literal, std::string(pattern.substr(i + 1, end - i - 1))});
                i = end;
                break;
            }
            default:
                out.push_back({PatternKind::Literal, std::string(1, c)});
        }
    }
    return out;
}

bool IsDigitPlace(PatternKind k) {
    return k == PatternKind::Zero || k == PatternKind::Hash;
}

// Works in passes: classify points and commas, scale for percent, round, decide what each digit
// place writes, then emit the elements in order. Rounding has to come before the places are filled
// because a carry can add a whole digit. The value is taken by copy since the percent step changes
// it.
std::string ApplyPattern(DecimalDigits value, std::string_view pattern, const RegionalSettings& rs) {
    std::vector<PatternElement> elems = SplitPattern(pattern);

    // Only the first point is the decimal point; later ones are written as they stand.
    size_t point = elems.size();
    // Without a point, the variable stays at elems.size(), so every test i < point holds and all
    // digit places belong to the whole part.
    for (size_t i = 0; i < elems.size(); ++i) {
        if (elems[i].kind == PatternKind::Point) {
            if (point == elems.size()) {
                point = i;
            } else {
                elems[i] = {PatternKind::Literal, "."};
            }
        }
    }
    // A comma asks for thousands separators only between digit places of the whole part.
    bool grouping = false;
    // In "#,##0.00" the comma has digit places on both sides before the point, so grouping is
    // switched on. In ",0" or "0.0,0" it does not, and the comma is written as text.
    for (size_t i = 0; i < elems.size(); ++i) {
        if (elems[i].kind != PatternKind::GroupComma) {
            continue;
        }
        bool before = false;
        bool after = false;
        for (size_t j = 0; j < i; ++j) {
            before = before || IsDigitPlace(elems[j].kind);
        }
        for (size_t j = i + 1; j < point; ++j) {
            after = after || IsDigitPlace(elems[j].kind);
        }
        if (i < point && before && after) {
            grouping = true;
        } else {
            elems[i] = {PatternKind::Literal, ","};
        }
    }

    // Both lists hold indexes into elems, not the elements themselves, so placeText can be filled
    // by pattern position and read again in the final pass.
    std::vector<size_t> wholePlaces;
    std::vector<size_t> fracPlaces;
    bool percent = false;
    for (size_t i = 0; i < elems.size(); ++i) {
        if (IsDigitPlace(elems[i].kind)) {
            (i < point ? wholePlaces : fracPlaces).push_back(i);
        }
        percent = percent || elems[i].kind == PatternKind::Percent;
    }

    // Multiplies by 100 by moving the decimal point, without floating-point error. Digits 125 with
    // scale 3 (0.125) become scale 1, that is 12.5; digits 7 with scale 0 get two zeros and become
    // 700. This happens once however many percent signs there are, and before rounding, so the
    // decimals asked for are those of the percentage.
    if (percent) {
        if (value.scale >= 2) {
            value.scale -= 2;
        } else {
            value.digits.append(static_cast<size_t>(2 - value.scale), '0');
            value.scale = 0;
        }
    }
    // Rounds to as many decimals as the pattern has fraction places. The code below reads one
    // digit of frac for each of these places, so the two counts must agree.
    const DecimalDigits rounded = RoundHalfAway(value, static_cast<int>(fracPlaces.size()));
    const std::string whole = rounded.whole();
    const std::string frac = rounded.fraction();

    // What each whole digit place writes: the first one takes every digit that has no place of
    // its own; places to the left of the number write "0" from the first "0" place on.
    std::vector<std::string> placeText(elems.size());
    const size_t n = wholePlaces.size();
    if (n > 0) {
        const size_t len = whole.size();
        bool zeroSeen = false;
        for (size_t p = 0; p < n; ++p) {
            const PatternElement& e = elems[wholePlaces[p]];
            zeroSeen = zeroSeen || e.kind == PatternKind::Zero;
            // With enough digits the first place takes the surplus: 1234 under "00" gives "123"
            // and "4". With too few, the number sits at the right and the places before it are
            // filler: 5 under "#00" gives nothing, "0" and "5".
            if (len >= n) {
                placeText[wholePlaces[p]] =
                    p == 0 ? whole.substr(0, len - n + 1) : whole.substr(len - n + p, 1);
            } else if (p >= n - len) {
                placeText[wholePlaces[p]] = whole.substr(p - (n - len), 1);
            } else if (zeroSeen) {
                placeText[wholePlaces[p]] = "0";
            }
        }
    }
    // Trailing "#" places of the fraction write nothing for trailing zeros.
    size_t fracKept = fracPlaces.size();
    // With "0.##", 1.50 has the fraction "50", and its last place is dropped to give 1.5. The loop
    // stops at the first "0" place or nonzero digit from the right, so zeros inside the fraction
    // stay.
    while (fracKept > 0 && elems[fracPlaces[fracKept - 1]].kind == PatternKind::Hash &&
           frac[fracKept - 1] == '0') {
        --fracKept;
    }
    for (size_t p = 0; p < fracPlaces.size(); ++p) {
        placeText[fracPlaces[p]] = p < fracKept ? frac.substr(p, 1) : "";
    }

    // Counts the digits that will really be written, filler zeros included, rather than the length
    // of whole. That way padding is grouped too: 12 under "0,000" writes 0012 and comes out as
    // 0.012 with a point as separator.
    size_t wholeDigitsLeft = 0;
    for (const size_t i : wholePlaces) {
        wholeDigitsLeft += placeText[i].size();
    }
    // Without any whole digit place the whole digits go before the decimal point, or before
    // the percent sign of a pattern without any point.
    bool wholeWritten = n > 0;
    // The sign goes before everything else, leading literals included, and is taken from the
    // rounded value.
    std::string out = rounded.negative ? "-" : "";
    for (size_t i = 0; i < elems.size(); ++i) {
        const PatternElement& e = elems[i];
        // Under ".00" the value 12.5 has no place for its 12, so these digits are written when the
        // point is reached. The flag makes sure this happens once. A pattern made only of literals
        // never gets here and shows no digits.
        if (!wholeWritten && (e.kind == PatternKind::Point || e.kind == PatternKind::Percent)) {
            out += grouping ? Grouped(whole, rs) : whole;
            wholeWritten = true;
        }
        switch (e.kind) {
            case PatternKind::Zero:
            case PatternKind::Hash:
                // Fraction places are written as they stand; the countdown below is only for whole
                // digits.
                if (i > point) {
                    out += placeText[i];
                    break;
                }
                // Goes digit by digit because the first place can hold several. 1234567 under
                // "#,##0" puts "1234" into the first place, and a separator is needed inside it,
                // after the 1, as well as after the 4.
                for (const char c : placeText[i]) {
                    out.push_back(c);
                    --wholeDigitsLeft;
                    if (grouping && wholeDigitsLeft > 0 && wholeDigitsLeft % 3 == 0) {
                        out += rs.ThousandSep;
                    }
                }
                break;
            // The separator is written even when every fraction place came out empty: 2 under
            // "0.##" gives 2 followed by the separator.
            case PatternKind::Point:
                out += rs.DecimalSep;
                break;
            case PatternKind::Percent:
                out += '%';
                break;
            // Only commas that asked for grouping still have this kind; the separators themselves
            // were written along with the digits.
            case PatternKind::GroupComma:
                break;
            case PatternKind::Literal:
                out += e.text;
                break;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Dates and times.

constexpr std::array<std::string_view, 12> kMonthShort = {"Jan", "Feb", "M\u00E4r", "Apr", "Mai", "Jun",
                                                          "Jul", "Aug", "Sep",      "Okt", "Nov", "Dez"};
// Indexed by month minus 1, like the short names. MonthOfName also searches both tables, so a
// change here alters what is accepted as input as well as what is shown.
constexpr std::array<std::string_view, 12> kMonthLong = {"Januar",    "Februar", "M\u00E4rz", "April",
                                                         "Mai",       "Juni",    "Juli",      "August",
                                                         "September", "Oktober", "November",  "Dezember"};
// Starts on Sunday because the index comes straight from Weekday. The order must not be changed to
// a Monday start without adapting that call.
constexpr std::array<std::string_view, 7> kDayShort = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
constexpr std::array<std::string_view, 7> kDayLong = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                      "Donnerstag", "Freitag", "Samstag"};

// None marks literal text between the fields.
enum class DateField { Day, Month, Year, None };

// Short date patterns come with the letters of Windows (dd.MM.yy, d/M/yyyy) or with the German
// letters of the built-in default (TT.MM.JJ).
DateField FieldOf(char c) {
    // Letter case makes no difference, so a lower-case m is a month and not minutes; times are
    // built from their own settings and not from a pattern.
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

// A run of letters of one field, or a piece of literal text. The count decides the form that
// FormatDateWith writes.
struct DateToken {
    DateField field = DateField::None;
    size_t count = 0;     // letters of the field
    std::string literal;  // for DateField::None
};

// Shared by output, by the order of typed dates and by the separator check, so all three read a
// pattern alike. "dd.MM.yy" gives day 2, ".", month 2, ".", year 2.
std::vector<DateToken> SplitDatePattern(std::string_view pattern) {
    std::vector<DateToken> out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            // Quoted text; two quotes stand for one.
            std::string lit;
            size_t j = i + 1;
            while (j < pattern.size()) {
                // A doubled quote adds one quote to the text and the scan goes on; a single one
                // closes it.
                if (pattern[j] == '\'') {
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
            // Steps over the closing quote. If there was none, j is already at the end and i goes
            // one past it, which still ends the loop.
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
        // The run is compared by field and not by letter, so upper and lower case or German and
        // English letters may mix within one field.
        while (j < pattern.size() && FieldOf(pattern[j]) == f) {
            ++j;
        }
        out.push_back({f, j - i, {}});
        i = j;
    }
    return out;
}

// Needs c and d to stand for the same moment: the numbers come from c, while d serves only to find
// the weekday.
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
                    // Three letters give the short weekday name and more give the long one. A
                    // negative weekday writes nothing rather than being used as an index.
                    const int wd = Weekday(d);
                    out += wd < 0 ? "" : (t.count == 3 ? kDayShort : kDayLong)[static_cast<size_t>(wd)];
                }
                break;
            case DateField::Month:
                if (t.count == 1) {
                    out += std::to_string(c.month);
                } else if (t.count == 2) {
                    out += TwoDigits(c.month);
                } else {
                    // Needs a month from 1 to 12, as the index is not checked here.
                    out += (t.count == 3 ? kMonthShort : kMonthLong)[static_cast<size_t>(c.month - 1)];
                }
                break;
            case DateField::Year:
                // For 2005 one letter gives "5", two give "05", and three or more give "2005".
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

// In 12-hour form the designator has to be chosen before the hour is reduced. Hour 0 becomes 12
// with the AM symbol, 12 stays 12 with the PM symbol, and 13 becomes 1 with the PM symbol.
std::string FormatTimeWith(const CivilTime& c, bool seconds, bool clock24, const RegionalSettings& rs) {
    int hour = c.hour;
    std::string designator;
    if (!clock24) {
        designator = hour < 12 ? rs.AmSymbol : rs.PmSymbol;
        hour %= 12;
        if (hour == 0) {
            hour = 12;
        }
    }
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
    // Time separators are refused unless the date separator uses the same character.
    // ParseRegionalDateTime tries a date first, so without this "12:10:05" would be read as a day,
    // month and year.
    const bool timeChar = rs.TimeSep.find(c) != std::string::npos || c == ':';
    const bool dateChar = rs.DateSep.find(c) != std::string::npos;
    if (timeChar && !dateChar) {
        return false;
    }
    if (dateChar) {
        return true;
    }
    if (c == '.' || c == '/' || c == '-' || c == ' ' || c == '\t' || c == ',') {
        return true;
    }
    // Literal characters of the user's own pattern are accepted as well. Digits and field letters
    // are left out, since they would be confused with the parts of the date.
    for (const DateToken& t : SplitDatePattern(rs.ShortDateFormat)) {
        if (t.field == DateField::None && t.literal.find(c) != std::string::npos && !IsDigit(c) &&
            FieldOf(c) == DateField::None) {
            return true;
        }
    }
    return false;
}

// Bytes from 0x80 up count as letters so that the umlaut in "März" stays within its word. The cast
// is needed because char may be signed. The bytes of no-break spaces match too, so callers must
// test for blanks first.
bool IsWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || u >= 0x80;
}

// Gives 1 to 12, or 0 when the word is no month name. The whole word must match a short or long
// name, so "Janu" is not accepted.
int MonthOfName(std::string_view word) {
    for (size_t i = 0; i < 12; ++i) {
        if (EqualsIgnoringCase(word, kMonthShort[i]) || EqualsIgnoringCase(word, kMonthLong[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    // The umlaut may come in either letter case.
    if (EqualsIgnoringCase(word, "M\u00C4R") || EqualsIgnoringCase(word, "M\u00C4RZ")) {
        return 3;
    }
    return 0;
}

// Lets ParseDate skip a weekday in front of a date. Whether that weekday fits the date is not
// checked.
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
    // Only the first appearance of a field counts. "dddd, d. MMMM yyyy" has two day fields but
    // still gives day, month, year; "M/d/yyyy" gives month, day, year.
    for (const DateToken& t : SplitDatePattern(pattern)) {
        if (t.field == DateField::None) {
            continue;
        }
        bool seen = false;
        for (size_t i = 0; i < n; ++i) {
            seen = seen || order[i] == t.field;
        }
        if (!seen && n < 3) {
            order[n++] = t.field;
        }
    }
    if (n != 3) {
        return {DateField::Day, DateField::Month, DateField::Year};
    }
    return order;
}

// Expects nothing but digits, which callers ensure by cutting out digit runs. The length limit, 4
// at most here, also keeps the int from overflowing. An empty run gives no number, which is how
// ParseTime refuses "12:".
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

// First collects numbers and month names from left to right, then assigns them by the order of the
// short date pattern. "5. März 2024" under TT.MM.JJ gives the parts 5, month 3 and 2024.
// Separators only divide the parts; their kind and number are not compared with the pattern.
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
            // The word also ends at a no-break space, whose bytes would otherwise pass as letters
            // and glue the month to the year.
            while (j < text.size() && IsWordByte(text[j]) && !StartsWithBlank(text.substr(j), blank)) {
                ++j;
            }
            const std::string_view word = text.substr(i, j - i);
            // A month name becomes a part with empty digits, and a weekday adds no part. Any other
            // word refuses the whole text.
            if (const int m = MonthOfName(word); m > 0) {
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
    // Nothing is filled in for a missing part, so "5.3." is no date and a decimal number such as
    // "12,5" is not mistaken for one.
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
            // A name is unambiguous but must still stand where the pattern has the month: "März 5
            // 2024" is refused under day-month-year.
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
            // Only the year is left here. Years of three or four digits are taken as written.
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
    // The month is checked before DaysInMonth is called, so that function only gets months from 1
    // to 12. The lower limit catches years typed with leading zeros, such as "0050".
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    return FromCivil(year, month, day);
}

// A time of day "h:mm", "h:mm:ss" or "h" with an AM/PM designator, as a fraction of a day.
std::optional<double> ParseTime(std::string_view text, const RegionalSettings& rs) {
    int designator = 0;  // 1 AM, 2 PM
    // The regional symbols are tried before plain AM and PM, and the first match ends the search.
    // The caller passes trimmed text, so the designator stands at the very end.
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
    // Each round adds a part, even an empty one, so parts[0] exists for empty text too. Empty
    // parts are refused later, when SmallNumber gets them.
    while (true) {
        size_t j = i;
        while (j < text.size() && IsDigit(text[j])) {
            ++j;
        }
        parts.push_back(text.substr(i, j - i));
        if (j == text.size()) {
            break;
        }
        const std::string_view rest = text.substr(j);
        // The colon is accepted beside the regional separator, which is tried first because it may
        // be longer than one character.
        if (!rs.TimeSep.empty() && rest.starts_with(rs.TimeSep)) {
            i = j + rs.TimeSep.size();
        } else if (rest.front() == ':') {
            i = j + 1;
        } else {
            return std::nullopt;
        }
    }
    // A bare number without a designator is no time, so "12" is refused while "12 PM" is accepted.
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
    // The remainder turns 12 into 0 before the afternoon adds 12: 12 AM gives 0, 12 PM gives 12, 3
    // PM gives 15. Hours such as 0 or 14 are refused together with a designator.
    if (designator != 0) {
        if (h < 1 || h > 12) {
            return std::nullopt;
        }
        h = h % 12 + (designator == 2 ? 12 : 0);
    } else if (h > 23) {
        return std::nullopt;
    }
    // The result is at least 0 and less than 1: 18:00 is 64800 seconds, or 0.75 of a day.
    return (h * 3600 + *minute * 60 + *second) / kSecondsPerDay;
}

// ---------------------------------------------------------------------------------------------
// Regional numbers.

struct ReadAmount {
    // The digits of an amount with all separators removed. One of whole and frac may be empty, but
    // ReadDigits never returns both empty.
    bool negative = false;
    std::string whole;
    std::string frac;
};

// The number in the middle of a regional amount: whole digits, thousands separators at their
// places (every third digit from the decimal separator, so that "3.5" is not read as 35 under
// German settings), the decimal separator and the decimal digits.
std::optional<ReadAmount> ReadDigits(std::string_view s, const RegionalSettings& rs) {
    ReadAmount a;
    std::vector<size_t> groups;
    size_t group = 0;
    bool inFraction = false;
    // When the setting is a space of any width, any blank is accepted in its place.
    const bool spaceSep = IsSpaceSeparator(rs.ThousandSep);
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (IsDigit(c)) {
            (inFraction ? a.frac : a.whole).push_back(c);
            ++group;
            ++i;
            continue;
        }
        // Tested before the thousands separator, so the decimal one wins if both settings are
        // equal. A second decimal separator falls through to the refusal below.
        if (!inFraction && !rs.DecimalSep.empty() && s.substr(i).starts_with(rs.DecimalSep)) {
            inFraction = true;
            i += rs.DecimalSep.size();
            continue;
        }
        size_t sepLen = 0;
        if (!rs.ThousandSep.empty() && s.substr(i).starts_with(rs.ThousandSep)) {
            sepLen = rs.ThousandSep.size();
        } else if (spaceSep) {
            StartsWithBlank(s.substr(i), sepLen);
        }
        // Refuses an unknown character, a separator among the decimals, and a separator with no
        // digit since the previous one, as in "1..000".
        if (sepLen == 0 || inFraction || group == 0) {
            return std::nullopt;
        }
        groups.push_back(group);
        group = 0;
        i += sepLen;
    }
    // ",5" and "5," are both numbers under German settings; the separator alone is not.
    if (a.whole.empty() && a.frac.empty()) {
        return std::nullopt;
    }
    // The first group may be shorter than three digits, the others may not. The last one is found
    // by subtraction, because group goes on counting into the fraction. "1.234,5" has the group 1
    // and 4 - 1 = 3 digits after it, so it passes; "3.5" leaves 2 - 1 = 1 and is refused.
    if (!groups.empty()) {
        if (groups.front() > 3) {
            return std::nullopt;
        }
        for (size_t k = 1; k < groups.size(); ++k) {
            if (groups[k] != 3) {
                return std::nullopt;
            }
        }
        size_t grouped = 0;
        for (const size_t g : groups) {
            grouped += g;
        }
        if (a.whole.size() - grouped != 3) {
            return std::nullopt;
        }
    }
    return a;
}

// A regional amount: the number with an optional sign or parentheses and, for money, the
// currency symbol before or after it, each with or without blanks between.
std::optional<ReadAmount> ReadRegional(std::string_view text, const RegionalSettings& rs, bool currency) {
    std::string_view s = TrimBlanks(text);
    bool parens = false;
    // The length test keeps front and back away from empty text. The parentheses must enclose
    // everything, so a currency symbol is accepted inside them but not outside.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        parens = true;
        s = TrimBlanks(s.substr(1, s.size() - 2));
    }
    bool signSeen = false;
    bool negative = false;
    bool symbolSeen = false;
    const std::string_view symbol = currency ? std::string_view(rs.CurrencySymbol) : std::string_view();
    // Repeats until nothing more comes off, so sign and symbol may stand in either order, as in
    // "-€5" or "€-5". The flags carry over into the loop for the end of the text, so each is taken
    // once in all; in "-5-" the second sign stays and makes ReadDigits refuse.
    for (bool progress = true; progress;) {
        progress = false;
        if (!signSeen && !s.empty() && (s.front() == '-' || s.front() == '+')) {
            signSeen = true;
            negative = s.front() == '-';
            s = TrimBlanks(s.substr(1));
            progress = true;
        } else if (!symbolSeen && StartsWithIgnoringCase(s, symbol)) {
            symbolSeen = true;
            s = TrimBlanks(s.substr(symbol.size()));
            progress = true;
        }
    }
    for (bool progress = true; progress;) {
        progress = false;
        if (!signSeen && !s.empty() && (s.back() == '-' || s.back() == '+')) {
            signSeen = true;
            negative = s.back() == '-';
            s = TrimBlanks(s.substr(0, s.size() - 1));
            progress = true;
        } else if (!symbolSeen && EndsWithIgnoringCase(s, symbol)) {
            symbolSeen = true;
            s = TrimBlanks(s.substr(0, s.size() - symbol.size()));
            progress = true;
        }
    }
    // Parentheses already mean negative, so "(-5)" would state the sign twice and is refused.
    if (parens && signSeen) {
        return std::nullopt;
    }
    auto a = ReadDigits(s, rs);
    if (!a) {
        return std::nullopt;
    }
    a->negative = parens || negative;
    return a;
}

// Gives the number parsers a fixed form with a point and at least one whole digit: ",5" becomes
// "0.5". The point stays even without decimals, so 5 becomes "5.".
std::string PlainText(const ReadAmount& a) {
    return (a.negative ? "-" : "") + (a.whole.empty() ? std::string("0") : a.whole) + "." + a.frac;
}

}  // namespace

std::string FormatCurrency(Money amount, const RegionalSettings& rs) {
    // Keeps the number of decimals between 0 and 9, whatever the setting says.
    const int digits = rs.CurrencyDigits < 0 ? 0 : (rs.CurrencyDigits > 9 ? 9 : rs.CurrencyDigits);
    const DecimalDigits rounded = RoundHalfAway(DecimalOf(amount), digits);
    const std::string whole = rounded.whole();
    // The whole part can come back empty for amounts below one, and a zero is then shown before
    // the separator.
    std::string number = Grouped(whole.empty() ? "0" : whole, rs);
    if (digits > 0) {
        number += rs.DecimalSep + rounded.fraction();
    }
    // S the symbol, N the number; the forms as Windows numbers them.
    static constexpr std::array<std::string_view, 4> kPositive = {"SN", "NS", "S N", "N S"};
    // The index is the value of NegativeCurrencyFormat, so the entries must keep their order.
    static constexpr std::array<std::string_view, 16> kNegative = {
        "(SN)", "-SN",  "S-N",  "SN-",  "(NS)", "-NS",  "N-S",   "NS-",
        "-N S", "-S N", "N S-", "S N-", "S -N", "N- S", "(S N)", "(N S)"};
    // Settings outside the tables fall back to the number, a blank and the symbol, and for
    // negative amounts to the same with a leading minus: "1.234,50 €" and "-1.234,50 €".
    const size_t pos =
        rs.CurrencyPosition >= 0 && rs.CurrencyPosition <= 3 ? static_cast<size_t>(rs.CurrencyPosition) : 3;
    const size_t neg = rs.NegativeCurrencyFormat >= 0 && rs.NegativeCurrencyFormat <= 15
                           ? static_cast<size_t>(rs.NegativeCurrencyFormat)
                           : 8;
    const std::string_view form = rounded.negative ? kNegative[neg] : kPositive[pos];
    std::string out;
    for (const char c : form) {
        if (c == 'S') {
            out += rs.CurrencySymbol;
        } else if (c == 'N') {
            // Without a currency symbol the blanks of the form are dropped as well, so the text
            // neither starts nor ends with a stray one.
            out += number;
        } else if (c != ' ' || !rs.CurrencySymbol.empty()) {
            out.push_back(c);
        }
    }
    return out;
}

// A value that ToCivil cannot turn into a calendar date gives an empty text; the other date and
// time formatters do the same.
std::string FormatShortDate(OleDate d, const RegionalSettings& rs) {
    const auto c = ToCivil(d);
    return c ? FormatDateWith(*c, d, rs.ShortDateFormat) : std::string();
}

std::string FormatLongTime(OleDate d, const RegionalSettings& rs) {
    const auto c = ToCivil(d);
    return c ? FormatTimeWith(*c, true, rs.TimeFormat24 != 0, rs) : std::string();
}

// Uses the 24-hour clock whatever TimeFormat24 says, unlike the long time, and leaves out the
// seconds.
std::string FormatShortTime(OleDate d, const RegionalSettings& rs) {
    const auto c = ToCivil(d);
    return c ? FormatTimeWith(*c, false, true, rs) : std::string();
}

// Writes the time even at midnight, so the text has both parts for every valid date.
std::string FormatGeneralDate(OleDate d, const RegionalSettings& rs) {
    const auto c = ToCivil(d);
    if (!c) {
        return {};
    }
    return FormatDateWith(*c, d, rs.ShortDateFormat) + " " +
           FormatTimeWith(*c, true, rs.TimeFormat24 != 0, rs);
}

std::string FormatPattern(double value, std::string_view pattern, const RegionalSettings& rs) {
    // Infinity and NaN have no decimal digits to place in a pattern, so they give an empty text.
    if (!std::isfinite(value)) {
        return {};
    }
    return ApplyPattern(DecimalOf(value), pattern, rs);
}

// Goes from the amount straight to decimal digits, without a detour through double.
std::string FormatPattern(Money value, std::string_view pattern, const RegionalSettings& rs) {
    return ApplyPattern(DecimalOf(value), pattern, rs);
}

std::string FormatGeneralNumber(double value, const RegionalSettings& rs) {
    if (!std::isfinite(value)) {
        return {};
    }
    const DecimalDigits d = Trimmed(DecimalOf(value));
    const std::string whole = d.whole();
    // Leaves out the sign for zero, so negative zero is shown as "0". This form has no thousands
    // separators.
    std::string out = d.negative && !d.isZero() ? "-" : "";
    out += whole.empty() ? "0" : whole;
    if (d.scale > 0) {
        out += rs.DecimalSep + d.fraction();
    }
    return out;
}

std::optional<Money> ParseRegionalMoney(std::string_view text, const RegionalSettings& rs) {
    const auto a = ReadRegional(text, rs, true);
    if (!a) {
        return std::nullopt;
    }
    // The amount stays text up to this call and never becomes a double, which could not hold every
    // decimal fraction exactly.
    return ParseNumberMoney(PlainText(*a));
}

std::optional<double> ParseRegionalNumber(std::string_view text, const RegionalSettings& rs) {
    const auto a = ReadRegional(text, rs, false);
    if (!a) {
        return std::nullopt;
    }
    const std::string plain = PlainText(*a);
    double v = 0;
    // from_chars ignores the locale and expects a point, which is what PlainText writes. The test
    // below demands that the whole text was used and refuses values beyond the range of double.
    const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (r.ec != std::errc() || r.ptr != plain.data() + plain.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    // Turns negative zero, as typed with "-0", into plain zero.
    return v == 0 ? 0.0 : v;
}

std::optional<int16_t> ParseRegionalInt16(std::string_view text, const RegionalSettings& rs) {
    const auto v = ParseRegionalNumber(text, rs);
    if (!v) {
        return std::nullopt;
    }
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double r = std::nearbyint(*v);
    // The range is tested after rounding and before the cast, which would be undefined for larger
    // values. 32767.4 rounds to 32767 and is accepted, while 32767.5 rounds to 32768 and is
    // refused.
    if (r < -32768.0 || r > 32767.0) {
        return std::nullopt;
    }
    return static_cast<int16_t>(r);
}

std::optional<OleDate> ParseRegionalDateTime(std::string_view text, const RegionalSettings& rs) {
    const std::string_view t = TrimBlanks(text);
    if (t.empty()) {
        return std::nullopt;
    }
    // The whole text is tried as a date first, because a date may itself contain blanks, as in "5.
    // 3. 2024". A time alone comes back as a bare fraction, with the day number 0.
    if (const auto d = ParseDate(t, rs)) {
        return *d;
    }
    if (const auto tm = ParseTime(t, rs)) {
        return *tm;
    }
    // A date and a time: try every blank as the place where the time begins.
    for (size_t i = 0; i < t.size(); ++i) {
        size_t len = 0;
        if (!StartsWithBlank(t.substr(i), len)) {
            continue;
        }
        // For "5. 3. 2024 14:30" the first two blanks leave no complete date on the left; the
        // third one does, and the rest is a time. The time is only parsed once the left side is a
        // date.
        const auto d = ParseDate(TrimBlanks(t.substr(0, i)), rs);
        const auto tm = d ? ParseTime(TrimBlanks(t.substr(i)), rs) : std::nullopt;
        // For example, day -2 with 06:00 gives -2.25, while day 2 with 06:00 gives 2.25.
        if (d && tm) {
            // Before 30 December 1899 the fraction counts forward from the whole day, so the
            // time is subtracted from the negative day number.
            return *d < 0 ? *d - *tm : *d + *tm;
        }
    }
    return std::nullopt;
}

std::optional<bool> ParseRegionalBool(std::string_view text, const RegionalSettings& rs) {
    const std::string_view t = TrimBlanks(text);
    // Only these two English words are known, in any letter case. Other text has to be a regional
    // number, where zero is false and anything else is true.
    if (EqualsIgnoringCase(t, "True")) {
        return true;
    }
    if (EqualsIgnoringCase(t, "False")) {
        return false;
    }
    const auto v = ParseRegionalNumber(t, rs);
    if (!v) {
        return std::nullopt;
    }
    return *v != 0;
}

}  // namespace quentaro
