// SPDX-License-Identifier: GPL-3.0-or-later
// The regional settings read from WIN.INI [intl], and the virtual WIN.INI that supplies them.
#include "regional/regional_settings.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "settings/regional_source.hpp"
#include "settings/win_ini.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// [intl] in memory: the virtual WIN.INI without an override file.
RegionalSettings Read(IntlKeys keys) {
    return ReadRegionalSettings(WinIniProfile(std::move(keys), {}));
}

TEST(ReadRegionalSettings, NoIntlGivesTheGermanDefaults) {
    const RegionalSettings rs = Read({});
    EXPECT_EQ(rs.CountryCode, 49);
    EXPECT_EQ(rs.ThousandSep, ".");
    EXPECT_EQ(rs.ThousandSepCode, '.');
    EXPECT_EQ(rs.DecimalSep, ",");
    EXPECT_EQ(rs.TimeSep, ":");
    EXPECT_EQ(rs.TimeSepCode, ':');
    EXPECT_EQ(rs.DateSep, ".");
    EXPECT_EQ(rs.DateSepCode, '.');
    EXPECT_EQ(rs.ShortDateFormat, "TT.MM.JJ");
    EXPECT_EQ(rs.CurrencySymbol, "DM");
    EXPECT_EQ(rs.CurrencyPosition, 3);
    EXPECT_EQ(rs.CurrencyDigits, 2);
    EXPECT_EQ(rs.NegativeCurrencyFormat, 8);
}

TEST(ReadRegionalSettings, DefaultsApplyKeyByKey) {
    const RegionalSettings rs = Read({{"sDate", "/"}, {"sThousand", "'"}});
    EXPECT_EQ(rs.DateSep, "/");
    EXPECT_EQ(rs.DateSepCode, '/');
    // The default short date is built with the date separator read before it.
    EXPECT_EQ(rs.ShortDateFormat, "TT/MM/JJ");
    EXPECT_EQ(rs.ThousandSepCode, '\'');
    EXPECT_EQ(rs.DecimalSep, ",");
    EXPECT_EQ(rs.TimeSep, ":");
    EXPECT_EQ(rs.CountryCode, 49);
}

TEST(ReadRegionalSettings, SeparatorCodesAreWindows1252OfTheFirstCharacter) {
    struct Case {
        const char* text;
        int16_t code;
    };
    const Case cases[] = {
        {"'", 0x27},      {"\u2019", 0x92},  // the typographic apostrophe of Swiss locales
        {"\u00A0", 0xA0},                    // no-break space
        {"\u202F", 0xA0},  // narrow no-break space: not in the code page, a no-break space is
        {"ab", 'a'},       // a longer text is used whole, its first character gives the code
        {"", 0},           // empty: no separator, the count fields swallow the keys
        {"\u066C", '.'},   // not in the code page and no space: the default's code stays
    };
    for (const Case& c : cases) {
        const RegionalSettings rs = Read({{"sThousand", c.text}});
        EXPECT_EQ(rs.ThousandSep, c.text);
        EXPECT_EQ(rs.ThousandSepCode, c.code) << c.text;
    }
    const RegionalSettings rs = Read({{"sTime", "."}, {"sDate", "-"}});
    EXPECT_EQ(rs.TimeSepCode, '.');
    EXPECT_EQ(rs.DateSepCode, '-');
}

TEST(ReadRegionalSettings, IntegerKeys) {
    EXPECT_EQ(Read({{"iCountry", "41"}}).CountryCode, 41);
    EXPECT_EQ(Read({{"iCountry", "abc"}}).CountryCode, 0);     // the integer read gives 0
    EXPECT_EQ(Read({{"iCountry", "70000"}}).CountryCode, 49);  // no 16-bit code: the default
    EXPECT_EQ(Read({{"iCurrency", "2"}}).CurrencyPosition, 2);
    EXPECT_EQ(Read({{"iCurrency", "7"}}).CurrencyPosition, 3);  // no such position
    EXPECT_EQ(Read({{"iCurrDigits", "0"}}).CurrencyDigits, 0);
    EXPECT_EQ(Read({{"iCurrDigits", "-1"}}).CurrencyDigits, 2);
    EXPECT_EQ(Read({{"iTime", "0"}, {"iTLZero", "0"}}).TimeFormat24, 0);
    EXPECT_EQ(Read({{"iTime", "0"}, {"iTLZero", "0"}}).TimeLeadingZero, 0);
    // Without iNegCurr the negative form follows the position of the symbol.
    const std::pair<const char*, int16_t> negative[] = {{"0", 1}, {"1", 5}, {"2", 9}, {"3", 8}};
    for (const auto& [position, form] : negative) {
        EXPECT_EQ(Read({{"iCurrency", position}}).NegativeCurrencyFormat, form) << position;
        EXPECT_EQ(Read({{"iCurrency", position}, {"iNegCurr", "16"}}).NegativeCurrencyFormat, form)
            << position;
    }
    EXPECT_EQ(Read({{"iCurrency", "2"}, {"iNegCurr", "12"}}).NegativeCurrencyFormat, 12);
}

