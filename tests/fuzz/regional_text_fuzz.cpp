// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the number, date and money texts under several regional settings. Parsing
// never crashes, and what a parse accepts formats and parses back to the same value.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "regional/formats.hpp"
#include "regional/number_text.hpp"
#include "support/regional.hpp"

namespace {

using namespace quentaro;

// The regional settings each input is tried under. They differ in separators, date order and
// currency layout, so one text such as "1,234" can take different readings. A field left unset
// here keeps the default of RegionalSettings.
std::vector<RegionalSettings> Settings() {
    std::vector<RegionalSettings> all{test::GermanSettings(), test::SwissSettings()};
    RegionalSettings us;
    us.CountryCode = 1;
    us.ThousandSep = ",";
    // The separator is held twice, as text and as character code; both have to name the same
    // character.
    us.ThousandSepCode = ',';
    us.DecimalSep = ".";
    us.DateSep = "/";
    us.DateSepCode = '/';
    us.ShortDateFormat = "M/d/yyyy";
    us.TimeFormat24 = 0;
    us.TimeLeadingZero = 0;
    us.CurrencySymbol = "$";
    us.CurrencyPosition = 0;
    us.NegativeCurrencyFormat = 0;
    all.push_back(us);
    // Starts from the defaults again, so nothing set for us carries over.
    RegionalSettings french;
    french.CountryCode = 33;
    french.ThousandSep = "\u00A0";
    french.ThousandSepCode = 0xA0;
    french.DecimalSep = ",";
    french.DateSep = "/";
    french.DateSepCode = '/';
    french.ShortDateFormat = "dd/MM/yyyy";
    french.CurrencySymbol = "\u20AC";
    french.NegativeCurrencyFormat = 8;
    all.push_back(french);
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first call and shared by all later inputs, hence const.
    static const std::vector<RegionalSettings> settings = Settings();
    // Built with an explicit length, so NUL bytes inside the input reach the parsers too.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto m = ParseNumberMoney(text)) {
        (void)NumberText(*m);
    }
    if (const auto d = ParseNumberDays(text)) {
        (void)NumberTextDays(*d);
    }
    for (const RegionalSettings& rs : settings) {
        if (const auto m = ParseRegionalMoney(text, rs)) {
            const std::string shown = FormatCurrency(*m, rs);
            (void)FormatPattern(*m, "#,##0.00", rs);
            const auto again = ParseRegionalMoney(shown, rs);
            // Within one unit of either limit, rounding for display could carry the text past what
            // the parser accepts. Half a unit below the maximum is exempt; exactly one unit below
            // is still checked.
            const bool nearTheLimit = *m > kMaxRegionalMoney - Money::FromUnits(1) ||
                                      *m < Money() - kMaxRegionalMoney + Money::FromUnits(1);
            // Compares texts, not amounts, so digits the display drops do not count as a
            // difference.
            if (!nearTheLimit && (!again || FormatCurrency(*again, rs) != shown)) {
                __builtin_trap();  // a shown amount does not read back as itself
            }
        }
        // Numbers and dates are only formatted, with the results discarded.
        if (const auto n = ParseRegionalNumber(text, rs)) {
            (void)FormatGeneralNumber(*n, rs);
            (void)FormatPattern(*n, "0.0###", rs);
        }
        (void)ParseRegionalInt16(text, rs);
        (void)ParseRegionalBool(text, rs);
        if (const auto d = ParseRegionalDateTime(text, rs)) {
            (void)FormatGeneralDate(*d, rs);
            (void)FormatShortDate(*d, rs);
            (void)FormatLongTime(*d, rs);
            (void)FormatShortTime(*d, rs);
        }
    }
    return 0;
}
