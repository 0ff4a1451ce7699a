// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/money.hpp"

#include <cmath>
#include <limits>

namespace quentaro {

int64_t RoundHalfEven(__int128 num, __int128 den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {  // make the remainder non-negative, q the floor
        r += den;
        q -= 1;
    }
    const __int128 twice = r * 2;
    if (twice > den || (twice == den && (q % 2 != 0))) {
        q += 1;
    }
    return static_cast<int64_t>(q);
}

std::optional<Money> Money::FromDouble(double v) {
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    // v = mantissa * 2^exp exactly, with an integer mantissa of at most 53 bits.
    int exp = 0;
    const double frac = std::frexp(v, &exp);
    const auto mantissa = static_cast<int64_t>(std::ldexp(frac, 53));
    exp -= 53;
    if (exp > 10) {  // far beyond the range of Money
        return std::nullopt;
    }
    __int128 num = static_cast<__int128>(mantissa) * kScale;
    __int128 den = 1;
    if (exp >= 0) {
        num <<= exp;
    } else if (exp > -120) {
        den <<= -exp;
    } else {
        return Money();  // far below a ten-thousandth
    }
    const __int128 q = num / den;
    if (q > std::numeric_limits<int64_t>::max() / 2 || q < std::numeric_limits<int64_t>::min() / 2) {
        return std::nullopt;
    }
    return Money(RoundHalfEven(num, den));
}

Money Money::FromRatio(__int128 num, __int128 den) {
    return Money(RoundHalfEven(num * kScale, den));
}

Money Money::timesDouble(double factor) const {
    const auto exact = FromDouble(factor);
    if (exact && exact->raw() * 1.0 == factor * kScale) {
        // The factor has at most four decimals: multiply exactly.
        return Money(RoundHalfEven(static_cast<__int128>(m_raw) * exact->raw(), kScale));
    }
    return FromDoubleOrZero(toDouble() * factor);
}

std::string Money::toPlainText() const {
    const bool negative = m_raw < 0;
    const uint64_t mag = negative ? 0 - static_cast<uint64_t>(m_raw) : static_cast<uint64_t>(m_raw);
    std::string frac = std::to_string(mag % kScale);
    frac.insert(0, 4 - frac.size(), '0');
    return (negative ? "-" : "") + std::to_string(mag / kScale) + "." + frac;
}

}  // namespace quentaro
