// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/session_log.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

using test::TempDir;

// Turns pairs of hex digits into bytes, so a fixture can be laid out field by field with spaces
// between. A space has to fall between two pairs, never inside one, or the pairs after it shift. A
// single digit left at the end is dropped.
std::string Hex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        if (hex[i] == ' ') {
            // Steps back one so that the loop's += 2 moves on by a single character, just past the
            // space. For a space at index 0 the unsigned value wraps round and comes back to 1.
            --i;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

// A log written byte by byte: the header (24.07.96 12:00, NextRecord 4, "v14") and two sessions:
// 24.07.96 12:00-18:00, telephone 0.12, online 0.0738, default tag; 25.07.96 00:00-12:00,
// telephone 3.0, online -2.5, tag "ab" and u-umlaut in Windows-1252.
const std::string kFixture =
    Hex("00000000d038e140 00000000000000000000000000000000 409c000000000000 763134"
        "00000000d038e140 00000000d838e140 b004000000000000 e202000000000000 202020"
        "00000000e038e140 00000000f038e140 3075000000000000 589effffffffffff 6162fc");

// Builds the 35 header bytes through the encoder. The count is given raw, in ten-thousandths
// (30000 is NextRecord 3), so that tests can store fractions, negative and absurd values. Three
// characters are copied from the tag whatever its length, so it must have at least three.
std::string HeaderBytes(double stamp, int64_t nextRecordRaw, std::string_view tag = "v14") {
    LogHeader h;
    h.Stamp = stamp;
    h.NextRecord = Money::FromRaw(nextRecordRaw);
    std::copy_n(tag.begin(), 3, h.Version.begin());
    const LogBytes b = EncodeLogHeader(h);
    return std::string(b.begin(), b.end());
}

// The costs are the same in each record built here, raw 1200 and 738, because the tests that use
// it tell records apart by their start or tag. An empty tag becomes three blanks through
// KennungBytes.
std::string RecordBytes(double start, double end, std::string_view tag = "") {
    const LogBytes b =
        EncodeLogRecord({start, end, Money::FromRaw(1200), Money::FromRaw(738), KennungBytes(tag)});
    return std::string(b.begin(), b.end());
}

// Checks the reader against bytes that did not come from the encoder; otherwise an error made
// alike in encoding and decoding would go unnoticed.
TEST(SessionLogFormat, ReadsAHandWrittenLog) {
    // Read from a buffer of exactly the file's size, so a read past the end would be caught.
    const std::vector<char> exact(kFixture.begin(), kFixture.end());
    const LogContents log = ParseLog(std::string_view(exact.data(), exact.size()));
    EXPECT_EQ(log.headerState, LogHeaderState::Ok);
    EXPECT_EQ(log.header.Stamp, 35270.5);
    // The limit is the number after the last record to read. The header takes the place of number
    // 1 and sessions start at 2, so a limit of 4 covers records 2 and 3, the two expected next.
    EXPECT_EQ(log.limit, 4);
    ASSERT_EQ(log.records.size(), 2u);
    EXPECT_EQ(log.records[0].StartTime, FromCivil(1996, 7, 24, 12, 0, 0));
    EXPECT_EQ(log.records[0].EndTime, FromCivil(1996, 7, 24, 18, 0, 0));
    EXPECT_EQ(log.records[0].TelKosten, Money::FromRaw(1200));
    EXPECT_EQ(log.records[0].ZetKosten, Money::FromRaw(738));
    EXPECT_EQ(KennungText(log.records[0].Kennung), "   ");
    EXPECT_EQ(log.records[1].ZetKosten, Money::FromRaw(-25000));
    EXPECT_EQ(KennungText(log.records[1].Kennung), "ab\xC3\xBC");
}

// The counterpart of ReadsAHandWrittenLog: creating a log and saving the same two sessions must
// give the fixture byte for byte, including the NextRecord that each save moves on, from 2 to 3 to
// 4.
TEST(SessionLogFormat, WriterProducesTheSameBytes) {
    TempDir dir;
    const auto path = dir / "QUENTARO.LOG";
    // Handed to all three calls, so the header's stamp stays at noon of 24.07.96 as in the fixture
    // and does not depend on the clock.
    const double now = 35270.5;
    ASSERT_TRUE(CreateLog(path, now));
    EXPECT_EQ(dir.read("QUENTARO.LOG"),
              Hex("00000000d038e140 00000000000000000000000000000000 204e000000000000 763134"))
        << "a fresh log is the header alone, NextRecord 2";

    EXPECT_EQ(WriteLogRecord(path, 35270.5, 35270.75, Money::FromRaw(1200), Money::FromRaw(738), "", now),
              LogWriteResult::Written);
    EXPECT_EQ(WriteLogRecord(path, 35271.0, 35271.5, Money::FromUnits(3), Money::FromRaw(-25000),
                             "ab\xC3\xBC", now),
              LogWriteResult::Written);
    EXPECT_EQ(dir.read("QUENTARO.LOG"), kFixture);
}

// The label is UTF-8, the stored tag three bytes of Windows-1252. Filling and cutting must go by
// converted characters: M with u-umlaut is three bytes of UTF-8 but only two stored ones, so it
// still gets a blank.
TEST(SessionLogFormat, TagIsBlankFilledAndCut) {
    struct Case {
        std::string label;
        std::string stored;
    };
    // The literals of the last case are split before the digit 1 because a hex escape takes in
    // every hex digit that follows it; joined, the 1 would become part of the escape.
    const Case cases[] = {
        {"", "   "},
        {"a", "a  "},
        {"NET", "NET"},
        {"NETCOM", "NET"},
        {"M\xC3\xBC", "M\xFC "},
        {"\xE2\x82\xAC"
         "1",
         "\x80"
         "1 "},
    };
    for (const Case& c : cases) {
        const auto k = KennungBytes(c.label);
        EXPECT_EQ(std::string(k.begin(), k.end()), c.stored) << c.label;
    }
}

// Only the first 35 bytes are replaced. The new header says NextRecord 2, so the old record stays
// in the file but is no longer counted.
TEST(CreateLog, KeepsTheBytesAfterTheHeader) {
    TempDir dir;
    const auto path = dir.write("QUENTARO.LOG", HeaderBytes(1, 30000, "v13") + RecordBytes(35000, 35000.5));
    ASSERT_TRUE(CreateLog(path, 35270.5));
    const std::string bytes = dir.read("QUENTARO.LOG");
    EXPECT_EQ(bytes.substr(0, 35), HeaderBytes(35270.5, 20000));
    EXPECT_EQ(bytes.substr(35), RecordBytes(35000, 35000.5));
}

// The start identifies a session: saving again with the same start rewrites its record with the
// new end and costs. Five periodic saves and the final one therefore leave one record and
// NextRecord 3.
TEST(WriteLogRecord, OneRecordPerSessionHowOftenItIsSaved) {
    TempDir dir;
    const auto path = dir / "QUENTARO.LOG";
    ASSERT_TRUE(CreateLog(path, 35270));
    const OleDate start = FromCivil(1996, 7, 24, 20, 0, 0);
    for (int save = 1; save <= 5; ++save) {
        const OleDate t = start + Seconds(300.0 * save);
        ASSERT_EQ(
            WriteLogRecord(path, start, t, Money::FromRaw(1200 * save), Money::FromRaw(100 * save), "", t),
            LogWriteResult::Written);
    }
    // The final save comes 200 seconds after the last periodic one at 1500, so the end and the
    // costs checked below can only come from this write.
    const OleDate stop = start + Seconds(1700);
    ASSERT_EQ(WriteLogRecord(path, start, stop, Money::FromRaw(7200), Money::FromRaw(700), "", stop),
              LogWriteResult::Written);
    LogContents log = ReadLog(path);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.header.NextRecord, Money::FromUnits(3));
    EXPECT_EQ(log.header.Stamp, stop);
    EXPECT_EQ(log.records[0].EndTime, stop);
    EXPECT_EQ(log.records[0].TelKosten, Money::FromRaw(7200));

    // The next session starts in the minute the first one ended: a record of its own.
    const OleDate second = stop + Seconds(20);
    // The starts differ by 1720 seconds, yet this one lies in the minute of the first session's
    // end (20:28:20 and 20:28:40). Taking it for the same session would overwrite the finished
    // one.
    ASSERT_EQ(WriteLogRecord(path, second, second + Seconds(30), Money(), Money(), "NET", second),
              LogWriteResult::Written);
    log = ReadLog(path);
    ASSERT_EQ(log.records.size(), 2u);
    EXPECT_EQ(log.header.NextRecord, Money::FromUnits(4));
    EXPECT_EQ(KennungText(log.records[1].Kennung), "NET");
    // The header and two records, 105 bytes: none of the repeated saves left anything behind in
    // the file.
    EXPECT_EQ(dir.read("QUENTARO.LOG").size(), 3 * 35u);
}

