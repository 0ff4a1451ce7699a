// SPDX-License-Identifier: GPL-3.0-or-later
// The profile file: Windows profile semantics, byte-faithful rewriting, atomic replacement.
#include "settings/profile_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Names of the folder's entries, to see that no temporary file is left behind.
std::vector<std::string> Entries(const fs::path& folder) {
    // The order in which directory_iterator yields entries is unspecified, so the names are sorted
    // to let callers compare against a fixed list. Subfolders are listed by name but not entered.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ProfileFileRead, FollowsTheProfileRules) {
    TempDir dir;
    // The second Top, the commented Hidden and the second [anzeige] are decoys: each would change
    // a result below if the reader took the last match, ignored the ";" or merged sections of the
    // same name.
    ProfileFile ini(dir.write("q.ini",
                              "; a comment line\r\n"
                              "[Anzeige]\r\n"
                              "Top = 16 \r\n"
                              "  Left=1\r\n"
                              "Note=a ; not a comment\r\n"
                              ";Hidden=1\r\n"
                              "Top=99\r\n"
                              "empty=\r\n"
                              "[Tarife]\r\n"
                              "ZetFrei=5\r\n"
                              "[anzeige]\r\n"
                              "Later=1\r\n"));
    // The optional keeps two answers apart: "empty=" yields an empty string, while a key that is
    // not found yields nullopt, which is what lets a caller's default apply.
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"Anzeige", "Top", "16"},                  // blanks trimmed, the first of two wins
        {"ANZEIGE", "top", "16"},                  // names without regard to letter case
        {"Anzeige", "Left", "1"},                  // blanks before the key
        {"Anzeige", "Note", "a ; not a comment"},  // an inline ";" is part of the value
        {"Anzeige", "Hidden", std::nullopt},       // a ";" at the start makes a comment
        {"Anzeige", "empty", ""},
        {"Anzeige", "ZetFrei", std::nullopt},  // keys belong to their section
        {"Anzeige", "Later", std::nullopt},    // a repeated section is not searched
        {"Tarife", "ZetFrei", "5"},
        {"Nirgends", "Top", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.read(c.section, c.key), c.value) << c.section << "/" << c.key;
    }
    // The listing follows file order and the file's spelling, names a doubled key once and stops
    // where the section ends, so neither the second Top nor Later appears.
    EXPECT_EQ(ini.keys("anzeige"), (std::vector<std::string>{"Top", "Left", "Note", "empty"}));
    EXPECT_TRUE(ini.keys("Nirgends").empty());
}

TEST(ProfileFileRead, MissingFileGivesDefaults) {
    TempDir dir;
    const ProfileFile ini(dir / "none.ini");
    EXPECT_EQ(ini.read("Anzeige", "Top"), std::nullopt);
    // The default comes in only at the ReadProfile functions; read() itself reports the absence.
    EXPECT_EQ(ReadProfileString(ini, "Anzeige", "Top", "16"), "16");
    EXPECT_EQ(ReadProfileInt(ini, "Anzeige", "Top", 16), 16);
    EXPECT_FALSE(fs::exists(dir / "none.ini"));
}

TEST(ProfileFileRead, StringReadIsCutAt79Characters) {
    TempDir dir;
    // 100 characters, the umlauts two bytes each in UTF-8 but one character.
    const std::string longValue = std::string(70, 'x') + std::string(30, '\xE4');
    // The byte E4 followed by another E4 or by CR is not valid UTF-8, so the file is taken as
    // Windows-1252 and each E4 becomes one a-umlaut.
    ProfileFile ini(dir.write("q.ini", "[S]\r\nK=" + longValue + "\r\n"));
    const std::string got = ReadProfileString(ini, "S", "K", "");
    EXPECT_EQ(
        got, std::string(70, 'x') + [] {
            // 70 x and 9 umlauts make 79 characters but 88 bytes of UTF-8. A cut at 79 bytes would
            // keep four umlauts and half of a fifth.
            std::string s;
            for (int i = 0; i < 9; ++i) {
                s += "\u00E4";
            }
            return s;
        }());
    // The limit holds for the default as well: 90 characters passed in come back as 79.
    EXPECT_EQ(ReadProfileString(ini, "S", "Missing", std::string(90, 'd')), std::string(79, 'd'));
}

