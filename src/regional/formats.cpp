// SPDX-License-Identifier: GPL-3.0-or-later
#include "regional/formats.hpp"

#include <array>
#include <cmath>
#include <vector>

#include "regional/decimal_digits.hpp"
#include "regional/regional_text.hpp"

namespace quentaro {

namespace {

using regional_text::Grouped;

// Writes numbers and money amounts as regional text. For a pattern, the text is split into
// elements and laid out into whole and fraction digit places; the value is scaled for percent,
// rounded to the number of fraction places, and its digits are dealt out over the places before
// everything is written from left to right. Currency amounts fill a form picked by the settings
// instead, and general numbers show just the digits they need. All these ways work on
// DecimalDigits, so rounding to places happens on decimal digits.
enum class PatternKind { Zero, Hash, Point, Percent, GroupComma, Literal };

// The position of an element in the list is its identity: the place lists and the place texts
// refer to it by index.
struct PatternElement {
    PatternKind kind;
    std::string text;  // for literals
};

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
                // The next character is taken as plain text, so \0 writes a zero and is no digit
                // place. A backslash at the very end writes nothing.
                if (i + 1 < pattern.size()) {
                    out.push_back({PatternKind::Literal, std::string(1, pattern[++i])});
                }
                break;
            case '"': {
                const size_t close = pattern.find('"', i + 1);
                // A quote that is not closed takes the rest of the pattern as text.
                const size_t end = close == std::string_view::npos ? pattern.size() : close;
                out.push_back({PatternKind::Literal, std::string(pattern.substr(i + 1, end - i - 1))});
                // The step of the loop then moves past the closing quote.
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

// A number pattern split into its elements, with the places of its digits.
struct PatternLayout {
    std::vector<PatternElement> elems;
    size_t point = 0;       // the decimal point, or elems.size() without one
    bool grouping = false;  // thousands separators between the whole digits
    // Indexes into elems. This is why LayOut turns a spare point or comma into a literal where it
    // stands and removes nothing.
    std::vector<size_t> wholePlaces;
    std::vector<size_t> fracPlaces;
    bool percent = false;
};

// The order of the passes matters: the point must be known before a comma can be judged and before
// the digit places are divided.
PatternLayout LayOut(std::string_view pattern) {
    PatternLayout l;
    l.elems = SplitPattern(pattern);
    // The size means no point, so all digit places then count as whole ones.
    l.point = l.elems.size();
    // Only the first point is the decimal point; later ones are written as they stand.
    for (size_t i = 0; i < l.elems.size(); ++i) {
        if (l.elems[i].kind == PatternKind::Point) {
            if (l.point == l.elems.size()) {
                l.point = i;
            } else {
                l.elems[i] = {PatternKind::Literal, "."};
            }
        }
    }
    // A comma asks for thousands separators only between digit places of the whole part.
    for (size_t i = 0; i < l.elems.size(); ++i) {
        if (l.elems[i].kind != PatternKind::GroupComma) {
            continue;
        }
        bool before = false;
        bool after = false;
        for (size_t j = 0; j < i; ++j) {
            before = before || IsDigitPlace(l.elems[j].kind);
        }
        // Stops at the point, so a comma to the right of it finds no place after it and becomes
        // plain text.
        for (size_t j = i + 1; j < l.point; ++j) {
            after = after || IsDigitPlace(l.elems[j].kind);
        }
        // In #,##0 the comma has places on both sides and turns grouping on. In 0,.0 it has none
        // between itself and the point and is written as a comma.
        if (i < l.point && before && after) {
            l.grouping = true;
        } else {
            l.elems[i] = {PatternKind::Literal, ","};
        }
    }

    // In #,##0.00 the elements 0, 2, 3 and 4 become whole places, and 6 and 7 fraction places.
    for (size_t i = 0; i < l.elems.size(); ++i) {
        if (IsDigitPlace(l.elems[i].kind)) {
            (i < l.point ? l.wholePlaces : l.fracPlaces).push_back(i);
        }
        l.percent = l.percent || l.elems[i].kind == PatternKind::Percent;
    }
    return l;
}

// The value as the pattern shows it: a percent pattern shows a hundred times the value.
DecimalDigits Scaled(DecimalDigits value, bool percent) {
    if (percent) {
        // Moving the point multiplies without arithmetic: 0.125 is 125 with scale 3, and scale 1
        // makes it 12.5.
        if (value.scale >= 2) {
            value.scale -= 2;
        } else {
            // With fewer than two decimals zeros must fill up: 1.5 is 15 with scale 1, and one
            // zero makes it 150.
            value.digits.append(static_cast<size_t>(2 - value.scale), '0');
            value.scale = 0;
        }
    }
    return value;
}

// The text of each digit place for the rounded value's digits.
std::vector<std::string> PlaceTexts(const PatternLayout& l, const std::string& whole,
                                    const std::string& frac) {
    // What each whole digit place writes: the first one takes every digit that has no place of
    // its own; places to the left of the number write "0" from the first "0" place on.
    std::vector<std::string> placeText(l.elems.size());
    const size_t n = l.wholePlaces.size();
    if (n > 0) {
        const size_t len = whole.size();
        bool zeroSeen = false;
        for (size_t p = 0; p < n; ++p) {
            const PatternElement& e = l.elems[l.wholePlaces[p]];
            // Stays set once a "0" place was met, so a "#" to its right is filled too: 5 under 0##
            // gives 005.
            zeroSeen = zeroSeen || e.kind == PatternKind::Zero;
            // As many digits as places, or more. For 12345 under 00 the first place takes 1234 and
            // the second 5.
            if (len >= n) {
                placeText[l.wholePlaces[p]] =
                    p == 0 ? whole.substr(0, len - n + 1) : whole.substr(len - n + p, 1);
            } else if (p >= n - len) {
                // Fewer digits than places, so the number is set against the right end: two digits
                // in four places go into the last two.
                placeText[l.wholePlaces[p]] = whole.substr(p - (n - len), 1);
            } else if (zeroSeen) {
                placeText[l.wholePlaces[p]] = "0";
            }
        }
    }
    // Trailing "#" places of the fraction write nothing for trailing zeros.
    size_t fracKept = l.fracPlaces.size();
    // frac has one digit for each fraction place, because the value was rounded to that number, so
    // the index stays in range. Under 0.0## the digits 500 keep just the 5, as the "0" place stops
    // the loop.
    while (fracKept > 0 && l.elems[l.fracPlaces[fracKept - 1]].kind == PatternKind::Hash &&
           frac[fracKept - 1] == '0') {
        --fracKept;
    }
    for (size_t p = 0; p < l.fracPlaces.size(); ++p) {
        placeText[l.fracPlaces[p]] = p < fracKept ? frac.substr(p, 1) : "";
    }
    return placeText;
}

std::string WritePattern(const PatternLayout& l, const std::vector<std::string>& placeText,
                         const DecimalDigits& rounded, const std::string& whole, const RegionalSettings& rs) {
    // Counts the digits that will really be written, filling zeros included, so that the
    // separators can be placed from the right.
    size_t wholeDigitsLeft = 0;
    for (const size_t i : l.wholePlaces) {
        wholeDigitsLeft += placeText[i].size();
    }
    // Without any whole digit place the whole digits go before the decimal point, or before
    // the percent sign of a pattern without any point.
    bool wholeWritten = !l.wholePlaces.empty();
    // The sign goes before any literal text of the pattern. It is that of the rounded value, so an
    // amount that rounds to zero has none.
    std::string out = rounded.negative ? "-" : "";
    for (size_t i = 0; i < l.elems.size(); ++i) {
        const PatternElement& e = l.elems[i];
        // Under .00 the value 12.5 thus gets its 12 before the point. For 0.5 whole is empty and
        // the text starts with the separator.
        if (!wholeWritten && (e.kind == PatternKind::Point || e.kind == PatternKind::Percent)) {
            out += l.grouping ? Grouped(whole, rs) : whole;
            wholeWritten = true;
        }
        switch (e.kind) {
            case PatternKind::Zero:
            case PatternKind::Hash:
                // Fraction places are written without grouping. Without a point in the pattern
                // l.point is the size, so this is not reached.
                if (i > l.point) {
                    out += placeText[i];
                    break;
                }
                for (const char c : placeText[i]) {
                    out.push_back(c);
                    --wholeDigitsLeft;
                    // For 1234567 six digits are left after the 1 and three after the 4, and a
                    // separator follows both. The test for more than 0 keeps one from following
                    // the last digit.
                    if (l.grouping && wholeDigitsLeft > 0 && wholeDigitsLeft % 3 == 0) {
                        out += rs.ThousandSep;
                    }
                }
                break;
            case PatternKind::Point:
                // Written even when the "#" places after it stayed empty.
                out += rs.DecimalSep;
                break;
            case PatternKind::Percent:
                out += '%';
                break;
            // Writes nothing itself, as its effect is already in the grouping flag.
            case PatternKind::GroupComma:
                break;
            case PatternKind::Literal:
                out += e.text;
                break;
        }
    }
    return out;
}

// Scaling comes before rounding, so the decimals are those of the shown percentage: 0.1256 under
// 0.0% is rounded as 12.56 to 12.6.
std::string ApplyPattern(DecimalDigits value, std::string_view pattern, const RegionalSettings& rs) {
    const PatternLayout l = LayOut(pattern);
    const DecimalDigits rounded =
        RoundHalfAway(Scaled(value, l.percent), static_cast<int>(l.fracPlaces.size()));
    const std::string whole = rounded.whole();
    return WritePattern(l, PlaceTexts(l, whole, rounded.fraction()), rounded, whole, rs);
}

}  // namespace

std::string_view CurrencyForm(bool negative, const RegionalSettings& rs) {
    // In the forms S stands for the symbol and N for the number; other characters are written as
    // they are. The place in the table is the value of the setting, so the order must not change.
    static constexpr std::array<std::string_view, 4> kPositive = {"SN", "NS", "S N", "N S"};
    static constexpr std::array<std::string_view, 16> kNegative = {
        "(SN)", "-SN",  "S-N",  "SN-",  "(NS)", "-NS",  "N-S",   "NS-",
        "-N S", "-S N", "N S-", "S N-", "S -N", "N- S", "(S N)", "(N S)"};
    if (negative) {
        const int neg = rs.NegativeCurrencyFormat;
        // A setting outside the table falls back to "-N S", which matches the fallback "N S" for
        // positive amounts.
        return kNegative[neg >= 0 && neg <= 15 ? static_cast<size_t>(neg) : 8];
    }
    const int pos = rs.CurrencyPosition;
    return kPositive[pos >= 0 && pos <= 3 ? static_cast<size_t>(pos) : 3];
}

// Limits the setting to 0 to 9. Above four decimals a money amount is merely filled up with zeros.
int CurrencyDecimals(const RegionalSettings& rs) {
    return rs.CurrencyDigits < 0 ? 0 : (rs.CurrencyDigits > 9 ? 9 : rs.CurrencyDigits);
}

std::string FormatCurrency(Money amount, const RegionalSettings& rs) {
    const int digits = CurrencyDecimals(rs);
    const DecimalDigits rounded = RoundHalfAway(DecimalOf(amount), digits);
    const std::string whole = rounded.whole();
    // whole is empty for amounts below 1, and the zero before the separator has to be put in here.
    std::string number = Grouped(whole.empty() ? "0" : whole, rs);
    if (digits > 0) {
        number += rs.DecimalSep + rounded.fraction();
    }
    // Takes the sign after rounding, so an amount that rounds to zero gets the positive form.
    const std::string_view form = CurrencyForm(rounded.negative, rs);
    std::string out;
    for (const char c : form) {
        if (c == 'S') {
            out += rs.CurrencySymbol;
        } else if (c == 'N') {
            out += number;
        } else if (c != ' ' || !rs.CurrencySymbol.empty()) {
            // A blank is written only when there is a symbol to set apart; with an empty symbol "N
            // S" is the bare number without a blank at its end.
            out.push_back(c);
        }
    }
    return out;
}

std::string FormatPattern(double value, std::string_view pattern, const RegionalSettings& rs) {
    // Infinity and NaN have no digits and give an empty text.
    if (!std::isfinite(value)) {
        return {};
    }
    return ApplyPattern(DecimalOf(value), pattern, rs);
}

// Takes the digits straight from the money amount, without a detour through double.
std::string FormatPattern(Money value, std::string_view pattern, const RegionalSettings& rs) {
    return ApplyPattern(DecimalOf(value), pattern, rs);
}

std::string FormatGeneralNumber(double value, const RegionalSettings& rs) {
    if (!std::isfinite(value)) {
        return {};
    }
    // Fifteen digits and then trimming make 0.1 a single 1 with scale 1, free of binary
    // remainders.
    const DecimalDigits d = Trimmed(DecimalOf(value));
    const std::string whole = d.whole();
    std::string out = d.negative && !d.isZero() ? "-" : "";
    out += whole.empty() ? "0" : whole;
    // After trimming, a scale above 0 means that the last decimal is not zero, so the separator
    // does not stand alone.
    if (d.scale > 0) {
        out += rs.DecimalSep + d.fraction();
    }
    return out;
}

}  // namespace quentaro
