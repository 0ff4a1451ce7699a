// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/regional_source.hpp"

#include <limits>

#include "core/ansi_text.hpp"

namespace quentaro {

namespace {

constexpr std::string_view kIntl = "intl";

// Spaces of every width, which a locale may use as its thousands separator.
bool IsWideSpace(std::string_view ch) {
    return ch == "\u00A0" || ch == "\u202F" || ch == "\u205F" || ch == "\u3000" ||
           (ch.size() == 3 && ch.substr(0, 2) == "\xE2\x80" && static_cast<unsigned char>(ch[2]) <= 0x8A);
}

// The Windows-1252 code of the first character of a separator text. An empty text keeps the
// code the separator had before; a character the code page lacks is the no-break space when it
// is a space of some width, else it too keeps the code it had.
int16_t SeparatorCode(std::string_view text, int16_t fallback) {
    const std::string first = Utf8Left(text, 1);
    if (first.empty()) {
        return fallback;
    }
    const std::string ansi = Utf8ToCp1252(first);
    if (ansi.size() == 1 && !(ansi[0] == '?' && first != "?")) {
        return static_cast<int16_t>(static_cast<unsigned char>(ansi[0]));
    }
    return IsWideSpace(first) ? int16_t{0xA0} : fallback;
}

int16_t ReadInt16(const ProfileReader& winIni, std::string_view key, int16_t defaultValue) {
    const int32_t v = ReadProfileInt(winIni, kIntl, key, defaultValue);
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) {
        return defaultValue;
    }
    return static_cast<int16_t>(v);
}

// The negative currency form that matches a position of the symbol when [intl] names only
// the position: "-DM1", "-1DM", "-DM 1", "-1 DM".
int16_t NegativeFormatFor(int16_t position) {
    switch (position) {
        case 0:
            return 1;
        case 1:
            return 5;
        case 2:
            return 9;
        default:
            return 8;
    }
}

}  // namespace

RegionalSettings ReadRegionalSettings(const ProfileReader& winIni) {
    RegionalSettings rs;
    rs.CountryCode = ReadInt16(winIni, "iCountry", rs.CountryCode);
    rs.ThousandSep = ReadProfileString(winIni, kIntl, "sThousand", rs.ThousandSep);
    // Without a thousands separator the separator keys of the count fields have nothing to
    // type; the default's full stop could be the decimal separator and make 1,000 read as 1.
    rs.ThousandSepCode =
        rs.ThousandSep.empty() ? int16_t{0} : SeparatorCode(rs.ThousandSep, rs.ThousandSepCode);
    rs.DecimalSep = ReadProfileString(winIni, kIntl, "sDecimal", rs.DecimalSep);
    rs.TimeSep = ReadProfileString(winIni, kIntl, "sTime", rs.TimeSep);
    rs.TimeSepCode = SeparatorCode(rs.TimeSep, rs.TimeSepCode);
    rs.DateSep = ReadProfileString(winIni, kIntl, "sDate", rs.DateSep);
    rs.DateSepCode = SeparatorCode(rs.DateSep, rs.DateSepCode);
    rs.ShortDateFormat =
        ReadProfileString(winIni, kIntl, "sShortDate", "TT" + rs.DateSep + "MM" + rs.DateSep + "JJ");

    rs.TimeFormat24 = ReadInt16(winIni, "iTime", rs.TimeFormat24) != 0 ? 1 : 0;
    rs.TimeLeadingZero = ReadInt16(winIni, "iTLZero", rs.TimeLeadingZero) != 0 ? 1 : 0;
    rs.AmSymbol = ReadProfileString(winIni, kIntl, "s1159", rs.AmSymbol);
    rs.PmSymbol = ReadProfileString(winIni, kIntl, "s2359", rs.PmSymbol);

    rs.CurrencySymbol = ReadProfileString(winIni, kIntl, "sCurrency", rs.CurrencySymbol);
    const int16_t position = ReadInt16(winIni, "iCurrency", rs.CurrencyPosition);
    rs.CurrencyPosition = position >= 0 && position <= 3 ? position : rs.CurrencyPosition;
    const int16_t digits = ReadInt16(winIni, "iCurrDigits", rs.CurrencyDigits);
    rs.CurrencyDigits = digits >= 0 && digits <= 9 ? digits : rs.CurrencyDigits;
    const int16_t negative = ReadInt16(winIni, "iNegCurr", NegativeFormatFor(rs.CurrencyPosition));
    rs.NegativeCurrencyFormat =
        negative >= 0 && negative <= 15 ? negative : NegativeFormatFor(rs.CurrencyPosition);
    return rs;
}

}  // namespace quentaro
