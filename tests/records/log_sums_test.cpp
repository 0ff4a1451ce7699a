// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/log_sums.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/log_line.hpp"
#include "records/zet_log_layout.hpp"
#include "support/recording_line_printer.hpp"
#include "support/regional.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

using test::RecordingLinePrinter;
using test::TempDir;

// The umlaut is spelled as its two UTF-8 bytes. The escape ends correctly only because the
// following g is no hexadecimal digit; a letter from a to f there would be taken into it.
const std::string kHead = "Anzahl-Eintr\xC3\xA4ge/davon < 1 Min   Online Telefon (o.Monat)";
const std::string kNone = "Keine Eintr\xC3\xA4ge gefunden";

// The length is in seconds, and an empty tag stands for a session without one, which the sums list
// under ZET.
struct Session {
    OleDate start;
    double seconds;
    std::string tag;
};

// A log in memory, as the reader gives it; costs 0.12 telephone and 0.4917 online per session.
LogContents Log(const std::vector<Session>& sessions) {
    LogContents log;
    log.opened = true;
    log.headerState = LogHeaderState::Ok;
    for (const Session& s : sessions) {
        // The fixed costs make the expected sums easy to check: n sessions cost n * 0,4917 online
        // and n * 0,12 by telephone.
        log.records.push_back({s.start, s.start + Seconds(s.seconds), Money::FromRaw(1200),
                               Money::FromRaw(4917), KennungBytes(s.tag)});
    }
    log.limit = 2 + static_cast<int64_t>(log.records.size());
    return log;
}

// Both days belong to the range in full. They are also what DefaultSumRange yields for 24 July
// 1996.
const OleDate kVon = FromCivil(1996, 6, 25);
const OleDate kBis = FromCivil(1996, 7, 24);

TEST(ShowSums, RangeBordersAndShortSessions) {
    // The clock stamps sessions to a fraction of a second; the listing shows the whole second.
    const LogContents log = Log({
        {FromCivil(1996, 6, 24, 23, 59, 59), 30, ""},                  // the day before: out
        {FromCivil(1996, 6, 24, 23, 59, 59) + Seconds(0.6), 600, ""},  // listed as 25.06. 00:00:00: in
        {FromCivil(1996, 6, 25, 0, 0, 0), 60, ""},      // the first moment: in, one minute is not short
        {FromCivil(1996, 7, 1, 12, 0, 0), 59, ""},      // in, short
        {FromCivil(1996, 7, 24, 23, 59, 59), 600, ""},  // the last second: in
        {FromCivil(1996, 7, 24, 23, 59, 59) + Seconds(0.4), 600, ""},  // still the last second: in
        {FromCivil(1996, 7, 24, 23, 59, 59) + Seconds(0.6), 600, ""},  // listed as 25.07. 00:00:00: out
        {FromCivil(1996, 7, 25, 0, 0, 0), 10, ""},                     // the day after: out
    });
    // Five sessions are in, one of them short. The online sum is 5 * 0,4917 = 2,4585, written as
    // 2,46; adding up amounts already rounded to 0,49 would give 2,45. As no session has a tag,
    // there are no lines per tag, only the total.
    const auto result = ShowSums(log, kVon, kBis, test::GermanSettings());
    EXPECT_EQ(result.appended, (std::vector<std::string>{" ", kHead, " ", "---  25.06.96 - 24.07.96---",
                                                         "GesamtSumme    5 / 1   2,46 DM   0,60 DM"}));
    // No printout was passed, so nothing counts as printed although lines were appended.
    EXPECT_TRUE(result.printed.empty());
}

TEST(ShowSums, OneLinePerTagSortedByCharacterCode) {
    const LogContents log = Log({
        {FromCivil(1996, 7, 1, 10, 0, 0), 120, "abc"},
        {FromCivil(1996, 7, 2, 10, 0, 0), 120, ""},
        {FromCivil(1996, 7, 3, 10, 0, 0), 20, "Abc"},
        {FromCivil(1996, 7, 4, 10, 0, 0), 120, ""},
    });
    const auto lines = ShowSums(log, kVon, kBis, test::GermanSettings()).appended;
    // The untagged sessions come first as ZET, although Z follows A: their place is that of the
    // blank tag, not of the name shown. Upper case precedes lower case, so Abc and abc are
    // separate lines in this order.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         " ", kHead, " ", "Summe ZET   2 / 0   0,98 DM   0,24 DM",
                         "Summe Abc   1 / 1   0,49 DM   0,12 DM", "Summe abc   1 / 0   0,49 DM   0,12 DM",
                         "---  25.06.96 - 24.07.96---", "GesamtSumme    4 / 1   1,97 DM   0,48 DM"}));
}