// The state a crash between the record and the header leaves: a record after the last counted
// one. It is not listed, and the next session takes its place.
TEST(WriteLogRecord, RecordBeyondTheCountIsIgnoredAndReused) {
    TempDir dir;
    // NextRecord 3 counts only record 2. The ORF record lies in place 3, which is where the next
    // write has to go.
    const auto path = dir.write("QUENTARO.LOG", HeaderBytes(35000, 30000) + RecordBytes(35000, 35000.1) +
                                                    RecordBytes(35001, 35001.1, "ORF"));
    EXPECT_EQ(ReadLog(path).records.size(), 1u);
    ASSERT_EQ(WriteLogRecord(path, 35002, 35002.1, Money(), Money(), "new", 35002.1),
              LogWriteResult::Written);
    const LogContents log = ReadLog(path);
    ASSERT_EQ(log.records.size(), 2u);
    EXPECT_EQ(log.records[1].StartTime, 35002);
    EXPECT_EQ(KennungText(log.records[1].Kennung), "new");
}

// A log of many records, damaged on both sides of the reader's step of 64 KiB (1,872 records).
std::string LongLogDamagedAtTheSteps() {
    // NextRecord 4002 stands for records 2 to 4001, which are the 4000 appended below.
    std::string bytes = HeaderBytes(1, 40020000);
    for (int i = 0; i < 4000; ++i) {
        // Index 1871 is the last record of the first step, 1872 the first of the second and 3744
        // the first of the third. A reader that drops or repeats a record at a seam would miss the
        // expected 3997 readable and 3 skipped.
        const bool damaged = i == 1871 || i == 1872 || i == 3744;
        bytes += RecordBytes(damaged ? std::numeric_limits<double>::quiet_NaN() : 35000 + i, 35000.1 + i);
    }
    return bytes;
}