// The default 77 is returned only when the key is missing. A key that is there without a leading
// number gives 0, and a number beyond 32 bits is held at the nearest limit instead of wrapping
// round.
TEST(ProfileFileRead, IntegerReadTakesTheLeadingNumber) {
    TempDir dir;
    // Reading stops at the first character that cannot continue the number: "12abc" gives 12 after
    // its leading blanks, and "2,5" gives 2 because the comma ends it.
    ProfileFile ini(dir.write("q.ini",
                              "[S]\nPlain=42\nSigned=-7\nPlus=+3\nTail=  12abc\nFraction=2,5\nWord=abc\n"
                              "Empty=\nHuge=99999999999\nHugeNeg=-99999999999\n"));
    const std::pair<const char*, int32_t> cases[] = {
        {"Plain", 42},
        {"Signed", -7},
        {"Plus", 3},
        {"Tail", 12},
        {"Fraction", 2},
        {"Word", 0},
        {"Empty", 0},
        {"Huge", std::numeric_limits<int32_t>::max()},
        {"HugeNeg", std::numeric_limits<int32_t>::min()},
        {"Missing", 77},
    };
    for (const auto& [key, want] : cases) {
        EXPECT_EQ(ReadProfileInt(ini, "S", key, 77), want) << key;
    }
}

TEST(ProfileFileWrite, FirstWriteCreatesAWindowsFile) {
    TempDir dir;
    ProfileFile ini(dir / "Quentaro.INI");
    // The value's leading blank goes to disk as given, but read() trims it, so " 12.5" comes back
    // below as "12.5".
    ASSERT_TRUE(ini.write("JahresWerte", "M\u00E4r", " 12.5"));
    ASSERT_TRUE(ini.write("JahresWerte", "Apr", " 1"));
    // A section that does not exist yet is put at the end, with an empty line between it and the
    // section before.
    ASSERT_TRUE(ini.write("Anzeige", "Top", "16"));
    // Windows-1252 and CR LF on disk; the a-umlaut is one byte.
    EXPECT_EQ(dir.read("Quentaro.INI"),
              "[JahresWerte]\r\nM\xE4r= 12.5\r\nApr= 1\r\n\r\n[Anzeige]\r\nTop=16\r\n");
    // Folding of letter case reaches beyond ASCII: the capital umlaut finds the key written with
    // the small one.
    EXPECT_EQ(ini.read("jahreswerte", "M\u00C4R"), "12.5");
}

TEST(ProfileFileWrite, RewritesOnlyWhatChanges) {
    TempDir dir;
    // Junk of every kind around the keys: a line without "=", binary bytes with a NUL, a lone
    // "=", a header without its bracket, LF-only endings, no line end at the very end.
    const std::string junk1 =
        std::string("garbage without equals\n\x01\xFF\xFE") + std::string(1, '\0') + "\x80\x81\n";
    // "[broken" has no closing bracket and so opens no section: Top and Left after it still belong
    // to [Anzeige].
    const std::string original = "[Anzeige]\n" + junk1 + "=lonely\n[broken\nTop=16\nLeft=1";
    ProfileFile ini(dir.write("q.ini", original));
    ASSERT_TRUE(ini.write("anzeige", "TOP", "20"));
    // The key keeps the spelling of the file; everything else stays byte for byte.
    EXPECT_EQ(dir.read("q.ini"), "[Anzeige]\n" + junk1 + "=lonely\n[broken\nTop=20\nLeft=1");
    // The last line, "Left=1", has no line end. It must get one before the new key is added, or
    // the two would run together as "Left=1Massimo=0". The end used is the LF found in the file,
    // not CR LF.
    ASSERT_TRUE(ini.write("Anzeige", "Massimo", "0"));
    EXPECT_EQ(dir.read("q.ini"), "[Anzeige]\n" + junk1 + "=lonely\n[broken\nTop=20\nLeft=1\nMassimo=0\n");
    EXPECT_EQ(ini.read("Anzeige", "Left"), "1");
    // Junk lines stay in the file but are not listed: a line without "=" and a line with nothing
    // before it name no key.
    EXPECT_EQ(ini.keys("Anzeige"), (std::vector<std::string>{"Top", "Left", "Massimo"}));
}

