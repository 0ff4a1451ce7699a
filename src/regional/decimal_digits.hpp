// SPDX-License-Identifier: GPL-3.0-or-later
// Exact decimal digit strings of money amounts and doubles, for the number texts and formats.
#pragma once

#include <string>

#include "core/money.hpp"

namespace quentaro {

// A number as its decimal digits: value = digits x 10^-scale, the sign apart. digits holds
// only '0'..'9' and may be empty (zero); scale is never negative.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int scale = 0;

    bool isZero() const { return digits.find_first_not_of('0') == std::string::npos; }
    // The digits before the point without leading zeros ("" for a value below 1).
    std::string whole() const;
    // Exactly scale digits after the point.
    std::string fraction() const;
};

// The exact value of a money amount: its raw digits with four decimals.
DecimalDigits DecimalOf(Money value);
// A finite double with fifteen significant digits (the exact binary value rounded to them, as
// a written number shows it). Magnitudes below 1e-20 are zero.
DecimalDigits DecimalOf(double value);

// Rounded to the given number of decimals, halves away from zero, as displayed numbers round.
DecimalDigits RoundHalfAway(const DecimalDigits& value, int decimals);

// Trailing zeros of the fraction removed.
DecimalDigits Trimmed(DecimalDigits value);

}  // namespace quentaro