// Damage never makes reading fail. A count that does not fit the file is replaced by what the
// file's size allows, and an unreadable record is passed over without ending the list.
TEST(ReadLog, DamagedLogsShowWhatCanBeShown) {
    TempDir dir;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string two = RecordBytes(35000, 35000.1) + RecordBytes(35001, 35001.1);
    struct Case {
        const char* name;
        std::string bytes;
        // Comes from NextRecord if that fits the file, otherwise from the whole records present. A
        // count of 9 over two records gives 4; 52 bytes after the header hold one whole record and
        // give 3. With a foreign tag the count is not relied on: it says 2 there, yet both records
        // are listed.
        int64_t limit;
        size_t records;
        // Skipped records still take up their numbers, so in each case records plus skipped equals
        // limit minus 2. The long log has 3997 + 3 = 4002 - 2.
        int64_t skipped;
        LogHeaderState state;
    };
    const Case cases[] = {
        {"empty file", "", 2, 0, 0, LogHeaderState::Missing},
        {"header cut short", HeaderBytes(1, 20000).substr(0, 30), 2, 0, 0, LogHeaderState::Missing},
        {"count beyond the end", HeaderBytes(1, 90000) + two, 4, 2, 0, LogHeaderState::CountRepaired},
        {"count below 2", HeaderBytes(1, 10000) + two, 4, 2, 0, LogHeaderState::CountRepaired},
        {"negative count", HeaderBytes(1, -50000) + two, 4, 2, 0, LogHeaderState::CountRepaired},
        {"absurd count", HeaderBytes(1, std::numeric_limits<int64_t>::max()) + two, 4, 2, 0,
         LogHeaderState::CountRepaired},
        {"half a record at the end", HeaderBytes(1, 40000) + two.substr(0, 52), 3, 1, 0,
         LogHeaderState::CountRepaired},
        {"count with a fraction rounds to even", HeaderBytes(1, 25000) + two, 2, 0, 0, LogHeaderState::Ok},
        {"left-over records after the count", HeaderBytes(1, 30000) + two, 3, 1, 0, LogHeaderState::Ok},
        {"foreign tag", HeaderBytes(1, 20000, "v13") + two, 4, 2, 0, LogHeaderState::ForeignTag},
        {"NaN start", HeaderBytes(1, 40000) + RecordBytes(nan, 35000) + RecordBytes(35001, 35001.1), 4, 1, 1,
         LogHeaderState::Ok},
        {"end in the year 30000",
         HeaderBytes(1, 40000) + RecordBytes(35000, 1e7) + RecordBytes(35001, 35001.1), 4, 1, 1,
         LogHeaderState::Ok},
        {"infinite start", HeaderBytes(1, 30000) + RecordBytes(-std::numeric_limits<double>::infinity(), 1),
         3, 0, 1, LogHeaderState::Ok},
        {"damage where the reader's steps meet", LongLogDamagedAtTheSteps(), 4002, 3997, 3, LogHeaderState::Ok},
    };
    for (const Case& c : cases) {
        // The bytes in memory, and the same bytes as the file, which is read a step at a time.
        const std::vector<char> exact(c.bytes.begin(), c.bytes.end());
        const LogContents parsed = ParseLog(std::string_view(exact.data(), exact.size()));
        const LogContents read = ReadLog(dir.write("QUENTARO.LOG", c.bytes));
        for (const LogContents* log : {&parsed, &read}) {
            const char* how = log == &parsed ? " (in memory)" : " (from the file)";
            EXPECT_TRUE(log->opened) << c.name << how;
            EXPECT_EQ(log->limit, c.limit) << c.name << how;
            EXPECT_EQ(log->records.size(), c.records) << c.name << how;
            EXPECT_EQ(log->skipped, c.skipped) << c.name << how;
            EXPECT_EQ(log->headerState, c.state) << c.name << how;
        }
        // Equal sizes would not show a record shifted or read twice at a step, so the contents are
        // compared too. Records with a NaN are left out of both lists; one inside would make them
        // unequal, as NaN equals nothing.
        EXPECT_EQ(read.records, parsed.records) << c.name;
    }

    // An absurd cost is damage too.
    std::string bytes = HeaderBytes(1, 30000);
    // Both dates are valid, so the cost alone must be what gets the record skipped.
    LogRecord absurd{35000, 35000.1, Money::FromRaw(std::numeric_limits<int64_t>::min()), Money(),
                     KennungBytes("")};
    const LogBytes b = EncodeLogRecord(absurd);
    bytes.append(b.begin(), b.end());
    EXPECT_EQ(ParseLog(bytes).skipped, 1);
}

