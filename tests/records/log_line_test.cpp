// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/log_line.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "regional/formats.hpp"
#include "support/regional.hpp"

namespace quentaro {
namespace {

// Raw amounts count ten-thousandths of a currency unit, so 1200 is 0,12. The telephone cost comes
// before the online cost here, the reverse of their order in the written line.
LogRecord Record(OleDate start, OleDate end, int64_t tel, int64_t zet, std::array<char, 3> tag) {
    return LogRecord{start, end, Money::FromRaw(tel), Money::FromRaw(zet), tag};
}

TEST(LogLineFormatter, JoinsTheFieldsOnlineCostFirst) {
    const LogRecord r = Record(FromCivil(1996, 7, 24, 14, 2, 10), FromCivil(1996, 7, 24, 14, 30, 0), 1200,
                               12345000, KennungBytes("abc"));
    // The online cost 12345000 is written first as 1.234,50, then the telephone cost 1200 as 0,12.
    // The end shows only its time, without a date.
    EXPECT_EQ(LogLineFormatter(test::GermanSettings()).line(r),
              "24.07.96 14:02:10 - 14:30:00   1.234,50 DM / 0,12 DM abc");
    EXPECT_EQ(LogLineFormatter(test::SwissSettings()).line(r),
              "24.07.1996 14:02:10 - 14:30:00   Fr. 1'234.50 / Fr. 0.12 abc");
    LogRecord blank = r;
    blank.Kennung = KennungBytes("");
    // An empty tag is stored as three blanks and written out in full: the four blanks at the end
    // are the separator and the tag.
    EXPECT_TRUE(LogLineFormatter(test::GermanSettings()).line(blank).ends_with("0,12 DM    "));
    std::string out = "x";
    // Appending must leave the text already in the string alone, hence the "x" that is there
    // beforehand.
    LogLineFormatter(test::GermanSettings()).append(out, blank);
    EXPECT_EQ(out, "x" + LogLineFormatter(test::GermanSettings()).line(blank));
}

// The line as the general formatters write its parts: the formatter built once must write
// exactly that under every regional setting.
std::string GeneralLine(const LogRecord& r, const RegionalSettings& rs) {
    // Built from the general formatters alone and without any state, so it serves as the reference
    // for whatever shortcuts LogLineFormatter takes.
    return FormatGeneralDate(r.StartTime, rs) + " - " + FormatLongTime(r.EndTime, rs) + "   " +
           FormatCurrency(r.ZetKosten, rs) + " / " + FormatCurrency(r.TelKosten, rs) + " " +
           KennungText(r.Kennung);
}

TEST(LogLineFormatter, WritesWhatTheGeneralFormattersWrite) {
    // Each entry alters a fresh RegionalSettings, so no change leaks into the next entry. The
    // first one alters nothing and thereby tests the defaults; the Swiss one replaces the whole
    // object.
    const std::vector<std::pair<const char*, std::function<void(RegionalSettings&)>>> settings = {
        {"German", [](RegionalSettings&) {}},
        {"Swiss", [](RegionalSettings& rs) { rs = test::SwissSettings(); }},
        {"US 12-hour clock",
         [](RegionalSettings& rs) {
             rs.ShortDateFormat = "M/d/yyyy";
             rs.TimeFormat24 = 0;
             rs.TimeLeadingZero = 0;
             rs.ThousandSep = ",";
             rs.DecimalSep = ".";
             rs.CurrencySymbol = "$";
             rs.CurrencyPosition = 0;
             rs.NegativeCurrencyFormat = 0;
         }},
        {"12-hour clock without designators",
         [](RegionalSettings& rs) {
             // Without designators a 12-hour time can no longer tell morning from afternoon. The
             // two ways of writing must agree even there.
             rs.TimeFormat24 = 0;
             rs.AmSymbol.clear();
             rs.PmSymbol.clear();
         }},
        {"quoted text, era, one-letter year",
         [](RegionalSettings& rs) { rs.ShortDateFormat = "'Tag' d.M.y g''"; }},
        {"month and day names", [](RegionalSettings& rs) { rs.ShortDateFormat = "dddd, d. MMMM yyyy"; }},
        {"short names", [](RegionalSettings& rs) { rs.ShortDateFormat = "ddd dd MMM yy"; }},
        {"no symbol, no decimals",
         [](RegionalSettings& rs) {
             // With no decimals the half units among the records matter: raw 5000 is 0,5 and 15000
             // is 1,5, so both formatters have to round such halves alike.
             rs.CurrencySymbol.clear();
             rs.CurrencyDigits = 0;
             rs.NegativeCurrencyFormat = 14;
         }},
        {"six decimals, long separators",
         [](RegionalSettings& rs) {
             rs.CurrencyDigits = 6;
             // These separators and the currency sign take two or three bytes each in UTF-8, and
             // the time separator has three characters. Code that reserves a single byte for any
             // of them would fail here.
             rs.ThousandSep = "\u202F";
             rs.DecimalSep = "\u066B";
             rs.TimeSep = " h ";
             rs.CurrencySymbol = "\u20AC";
             rs.CurrencyPosition = 1;
             rs.NegativeCurrencyFormat = 13;
         }},
        {"four decimals, digits out of range",
         [](RegionalSettings& rs) {
             // Position 7 and format 40 stand for damaged settings. What matters is that both ways
             // of writing fall back to the same form.
             rs.CurrencyDigits = 4;
             rs.CurrencyPosition = 7;
             rs.NegativeCurrencyFormat = 40;
         }},
        {"one decimal",
         [](RegionalSettings& rs) {
             rs.CurrencyDigits = 1;
             rs.NegativeCurrencyFormat = 3;
         }},
    };
    // The first record starts at midnight; a later one starts a tiny fraction before the next
    // midnight, where rounding to the second carries into the following day.
    const OleDate day = FromCivil(2003, 1, 5);
    // The list gathers edge values: raw costs on either side of half a hundredth (-49 and -50),
    // negative amounts, day zero of the OLE calendar and days before it, dates beyond the year
    // 9999, NaN, and tags with bytes outside ASCII.
    const std::vector<LogRecord> records = {
        Record(day, day + Seconds(59), 0, 0, KennungBytes("   ")),
        Record(FromCivil(1996, 7, 24, 23, 59, 59), FromCivil(1996, 7, 25, 0, 0, 1), 1200, 12345000,
               KennungBytes("abc")),
        Record(FromCivil(2024, 12, 31, 12, 0, 0), FromCivil(2024, 12, 31, 12, 30, 0), -49, -50,
               KennungBytes("T-\xFC")),
        Record(FromCivil(1899, 12, 30, 0, 0, 0), FromCivil(1950, 6, 1, 11, 59, 59), -12345678, 9999999999999,
               KennungBytes("\xE4\xF6\xDF")),
        Record(FromCivil(100, 1, 1, 1, 2, 3), FromCivil(9999, 12, 31, 23, 59, 59), 5000, 15000,
               {'a', 'b', '\x80'}),
        Record(-1.25, -1.75, 49999, 50000, KennungBytes("x")),
        Record(day + 0.9999999, day, 1'000'000'000'000, -1'000'000'000'000, KennungBytes("ZET")),
        Record(1e12, std::nan(""), 1, -1, KennungBytes("")),
        // One formatter writes these in turn: the same day again, the next day, month and year,
        // a step back, times that round up to the next second and to the next day.
        Record(FromCivil(2003, 1, 5, 23, 59, 59), FromCivil(2003, 1, 6, 0, 0, 0), 100, 100,
               KennungBytes("d")),
        Record(FromCivil(2003, 1, 6), FromCivil(2003, 1, 6, 0, 0, 1), 100, 100, KennungBytes("d")),
        Record(FromCivil(2003, 1, 31, 12, 0, 0), FromCivil(2003, 2, 1, 0, 0, 0), 0, 0, KennungBytes("m")),
        Record(FromCivil(2003, 2, 1, 0, 30, 0), FromCivil(2003, 2, 1, 1, 0, 0), 0, 0, KennungBytes("m")),
        Record(FromCivil(2003, 12, 31, 23, 0, 0), FromCivil(2004, 1, 1, 0, 10, 0), 0, 0, KennungBytes("y")),
        Record(FromCivil(2004, 1, 1, 0, 10, 0), FromCivil(2004, 1, 1, 0, 20, 0), 0, 0, KennungBytes("y")),
        Record(FromCivil(2003, 12, 31, 23, 30, 0), FromCivil(2003, 12, 31, 23, 40, 0), 0, 0,
               KennungBytes("b")),
        Record(FromCivil(2004, 2, 29, 10, 0, 0) + Seconds(0.5),
               FromCivil(2004, 2, 29, 10, 0, 0) + Seconds(0.499), 0, 0, KennungBytes("s")),
        Record(FromCivil(2004, 2, 29, 23, 59, 59) + Seconds(0.5), FromCivil(2004, 2, 29) + Seconds(86399.6),
               0, 0, KennungBytes("n")),
        Record(FromCivil(2004, 2, 29, 23, 59, 59) + Seconds(0.4), FromCivil(2004, 3, 1), 0, 0,
               KennungBytes("n")),
        Record(std::nan(""), FromCivil(2004, 3, 1), 0, 0, KennungBytes("i")),
        // 30 December 2002, 00:50:37.5 to the bit: the half second rounds up.
        Record(37620.03515625, 37620.03515625, 0, 0, KennungBytes("h")),
        Record(FromCivil(2004, 3, 1, 8, 0, 0), FromCivil(9999, 12, 31, 23, 59, 59) + Seconds(0.6), 0, 0,
               KennungBytes("e")),
        Record(FromCivil(9999, 12, 31, 23, 59, 59) + Seconds(0.6), 2958466.5, 0, 0, KennungBytes("e")),
    };
    for (const auto& [name, change] : settings) {
        RegionalSettings rs;
        change(rs);
        // One formatter serves all records of a setting, in the order of the list. Building it
        // inside the inner loop would hide any mistake in what it carries over from one line to
        // the next, such as a date kept after the day has changed.
        const LogLineFormatter formatter(rs);
        for (const LogRecord& r : records) {
            // The whole lines are compared, so date, time, both amounts and the tag are checked
            // together. The message names the setting; the two printed lines identify the record.
            EXPECT_EQ(formatter.line(r), GeneralLine(r, rs)) << name;
        }
    }
}

}  // namespace
}  // namespace quentaro