TEST(ShowSums, TagsBeyondTheTenthGoToZzz) {
    std::vector<Session> sessions;
    // Eleven tags met in the order k, j, ..., a; "a" (the eleventh) twice.
    for (char c = 'k'; c >= 'a'; --c) {
        // The sessions follow one another day by day, k on 1 July to a on 11 July, so the log
        // stays in order of time while the tags run backwards.
        sessions.push_back(
            {FromCivil(1996, 7, 1, 10, 0, 0) + static_cast<double>('k' - c), 120, std::string(1, c)});
    }
    // The tag a has found no place of its own, so this second session must join the first one
    // under zzz.
    sessions.push_back({FromCivil(1996, 7, 20), 120, "a"});
    const auto lines = ShowSums(Log(sessions), kVon, kBis, test::GermanSettings()).appended;
    // Three lines of heading, ten tags, the collecting line, then the range and the total.
    ASSERT_EQ(lines.size(), 3u + 10 + 1 + 2);
    // The ten kept tags are chosen by first appearance but listed in sorted order, so b, the last
    // to get a place, leads the list.
    EXPECT_EQ(lines[3], "Summe b     1 / 0   0,49 DM   0,12 DM");
    EXPECT_EQ(lines[12], "Summe k     1 / 0   0,49 DM   0,12 DM");
    EXPECT_EQ(lines[13], "Summe zzz   2 / 0   0,98 DM   0,24 DM");
    // The sessions under zzz are part of the total: 12 * 0,4917 = 5,9004 and 12 * 0,12 = 1,44.
    EXPECT_EQ(lines[15], "GesamtSumme    12 / 0   5,90 DM   1,44 DM");
}

TEST(ShowSums, NothingInTheRange) {
    const std::vector<Session> outside = {{FromCivil(1996, 5, 1), 60, ""}, {FromCivil(1996, 8, 1), 60, ""}};
    struct Case {
        const char* name;
        LogContents log;
    };
    const Case cases[] = {
        {"empty log", Log({})},
        {"every session before the range", Log({outside[0]})},
        {"the first one after the start lies after the end", Log(outside)},
    };
    for (const Case& c : cases) {
        RecordingLinePrinter printer;
        LogPrintout printout(printer, "24.07.96");
        // A printout is passed on purpose: the message about an empty range goes to the list only,
        // and not even a page with a heading may be started.
        const auto result = ShowSums(c.log, kVon, kBis, test::GermanSettings(), &printout);
        EXPECT_EQ(result.appended, std::vector<std::string>{kNone}) << c.name;
        EXPECT_TRUE(result.printed.empty()) << c.name;
        EXPECT_TRUE(printer.pages.empty()) << c.name;
    }
}

TEST(DefaultSumRange, OneMonthBackPlusOneDay) {
    struct Case {
        OleDate today;
        OleDate von;
    };
    const Case cases[] = {
        {FromCivil(1996, 7, 24, 15, 30, 0), FromCivil(1996, 6, 25)},
        {FromCivil(1996, 3, 31), FromCivil(1996, 3, 1)},  // 29 February, plus one day
        {FromCivil(1997, 3, 30), FromCivil(1997, 3, 1)},  // 28 February, plus one day
        {FromCivil(1997, 1, 15), FromCivil(1996, 12, 16)},
        {FromCivil(1996, 12, 31), FromCivil(1996, 12, 1)},  // 30 November, plus one day
    };
    for (const Case& c : cases) {
        const DateRange r = DefaultSumRange(c.today);
        EXPECT_EQ(r.von, c.von) << c.today;
        // The time of day is cut off: 24 July 15:30 ends the range at 24 July, which still
        // includes that whole day.
        EXPECT_EQ(r.bis, DatePart(c.today)) << c.today;
    }
}

TEST(DateFieldDay, TextsThatAreNoDate) {
    const auto rs = test::GermanSettings();
    EXPECT_EQ(DateFieldDay("24.07.96", rs), FromCivil(1996, 7, 24));
    EXPECT_FALSE(DateFieldDay("", rs).has_value());
    EXPECT_FALSE(DateFieldDay("morgen", rs).has_value());
}