// The opened flag tells a missing file from an empty one: the empty file in the cases above counts
// as opened, with its header Missing.
TEST(ReadLog, MissingFileHasNoRecords) {
    TempDir dir;
    const LogContents log = ReadLog(dir / "QUENTARO.LOG");
    EXPECT_FALSE(log.opened);
    EXPECT_TRUE(log.records.empty());
}

// Saving a session must work whatever happened to the file since it was checked at the start.
// Afterwards the header has to be whole again, with the new session as the last record.
TEST(WriteLogRecord, RepairsALogThatWasDamagedWhileRunning) {
    const std::string two = RecordBytes(35000, 35000.1) + RecordBytes(35001, 35001.1);
    struct Case {
        const char* name;
        std::optional<std::string> before;  // nothing: the file vanished
        // Recreated reports that the header had to be made anew, Written that at most its count
        // was corrected. Either way the whole records behind the header survive: with the header
        // overwritten, both old ones are counted again and the new one becomes number 4.
        LogWriteResult result;
        int64_t nextRecord;  // after the write
        size_t records;      // readable afterwards, the new one included
    };
    const Case cases[] = {
        {"vanished", std::nullopt, LogWriteResult::Recreated, 3, 1},
        {"emptied", std::string(), LogWriteResult::Recreated, 3, 1},
        {"header cut short", HeaderBytes(1, 20000).substr(0, 20), LogWriteResult::Recreated, 3, 1},
        {"header overwritten", std::string(35, 'x') + two, LogWriteResult::Recreated, 5, 3},
        {"count beyond the end", HeaderBytes(1, 90000) + two, LogWriteResult::Written, 5, 3},
        {"count zero", HeaderBytes(1, 0) + two, LogWriteResult::Written, 5, 3},
        {"half a record at the end", HeaderBytes(1, 40000) + two.substr(0, 50), LogWriteResult::Written, 4,
         2},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto path = dir / "QUENTARO.LOG";
        if (c.before) {
            dir.write("QUENTARO.LOG", *c.before);
        }
        EXPECT_EQ(WriteLogRecord(path, 35010, 35010.1, Money(), Money(), "", 35010.1), c.result) << c.name;
        const LogContents log = ReadLog(path);
        EXPECT_EQ(log.headerState, LogHeaderState::Ok) << c.name;
        EXPECT_EQ(log.header.NextRecord, Money::FromUnits(c.nextRecord)) << c.name;
        ASSERT_EQ(log.records.size(), c.records) << c.name;
        EXPECT_EQ(log.records.back().StartTime, 35010) << c.name;
        EXPECT_EQ(std::string(log.header.Version.begin(), log.header.Version.end()), "v14") << c.name;
        // The header and the records up to NextRecord - 1 fill the file exactly. In the
        // half-record case the new record must cover the 15 left-over bytes, which gives 3 * 35 =
        // 105; appending after them would put it out of step.
        EXPECT_EQ(dir.read("QUENTARO.LOG").size(), 35 * static_cast<size_t>(c.nextRecord - 1)) << c.name;
    }
}

