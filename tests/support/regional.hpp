// SPDX-License-Identifier: GPL-3.0-or-later
// The regional settings the tests pin: the German reference and a Swiss setting.
#pragma once

#include "regional/regional_settings.hpp"

namespace quentaro::test {

// 1.234,50 DM, 24.07.96, 14:02:10: the built-in defaults.
inline RegionalSettings GermanSettings() {
    return RegionalSettings{};
}

// Fr. 1'234.50, Fr.-1'234.50, 24.07.1996, 14:02:10.
inline RegionalSettings SwissSettings() {
    RegionalSettings rs;
    rs.CountryCode = 41;
    rs.ThousandSep = "'";
    rs.ThousandSepCode = '\'';
    rs.DecimalSep = ".";
    rs.ShortDateFormat = "dd.MM.yyyy";
    rs.CurrencySymbol = "Fr.";
    rs.CurrencyPosition = 2;
    rs.NegativeCurrencyFormat = 2;
    return rs;
}

}  // namespace quentaro::test