TEST(Printout, FiftySevenLinesRunToASecondPage) {
    TempDir dir;
    const auto path = dir / "QUENTARO.LOG";
    ASSERT_TRUE(CreateLog(path, kBis));
    for (int i = 0; i < 57; ++i) {
        // One session an hour: the 57th starts 56 hours after the first, on 3 July at 18:00, well
        // inside the range. At 90 seconds none of them is short.
        const OleDate start = FromCivil(1996, 7, 1, 10, 0, 0) + Seconds(3600.0 * i);
        ASSERT_EQ(WriteLogRecord(path, start, start + Seconds(90), Money(), Money(), "", start),
                  LogWriteResult::Written);
    }
    RecordingLinePrinter printer;
    const auto result =
        PrintLogRange(path, kVon, kBis, FromCivil(1996, 7, 24, 9, 0, 0), test::GermanSettings(), printer);
    EXPECT_EQ(printer.font, "Arial 10");
    EXPECT_EQ(printer.endCount, 1);
    ASSERT_EQ(printer.pages.size(), 2u);

    const std::vector<std::string> header1 = {"", "", "12:Quentaro.LOG|52:24.07.96 -  1",
                                              "12:" + std::string(72, '_'), ""};
    const auto& page1 = printer.pages[0];
    // A page holds five lines of heading and 56 of text. The 57 sessions and five lines of sums
    // make 62, so six are left for the second page.
    ASSERT_EQ(page1.size(), 5u + 56);
    EXPECT_EQ(std::vector<std::string>(page1.begin(), page1.begin() + 5), header1);
    EXPECT_EQ(page1[5], "12:" + result.printed[0]);
    EXPECT_EQ(page1.back(), "12:" + result.printed[55]);

    const auto& page2 = printer.pages[1];
    ASSERT_EQ(page2.size(), 5u + 1 + 5);  // the 57th session and the five lines of the sums block
    EXPECT_EQ(page2[2], "12:Quentaro.LOG|52:24.07.96 -  2");
    // Index 56 is the 57th record, the first one that no longer fits on page one.
    EXPECT_EQ(page2[5], "12:" + LogLineFormatter(test::GermanSettings()).line(ReadLog(path).records[56]));
    EXPECT_EQ(page2.back(), "12:GesamtSumme    57 / 0   0,00 DM   0,00 DM");
    // What was printed covers the sessions and the sums; what is appended to the list on screen is
    // the sums block alone.
    EXPECT_EQ(result.printed.size(), 57u + 5);
    EXPECT_EQ(result.appended.size(), 5u);
}

TEST(Printout, EmptyRangeEndsADocumentWithoutPages) {
    TempDir dir;
    const auto path = dir / "QUENTARO.LOG";
    ASSERT_TRUE(CreateLog(path, kBis));
    RecordingLinePrinter printer;
    const auto result = PrintLogRange(path, kVon, kBis, kBis, test::GermanSettings(), printer);
    EXPECT_EQ(result.appended, std::vector<std::string>{kNone});
    EXPECT_TRUE(printer.pages.empty());
    // The document is ended even though no page was begun, so the printer is not left with an open
    // one.
    EXPECT_EQ(printer.endCount, 1);
}

TEST(LoadLogList, EveryRecordWhateverTheRange) {
    TempDir dir;
    const auto path = dir / "QUENTARO.LOG";
    EXPECT_TRUE(LoadLogList(path, test::GermanSettings()).empty()) << "no log: an empty list";
    ASSERT_TRUE(CreateLog(path, kBis));
    // The record lies years before the range used elsewhere and must still be listed. The
    // telephone cost is passed first, so the 0,50 given second appears in front in the line.
    ASSERT_EQ(WriteLogRecord(path, FromCivil(1990, 1, 1, 8, 0, 0), FromCivil(1990, 1, 1, 8, 5, 0), Money(),
                             Money::FromRaw(5000), "NET", kBis),
              LogWriteResult::Written);
    EXPECT_EQ(LoadLogList(path, test::GermanSettings()),
              std::vector<std::string>{"01.01.90 08:00:00 - 08:05:00   0,50 DM / 0,00 DM NET"});
}

TEST(ZetLogResize, FixedWidthMinimumHeightWholeLines) {
    ZetLogReference ref;
    ref.listGap = 5340 - 4155;  // inner height at design size minus the list
    // The part of the outer height that is not inner height, 405. The loop subtracts it to give
    // the layout the inner height belonging to each outer one.
    const int frame = 5745 - 5340;
    struct Case {
        int outerHeight;
        int listHeight;
        int picTop;
        int outerHeightSet;
    };
    // The list grows in steps of 195 beyond its design height: 400 more give two steps, or 390,
    // and 194 more give none. The window keeps the height asked for, and the controls below the
    // list move by as much as the list grows.
    const Case cases[] = {
        {5745, 4155, 4560, 5745},
        {5745 + 400, 4155 + 390, 4560 + 390, 5745 + 400},  // two lines
        {5745 + 194, 4155, 4560, 5745 + 194},
        {5745 + 195, 4155 + 195, 4560 + 195, 5745 + 195},
        {4000, 4155, 4560, 5745},  // never lower than designed
    };
    for (const Case& c : cases) {
        const ZetLogLayout l = ZetLogResize(ref, c.outerHeight, c.outerHeight - frame);
        // The width is the same for every height, while a height below the design, such as 4000,
        // is raised to 5745.
        EXPECT_EQ(l.outerWidth, 5670) << c.outerHeight;
        EXPECT_EQ(l.outerHeight, c.outerHeightSet) << c.outerHeight;
        EXPECT_EQ(l.listHeight, c.listHeight) << c.outerHeight;
        EXPECT_EQ(l.picControlsTop, c.picTop) << c.outerHeight;
    }
}

}  // namespace
}  // namespace quentaro
