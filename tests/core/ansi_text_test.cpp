// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ansi_text.hpp"

#include <gtest/gtest.h>

namespace quentaro {
namespace {

TEST(AnsiText, RoundTripsGermanTextAndTheEuroSign) {
    const std::string cp = "M\xE4r \x80 \xDF";
    EXPECT_EQ(Cp1252ToUtf8(cp), "Mär € ß");
    EXPECT_EQ(Utf8ToCp1252("Mär € ß"), cp);
}

TEST(AnsiText, UnmappableAndBrokenTextBecomesQuestionMarks) {
    // The three UTF-8 bytes of this character give one question mark, because the replacement
    // counts characters and not bytes.
    EXPECT_EQ(Utf8ToCp1252("日"), "?");
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");
    EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xEF\xBF\xBD");
}

TEST(AnsiText, DetectsFilesWrittenOnLinux) {
    EXPECT_TRUE(IsUtf8WithNonAscii("Mär"));
    EXPECT_FALSE(IsUtf8WithNonAscii("Mar"));
    EXPECT_FALSE(IsUtf8WithNonAscii("M\xE4r"));
    // A lone E4 before an r is not valid UTF-8, so the bytes are read as Windows-1252; valid UTF-8
    // is kept.
    EXPECT_EQ(DecodeWindowsText("M\xE4r"), "Mär");
    EXPECT_EQ(DecodeWindowsText("Mär"), "Mär");
    // The 3 counts characters: ä takes two bytes.
    EXPECT_EQ(Utf8Left("Mär und", 3), "Mär");
    EXPECT_EQ(Utf8Length("Mär"), 3u);
}

}  // namespace
}  // namespace quentaro
