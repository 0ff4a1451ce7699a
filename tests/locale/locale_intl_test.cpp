// SPDX-License-Identifier: GPL-3.0-or-later
// The [intl] keys taken from the user's locale, read as the regional settings.
#include "locale/locale_intl.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "regional/formats.hpp"
#include "regional/regional_settings.hpp"
#include "settings/regional_source.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

// Runs locale names through the same chain that gives the program its regional settings and checks
// codes, separators and formatted texts. SettingsOf turns a QLocale into [intl] keys, wraps them
// in a profile and has ReadRegionalSettings read that. The last test takes SystemWinIni and a real
// file instead, and changes an environment variable for it.
RegionalSettings SettingsOf(const char* localeName) {
    return ReadRegionalSettings(WinIniProfile(LocaleIntlKeys(QLocale(QString::fromLatin1(localeName))), {}));
}

// Day 24 can't be read as a month, so swapped dates show up, and 14 h makes a twelve-hour clock
// prove that it keeps the afternoon.
const OleDate kMoment = FromCivil(1996, 7, 24, 14, 2, 10);

TEST(LocaleIntl, CLocaleGivesNoKeysSoTheGermanReferenceApplies) {
    EXPECT_TRUE(LocaleIntlKeys(QLocale::c()).empty());
    const RegionalSettings rs = SettingsOf("C");
    EXPECT_EQ(rs.CountryCode, 49);
    // Raw amounts have four decimals: 12345000 is 1234.5000.
    EXPECT_EQ(FormatCurrency(Money::FromRaw(12345000), rs), "1.234,50 DM");
    EXPECT_EQ(FormatGeneralDate(kMoment, rs), "24.07.96 14:02:10");
}

TEST(LocaleIntl, GermanLocale) {
    const RegionalSettings rs = SettingsOf("de_DE");
    EXPECT_EQ(rs.CountryCode, 49);
    EXPECT_EQ(rs.ThousandSep, ".");
    EXPECT_EQ(rs.DecimalSep, ",");
    EXPECT_EQ(FormatGeneralDate(kMoment, rs), "24.07.96 14:02:10");
    EXPECT_EQ(FormatCurrency(Money::FromRaw(-12345000), rs), "-1.234,50 \u20AC");
}

TEST(LocaleIntl, CountryCodesAndSeparatorsOfOtherLocales) {
    struct Case {
        const char* locale;
        int16_t country;
        // A single-byte code and not text: in Windows-1252, 0x92 is the apostrophe ’ and 0xA0 the
        // no-break space.
        int16_t thousandCode;
        const char* decimal;
    };
    const Case cases[] = {
        {"de_CH", 41, 0x92, "."},  // typographic apostrophe
        {"de_AT", 43, 0xA0, ","},  // no-break space
        {"fr_FR", 33, 0xA0, ","},  // a space of some width either way
        {"en_US", 1, ',', "."},   {"ja_JP", 81, ',', "."},
    };
    for (const Case& c : cases) {
        const RegionalSettings rs = SettingsOf(c.locale);
        EXPECT_EQ(rs.CountryCode, c.country) << c.locale;
        EXPECT_EQ(rs.ThousandSepCode, c.thousandCode) << c.locale;
        EXPECT_EQ(rs.DecimalSep, c.decimal) << c.locale;
    }
}

TEST(LocaleIntl, TwelveHourClockAndMonthFirstDates) {
    const RegionalSettings rs = SettingsOf("en_US");
    EXPECT_EQ(rs.TimeFormat24, 0);
    EXPECT_EQ(FormatShortDate(kMoment, rs), "7/24/96");
    // The hour is written as 2 and has to come back as 14.
    EXPECT_EQ(ParseRegionalDateTime(FormatGeneralDate(kMoment, rs), rs), kMoment);
    EXPECT_EQ(rs.CurrencySymbol, "$");
    EXPECT_EQ(rs.CurrencyPosition, 0);
}

TEST(LocaleIntl, WhatALocaleWritesReadsBack) {
    for (const char* name :
         {"de_DE", "de_CH", "fr_FR", "en_GB", "en_US", "ja_JP", "fi_FI", "nl_NL", "pt_BR", "sv_SE"}) {
        const RegionalSettings rs = SettingsOf(name);
        for (const int64_t raw : {int64_t{12345000}, int64_t{-12345000}, int64_t{0}}) {
            const std::string text = FormatCurrency(Money::FromRaw(raw), rs);
            const auto back = ParseRegionalMoney(text, rs);
            ASSERT_TRUE(back) << name << " " << text;
            // Compares texts and not raw amounts, because a locale that writes no decimals can't
            // give back the half of 1234.50.
            EXPECT_EQ(FormatCurrency(*back, rs), text) << name;
        }
        const std::string moment = FormatGeneralDate(kMoment, rs);
        EXPECT_EQ(ParseRegionalDateTime(moment, rs), kMoment) << name << " " << moment;
    }
}

TEST(LocaleIntl, UserFileOverridesTheLocale) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "Quentaro");
    dir.write("Quentaro/win.ini", "[intl]\r\nsCurrency=DM\r\niCountry=43\r\n");
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    // Nothing between setting and restoring the variable may leave the test, or later tests in
    // this process would read the temporary folder.
    const RegionalSettings rs = ReadRegionalSettings(SystemWinIni());
    // A variable that was unset is removed again and not set to an empty text.
    if (saved) {
        ::setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(rs.CurrencySymbol, "DM");
    EXPECT_EQ(rs.CountryCode, 43);
}

}  // namespace
}  // namespace quentaro
