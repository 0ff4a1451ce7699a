// SPDX-License-Identifier: GPL-3.0-or-later
#include "regional/decimal_digits.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace quentaro {

// Holds numbers as decimal digit strings, so that rounding and splitting need no binary
// arithmetic. Values come in through DecimalOf, are rounded or trimmed, and are then cut into
// whole and fraction at the scale, counted from the right end. The string may be shorter than the
// scale; the digits absent at the front count as zeros.
std::string DecimalDigits::whole() const {
    const size_t len = digits.size();
    const size_t frac = static_cast<size_t>(scale);
    if (len <= frac) {
        return {};
    }
    const std::string w = digits.substr(0, len - frac);
    const size_t first = w.find_first_not_of('0');
    return first == std::string::npos ? std::string() : w.substr(first);
}

std::string DecimalDigits::fraction() const {
    const size_t frac = static_cast<size_t>(scale);
    if (digits.size() >= frac) {
        return digits.substr(digits.size() - frac);
    }
    // Digits 5 with scale 4 give 0005.
    return std::string(frac - digits.size(), '0') + digits;
}

DecimalDigits DecimalOf(Money value) {
    const int64_t raw = value.raw();
    DecimalDigits d;
    d.negative = raw < 0;
    // Negating as unsigned also works for the smallest int64_t, which has no positive counterpart
    // in that type.
    d.digits = std::to_string(raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw));
    d.scale = 4;
    return d;
}

DecimalDigits DecimalOf(double value) {
    DecimalDigits d;
    if (!std::isfinite(value) || std::fabs(value) < 1e-20) {
        return d;
    }
    d.negative = value < 0;
    // to_chars, not printf: the C library's point follows LC_NUMERIC, which Qt sets from the user's
    // locale, and a German one would put a comma among the digits.
    char buf[64];
    const std::to_chars_result written =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view s(buf, static_cast<size_t>(written.ptr - buf));
    const size_t e = s.find('e');
    for (const char c : s.substr(0, e)) {
        if (c != '.') {
            d.digits.push_back(c);
        }
    }
    int exponent = 0;
    // from_chars takes a minus sign but no plus, so the plus is skipped.
    const size_t expStart = e + 1 + (s[e + 1] == '+' ? 1 : 0);
    std::from_chars(s.data() + expStart, s.data() + s.size(), exponent);
    // The fifteen digits stand for d1.d2..d15 x 10^exponent.
    d.scale = 14 - exponent;
    // For 2e16 the scale would be -2; two added zeros bring it to 0.
    if (d.scale < 0) {
        d.digits.append(static_cast<size_t>(-d.scale), '0');
        d.scale = 0;
    }
    return d;
}

DecimalDigits RoundHalfAway(const DecimalDigits& value, int decimals) {
    DecimalDigits r = value;
    if (decimals < 0) {
        decimals = 0;
    }
    if (r.scale <= decimals) {
        r.digits.append(static_cast<size_t>(decimals - r.scale), '0');
        r.scale = decimals;
        return r;
    }
    // Rounding 1.25 to one decimal cuts one digit, the 5, and 12 becomes 13.
    const size_t cut = static_cast<size_t>(r.scale - decimals);
    bool up = false;
    if (r.digits.size() >= cut) {
        up = r.digits[r.digits.size() - cut] >= '5';
        r.digits.resize(r.digits.size() - cut);
    } else {
        // The first dropped place is an unwritten zero, so nothing rounds up.
        r.digits.clear();
    }
    r.scale = decimals;
    if (up) {
        size_t i = r.digits.size();
        for (; i > 0; --i) {
            if (r.digits[i - 1] == '9') {
                r.digits[i - 1] = '0';
            } else {
                ++r.digits[i - 1];
                break;
            }
        }
        // The carry ran past the front: 99.5 becomes 100, and 0.5 becomes 1 from no digits.
        if (i == 0) {
            r.digits.insert(r.digits.begin(), '1');
        }
    }
    // Keeps a rounded -0.004 from showing as minus zero.
    if (r.isZero()) {
        r.negative = false;
    }
    return r;
}

DecimalDigits Trimmed(DecimalDigits value) {
    // Empty digits still lower the scale, so zero ends with scale 0.
    while (value.scale > 0 && (value.digits.empty() || value.digits.back() == '0')) {
        if (!value.digits.empty()) {
            value.digits.pop_back();
        }
        --value.scale;
    }
    return value;
}

}  // namespace quentaro
