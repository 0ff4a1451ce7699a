// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/command_line.hpp"

#include <gtest/gtest.h>

#include "settings/trace.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

using test::TempDir;

// The values the start-up sets before the walk.
struct Walk {
    // Checks what happens between program start and the first window: splitting paths, walking the
    // command line, writing the trace file, answering early-exit options and choosing the display
    // platform. Most tests fill this fixture with start values, parse a line and look at the
    // changed settings. The walk goes from left to right, and a switch can change the directory
    // that later switches and trace lines use, so the order on the line matters. Each fixture has
    // two temporary directories of its own, which keeps the files of one case away from the next.
    TempDir programDir;
    TempDir devDir;
    AppSettings settings;

    Walk() {
        settings.ProgramDir = programDir.path() / "";
        settings.IniFile = programDir / "Quentaro.INI";
        // The start values matter for the script cases: a 0 or a bare "QUENTARO." there must come
        // from the switch and cannot be left over.
        settings.ScriptCountry = 49;
        settings.ScriptFile = "QUENTARO.49";
    }
    // Works on the settings in place, so a second call would go on from the result of the first.
    void parse(std::string_view line) { ParseCommandLine(line, settings, {devDir.path() / ""}); }
};

TEST(SplitPath, SplitsDirectoryNameAndExtension) {
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
        const char* extension;
    };
    // The directory keeps its closing separator and may use either slash. Only the last dot of the
    // file name starts the extension, which is why the dot in "/home/ute.d/" does not count. After
    // an opening quote the path runs to the closing one, or to the end if there is none.
    const Case cases[] = {
        {"NET.INI", "", "NET", "INI"},
        {"D:\\X\\AB.INI", "D:\\X\\", "AB", "INI"},
        {"/home/ute/NET.INI", "/home/ute/", "NET", "INI"},
        {"/home/ute.d/NETINI", "/home/ute.d/", "NETINI", ""},
        {"\"a b.ini\" rest", "", "a b", "ini"},
        {"\"x\\y.z", "x\\", "y", "z"},
        {"archive.tar.gz", "", "archive.tar", "gz"},
        {"dir/", "", "dir/", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const PathParts p = SplitPath(c.path);
        EXPECT_EQ(p.directory, c.directory) << c.path;
        EXPECT_EQ(p.name, c.name) << c.path;
        EXPECT_EQ(p.extension, c.extension) << c.path;
    }
}

TEST(ParseCommandLine, JobCommandIsTheTextAfterTheLastSwitch) {
    struct Case {
        const char* line;
        const char* job;
    };
    const Case cases[] = {
        {"", ""},
        {"  Ravemo32 2  ", "Ravemo32 2"},
        {"/S:49 /L Ravemo32 2", "Ravemo32 2"},
        {"Ravemo32 /L", ""},  // the walk starts at the "/", the text after /L is empty
        {"/x foo", "x foo"},  // an unknown switch skips only the "/"
        {"/I:NET.INI", ""},   // no blank after the argument: the walk ends
        {"/I:NET.INI Ravemo32 2", "Ravemo32 2"},
        {"/I:/home/ute/NET.INI Ravemo32 2", "Ravemo32 2"},  // the argument's slashes are no switches
        {"/S Ravemo32 2", ""},                              // /S ends the walk
        {"/I Ravemo32", "Ravemo32"},                        // /I without ":" does nothing
        {"/", ""},
        {"/L/T run", "run"},
    };
    for (const Case& c : cases) {
        // A new fixture for each line, since parsing leaves its marks in the settings.
        Walk w;
        w.parse(c.line);
        EXPECT_EQ(w.settings.OLRAuftrag, c.job) << c.line;
    }
}

