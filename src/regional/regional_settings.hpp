// SPDX-License-Identifier: GPL-3.0-or-later
// The user's regional settings: separators, date and time patterns, currency.
#pragma once

#include <cstdint>
#include <string>

namespace quentaro {

// The regional values of WIN.INI [intl], read once at start-up. The defaults are the German
// reference: 1.234,50 DM, 24.07.96, 14:02:10.
struct RegionalSettings {
    int16_t CountryCode = 49;       // iCountry
    std::string ThousandSep = ".";  // sThousand (used whole, also when longer than one character)
    int16_t ThousandSepCode = '.';  // code of its first character (Windows-1252)
    std::string DecimalSep = ",";   // sDecimal
    std::string TimeSep = ":";      // sTime
    int16_t TimeSepCode = ':';
    std::string DateSep = ".";  // sDate
    int16_t DateSepCode = '.';
    std::string ShortDateFormat = "TT.MM.JJ";  // sShortDate; also accepts dd/MM/yy style letters
    // Time of day: iTime 1 = 24-hour clock, 0 = 12-hour with s1159/s2359; iTLZero = leading zero.
    int16_t TimeFormat24 = 1;
    int16_t TimeLeadingZero = 1;
    std::string AmSymbol = "AM";  // s1159
    std::string PmSymbol = "PM";  // s2359
    // Currency (not part of the classic [intl] list of the meter, read from the same places):
    std::string CurrencySymbol = "DM";  // sCurrency
    // iCurrency: 0 "DM1", 1 "1DM", 2 "DM 1", 3 "1 DM".
    int16_t CurrencyPosition = 3;
    int16_t CurrencyDigits = 2;  // iCurrDigits
    // iNegCurr as Windows numbers it; 8 is "-1.234,50 DM".
    int16_t NegativeCurrencyFormat = 8;
};

}  // namespace quentaro