TEST(ProfileFileWrite, SeveralKeysAtOnceGiveWhatOneByOneWouldInOneReplacement) {
    TempDir dir;
    const std::string original = "[KontoStand]\r\nQuentaro= 1\r\n; note\r\n";
    ProfileFile many(dir.write("many.ini", original));
    ProfileFile single(dir.write("single.ini", original));
    // The three entries take the three different paths: a changed key, a new key in a section that
    // exists, and a key whose section must be created.
    const std::vector<ProfileEntry> entries{
        {"KontoStand", "Quentaro", " 2.5"}, {"KontoStand", "Budget", " 105"}, {"Tarife", "ZetFrei", " 5"}};
    ASSERT_TRUE(many.write(entries));
    for (const ProfileEntry& e : entries) {
        ASSERT_TRUE(single.write(e.section, e.key, e.value));
    }
    // The one-by-one result is the yardstick, so a change in how new keys or sections are placed
    // has to show in both forms of write().
    EXPECT_EQ(dir.read("many.ini"), dir.read("single.ini"));
    EXPECT_EQ(Entries(dir.path()).size(), 2u) << "no temporary file left";

    // A refused name writes none of the keys.
    const std::string now = dir.read("many.ini");
    // The first entry is valid and the second is not. That Quentaro keeps its value shows that the
    // names must be checked before anything is written.
    EXPECT_FALSE(many.write({{"KontoStand", "Quentaro", " 9"}, {"Tarife", "bad=key", "1"}}));
    EXPECT_EQ(dir.read("many.ini"), now);
}

// A lone CR is no line end. The writer therefore adds a full CR LF after it, giving "X=1", CR, CR
// LF, and only then the new key. Added straight after the CR, "K=v" would become part of the line
// of X. The stray CRs do not show in the value of X.
TEST(ProfileFileWrite, AFileEndingInALoneCarriageReturnGetsWholeLines) {
    TempDir dir;
    ProfileFile ini(dir.write("q.ini", "[a]\r\nX=1\r"));
    EXPECT_EQ(ini.read("a", "X"), "1");
    ASSERT_TRUE(ini.write("a", "K", "v"));
    EXPECT_EQ(dir.read("q.ini"), "[a]\r\nX=1\r\r\nK=v\r\n");
    EXPECT_EQ(ini.read("a", "K"), "v");
    EXPECT_EQ(ini.read("a", "X"), "1");
}

TEST(ProfileFileWrite, DeletesKeysAndSections) {
    TempDir dir;
    ProfileFile ini(
        dir.write("q.ini",
                  "[KontoStand]\r\nQuentaro= 1\r\nOnlineTage=01.01.96\r\n[OLRAuftrag]\r\nJob=x\r\n"
                  "Alt=y\r\n[Tarife]\r\nZetFrei=5\r\n"));
    ASSERT_TRUE(ini.deleteKey("kontostand", "onlinetage"));
    // The header goes together with its lines up to the next header, here Job and Alt; [Tarife]
    // right behind it must survive.
    ASSERT_TRUE(ini.deleteSection("olrauftrag"));
    EXPECT_EQ(dir.read("q.ini"), "[KontoStand]\r\nQuentaro= 1\r\n[Tarife]\r\nZetFrei=5\r\n");
    // Deleting what is not there succeeds without touching anything, and creates no file.
    EXPECT_TRUE(ini.deleteKey("KontoStand", "Nothing"));
    EXPECT_TRUE(ini.deleteSection("Nothing"));
    ProfileFile none(dir / "none.ini");
    EXPECT_TRUE(none.deleteKey("A", "B"));
    EXPECT_TRUE(none.deleteSection("A"));
    EXPECT_FALSE(fs::exists(dir / "none.ini"));
}

