// SPDX-License-Identifier: GPL-3.0-or-later
// The named display formats, the number patterns and the regional conversions of texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "regional/regional_settings.hpp"

namespace quentaro {

// "Currency": 1.234,50 DM under German settings; negative amounts by NegativeCurrencyFormat.
// Written from the exact amount, rounded to the regional number of decimals with halves away
// from zero, as the number patterns round; an amount that rounds to zero has no minus sign.
// ParseRegionalMoney reads every such text back to the amount it shows.
std::string FormatCurrency(Money amount, const RegionalSettings& rs);
// The layout of a currency text of that sign, S the symbol and N the number ("N S", "-N S"), by
// CurrencyPosition and NegativeCurrencyFormat as Windows numbers them; out-of-range values as 3 and 8.
std::string_view CurrencyForm(bool negative, const RegionalSettings& rs);
// The decimals of a currency text: CurrencyDigits held to 0 to 9.
int CurrencyDecimals(const RegionalSettings& rs);
// "Short Date": 24.07.96.
std::string FormatShortDate(OleDate d, const RegionalSettings& rs);
// "Long Time": 14:02:10, a time of day (with AM/PM under a 12-hour setting).
std::string FormatLongTime(OleDate d, const RegionalSettings& rs);
// A duration as hours, minutes and seconds with the regional time separator: 00:01:24, on a
// 12-hour setting too (an elapsed time is no time of day). Only the part below one whole day.
std::string FormatDuration(OleDate d, const RegionalSettings& rs);
// "Short Time": 14:02.
std::string FormatShortTime(OleDate d, const RegionalSettings& rs);
// "General Date": "Short Date", a blank, "Long Time".
std::string FormatGeneralDate(OleDate d, const RegionalSettings& rs);

// A number written with a pattern of "0", "#", ",", "." and "%" (every other character is
// written unchanged), rounded to the pattern's last digit place, halves away from zero as the
// formatting function does: "#0", "#0 ", "#", "#00", "000", "0000", "#000", "###%",
// "###,###,##0", "#,###,###", "#0.0000".
std::string FormatPattern(double value, std::string_view pattern, const RegionalSettings& rs);
// The same for money amounts, without going through a double.
std::string FormatPattern(Money value, std::string_view pattern, const RegionalSettings& rs);
// A number in the regional form with as many decimals as it has (90; 11,5).
std::string FormatGeneralNumber(double value, const RegionalSettings& rs);

// Regional conversions of texts into values. Each gives no value for a text it cannot read;
// none of them throws.
// Money: accepts the currency symbol, thousands separators, the decimal separator, a sign or
// parentheses ("1.234,50 DM" reads as 1234.5); rounded to four decimals, half to even.
// Thousands separators must stand at their places (every third digit before the decimal
// separator): under German settings "3.5" is refused rather than read as 35. Where the
// thousands separator is a space of some width, any of them will do.
// Amounts beyond one billion, either sign, are refused.
inline constexpr Money kMaxRegionalMoney = Money::FromUnits(1'000'000'000);
std::optional<Money> ParseRegionalMoney(std::string_view text, const RegionalSettings& rs);
// Number: the same rules without a currency symbol ("1.000.000" reads as 1000000).
std::optional<double> ParseRegionalNumber(std::string_view text, const RegionalSettings& rs);
// Whole number: the number rounded to 16 bits, halves to even; outside int16 it is refused.
std::optional<int16_t> ParseRegionalInt16(std::string_view text, const RegionalSettings& rs);
// Date and time: a date in the short date order ("1.2.96" is 1 February 1996; two-digit years
// 30..99 are 19xx, 00..29 are 20xx), a time of day ("12:30"), or a date followed by a time.
// A time alone gives a value below 1 (the time of day of OleDate 0).
std::optional<OleDate> ParseRegionalDateTime(std::string_view text, const RegionalSettings& rs);
// Boolean: any non-zero number, or True, is true; 0, or False, is false (letter case ignored).
std::optional<bool> ParseRegionalBool(std::string_view text, const RegionalSettings& rs);

}  // namespace quentaro
