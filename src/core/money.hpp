// SPDX-License-Identifier: GPL-3.0-or-later
// Exact fixed-point amount of money: the value times 10000 in a signed 64-bit integer.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace quentaro {

// Rounds num/den to the nearest integer, a half to the even neighbour. den must not be 0.
int64_t RoundHalfEven(__int128 num, __int128 den);

class Money {
  public:
    static constexpr int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money FromRaw(int64_t raw) { return Money(raw); }
    static constexpr Money FromUnits(int64_t units) { return Money(units * kScale); }
    // The exact binary value of v rounded to four decimals, a half to even. Empty for NaN,
    // infinities and values outside the range of Money.
    static std::optional<Money> FromDouble(double v);
    // Same as FromDouble, for values the caller knows to be finite and in range (0 otherwise).
    static Money FromDoubleOrZero(double v) { return FromDouble(v).value_or(Money()); }
    // num/den money units rounded to four decimals, a half to even. den must not be 0.
    static Money FromRatio(__int128 num, __int128 den);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / kScale; }

    constexpr Money operator+(Money o) const { return Money(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const { return Money(m_raw - o.m_raw); }
    constexpr Money operator-() const { return Money(-m_raw); }
    constexpr Money operator*(int64_t n) const { return Money(m_raw * n); }
    constexpr Money& operator+=(Money o) {
        m_raw += o.m_raw;
        return *this;
    }
    constexpr Money& operator-=(Money o) {
        m_raw -= o.m_raw;
        return *this;
    }
    // Multiplication by a double goes through the one rounding helper.
    Money timesDouble(double factor) const;
    constexpr auto operator<=>(const Money&) const = default;

    // Plain "1234.5000" text with exactly four decimals, for JSON and CSV output.
    std::string toPlainText() const;

  private:
    constexpr explicit Money(int64_t raw) : m_raw(raw) {}
    int64_t m_raw = 0;
};

inline Money Max(Money a, Money b) {
    return a < b ? b : a;
}

}  // namespace quentaro