// A name is refused when it would not read back as itself: "=" would end the key early, a line
// break would start a new line, ";k" would be a comment, the blank of " k" would be trimmed away,
// and "]" would close the header too soon. Values are not refused but altered.
TEST(ProfileFileWrite, NamesAndValuesCannotBreakTheFile) {
    TempDir dir;
    ProfileFile ini(dir.write("q.ini", "[S]\r\nK=1\r\n"));
    const std::pair<const char*, const char*> refused[] = {
        {"S", "a=b"}, {"S", "a\nb"}, {"S", ""}, {"S", ";k"},
        {"S", " k"},  {"S]", "k"},   {"", "k"}, {"a\r\nb", "k"},
    };
    for (const auto& [section, key] : refused) {
        EXPECT_FALSE(ini.write(section, key, "v")) << section << "/" << key;
    }
    EXPECT_EQ(dir.read("q.ini"), "[S]\r\nK=1\r\n");
    // A line break inside a value becomes a blank.
    ASSERT_TRUE(ini.write("S", "K", "one\r\n[Evil]\ntwo"));
    // CR and LF are replaced one for one, so CR LF leaves two blanks and the single LF one. The
    // bracketed text stays inside the value and opens no section.
    EXPECT_EQ(ini.read("S", "K"), "one  [Evil] two");
    EXPECT_TRUE(ini.keys("Evil").empty());
}

TEST(ProfileFileEncoding, Utf8FilesStayUtf8) {
    TempDir dir;
    // The two bytes of the u-umlaut are valid UTF-8, which decides the encoding of the file; the
    // added key must then be written in UTF-8 too, and with the file's LF.
    ProfileFile ini(dir.write("QUENTARO.41", "[Zonen]\nZ\u00FCrich=1\n"));
    EXPECT_EQ(ini.read("ZONEN", "Z\u00DCRICH"), "1");
    ASSERT_TRUE(ini.write("Zonen", "Gen\u00E8ve", "2"));
    EXPECT_EQ(dir.read("QUENTARO.41"), "[Zonen]\nZ\u00FCrich=1\nGen\u00E8ve=2\n");
}

TEST(ProfileFileEncoding, Windows1252FilesStayWindows1252) {
    TempDir dir;
    ProfileFile ini(dir.write("q.ini", "[JahresWerte]\r\nM\xE4r= 3\r\n"));
    EXPECT_EQ(ini.read("JahresWerte", "M\u00E4r"), "3");
    // The euro sign is the single byte 80 in Windows-1252, and the umlaut of the key stays the
    // byte E4. Written in UTF-8, either would leave a file of mixed encodings.
    ASSERT_TRUE(ini.write("JahresWerte", "M\u00E4r", " 4 \u20AC"));
    EXPECT_EQ(dir.read("q.ini"), "[JahresWerte]\r\nM\xE4r= 4 \x80\r\n");
}

// Removing the last byte that is no UTF-8 must not switch the file's encoding: every other
// non-ASCII value would read differently. A change that writes such bytes itself keeps it too.
TEST(ProfileFileEncoding, AWindows1252FileStaysOneWhenItsLastNonUtf8ByteGoes) {
    TempDir dir;
    // Only the E4 of x rules out UTF-8 here. The bytes C3 A4 of y would be an a-umlaut in UTF-8,
    // but in Windows-1252 they are two characters.
    ProfileFile ini(dir.write("q.ini", "[A]\r\nx=\xE4\r\ny=\xC3\xA4\r\n"));
    const std::optional<std::string> y = ini.read("A", "y");
    ASSERT_EQ(y, "\u00C3\u00A4");
    // What remains after this is valid UTF-8 from end to end, so an encoding guessed afresh from
    // the bytes alone would turn the two characters of y into one.
    ASSERT_TRUE(ini.deleteKey("A", "x"));
    EXPECT_EQ(ini.read("A", "y"), y);
    ASSERT_TRUE(ini.write("A", "z", "1"));
    EXPECT_EQ(ini.read("A", "y"), y);
    EXPECT_EQ(ini.keys("A"), (std::vector<std::string>{"y", "z"}));

    // A pure ASCII file fits both encodings. The value written next would be C3 A4 in
    // Windows-1252, which looks like UTF-8 for one a-umlaut, yet it must read back as the two
    // characters given.
    ProfileFile ascii(dir.write("plain.ini", "[A]\r\nx=1\r\n"));
    ASSERT_TRUE(ascii.write("A", "y", "\u00C3\u00A4"));
    EXPECT_EQ(ascii.read("A", "y"), "\u00C3\u00A4");
}

