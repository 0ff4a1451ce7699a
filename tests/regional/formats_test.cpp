// SPDX-License-Identifier: GPL-3.0-or-later
// The named display formats, the number patterns and the regional conversions.
#include "regional/formats.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "support/regional.hpp"

namespace quentaro {
namespace {

using test::GermanSettings;
using test::SwissSettings;

// Checks the text forms of numbers, amounts, dates and times under regional settings, and the
// parsers that read such text back. Most tests walk a table of inputs and expected results; others
// format a value, parse the text and compare. German and Swiss settings come from the test
// support, while US and Finnish ones are built here to cover other orders, clocks and separators.
// Amounts are given as raw integers in ten-thousandths, so 12345000 stands for 1234.50. No state
// is shared: a test that varies a setting changes its own copy.
Money Raw(int64_t raw) {
    return Money::FromRaw(raw);
}

// A US-style setting: 12-hour clock, month first, symbol in front, negatives in parentheses.
RegionalSettings UsSettings() {
    // Fields not assigned here keep the defaults of the structure, so a changed default can alter
    // what these tests see.
    RegionalSettings rs;
    rs.CountryCode = 1;
    rs.ThousandSep = ",";
    rs.ThousandSepCode = ',';
    rs.DecimalSep = ".";
    rs.DateSep = "/";
    rs.DateSepCode = '/';
    // The order of the letters also decides how dates are read: under this pattern "2/1/96" is the
    // first of February.
    rs.ShortDateFormat = "M/d/yy";
    rs.TimeFormat24 = 0;
    rs.TimeLeadingZero = 0;
    rs.CurrencySymbol = "$";
    rs.CurrencyPosition = 0;
    rs.NegativeCurrencyFormat = 0;
    return rs;
}

// A Finnish-style setting: a narrow no-break space between thousands, "." in dates and times.
RegionalSettings FinnishSettings() {
    RegionalSettings rs;
    // The separator is three bytes long in UTF-8, so code that treats it as a single char would
    // break it. The code below holds a plain no-break space instead, and the tests expect the text
    // form in the output.
    rs.ThousandSep = "\u202F";
    rs.ThousandSepCode = 0xA0;
    // Dates use the same dot, so a parser cannot tell a time from a date by the separator alone.
    rs.TimeSep = ".";
    rs.TimeSepCode = '.';
    rs.ShortDateFormat = "d.M.yyyy";
    rs.TimeLeadingZero = 0;
    rs.CurrencySymbol = "\u20AC";
    return rs;
}

TEST(FormatPattern, EveryPatternOfTheProgramUnderGermanSettings) {
    struct Case {
        const char* pattern;
        double value;
        const char* want;
    };
    // Patterns use "." and "," whatever the setting; the output has the regional signs. A "0"
    // forces a digit, while "#" leaves out a leading zero, so 0 under "#" gives empty text. Places
    // set a minimum and cut nothing off: 123 under "#00" stays "123". A percent sign multiplies by
    // 100 before rounding, so 0.57 becomes "57%", and 0.004 becomes 0.4, rounds to 0 and leaves
    // just "%".
    const Case cases[] = {
        {"#0", 5, "5"},
        {"#0", 0, "0"},
        {"#0 ", 1, "1 "},
        {"#", 0, ""},
        {"#", 49, "49"},
        {"#00", 49, "49"},
        {"#00", 7, "07"},
        {"#00", 123, "123"},
        {"000", 98.4, "098"},
        {"000", 0, "000"},
        {"0000", 1234.56, "1235"},
        {"0000", 12345, "12345"},
        {"#000", 42, "042"},
        {"###%", 0.57, "57%"},
        {"###%", 0.004, "%"},
        {"###%", 0, "%"},
        {"###%", 12.34, "1234%"},
        {"###,###,##0", 1000000, "1.000.000"},
        {"###,###,##0", 0, "0"},
        {"###,###,##0", 999, "999"},
        {"###,###,##0", 1234.5, "1.235"},
        {"###,###,##0", 1234567890, "1.234.567.890"},
        {"#,###,###", 1000000, "1.000.000"},
        {"#,###,###", 0, ""},
        {"#,###,###", 1000, "1.000"},
        {"#0.0000", 0.12, "0,1200"},
        {"#0.0000", 4.425, "4,4250"},
        {"#0.0000", 0.00005, "0,0001"},
    };
    const RegionalSettings de = GermanSettings();
    for (const Case& c : cases) {
        EXPECT_EQ(FormatPattern(c.value, c.pattern, de), c.want) << c.pattern << " " << c.value;
    }
}

TEST(FormatPattern, RoundsHalvesAwayFromZeroAsTheValueReads) {
    const RegionalSettings de = GermanSettings();
    // A result that rounds to zero drops its sign, as -0.4 shows. The two values 0.5 and 2.5 would
    // give 0 and 2 if halves went to the even digit.
    const std::pair<double, const char*> cases[] = {
        {2.5, "3"}, {-2.5, "-3"}, {0.5, "1"}, {1.5, "2"}, {-0.4, "0"},  // no "-0"
    };
    for (const auto& [value, want] : cases) {
        EXPECT_EQ(FormatPattern(value, "#0", de), want) << value;
    }
    // 2.675 is 2.67499.. in binary; it is rounded as the number it stands for.
    EXPECT_EQ(FormatPattern(2.675, "#0.00", de), "2,68");
    // Rounding comes before grouping, and the sign stays in front of the first group.
    EXPECT_EQ(FormatPattern(-1234567.891, "###,###,##0", de), "-1.234.568");
    // Values that are no finite number give empty text instead of a word such as "nan".
    EXPECT_EQ(FormatPattern(std::nan(""), "#0", de), "");
    EXPECT_EQ(FormatPattern(std::numeric_limits<double>::infinity(), "#0", de), "");
}

TEST(FormatPattern, OtherSettingsAndLiterals) {
    const RegionalSettings ch = SwissSettings();
    // The comma in the pattern only asks for grouping; the sign written is the one from the
    // settings.
    EXPECT_EQ(FormatPattern(1234567.0, "###,###,##0", ch), "1'234'567");
    EXPECT_EQ(FormatPattern(0.12, "#0.0000", ch), "0.1200");
    EXPECT_EQ(FormatPattern(1234567.0, "###,###,##0", FinnishSettings()), "1\u202F234\u202F567");
    // Literal characters, quoted text and escapes are written as they stand.
    const RegionalSettings de = GermanSettings();
    EXPECT_EQ(FormatPattern(5.0, "\"Zone \"#0", de), "Zone 5");
    // The C++ literal holds a single backslash, which turns the second "#" into plain text: 5
    // becomes "5#".
    EXPECT_EQ(FormatPattern(5.0, "#0\\#", de), "5#");
    EXPECT_EQ(FormatPattern(5.0, "(#0)", de), "(5)");
    // A pattern without whole digit places writes the whole digits before the point.
    EXPECT_EQ(FormatPattern(12.5, ".00", de), "12,50");
    // A whole part of 0 is left out here, because no "0" stands before the point to force it.
    EXPECT_EQ(FormatPattern(0.5, ".00", de), ",50");
}

TEST(FormatPattern, MoneyIsFormattedFromItsExactDigits) {
    const RegionalSettings de = GermanSettings();
    // 12345600 is 1234.56, which rounds up to 1235.
    EXPECT_EQ(FormatPattern(Raw(12345600), "0000", de), "1235");
    EXPECT_EQ(FormatPattern(Raw(1200), "#0.0000", de), "0,1200");
    // Far more digits than a double holds.
    EXPECT_EQ(FormatPattern(Raw(123456789012345678), "#0.0000", de), "12345678901234,5678");
    EXPECT_EQ(FormatPattern(Raw(123456789012345678), "###,###,##0", de), "12.345.678.901.235");
    EXPECT_EQ(FormatPattern(Raw(-5000), "#0", de), "-1");  // -0.5 away from zero
}

TEST(FormatGeneralNumber, AsManyDecimalsAsTheNumberHas) {
    const RegionalSettings de = GermanSettings();
    // The sum 0.1 + 0.2 is slightly above 0.3 in binary, and the noise must not show. Large values
    // get neither an exponent nor thousands separators.
    const std::pair<double, const char*> cases[] = {
        {90, "90"},
        {11.5, "11,5"},
        {0.5, "0,5"},
        {-0.25, "-0,25"},
        {0, "0"},
        {0.1 + 0.2, "0,3"},
        {1e15, "1000000000000000"},
        {1234567.125, "1234567,125"},
    };
    for (const auto& [value, want] : cases) {
        EXPECT_EQ(FormatGeneralNumber(value, de), want) << value;
    }
    EXPECT_EQ(FormatGeneralNumber(11.5, SwissSettings()), "11.5");
    EXPECT_EQ(FormatGeneralNumber(std::nan(""), de), "");
}

TEST(FormatCurrency, GermanReferenceAndSwissSetting) {
    const RegionalSettings de = GermanSettings();
    const RegionalSettings ch = SwissSettings();
    struct Case {
        int64_t raw;
        const char* german;
        const char* swiss;
    };
    // Each amount is rounded to two decimals before its sign is chosen: 49 is 0.0049 and gives
    // 0.00, 50 is 0.005 and gives 0.01. In the Swiss form the minus takes the place of the blank
    // after the symbol. The last two rows are the limits of the raw type; the smallest value has
    // no positive counterpart in int64_t, so plain negation would overflow.
    const Case cases[] = {
        {12345000, "1.234,50 DM", "Fr. 1'234.50"},
        {-12345000, "-1.234,50 DM", "Fr.-1'234.50"},
        {0, "0,00 DM", "Fr. 0.00"},
        {35000, "3,50 DM", "Fr. 3.50"},
        {50, "0,01 DM", "Fr. 0.01"},  // 0.005: half away from zero
        {49, "0,00 DM", "Fr. 0.00"},
        {-40, "0,00 DM", "Fr. 0.00"},  // rounds to zero: no minus sign
        {-50, "-0,01 DM", "Fr.-0.01"},
        {10000000000, "1.000.000,00 DM", "Fr. 1'000'000.00"},
        {std::numeric_limits<int64_t>::max(), "922.337.203.685.477,58 DM", "Fr. 922'337'203'685'477.58"},
        {std::numeric_limits<int64_t>::min(), "-922.337.203.685.477,58 DM", "Fr.-922'337'203'685'477.58"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCurrency(Raw(c.raw), de), c.german) << c.raw;
        EXPECT_EQ(FormatCurrency(Raw(c.raw), ch), c.swiss) << c.raw;
    }
}

TEST(FormatCurrency, EveryPositionAndNegativeForm) {
    RegionalSettings rs = UsSettings();
    // The index is the value of CurrencyPosition: symbol before, symbol after, then the same two
    // with a blank between.
    const char* positive[] = {"$1,234.50", "1,234.50$", "$ 1,234.50", "1,234.50 $"};
    for (int16_t p = 0; p < 4; ++p) {
        rs.CurrencyPosition = p;
        EXPECT_EQ(FormatCurrency(Raw(12345000), rs), positive[p]) << p;
    }
    // The index is the value of NegativeCurrencyFormat, which covers the place of the symbol as
    // well as the sign. CurrencyPosition is still 3 from the loop above, yet form 0 writes the
    // symbol in front, so the position has no say for negative amounts.
    const char* negative[] = {"($1,234.50)", "-$1,234.50",  "$-1,234.50",   "$1,234.50-",
                              "(1,234.50$)", "-1,234.50$",  "1,234.50-$",   "1,234.50$-",
                              "-1,234.50 $", "-$ 1,234.50", "1,234.50 $-",  "$ 1,234.50-",
                              "$ -1,234.50", "1,234.50- $", "($ 1,234.50)", "(1,234.50 $)"};
    for (int16_t f = 0; f < 16; ++f) {
        rs.NegativeCurrencyFormat = f;
        EXPECT_EQ(FormatCurrency(Raw(-12345000), rs), negative[f]) << f;
        // Every form reads back.
        EXPECT_EQ(ParseRegionalMoney(negative[f], rs), Raw(-12345000)) << f;
    }
}

TEST(FormatCurrency, DigitsAndAnEmptySymbol) {
    RegionalSettings rs = GermanSettings();
    // Without decimals 1234.5 is rounded to 1235, a half going away from zero.
    rs.CurrencyDigits = 0;
    EXPECT_EQ(FormatCurrency(Raw(12345000), rs), "1.235 DM");
    rs.CurrencyDigits = 4;
    EXPECT_EQ(FormatCurrency(Raw(12345678), rs), "1.234,5678 DM");
    // Amounts carry four decimals; places beyond them are filled with zeros.
    rs.CurrencyDigits = 6;
    EXPECT_EQ(FormatCurrency(Raw(12345678), rs), "1.234,567800 DM");
    rs.CurrencyDigits = 2;
    rs.CurrencySymbol = "";
    EXPECT_EQ(FormatCurrency(Raw(12345000), rs), "1.234,50");
    EXPECT_EQ(FormatCurrency(Raw(-12345000), rs), "-1.234,50");
}

TEST(FormatCurrency, FormattingAndReadingAgree) {
    const RegionalSettings settings[] = {GermanSettings(), SwissSettings(), UsSettings(), FinnishSettings()};
    // The list mixes whole cents with finer amounts. For example, 150 is 0.015 and is shown as
    // 0.02, so it reads back as 200.
    const int64_t amounts[] = {0, 1, 49, 50, 150, 12345000, -12345000, 44250, -35000, 999999999999, -50};
    for (const RegionalSettings& rs : settings) {
        for (const int64_t raw : amounts) {
            const std::string text = FormatCurrency(Raw(raw), rs);
            const auto back = ParseRegionalMoney(text, rs);
            // Stops the test here, since the lines below dereference the result.
            ASSERT_TRUE(back) << text;
            // The text shows the amount to the cent; written again it is the same text.
            EXPECT_EQ(FormatCurrency(*back, rs), text);
            // Only amounts in whole cents survive the trip unchanged, because 100 raw units are
            // one cent.
            if (raw % 100 == 0) {
                EXPECT_EQ(back->raw(), raw) << text;
            }
        }
    }
}

TEST(FormatDates, NamedDateAndTimeFormats) {
    const RegionalSettings de = GermanSettings();
    // A moment is a count of days whose fraction is the time of day, which is why parts of a
    // second are added below as fractions of 86400.
    const OleDate moment = FromCivil(1996, 7, 24, 14, 2, 10);
    EXPECT_EQ(FormatShortDate(moment, de), "24.07.96");
    EXPECT_EQ(FormatLongTime(moment, de), "14:02:10");
    EXPECT_EQ(FormatShortTime(moment, de), "14:02");
    EXPECT_EQ(FormatGeneralDate(moment, de), "24.07.96 14:02:10");
    EXPECT_EQ(FormatShortDate(FromCivil(2005, 1, 2), de), "02.01.05");
    // Rounded to the whole second, as every conversion of a moment is.
    EXPECT_EQ(FormatLongTime(moment + 0.6 / 86400, de), "14:02:11");
    // Of a duration only the part below one whole day.
    EXPECT_EQ(FormatDuration(1.5 + 61.0 / 86400, de), "12:01:01");
    EXPECT_EQ(FormatShortDate(std::nan(""), de), "");
    // A day number far outside the calendar range gives empty text, just as a value that is no
    // number does.
    EXPECT_EQ(FormatGeneralDate(1e9, de), "");

    const RegionalSettings us = UsSettings();
    EXPECT_EQ(FormatGeneralDate(moment, us), "7/24/96 2:02:10 PM");
    // On the 12-hour clock the hour 0 is written as 12 with AM, and noon as 12 with PM; neither
    // may appear as 0.
    EXPECT_EQ(FormatLongTime(FromCivil(1996, 7, 24, 0, 5, 0), us), "12:05:00 AM");
    EXPECT_EQ(FormatLongTime(FromCivil(1996, 7, 24, 12, 0, 0), us), "12:00:00 PM");
    EXPECT_EQ(FormatShortTime(moment, us), "14:02");  // "Short Time" is always the 24-hour clock
    EXPECT_EQ(FormatGeneralDate(moment, FinnishSettings()), "24.7.1996 14.02.10");
}

TEST(FormatDates, DurationsAreNoTimesOfDay) {
    // Hours, minutes and seconds with the regional separator, never AM/PM or a 12-hour wrap.
    const OleDate threeSeconds = 3.0 / 86400;
    // This is 13:01:24, an hour past noon, so a 12-hour wrap would show as 1:01:24.
    const OleDate afternoon = (13 * 3600 + 1 * 60 + 24) / 86400.0;
    EXPECT_EQ(FormatDuration(threeSeconds, GermanSettings()), "00:00:03");
    // The leading zero of the hour follows the setting, while minutes and seconds keep two digits.
    EXPECT_EQ(FormatDuration(threeSeconds, UsSettings()), "0:00:03");
    EXPECT_EQ(FormatDuration(afternoon, UsSettings()), "13:01:24");
    EXPECT_EQ(FormatDuration(afternoon, FinnishSettings()), "13.01.24");
    EXPECT_EQ(FormatDuration(std::nan(""), GermanSettings()), "");
}

TEST(FormatDates, ShortDatePatternsInBothLetterSets) {
    RegionalSettings rs = GermanSettings();
    const OleDate first = FromCivil(1996, 3, 1);
    // T and J work like d and y, and M is common to both sets. One or two letters give a number,
    // three the short name and four the full name; a single "y" still gives two digits of the
    // year. Text in single quotes is copied, and a doubled quote inside it gives one quote, as in
    // "1 o'clock".
    const std::pair<const char*, const char*> cases[] = {
        {"TT.MM.JJ", "01.03.96"},        {"T.M.JJJJ", "1.3.1996"},
        {"dd.MM.yy", "01.03.96"},        {"d/M/yyyy", "1/3/1996"},
        {"yyyy-MM-dd", "1996-03-01"},    {"dd. MMMM yyyy", "01. M\u00E4rz 1996"},
        {"d. MMM yy", "1. M\u00E4r 96"}, {"dddd, d.M.y", "Freitag, 1.3.96"},
        {"ddd dd.MM.yy", "Fr 01.03.96"}, {"'Tag' d", "Tag 1"},
        {"d 'o''clock'", "1 o'clock"},
    };
    for (const auto& [pattern, want] : cases) {
        rs.ShortDateFormat = pattern;
        EXPECT_EQ(FormatShortDate(first, rs), want) << pattern;
    }
}

TEST(ParseRegionalMoney, GermanReference) {
    const RegionalSettings de = GermanSettings();
    // The symbol may stand on either side, in either letter case and with or without a blank. A
    // minus before or after the number, or parentheses, make the amount negative. Digits past the
    // fourth decimal are rounded to the even neighbour, unlike in formatting: 0,00005 is half a
    // raw unit and gives 0, 0,00015 is one and a half and gives 2. One billion itself is still
    // accepted, with either sign.
    const std::pair<const char*, int64_t> accepted[] = {
        {"1.234,50 DM", 12345000},
        {"1234,5", 12345000},
        {"3,5", 35000},
        {"  3,50 DM ", 35000},
        {"DM 3,50", 35000},
        {"DM3,50", 35000},
        {"3,50DM", 35000},
        {"dm 3", 30000},
        {"-3,50 DM", -35000},
        {"- 3,50 DM", -35000},
        {"3,50- DM", -35000},
        {"DM -3,50", -35000},
        {"(3,50 DM)", -35000},
        {"+3", 30000},
        {"1.000.000", 10000000000},
        {",5", 5000},
        {"5,", 50000},
        {"0,00005", 0},
        {"0,00015", 2},
        {"12.345.678,12345", 123456781234},
        {"3,5\u00A0DM", 35000},
        {"1.000.000.000,00 DM", 10000000000000},
        {"-1.000.000.000 DM", -10000000000000},
    };
    for (const auto& [text, raw] : accepted) {
        const auto m = ParseRegionalMoney(text, de);
        ASSERT_TRUE(m) << text;
        EXPECT_EQ(m->raw(), raw) << text;
    }
    // An amount has at most one symbol, one sign and one decimal comma. Thousands separators are
    // optional, but where they stand, groups of three must follow. So "3.5" is refused instead of
    // being read as 35 or 3.5.
    const char* refused[] = {
        "abc",
        "",
        "DM",
        "-",
        ",",
        "3.5",  // a thousands separator out of its place
        "1.23,4",
        "1.2345",
        "1..000",
        ".500",
        "1,2,3",
        "3,5 DM DM",
        "--3",
        "(-3)",
        "3 Fr.",
        "12 34",
        "3,5x",
        "1e3",
        "999999999999999999",
        "3,5.0",
        // beyond one billion: no fee, cost or budget, and products of them would overflow
        "1.000.000.000,0001",
        "-1.000.000.001 DM",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(ParseRegionalMoney(text, de)) << text;
    }
}

TEST(ParseRegionalMoney, OtherSettings) {
    const RegionalSettings ch = SwissSettings();
    EXPECT_EQ(ParseRegionalMoney("Fr. 1'234.50", ch), Raw(12345000));
    // The symbol ends in a dot, which is also the decimal sign here; it has to be taken off as
    // part of the symbol before the number is read.
    EXPECT_EQ(ParseRegionalMoney("Fr.-1'234.50", ch), Raw(-12345000));
    EXPECT_EQ(ParseRegionalMoney("1234.5", ch), Raw(12345000));
    EXPECT_EQ(ParseRegionalMoney("fr. 3", ch), Raw(30000));
    // The Swiss decimal sign is the dot, so a comma after it has no meaning, and the text is
    // refused rather than reinterpreted.
    EXPECT_FALSE(ParseRegionalMoney("1.234,50", ch));
    EXPECT_FALSE(ParseRegionalMoney("1.234,50 DM", ch));
    // Spaces of any width stand for a space as thousands separator.
    const RegionalSettings fi = FinnishSettings();
    for (const char* text : {"1\u202F234,50 \u20AC", "1\u00A0234,50", "1 234,50", "1234,50\u20AC"}) {
        EXPECT_EQ(ParseRegionalMoney(text, fi), Raw(12345000)) << text;
    }
    // The blank counts as a thousands separator, and two digits after it are no full group.
    EXPECT_FALSE(ParseRegionalMoney("1 23,50", fi));
}

TEST(ParseRegionalNumber, NumbersWholeNumbersAndBooleans) {
    const RegionalSettings de = GermanSettings();
    EXPECT_EQ(ParseRegionalNumber("1.000.000", de), 1000000.0);
    EXPECT_EQ(ParseRegionalNumber("2,5", de), 2.5);
    EXPECT_EQ(ParseRegionalNumber("-,5", de), -0.5);
    EXPECT_EQ(ParseRegionalNumber(" 42 ", de), 42.0);
    // Unlike the money parser, this one accepts no currency symbol. Misplaced separators are
    // refused here as well.
    for (const char* text : {"", "1.000.000 DM", "abc", "1.5", "1,0,0"}) {
        EXPECT_FALSE(ParseRegionalNumber(text, de)) << text;
    }
    EXPECT_EQ(ParseRegionalNumber("1,000,000", UsSettings()), 1000000.0);

    // Halves go to the even number: 2,5 gives 2 and 3,5 gives 4. The range is checked after
    // rounding, so 32767,4 fits while 32767,5 becomes 32768 and is refused. Empty braces mean that
    // no value is expected.
    const std::pair<const char*, std::optional<int16_t>> whole[] = {
        {"2,5", 2},         {"3,5", 4},      {"-2,5", -2},    {"32767", 32767},
        {"32767,4", 32767}, {"32767,5", {}}, {"32768", {}},   {"-32768", -32768},
        {"-32768,6", {}},   {"abc", {}},     {"1.000", 1000}, {"0", 0},
    };
    for (const auto& [text, want] : whole) {
        EXPECT_EQ(ParseRegionalInt16(text, de), want) << text;
    }

    // The words are the English ones in any letter case; "Wahr" is refused even under German
    // settings. Other text must be a number, where zero is false and anything else, negative or
    // not, is true.
    const std::pair<const char*, std::optional<bool>> booleans[] = {
        {"True", true}, {"true", true}, {"FALSE", false}, {"-1", true}, {"0", false}, {"0,0", false},
        {"2", true},    {" 0 ", false}, {"yes", {}},      {"", {}},     {"Wahr", {}},
    };
    for (const auto& [text, want] : booleans) {
        EXPECT_EQ(ParseRegionalBool(text, de), want) << text;
    }
}

TEST(ParseRegionalDateTime, GermanDatesAndTimes) {
    const RegionalSettings de = GermanSettings();
    // Two-digit years from 30 on fall into the 1900s and those up to 29 into the 2000s. The date
    // may use a dot, slash or hyphen whatever the setting, a weekday name in front is allowed, and
    // months may be named. A time without a date is the fraction of a day alone, so "12:30" is
    // 12.5 / 24.
    const std::pair<const char*, OleDate> accepted[] = {
        {"1.2.96", FromCivil(1996, 2, 1)},
        {"01.02.1996", FromCivil(1996, 2, 1)},
        {" 1.2.96 ", FromCivil(1996, 2, 1)},
        {"1/2/96", FromCivil(1996, 2, 1)},
        {"1-2-96", FromCivil(1996, 2, 1)},
        {"1.2.30", FromCivil(1930, 2, 1)},
        {"1.2.29", FromCivil(2029, 2, 1)},
        {"1.2.00", FromCivil(2000, 2, 1)},
        {"29.2.96", FromCivil(1996, 2, 29)},
        {"1. Feb. 96", FromCivil(1996, 2, 1)},
        {"1. M\u00E4rz 1996", FromCivil(1996, 3, 1)},
        {"1.\u00A0M\u00E4rz\u00A01996", FromCivil(1996, 3, 1)},
        {"Mi 24.07.96", FromCivil(1996, 7, 24)},
        {"12:30", 12.5 / 24},
        {"12:30:15", (12 * 3600 + 30 * 60 + 15) / 86400.0},
        {"0:00", 0.0},
        {"24.07.96 14:02:10", FromCivil(1996, 7, 24, 14, 2, 10)},
        {"24.07.1996  14:02", FromCivil(1996, 7, 24, 14, 2, 0)},
    };
    for (const auto& [text, want] : accepted) {
        const auto d = ParseRegionalDateTime(text, de);
        ASSERT_TRUE(d) << text;
        EXPECT_DOUBLE_EQ(*d, want) << text;
    }
    // Days are checked against the real month, so 29.2.97 fails where 29.2.96 was accepted.
    // "12.30" is no time here, because the German time separator is the colon, and with two parts
    // it is no date either.
    const char* refused[] = {
        "",         "abc",       "1.2",    "12.30",    "29.2.97",      "31.4.96", "1.13.96",
        "0.1.96",   "24:00",     "12:60",  "12:30:60", "1.2.96 25:00", "1:2:96",  "1.2.96.5",
        "1.2.0096", "12:30 PMX", "Montag", "1.Foo.96", "123.2.96",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(ParseRegionalDateTime(text, de)) << text;
    }
}

TEST(ParseRegionalDateTime, AFieldFullOfBlanksIsRefusedAtOnce) {
    // The longest text a field holds, pasted: no pass over the text for each of its blanks. A pass per
    // blank is quadratic, many seconds here; the bound leaves room for a sanitizer build on a loaded machine.
    const RegionalSettings de = GermanSettings();
    std::string numbers;
    std::string days;
    // Each pass adds two characters to the first text and three to the second, giving 16380 blanks
    // in each and lengths of 32760 and 49140.
    while (numbers.size() < 32760) {
        numbers += "1 ";
        days += "Mo ";
    }
    // The steady clock never runs backwards, so a change of the system time cannot upset the
    // measurement.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ParseRegionalDateTime(numbers, de));
    // The valid time at the end tempts a parser to strip one weekday after another and scan the
    // rest again each time.
    EXPECT_FALSE(ParseRegionalDateTime(days + "12:30", de));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(ParseRegionalDateTime, OtherOrdersAndClocks) {
    const RegionalSettings us = UsSettings();
    EXPECT_EQ(ParseRegionalDateTime("2/1/96", us), FromCivil(1996, 2, 1));
    EXPECT_EQ(ParseRegionalDateTime("7/24/96 2:02:10 PM", us), FromCivil(1996, 7, 24, 14, 2, 10));
    // Twelve with AM is the hour 0, so half past is 0.5 / 24; twelve with PM stays noon, 0.5.
    EXPECT_EQ(ParseRegionalDateTime("12:30 AM", us), 0.5 / 24);
    EXPECT_EQ(ParseRegionalDateTime("12 pm", us), 0.5);
    EXPECT_FALSE(ParseRegionalDateTime("13:00 PM", us));
    // There is no month 24, and the parser does not swap day and month to make the text fit.
    EXPECT_FALSE(ParseRegionalDateTime("24/7/96", us));

    RegionalSettings iso = GermanSettings();
    iso.ShortDateFormat = "yyyy-MM-dd";
    EXPECT_EQ(ParseRegionalDateTime("1996-07-24", iso), FromCivil(1996, 7, 24));

    const RegionalSettings fi = FinnishSettings();
    EXPECT_EQ(ParseRegionalDateTime("24.7.1996 14.02.10", fi), FromCivil(1996, 7, 24, 14, 2, 10));
    // Two parts joined by the time separator make a time, three with a date pattern make a date,
    // although both use the dot here.
    EXPECT_EQ(ParseRegionalDateTime("14.02", fi), (14 * 60 + 2) / 1440.0);
}

TEST(ParseRegionalDateTime, WrittenMomentsReadBack) {
    const RegionalSettings settings[] = {GermanSettings(), SwissSettings(), UsSettings(), FinnishSettings()};
    // The years stay between 1930 and 2029, because some of the settings write two digits and a
    // year outside that span would read back in another century.
    const OleDate moments[] = {FromCivil(1996, 7, 24, 14, 2, 10), FromCivil(2029, 12, 31, 23, 59, 59),
                               FromCivil(1930, 1, 1, 0, 0, 1), FromCivil(2000, 2, 29, 12, 0, 0)};
    for (const RegionalSettings& rs : settings) {
        for (const OleDate d : moments) {
            const std::string text = FormatGeneralDate(d, rs);
            const auto back = ParseRegionalDateTime(text, rs);
            ASSERT_TRUE(back) << text;
            // The comparison goes through calendar fields, so tiny differences in the fraction of
            // a day do not count.
            EXPECT_EQ(ToCivil(*back), ToCivil(d)) << text;
            // The short date carries no time, hence only the day part can come back.
            EXPECT_EQ(ParseRegionalDateTime(FormatShortDate(d, rs), rs), DatePart(d)) << text;
        }
    }
    // Before 30 December 1899 the time counts forward from the negative day number.
    const auto early = ParseRegionalDateTime("29.12.1899 06:00", GermanSettings());
    ASSERT_TRUE(early);
    EXPECT_EQ(ToCivil(*early), (CivilTime{1899, 12, 29, 6, 0, 0}));
}

}  // namespace
}  // namespace quentaro
