// SPDX-License-Identifier: GPL-3.0-or-later
// The side file of the log: real lengths and link bytes by session start.
#include "records/session_extras.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

TEST(SessionExtras, LinesAreReplacedByTheirStartAndReadBack) {
    test::TempDir dir;
    const std::filesystem::path file = SessionExtrasFileIn(dir.path());
    EXPECT_TRUE(ReadSessionExtras(file).empty()) << "no file yet";
    const OleDate first = FromCivil(2026, 10, 25, 1, 58, 0) + Seconds(0.25);
    const OleDate second = FromCivil(2026, 10, 25, 9, 0, 0);
    ASSERT_TRUE(WriteSessionExtras(file, first, {300.0, 1000, 20, std::nullopt}));
    ASSERT_TRUE(WriteSessionExtras(file, second, {12.5, std::nullopt, std::nullopt, std::nullopt}));
    // The running session saved again: its line is replaced, not added.
    ASSERT_TRUE(WriteSessionExtras(file, first, {4800.0004, 123456789012345, 987, std::nullopt}));
    const SessionExtrasTable table = ReadSessionExtras(file);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(SessionKey(first)), (SessionExtras{4800.0, 123456789012345, 987, std::nullopt}));
    EXPECT_EQ(table.at(SessionKey(second)), (SessionExtras{12.5, std::nullopt, std::nullopt, std::nullopt}));
    // The key is the start to the millisecond: a stamp read back from the log finds its line.
    EXPECT_EQ(SessionKey(first + Seconds(0.0001)), SessionKey(first));
    EXPECT_NE(SessionKey(first + Seconds(0.002)), SessionKey(first));
}

TEST(SessionExtras, DamagedLinesAreSkippedAndTheRestIsKept) {
    const SessionExtrasTable table = ParseSessionExtras(
        "# comment\n"
        "1000 60 1 2\n"
        "2000 60 1\n"    // a field short
        "3000 -5 1 2\n"  // a negative length
        "4000 nan 1 2\n"
        "5000 60 x 2\n"
        "- 60 1 2\n"
        "6000 - - -\r\n"
        "\n"
        "7000 1e3 18446744073709551615 0");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(1000), (SessionExtras{60.0, 1, 2, std::nullopt}));
    EXPECT_EQ(table.at(6000), (SessionExtras{}));
    EXPECT_EQ(table.at(7000), (SessionExtras{1000.0, UINT64_MAX, 0, std::nullopt}));
    EXPECT_EQ(ParseSessionExtras(FormatSessionExtras(table)), table);
}

// The share of a session's online cost that is volume stands in a fifth field; a line of four
// (written before it was kept) reads as a session without.
TEST(SessionExtras, TheVolumeCostOfASessionIsKeptBesideItsBytes) {
    test::TempDir dir;
    const std::filesystem::path file = SessionExtrasFileIn(dir.path());
    const OleDate start = FromCivil(1997, 1, 20, 10, 0, 0);
    ASSERT_TRUE(WriteSessionExtras(file, start, {600.0, 12'000'000, 1'000, Money::FromRaw(25000)}));
    EXPECT_EQ(ReadSessionExtras(file).at(SessionKey(start)).volumeCost, Money::FromRaw(25000));
    const SessionExtrasTable table = ParseSessionExtras(
        "1000 60 1 2\n"
        "2000 60 1 2 1.5\n"
        "3000 60 1 2 -\n"
        "4000 60 1 2 -1\n"   // no cost is negative
        "5000 60 1 2 1,5\n"  // the file's numbers have a point
        "6000 60 1 2 1.5 7\n");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(1000).volumeCost, std::nullopt);
    EXPECT_EQ(table.at(2000).volumeCost, Money::FromRaw(15000));
    EXPECT_EQ(table.at(3000).volumeCost, std::nullopt);
    EXPECT_EQ(ParseSessionExtras(FormatSessionExtras(table)), table);
}

}  // namespace
}  // namespace quentaro