TEST(ParseCommandLine, ScriptSwitchNamesTheScript) {
    struct Case {
        const char* line;
        int16_t country;
        const char* file;
    };
    // The number at the start of the argument becomes the country code and is written with two
    // digits: 7 gives "07" and -5 gives "-05", while 0 stays a single digit. Text that is no
    // number is kept as the extension and leaves the code at 0. 99999 does not fit int16_t and is
    // treated the same way.
    const Case cases[] = {
        {"/S:49", 49, "QUENTARO.49"},      {"/s:7", 7, "QUENTARO.07"},
        {"/S:0", 0, "QUENTARO.0"},         {"/S:43x", 43, "QUENTARO.43"},
        {"/S:abc", 0, "QUENTARO.abc"},     {"/S", 0, "QUENTARO."},
        {"/S: job", 0, "QUENTARO."},       {"/S:-5", -5, "QUENTARO.-05"},
        {"/S:99999", 0, "QUENTARO.99999"},  // no country code fits: named, never loaded
    };
    for (const Case& c : cases) {
        Walk w;
        w.parse(c.line);
        EXPECT_EQ(w.settings.ScriptCountry, c.country) << c.line;
        EXPECT_EQ(w.settings.ScriptFile, c.file) << c.line;
    }
}

TEST(ParseCommandLine, SettingsFileSwitch) {
    {
        Walk w;
        w.parse("/I:NET.INI");
        // A bare name is looked for in the program directory.
        EXPECT_EQ(w.settings.IniFile, w.programDir / "NET.INI");
        EXPECT_EQ(w.settings.ServiceLabel, "NET");
    }
    {
        Walk w;
        w.programDir.write("net.ini", "[Anzeige]\n");  // an existing file of another letter case
        w.parse("/i:NET.INI");
        // The name found on disk wins over the spelling on the line; on a file system that tells
        // letter case apart, the typed name would miss the file.
        EXPECT_EQ(w.settings.IniFile, w.programDir / "net.ini");
    }
    {
        Walk w;
        w.parse("/I:/home/ute/AB.INI");
        EXPECT_EQ(w.settings.IniFile, "/home/ute/AB.INI");
        EXPECT_EQ(w.settings.ServiceLabel, "AB");
    }
    {
        Walk w;  // a backslash separates directories too
        w.parse("/I:sub\\Privat.ini");
        // A name with a directory of its own is not placed under the program directory, even if it
        // is relative.
        EXPECT_EQ(w.settings.IniFile, "sub/Privat.ini");
        EXPECT_EQ(w.settings.ServiceLabel, "Pri");
    }
    {
        Walk w;  // quotes are not part of the file name
        w.parse("/I:\"Büro.ini\"");
        EXPECT_EQ(w.settings.IniFile, w.programDir / "Büro.ini");
        // The label is cut to three characters, not bytes: the umlaut takes two bytes in UTF-8,
        // and cutting at three bytes would lose the "r".
        EXPECT_EQ(w.settings.ServiceLabel, "Bür");
    }
    {
        Walk w;  // no argument: the folder itself, whose reads give the defaults
        w.parse("/I: Ravemo32");
        EXPECT_EQ(w.settings.IniFile, w.settings.ProgramDir);
        EXPECT_EQ(w.settings.ServiceLabel, "");
        EXPECT_EQ(w.settings.OLRAuftrag, "Ravemo32");
    }
}

TEST(ParseCommandLine, DevelopmentDirectoryMovesWhatFollows) {
    Walk w;
    w.parse("/I:A.INI /T /I:B.INI");
    EXPECT_EQ(w.settings.ProgramDir, w.devDir.path() / "");
    // B.INI comes after /T and lands in the development directory. The walk below shows that a
    // file named before /T stays where it was.
    EXPECT_EQ(w.settings.IniFile, w.devDir / "B.INI");

    Walk before;
    before.parse("/I:A.INI /T");
    EXPECT_EQ(before.settings.IniFile, before.programDir / "A.INI");
}