// 32,767 is the largest signed 16-bit number. The first write takes that number and moves
// NextRecord past it; the next two use 32,768 and 32,769.
TEST(WriteLogRecord, GrowsPastTheSixteenBitRecordNumbers) {
    TempDir dir;
    const auto path = dir / "QUENTARO.LOG";
    // 32,765 session records: NextRecord stands at 32,767. The records are zero bytes, which read
    // as sessions of 30.12.1899; only the count matters here.
    {
        std::string bytes = HeaderBytes(1, 327670000);
        // 32,766 places of 35 bytes: the header and 32,765 records. The first new record is
        // therefore at index 32765 of the list.
        bytes.resize(32766 * 35, '\0');
        dir.write("QUENTARO.LOG", bytes);
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(WriteLogRecord(path, 35100 + i, 35100.1 + i, Money(), Money(), "", 35101),
                  LogWriteResult::Written);
    }
    const LogContents log = ReadLog(path);
    EXPECT_EQ(log.limit, 32770);
    EXPECT_EQ(log.header.NextRecord, Money::FromUnits(32770));
    ASSERT_EQ(log.records.size(), 32768u);
    EXPECT_EQ(log.records[32765].StartTime, 35100);
    EXPECT_EQ(log.records.back().StartTime, 35102);
}

// A missing folder and a directory under the log's name are both reported by the return value, not
// by an exception as CheckLog does.
TEST(WriteLogRecord, FailsWhenNothingCanBeWritten) {
    TempDir dir;
    EXPECT_EQ(WriteLogRecord(dir / "gone" / "QUENTARO.LOG", 1, 2, Money(), Money(), "", 2),
              LogWriteResult::Failed);
    std::filesystem::create_directory(dir / "QUENTARO.LOG");
    EXPECT_EQ(WriteLogRecord(dir / "QUENTARO.LOG", 1, 2, Money(), Money(), "", 2), LogWriteResult::Failed);
}

// The data folder may be writable by others: a link planted under the log's name is not
// followed when the log is made, so nothing appears where it points.
TEST(CreateLog, APlantedLinkIsNotFollowed) {
    TempDir dir;
    // The target does not exist, so an ordinary open that may create files would make it there.
    std::filesystem::create_symlink(dir / "elsewhere", dir / "QUENTARO.LOG");
    EXPECT_THROW(CheckLog(LogFilesIn(dir.path()), 35270.5), LogFileError);
    EXPECT_EQ(WriteLogRecord(dir / "QUENTARO.LOG", 1, 2, Money(), Money(), "", 2), LogWriteResult::Failed);
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
}