TEST(ReadRegionalSettings, TextsAreCutAt79Characters) {
    EXPECT_EQ(Read({{"sShortDate", std::string(100, 'd')}}).ShortDateFormat, std::string(79, 'd'));
}

TEST(WinIniProfile, OverrideFileWinsKeyByKey) {
    TempDir dir;
    const fs::path file = dir.write("win.ini",
                                    "[INTL]\r\n"
                                    "sThousand='\r\n"
                                    "sCurrency=Fr.\r\n"
                                    "sDecimal=\r\n"
                                    "[windows]\r\n"
                                    "Beep=yes\r\n");
    const WinIniProfile win({{"sThousand", "."}, {"sDecimal", ","}, {"iCountry", "49"}, {"sDate", "."}},
                            file);
    EXPECT_EQ(win.read("intl", "sThousand"), "'");
    EXPECT_EQ(win.read("Intl", "SCURRENCY"), "Fr.");
    EXPECT_EQ(win.read("intl", "sDecimal"), "");  // an empty value in the file still overrides
    EXPECT_EQ(win.read("intl", "iCountry"), "49");
    EXPECT_EQ(win.read("intl", "sTime"), std::nullopt);
    EXPECT_EQ(win.read("windows", "Beep"), "yes");
    EXPECT_EQ(win.read("windows", "iCountry"), std::nullopt);  // locale keys live in [intl] only
    EXPECT_EQ(win.keys("intl"),
              (std::vector<std::string>{"sThousand", "sCurrency", "sDecimal", "iCountry", "sDate"}));

    const RegionalSettings rs = ReadRegionalSettings(win);
    EXPECT_EQ(rs.ThousandSep, "'");
    EXPECT_EQ(rs.CurrencySymbol, "Fr.");
    EXPECT_EQ(rs.DecimalSep, "");
}

TEST(WinIniProfile, MissingOrUnreadableOverrideAddsNothing) {
    TempDir dir;
    fs::create_directory(dir / "folder.ini");
    for (const fs::path& file : {dir / "none.ini", dir / "folder.ini", fs::path()}) {
        const WinIniProfile win({{"sDecimal", "."}}, file);
        EXPECT_EQ(win.read("intl", "sDecimal"), ".") << file;
        EXPECT_EQ(win.keys("intl"), std::vector<std::string>{"sDecimal"});
    }
}

TEST(WinIniProfile, OverridePathFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;
    };
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/Quentaro/win.ini"},
        {nullptr, "/home/u", "/home/u/.config/Quentaro/win.ini"},
        {"", "/home/u", "/home/u/.config/Quentaro/win.ini"},
        {"relative/cfg", "/home/u", "/home/u/.config/Quentaro/win.ini"},  // relative: ignored
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WinIniOverridePath(c.xdg, c.home), fs::path(c.want)) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(WinIniProfile, OverridePathFromTheEnvironment) {
    TempDir dir;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    fs::create_directory(dir / "Quentaro");
    dir.write("Quentaro/win.ini", "[intl]\nsDecimal=.\n");
    const fs::path path = WinIniOverridePath();
    const RegionalSettings rs = ReadRegionalSettings(WinIniProfile({{"sDecimal", ","}}, path));
    if (saved) {
        ::setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(path, dir / "Quentaro/win.ini");
    EXPECT_EQ(rs.DecimalSep, ".");
}

}  // namespace
}  // namespace quentaro