// Written as '?', a character the code page lacks would set another key than the one named.
TEST(ProfileFileEncoding, AWindows1252FileRefusesNamesItCannotHold) {
    TempDir dir;
    const std::string before = "[A]\r\nZ?rich=1\r\n\xE4=2\r\n";
    ProfileFile ini(dir.write("q.ini", before));
    // The r with caron has no Windows-1252 byte. With "?" in its place the name would be "Z?rich",
    // a key that exists, and its value would be overwritten.
    EXPECT_FALSE(ini.write("A", "Z\u0159rich", "3"));
    // The same rule holds for the name of a section.
    EXPECT_FALSE(ini.write("\u20AD", "k", "3"));
    EXPECT_EQ(dir.read("q.ini"), before);
    // Names outside ASCII are not refused as such: this umlaut and the euro sign both have a byte
    // in the code page, C4 and 80.
    EXPECT_TRUE(ini.write("A", "\u00C4", "4"));
    EXPECT_TRUE(ini.write("A", "\u20AC", "5"));
    EXPECT_EQ(ini.read("A", "Z?rich"), "1");

    // A UTF-8 file can hold the character, so the same name is accepted there and becomes a key of
    // its own beside "Z?rich".
    ProfileFile utf8(dir.write("u.ini", "[A]\nZ?rich=1\n\u00E4=2\n"));
    EXPECT_TRUE(utf8.write("A", "Z\u0159rich", "3"));
    EXPECT_EQ(utf8.read("A", "Z?rich"), "1");
}

TEST(ProfileFileRead, KeyListingIsLinearAndFoldsLikeTheLookUp) {
    TempDir dir;
    // The first two names differ only in letter case, the umlaut included, and count as one key.
    // MAR is another key, since an umlaut does not fold to its plain vowel.
    std::string text = "[T]\r\nM\xE4r=1\r\nm\xC4R=2\r\nMAR=3\r\n";
    // With this many keys, a listing that compared each name with those before it would need about
    // 20 billion comparisons.
    for (int i = 0; i < 200000; ++i) {
        text += "k" + std::to_string(i) + "=1\r\n";
    }
    text += "K7=dup\r\n";
    ProfileFile ini(dir.write("big.ini", text));
    const std::vector<std::string> keys = ini.keys("T");
    // 200000 numbered keys plus the umlaut key and MAR; the second umlaut spelling and K7, which
    // folds to k7, add nothing.
    ASSERT_EQ(keys.size(), 200002u);
    EXPECT_EQ(keys[0], "M\u00E4r");
    EXPECT_EQ(keys[1], "MAR");
    EXPECT_EQ(keys[2], "k0");
}

TEST(ProfileFileEncoding, ByteOrderMarkIsNoPartOfTheFirstLine) {
    TempDir dir;
    // Were the mark taken as text, the first line would not start with "[" and the section would
    // not be found. A rewrite must still keep its three bytes.
    ProfileFile ini(dir.write("q.ini", "\xEF\xBB\xBF[Anzeige]\nTop=16\n"));
    EXPECT_EQ(ini.read("Anzeige", "Top"), "16");
    ASSERT_TRUE(ini.write("Anzeige", "Top", "17"));
    EXPECT_EQ(dir.read("q.ini"), "\xEF\xBB\xBF[Anzeige]\nTop=17\n");
}

TEST(ProfileFileEncoding, RandomBytesNeverCrashTheReaderOrWriter) {
    TempDir dir;
    // The fixed seed gives the same byte sequences on each run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(1996);
    // The characters with a meaning in the format are drawn often, so that headers, keys and
    // broken UTF-8 turn up by chance. The NUL is joined on separately because a string built from
    // a literal ends at the first NUL.
    const std::string alphabet = std::string("[]=;\r\n \t\xC3\xA4\xFF\x80") + std::string(1, '\0') + "abcK";
    for (int round = 0; round < 120; ++round) {
        std::string bytes;
        const int len = static_cast<int>(rng() % 200);
        for (int i = 0; i < len; ++i) {
            // About one byte in three may have any value; the others come from the alphabet.
            bytes.push_back(rng() % 3 == 0 ? static_cast<char>(rng() % 256)
                                           : alphabet[rng() % alphabet.size()]);
        }
        ProfileFile ini(dir.write("junk.ini", bytes));
        (void)ini.read("a", "K");
        for (const std::string& key : ini.keys("a")) {
            (void)ini.read("a", key);
        }
        // Whatever the junk holds, a write must succeed and its value must be the one found
        // afterwards, even if a section [a] or a key K already stands in it.
        ASSERT_TRUE(ini.write("a", "K", "v"));
        EXPECT_EQ(ini.read("a", "K"), "v") << "round " << round;
    }
}