// The user's own link is the user's choice of where the log lives; another user's is a trap.
TEST(WriteLogRecord, FollowsOnlyALinkOfTheUsersOwn) {
    TempDir dir;
    const std::string victim = "someone's file, record-sized and more: " + std::string(200, 'x');
    dir.write("target", victim);
    std::filesystem::create_symlink(dir / "target", dir / "QUENTARO.LOG");
    // lchown changes the owner of the link itself, not of its target. Without root the whole test
    // is skipped, the part with the user's own link as well.
    if (lchown((dir / "QUENTARO.LOG").c_str(), 65534, 65534) != 0) {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    EXPECT_EQ(WriteLogRecord(dir / "QUENTARO.LOG", 35270.5, 35270.6, Money(), Money(), "", 35270.6),
              LogWriteResult::Failed);
    EXPECT_EQ(dir.read("target"), victim);

    ASSERT_EQ(lchown((dir / "QUENTARO.LOG").c_str(), geteuid(), getegid()), 0);
    // Puts a valid header over the first 35 bytes of the target. The old text behind it is not
    // counted, and the write that follows puts its record over the start of it.
    ASSERT_TRUE(CreateLog(dir / "target", 35270.5));
    EXPECT_EQ(WriteLogRecord(dir / "QUENTARO.LOG", 35270.5, 35270.6, Money(), Money(), "", 35270.6),
              LogWriteResult::Written);
    EXPECT_EQ(ReadLog(dir / "target").records.size(), 1u);
}

// The check before a run: a usable log is left alone to the byte, a missing or empty one is made
// new, and any other is renamed first so that its contents are kept. An empty file has nothing to
// keep and leaves no set-aside copy.
TEST(CheckLog, CreatesOrSetsAside) {
    struct Case {
        const char* name;
        std::optional<std::string> before;
        LogCheckOutcome outcome;
    };
    const std::string valid = HeaderBytes(35000, 30000) + RecordBytes(35000, 35000.1);
    const Case cases[] = {
        {"missing", std::nullopt, LogCheckOutcome::Created},
        {"empty", std::string(), LogCheckOutcome::Created},
        {"valid", valid, LogCheckOutcome::Ok},
        {"other version", HeaderBytes(35000, 30000, "v13") + RecordBytes(35000, 35000.1),
         LogCheckOutcome::SetAside},
        {"shorter than a header", std::string("v14"), LogCheckOutcome::SetAside},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.before) {
            dir.write("QUENTARO.LOG", *c.before);
        }
        EXPECT_EQ(CheckLog(LogFilesIn(dir.path()), 35270.5), c.outcome) << c.name;
        if (c.outcome == LogCheckOutcome::Ok) {
            EXPECT_EQ(dir.read("QUENTARO.LOG"), valid) << c.name;
        } else {
            // In every outcome but Ok a bare header with the time of the check must stand under
            // the log's name.
            EXPECT_EQ(dir.read("QUENTARO.LOG"), HeaderBytes(35270.5, 20000)) << c.name;
        }
        if (c.outcome == LogCheckOutcome::SetAside) {
            EXPECT_EQ(dir.read("Quentaro.L1x"), *c.before) << c.name;
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir / "Quentaro.L1x")) << c.name;
        }
    }
}

TEST(CheckLog, EachDamagedLogGetsTheNextFreeName) {
    // Earlier set-aside logs under their own letter case stay as they are; the damaged log goes
    // to the first number that no file of any letter case holds.
    for (const char* taken : {"Quentaro.L1x", "QUENTARO.L1X"}) {
        TempDir dir;
        const std::string old = HeaderBytes(35000, 20000, "v13");
        dir.write("quentaro.log", old);
        dir.write(taken, "earlier");
        dir.write("quentaro.l2x", "earlier 2");
        // Receives the path the log was moved to, which the caller cannot work out beforehand
        // because it depends on the names already taken.
        std::filesystem::path aside;
        EXPECT_EQ(CheckLog(LogFilesIn(dir.path()), 35270.5, &aside), LogCheckOutcome::SetAside) << taken;
        EXPECT_EQ(aside, dir / "Quentaro.L3x") << taken;
        EXPECT_EQ(dir.read(taken), "earlier");
        EXPECT_EQ(dir.read("quentaro.l2x"), "earlier 2");
        EXPECT_EQ(dir.read("Quentaro.L3x"), old);
        // The new log takes over the spelling found on disk. Under the upper-case name it would be
        // a second file on a file system that tells letter case apart.
        EXPECT_EQ(dir.read("quentaro.log"), HeaderBytes(35270.5, 20000));
    }
}