TEST(ParseCommandLine, TraceGoesToTheDirectoryInForce) {
    Walk w;
    w.programDir.write("quentaro.trc", "old line\r\nsecond\r\n");
    w.parse("/L /T");
    EXPECT_TRUE(w.settings.TraceOn);
    // Starting the trace replaces the two old lines and uses the existing file in its own letter
    // case.
    EXPECT_EQ(w.programDir.read("quentaro.trc"), "Start FormLoad\r\n");
    ASSERT_TRUE(TraceLine(w.settings.ProgramDir, kTraceEndLine));
    // /T came after /L, so the program directory had changed by the time this line was written.
    // The first file must keep just its start line.
    EXPECT_EQ(w.devDir.read("Quentaro.TRC"), "Ende FormLoad\r\n");
    EXPECT_EQ(w.programDir.read("quentaro.trc"), "Start FormLoad\r\n");

    Walk fresh;
    fresh.parse("/l");
    ASSERT_TRUE(TraceLine(fresh.settings.ProgramDir, kTraceEndLine));
    // Without a change of directory the later line is added to the same file.
    EXPECT_EQ(fresh.programDir.read("QUENTARO.TRC"), "Start FormLoad\r\nEnde FormLoad\r\n");
}

// A link planted in a data folder others may write is not written through, dangling or not.
TEST(TraceLine, APlantedLinkIsNotFollowed) {
    test::TempDir dir;
    const auto victim = dir.write("victim", "precious");
    std::filesystem::create_symlink(victim, dir / "Quentaro.TRC");
    EXPECT_FALSE(TraceLine(dir.path(), kTraceEndLine));
    // Starting a trace replaces the content, so following the link would have wiped the target.
    EXPECT_FALSE(StartTrace(dir.path(), kTraceEndLine));
    EXPECT_EQ(dir.read("victim"), "precious");
    // The old link has to go first, because create_symlink fails on a name that exists.
    std::filesystem::remove(dir / "Quentaro.TRC");
    std::filesystem::create_symlink(dir / "new", dir / "Quentaro.TRC");
    EXPECT_FALSE(TraceLine(dir.path(), kTraceEndLine));
    // Had the dangling link been followed, opening it for writing would have created this file.
    EXPECT_FALSE(std::filesystem::exists(dir / "new"));
}

TEST(EarlyExitText, OnlyTheExactOptionsAnswer) {
    // With value_or a missing answer becomes a text that lacks the phrase, so the check fails
    // instead of reading an empty optional.
    EXPECT_NE(EarlyExitText({"--help"}).value_or("").find("Aufruf: Quentaro95"), std::string::npos);
    EXPECT_EQ(EarlyExitText({"-h"}), EarlyExitText({"--help"}));
    EXPECT_NE(EarlyExitText({"--version"}).value_or("").find("2.1.4"), std::string::npos);
    EXPECT_FALSE(EarlyExitText({}));
    // The option counts only when it stands alone; with a second argument there is no early
    // answer.
    EXPECT_FALSE(EarlyExitText({"--help", "x"}));
    EXPECT_FALSE(EarlyExitText({"/L"}));
    // Single blanks join the arguments into the one line that the walk above expects.
    EXPECT_EQ(JoinArguments({"/S:49", "Ravemo32", "2"}), "/S:49 Ravemo32 2");
}

TEST(PrefersXcbPlatform, OnlyWithAnXDisplayAndNoPlatformChosen) {
    // The second value is the X display and the third the platform already chosen; a null pointer
    // means it is not set, as getenv reports it.
    EXPECT_TRUE(PrefersXcbPlatform({}, ":0", nullptr));
    EXPECT_TRUE(PrefersXcbPlatform({"/T", "Ravemo32", "2"}, ":0", ""));
    EXPECT_FALSE(PrefersXcbPlatform({}, nullptr, nullptr)) << "a pure Wayland session has no XWayland";
    EXPECT_FALSE(PrefersXcbPlatform({}, "", nullptr));
    EXPECT_FALSE(PrefersXcbPlatform({}, ":0", "wayland"));
    // A platform option among the arguments wins over the display, with one hyphen or two and at
    // any position.
    EXPECT_FALSE(PrefersXcbPlatform({"-platform", "wayland"}, ":0", nullptr));
    EXPECT_FALSE(PrefersXcbPlatform({"/L", "--platform", "offscreen"}, ":0", nullptr));
}

}  // namespace
}  // namespace quentaro