TEST(ProfileFileReplace, KeepsPermissionsAndLeavesNoTemporaryFile) {
    TempDir dir;
    const fs::path file = dir.write("q.ini", "[S]\nK=1\n");
    // The file is replaced by a new one, which has permissions of its own; the mode 0640 set here
    // must be carried over to it.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ProfileFile ini(file);
    ASSERT_TRUE(ini.write("S", "K", "2"));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"q.ini"});
}

TEST(ProfileFileReplace, ReplacesTheTargetOfASymlink) {
    TempDir dir;
    fs::create_directory(dir / "real");
    dir.write("real/q.ini", "[S]\nK=1\n");
    fs::create_directory(dir / "links");
    // A relative link target is resolved from the folder of the link, not from the working
    // directory.
    fs::create_symlink("../real/q.ini", dir / "links/q.ini");
    ProfileFile ini(dir / "links/q.ini");
    ASSERT_TRUE(ini.write("S", "K", "2"));
    // Renaming a new file onto the link's own path would turn the link into a plain file and leave
    // real/q.ini with its old value. Both folders are checked for leftovers, as the temporary file
    // could lie in either.
    EXPECT_TRUE(fs::is_symlink(dir / "links/q.ini"));
    EXPECT_EQ(dir.read("real/q.ini"), "[S]\nK=2\n");
    EXPECT_EQ(Entries(dir / "links"), std::vector<std::string>{"q.ini"});
    EXPECT_EQ(Entries(dir / "real"), std::vector<std::string>{"q.ini"});
}

// In a folder others may write, a link someone else planted must not make us overwrite what it
// points at: it is replaced by the file itself.
TEST(ProfileFileReplace, AnotherUsersLinkIsReplacedNotFollowed) {
    TempDir dir;
    dir.write("victim", "precious");
    fs::create_symlink("victim", dir / "q.ini");
    // lchown changes the owner of the link itself, where chown would follow it to the victim. The
    // group argument -1 leaves the group as it is.
    if (::lchown((dir / "q.ini").c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    ProfileFile ini(dir / "q.ini");
    ASSERT_TRUE(ini.write("S", "K", "2"));
    EXPECT_FALSE(fs::is_symlink(dir / "q.ini"));
    EXPECT_EQ(ini.read("S", "K"), "2");
    EXPECT_EQ(dir.read("victim"), "precious");
}

TEST(ProfileFileReplace, ReadOnlyFileIsLeftAloneAndReported) {
    TempDir dir;
    const fs::path file = dir.write("q.ini", "[S]\nK=1\n");
    // A rename asks for write permission on the folder, not on the file, so a replacement would go
    // through in spite of these bits unless the writer looks at them. There is no separate branch
    // for root: the refusal is expected for root too.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    ProfileFile ini(file);
    EXPECT_FALSE(ini.write("S", "K", "2"));
    EXPECT_FALSE(ini.deleteKey("S", "K"));
    EXPECT_EQ(dir.read("q.ini"), "[S]\nK=1\n");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"q.ini"});
}

TEST(ProfileFileReplace, SomethingElseThanAFileIsNeitherReadNorReplaced) {
    TempDir dir;
    fs::create_directory(dir / "dir.ini");
    // For reading, a folder counts like a missing file; for writing it does not, since a missing
    // file would be created while this must fail.
    ProfileFile asDir(dir / "dir.ini");
    EXPECT_EQ(asDir.read("S", "K"), std::nullopt);
    EXPECT_FALSE(asDir.write("S", "K", "1"));
    EXPECT_TRUE(fs::is_directory(dir / "dir.ini"));
    // A FIFO in place of the file would block a plain open for ever.
    ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
    ProfileFile asFifo(dir / "fifo.ini");
    EXPECT_EQ(asFifo.read("S", "K"), std::nullopt);
    EXPECT_FALSE(asFifo.write("S", "K", "1"));
}

