// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the win.ini source. Any override file with any locale keys gives regional
// settings without a crash, and those settings format and read texts without one.
// Input: the override file's bytes, NUL, locale keys as lines KEY=VALUE.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "regional/formats.hpp"
#include "regional/regional_settings.hpp"
#include "settings/regional_source.hpp"
#include "settings/win_ini.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quentaro;
    const std::vector<std::string> parts = fuzz::SplitInput(data, size, 2);
    IntlKeys localeKeys;
    size_t pos = 0;
    while (pos < parts[1].size()) {
        size_t end = parts[1].find('\n', pos);
        if (end == std::string::npos) {
            end = parts[1].size();
        }
        const std::string line = parts[1].substr(pos, end - pos);
        const size_t eq = line.find('=');
        localeKeys.emplace_back(line.substr(0, eq), eq == std::string::npos ? "" : line.substr(eq + 1));
        pos = end + 1;
    }
    const WinIniProfile winIni(localeKeys, fuzz::WriteScratch("win.ini", parts[0]));
    (void)winIni.keys("intl");
    const RegionalSettings rs = ReadRegionalSettings(winIni);
    const Money amount = Money::FromRaw(-12345678);
    const std::string shown = FormatCurrency(amount, rs);
    (void)ParseRegionalMoney(shown, rs);
    const OleDate when = FromCivil(1996, 7, 24, 14, 2, 10);
    (void)ParseRegionalDateTime(FormatGeneralDate(when, rs), rs);
    (void)FormatShortTime(when, rs);
    (void)FormatGeneralNumber(-1234.5, rs);
    (void)ParseRegionalNumber(FormatPattern(1234.5, "#,##0.00", rs), rs);
    return 0;
}