// With every number up to kMaxAsideNumber taken, CheckLog has to give up without replacing an
// earlier set-aside log and without touching the current one.
TEST(CheckLog, NoFreeNameLeftIsAnError) {
    TempDir dir;
    const std::string old = HeaderBytes(35000, 20000, "v13");
    dir.write("QUENTARO.LOG", old);
    dir.write("Quentaro.L1x", "");
    for (int n = 2; n <= kMaxAsideNumber; ++n) {
        dir.write("Quentaro.L" + std::to_string(n) + "x", "");
    }
    // Caught by hand instead of with EXPECT_THROW because the kind and the text of the error are
    // checked as well; ADD_FAILURE covers the case that nothing is thrown.
    try {
        CheckLog(LogFilesIn(dir.path()), 35270.5);
        ADD_FAILURE() << "no error";
    } catch (const LogFileError& e) {
        EXPECT_EQ(e.kind(), LogFailure::CannotMoveAside);
        EXPECT_NE(std::string(e.what()).find("Quentaro.L999x"), std::string::npos) << e.what();
    }
    EXPECT_EQ(dir.read("QUENTARO.LOG"), old);
}

TEST(CheckLog, CannotCreateIsAnError) {
    TempDir dir;
    // A directory holds the log's name, so no file can be made there.
    std::filesystem::create_directory(dir / "QUENTARO.LOG");
    try {
        CheckLog(LogFilesIn(dir.path()), 35270.5);
        ADD_FAILURE() << "no error";
    } catch (const LogFileError& e) {
        EXPECT_EQ(e.kind(), LogFailure::CannotCreate);
    }
}

// A file that exists is returned as it is spelt on disk; for one that does not, the default
// spelling is given.
TEST(LogFilesIn, FindsFilesWhateverTheirLetterCase) {
    TempDir dir;
    dir.write("quentaro.log", "x");
    const LogFiles files = LogFilesIn(dir.path());
    EXPECT_EQ(files.log, dir / "quentaro.log");
    EXPECT_EQ(files.aside, dir / "Quentaro.L1x");
    EXPECT_EQ(files.archive, dir / "QUENTARO.ALT");
}

// A record is readable exactly when both its moments name a calendar day, up to the last second
// of 31 December 9999 and from 1 January 100.
TEST(IsReadableRecord, DatesAtTheEdgesOfTheCalendar) {
    const double last = FromCivil(9999, 12, 31);
    const double first = FromCivil(100, 1, 1);
    // The same value serves as start and end, and ToCivil gives the expected answer, so the two
    // functions cannot drift apart. 86399.4 and 86399.6 lie on either side of half a second after
    // 23:59:59.
    for (const double d :
         {first - 1, first - 1e-9, first, first + 0.5, -1.999, -1.0, -0.5, 0.0, last, last + Seconds(86399),
          last + Seconds(86399.4), last + Seconds(86399.6), last + 1, last + 1 + 1e-9}) {
        const LogRecord r{d, d, Money(), Money(), KennungBytes("")};
        EXPECT_EQ(IsReadableRecord(r), ToCivil(d).has_value()) << d;
    }
    // Each moment is judged by itself: an end thousands of years before the start does not make a
    // record unreadable, while one moment outside the calendar does.
    EXPECT_TRUE(IsReadableRecord({last + Seconds(86399), first, Money(), Money(), KennungBytes("")}));
    EXPECT_FALSE(IsReadableRecord({last + 1, first, Money(), Money(), KennungBytes("")}));
}

}  // namespace
}  // namespace quentaro
