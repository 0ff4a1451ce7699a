// SPDX-License-Identifier: GPL-3.0-or-later
// The regional conversions of texts into money, numbers, whole numbers and booleans.
#include <charconv>
#include <cmath>
#include <vector>

#include "regional/formats.hpp"
#include "regional/number_text.hpp"
#include "regional/regional_text.hpp"

namespace quentaro {

namespace {

using regional_text::EndsWithIgnoringCase;
using regional_text::EqualsIgnoringCase;
using regional_text::IsDigit;
using regional_text::IsSpaceSeparator;
using regional_text::StartsWithBlank;
using regional_text::StartsWithIgnoringCase;
using regional_text::TrimBlanks;

struct ReadAmount {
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
        if (sepLen == 0 || inFraction || group == 0) {
            return std::nullopt;
        }
        groups.push_back(group);
        group = 0;
        i += sepLen;
    }
    if (a.whole.empty() && a.frac.empty()) {
        return std::nullopt;
    }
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
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        parens = true;
        s = TrimBlanks(s.substr(1, s.size() - 2));
    }
    bool signSeen = false;
    bool negative = false;
    bool symbolSeen = false;
    const std::string_view symbol = currency ? std::string_view(rs.CurrencySymbol) : std::string_view();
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

std::string PlainText(const ReadAmount& a) {
    return (a.negative ? "-" : "") + (a.whole.empty() ? std::string("0") : a.whole) + "." + a.frac;
}

}  // namespace

std::optional<Money> ParseRegionalMoney(std::string_view text, const RegionalSettings& rs) {
    const auto a = ReadRegional(text, rs, true);
    if (!a) {
        return std::nullopt;
    }
    const std::optional<Money> m = ParseNumberMoney(PlainText(*a));
    // An amount a person types or an earlier release wrote stays far below this; refusing the
    // rest keeps every sum and product the accounts form (free hours times the hourly rate,
    // corrections of the run's costs) inside the range of an amount.
    if (!m || *m > kMaxRegionalMoney || *m < -kMaxRegionalMoney) {
        return std::nullopt;
    }
    return m;
}

std::optional<double> ParseRegionalNumber(std::string_view text, const RegionalSettings& rs) {
    const auto a = ReadRegional(text, rs, false);
    if (!a) {
        return std::nullopt;
    }
    const std::string plain = PlainText(*a);
    double v = 0;
    const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (r.ec != std::errc() || r.ptr != plain.data() + plain.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v == 0 ? 0.0 : v;
}

std::optional<int16_t> ParseRegionalInt16(std::string_view text, const RegionalSettings& rs) {
    const auto v = ParseRegionalNumber(text, rs);
    if (!v) {
        return std::nullopt;
    }
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double r = std::nearbyint(*v);
    if (r < -32768.0 || r > 32767.0) {
        return std::nullopt;
    }
    return static_cast<int16_t>(r);
}

std::optional<bool> ParseRegionalBool(std::string_view text, const RegionalSettings& rs) {
    const std::string_view t = TrimBlanks(text);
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
