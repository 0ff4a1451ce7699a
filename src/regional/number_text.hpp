// SPDX-License-Identifier: GPL-3.0-or-later
// The locale-free number text of the settings file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/money.hpp"
#include "core/ole_date.hpp"

namespace quentaro {

// A blank for zero or more, a minus sign for a negative value, then the digits with "." as the
// decimal point, no leading "0" before the point, no trailing zeros:
// 24.60 -> " 24.6", 0.12 -> " .12", -2.175 -> "-2.175", 0 -> " 0".
std::string NumberText(Money value);
// An OleDate (or duration) as its number of days with up to 15 significant digits, never with
// an exponent; a value that is no number (or below 1e-20 days) is written as " 0".
std::string NumberTextDays(OleDate value);
// A whole number: " 5", "-3".
std::string NumberTextInt(int64_t value);

// Leading blanks skipped; an optional sign, digits and "." read up to the first other
// character; a text without a number gives 0. The decimal text is rounded exactly to four
// decimals (half to even); a number too large for Money gives no value.
std::optional<Money> ParseNumberMoney(std::string_view text);
// True when the number that ParseNumber reads is the whole text, blanks around it aside: an
// optional sign, digits, optionally "." and more digits, one digit at least ("24.6", " .12",
// "-3"; not "0,12", "24.60 DM" or "").
bool IsWholeNumberText(std::string_view text);
// The same text as a number of days. A text without a number gives 0; no value for a number
// that is not finite.
std::optional<OleDate> ParseNumberDays(std::string_view text);

}  // namespace quentaro