TEST(ProfileFileReplace, ReadOnlyFolderLeavesTheFileIntact) {
    TempDir dir;
    fs::create_directory(dir / "ro");
    const fs::path file = dir.write("ro/q.ini", "[S]\nK=1\n");
    // The file itself may be written: only the folder refuses the temporary file.
    fs::permissions(
        file, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    // Read and search permission stay, so the file can still be found and read; what the folder
    // refuses is new entries and renames.
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    if (::geteuid() != 0) {
        ProfileFile ini(file);
        EXPECT_FALSE(ini.write("S", "K", "2"));
    } else {
        // Root is not stopped by the bits: the write runs in a child process as nobody.
        fs::permissions(dir.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        // The privileges are dropped in a child because a process that has given up root this way
        // cannot take it back, and the parent needs its own for the rest of the tests.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group must change first: after setuid the process no longer has the right to do
            // it. Exit code 77 tells the parent that the switch failed, as distinct from 0 for a
            // refused write and 1 for a write that reported success.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                ::_exit(77);
            }
            ProfileFile ini(file);
            ::_exit(ini.write("S", "K", "2") ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal has no exit code, so a crash in the writer fails here and is
        // not mistaken for a result.
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77) {
            GTEST_SKIP()
                << "running as root without the right to become nobody: no read-only folder can be made";
        }
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the write in the read-only folder reported success";
    }
    EXPECT_EQ(dir.read("ro/q.ini"), "[S]\nK=1\n");
    EXPECT_EQ(Entries(dir / "ro"), std::vector<std::string>{"q.ini"});
}

TEST(ProfileFileReplace, FileThatCannotBeReadIsNotReplaced) {
    // A write-only file: writing a key into what could not be read would drop every other key.
    TempDir dir;
    // The second section gives deleteSection something to delete; for a section that is not there
    // it would rightly report success.
    const fs::path file = dir.write("q.ini", "[S]\nK=1\n[T]\nX=1\n");
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    // The folder is open to everyone, so creating and renaming a temporary file would work. Only
    // the unreadable file itself can be the reason for the refusal.
    fs::permissions(dir.path(), fs::perms::all);
    // True if any of the three changes reports success. As || stops at the first true, all three
    // are tried just when each one fails as wanted. The ProfileFile is made inside, so in the
    // child it is created after the change of user.
    const auto tryWrite = [&file] {
        ProfileFile ini(file);
        return ini.write("S", "K", "2") || ini.deleteKey("S", "K") || ini.deleteSection("T");
    };
    if (::geteuid() != 0) {
        EXPECT_FALSE(tryWrite());
    } else {
        // Root reads every file: the write runs in a child process as nobody.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                ::_exit(77);
            }
            ::_exit(tryWrite() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77) {
            GTEST_SKIP() << "running as root without the right to become nobody: no unreadable file";
        }
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a file that could not be read was replaced";
    }
    // Without read permission for the owner, the check of the content below would itself fail when
    // not run as root.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(dir.read("q.ini"), "[S]\nK=1\n[T]\nX=1\n");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"q.ini"});
}

TEST(ProfileFileReplace, FolderThatTakesNoFilesReportsFailure) {
    // Nobody, root included, can create a file in /proc.
    if (!fs::is_directory("/proc/self")) {
        GTEST_SKIP() << "no /proc on this system";
    }
    // No such file exists, so there is nothing to read or to check beforehand; the failure has to
    // come from creating the file.
    ProfileFile ini("/proc/quentaro-profile-test.ini");
    EXPECT_FALSE(ini.write("S", "K", "1"));
    EXPECT_FALSE(fs::exists("/proc/quentaro-profile-test.ini"));
}

