// SPDX-License-Identifier: GPL-3.0-or-later
#include "regional/number_text.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "regional/decimal_digits.hpp"

namespace quentaro {

namespace {

// The digits with "." as the point, no "0" before the point, no trailing zeros: 24.6, .12, 0.
std::string PlainDecimal(const DecimalDigits& value) {
    const DecimalDigits t = Trimmed(value);
    const std::string whole = t.whole();
    if (t.scale == 0) {
        return whole.empty() ? "0" : whole;
    }
    return whole + "." + t.fraction();
}

// The part of a number text that the settings file's reader looks at: leading blanks
// skipped, an optional sign, then digits with at most one point.
struct NumberSpan {
    bool negative = false;
    std::string_view whole;
    std::string_view frac;
    size_t end = 0;  // where the reader stopped
};

NumberSpan ScanNumber(std::string_view text) {
    NumberSpan n;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        n.negative = text[i] == '-';
        ++i;
    }
    const size_t wholeStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    n.whole = text.substr(wholeStart, i - wholeStart);
    if (i < text.size() && text[i] == '.') {
        const size_t fracStart = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        n.frac = text.substr(fracStart, i - fracStart);
    }
    n.end = i;
    return n;
}

}  // namespace

bool IsWholeNumberText(std::string_view text) {
    const NumberSpan n = ScanNumber(text);
    return (!n.whole.empty() || !n.frac.empty()) &&
           text.substr(n.end).find_first_not_of(" \t") == std::string_view::npos;
}

std::string NumberText(Money value) {
    return (value.raw() < 0 ? "-" : " ") + PlainDecimal(DecimalOf(value));
}

std::string NumberTextDays(OleDate value) {
    // Fifteen significant digits written without an exponent, so that the reader (digits and a
    // point only) gets the whole number back. A value that cannot be a date is stored as zero
    // rather than as a text the reader cannot take back.
    const DecimalDigits d = DecimalOf(value);
    return (d.negative && !d.isZero() ? "-" : " ") + PlainDecimal(d);
}

std::string NumberTextInt(int64_t value) {
    return (value < 0 ? "" : " ") + std::to_string(value);
}

std::optional<Money> ParseNumberMoney(std::string_view text) {
    const NumberSpan n = ScanNumber(text);
    // Whole part and the first four decimals exactly, the rest only decides the rounding.
    __int128 raw = 0;
    constexpr __int128 kLimit = static_cast<__int128>(std::numeric_limits<int64_t>::max());
    for (const char c : n.whole) {
        raw = raw * 10 + (c - '0');
        if (raw > kLimit) {
            return std::nullopt;
        }
    }
    for (size_t i = 0; i < 4; ++i) {
        raw = raw * 10 + (i < n.frac.size() ? n.frac[i] - '0' : 0);
        if (raw > kLimit) {
            return std::nullopt;
        }
    }
    if (n.frac.size() > 4) {
        const std::string_view rest = n.frac.substr(4);
        const bool aboveHalf =
            rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
        const bool half = rest[0] == '5' && !aboveHalf;
        if (aboveHalf || (half && raw % 2 != 0)) {
            ++raw;
            if (raw > kLimit) {
                return std::nullopt;
            }
        }
    }
    return Money::FromRaw(static_cast<int64_t>(n.negative ? -raw : raw));
}

std::optional<OleDate> ParseNumberDays(std::string_view text) {
    const NumberSpan n = ScanNumber(text);
    if (n.whole.empty() && n.frac.empty()) {
        return 0.0;
    }
    // from_chars is independent of the C locale, which a Qt program sets from the user's.
    std::string plain = "0";
    plain += n.whole;
    plain += '.';
    plain += n.frac;
    plain += '0';
    double value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return n.negative && value != 0 ? -value : value;
}

}  // namespace quentaro