TEST(ProfileFileReplace, FullDiskLeavesTheFileIntact) {
    TempDir dir;
    const std::string original = "[S]\nK=1\n";
    const fs::path file = dir.write("q.ini", original);
    ProfileFile ini(file);
    // A file size limit makes the write of the temporary file fail as a full disk does,
    // for root too.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct sigaction ignore {};
    struct sigaction previous {};
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
    // writer can report.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit small = old;
    // Only the soft limit is lowered, so that it can be raised again without privileges. The old
    // 8-byte file fits in 4096 bytes, the new value of 100000 does not, so the failure can come
    // after part of the temporary file is written.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later: the limit holds for the whole process, and a failure
    // message written to a log file could run into it.
    const bool written = ini.write("S", "K", std::string(100000, 'x'));
    // The limit is restored before the signal action; the other way round, a write past the limit
    // in between would end the process.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    ASSERT_EQ(::sigaction(SIGXFSZ, &previous, nullptr), 0);
    EXPECT_FALSE(written);
    EXPECT_EQ(dir.read("q.ini"), original);
    // The partly written temporary file must be removed after the failure too.
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"q.ini"});
}

// The object keeps what it read: after any change through it, its reads are what a fresh read
// of the file gives, through the byte order mark, the encoding note and a switch of encoding.
TEST(ProfileFileKept, ReadsAfterChangesAreWhatTheFileHolds) {
    TempDir dir;
    std::mt19937 rng(2026);
    const std::vector<std::string> names = {"a", "A", "b", "\u00E4", "\u00C4", "c"};
    const std::vector<std::string> values = {"1", " 2 ", "\u00E4", "\xC3", "\u20AC", ""};
    const std::vector<std::string> starts = {
        "", "\xEF\xBB\xBF[a]\nb=1\n", "[a]\r\nb=\xE4\r\n[b]\r\nc=2", "[\u00E4]\nA=\u00C4\n\n[a]\n",
        "junk\r\n[a]\r\na=1\r\n[a]\r\nb=2\r"};
    for (size_t start = 0; start < starts.size(); ++start) {
        const fs::path file = dir.write("kept.ini", starts[start]);
        ProfileFile ini(file);
        for (int step = 0; step < 24; ++step) {
            const std::string& section = names[rng() % names.size()];
            const std::string& key = names[rng() % names.size()];
            switch (rng() % 4) {
                case 0:
                case 1:
                    (void)ini.write(section, key, values[rng() % values.size()]);
                    break;
                case 2:
                    (void)ini.deleteKey(section, key);
                    break;
                default:
                    (void)ini.deleteSection(section);
            }
            const ProfileFile fresh(file);
            for (const std::string& s : names) {
                ASSERT_EQ(ini.keys(s), fresh.keys(s)) << "start " << start << ", step " << step;
                for (const std::string& k : names) {
                    ASSERT_EQ(ini.read(s, k), fresh.read(s, k)) << "start " << start << ", step " << step;
                }
            }
        }
    }
}

// What another program or another object does to the file shows at the next read.
TEST(ProfileFileKept, SeesTheFileChangedBehindIt) {
    TempDir dir;
    const fs::path file = dir.write("q.ini", "[A]\r\nk=1\r\n");
    ProfileFile ini(file);
    ASSERT_EQ(ini.read("A", "k"), "1");

    // Replaced, as every write of this program and most editors do it.
    ASSERT_TRUE(ProfileFile(file).write("A", "k", "2"));
    EXPECT_EQ(ini.read("A", "k"), "2");
    // Changed in place.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "[A]\r\nk=33\r\n";
    EXPECT_EQ(ini.read("A", "k"), "33");
    // Gone, and there again.
    fs::remove(file);
    EXPECT_EQ(ini.read("A", "k"), std::nullopt);
    dir.write("q.ini", "[A]\r\nk=4\r\n");
    EXPECT_EQ(ini.read("A", "k"), "4");
    // A write goes on from what the file holds, not from what the object read before.
    std::ofstream(file, std::ios::binary | std::ios::app) << "j=5\r\n";
    ASSERT_TRUE(ini.write("A", "i", "6"));
    EXPECT_EQ(dir.read("q.ini"), "[A]\r\nk=4\r\nj=5\r\ni=6\r\n");
}

}  // namespace
}  // namespace quentaro
