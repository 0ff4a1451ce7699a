// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Checks where the program keeps its data, how those folders are created and how files are found
// whatever the case of their names. Tests that touch the disk build small trees in a temporary
// folder. The choice of a folder is tested apart from its creation: choosing only returns a path,
// and EnsureDataDirectory makes it. The development variant is tested on made-up paths that need
// not exist.
TEST(ChooseProgramDir, PortableFolderElseXdgElseHome) {
    TempDir tmp;
    fs::create_directories(tmp / "plain");
    fs::create_directories(tmp / "portable");
    tmp.write("portable/Quentaro.INI", "");
    fs::create_directories(tmp / "lower");
    tmp.write("lower/quentaro.ini", "[Anzeige]\r\n");
    fs::create_directories(tmp / "folder/Quentaro.INI");  // a folder of that name is no settings file
    const std::string xdg = (tmp / "xdg").string();
    const std::string home = (tmp / "home").string();

    // The environment holds the XDG data folder first and the home folder second. An empty or
    // relative value counts as missing, and with neither usable there is no result.
    struct Case {
        const char* name;
        fs::path exe;
        DataDirEnvironment env;
        std::optional<fs::path> expected;
    } cases[] = {
        {"portable", tmp / "portable/Quentaro95", {xdg, home}, tmp / "portable/"},
        {"portable, other case", tmp / "lower/Quentaro95", {xdg, home}, tmp / "lower/"},
        {"ini name is a folder", tmp / "folder/Quentaro95", {xdg, home}, fs::path(xdg) / "Quentaro/"},
        {"xdg", tmp / "plain/Quentaro95", {xdg, home}, fs::path(xdg) / "Quentaro/"},
        {"xdg with slash", tmp / "plain/Quentaro95", {xdg + "/", home}, fs::path(xdg) / "Quentaro/"},
        {"relative xdg is ignored",
         tmp / "plain/Quentaro95",
         {"data", home},
         fs::path(home) / ".local/share/Quentaro/"},
        {"no xdg", tmp / "plain/Quentaro95", {"", home}, fs::path(home) / ".local/share/Quentaro/"},
        {"unknown executable", "", {xdg, home}, fs::path(xdg) / "Quentaro/"},
        {"nothing known", tmp / "plain/Quentaro95", {"", ""}, std::nullopt},
        {"relative home", tmp / "plain/Quentaro95", {"", "home"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = ChooseProgramDir(c.exe, c.env);
        // Asserted first, because the comparison below reads c.expected, which is empty when no
        // folder is expected.
        ASSERT_EQ(dir.has_value(), c.expected.has_value());
        if (dir) {
            EXPECT_EQ(dir->lexically_normal(), c.expected->lexically_normal());
            // The normalised comparison does not stand in for this check: callers append file
            // names to the folder, so the closing slash is part of the result.
            EXPECT_EQ(dir->string().back(), '/');
        }
    }
    EXPECT_FALSE(fs::exists(tmp / "xdg")) << "choosing creates nothing";
}

// The mask keeps the permission bits with setuid, setgid and sticky and drops the file type. A
// path that cannot be read gives 0, which matches none of the modes expected here.
mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(EnsureDataDirectory, CreatesPrivateFoldersAndKeepsExistingOnes) {
    TempDir tmp;
    fs::create_directory(tmp / "share");
    ::chmod((tmp / "share").c_str(), 0755);
    // Two levels are missing below share, so the test sees the mode of an intermediate folder as
    // well as of the last one.
    const fs::path dir = tmp / "share/deep/Quentaro/";
    std::string error;
    ASSERT_TRUE(EnsureDataDirectory(dir, &error)) << error;
    EXPECT_TRUE(fs::is_directory(dir));
    // 0700 leaves the new folders to their owner alone.
    EXPECT_EQ(ModeOf(tmp / "share/deep"), 0700u);
    EXPECT_EQ(ModeOf(tmp / "share/deep/Quentaro"), 0700u);
    EXPECT_EQ(ModeOf(tmp / "share"), 0755u) << "an existing folder keeps its mode";
    EXPECT_TRUE(EnsureDataDirectory(dir, &error)) << "a second start finds it";
}

TEST(EnsureDataDirectory, FileInTheWayIsReported) {
    TempDir tmp;
    tmp.write("Quentaro", "not a folder");
    // The file stands once at the place of the folder itself and once at the place of its parent;
    // both must give the same kind of message, naming the folder that was asked for.
    for (const fs::path& dir : {tmp / "Quentaro/", tmp / "Quentaro/sub/"}) {
        std::string error;
        EXPECT_FALSE(EnsureDataDirectory(dir, &error)) << dir;
        EXPECT_NE(error.find(dir.string()), std::string::npos) << error;
        EXPECT_NE(error.find("gleichen Namens ist im Weg"), std::string::npos) << error;
    }
    std::string error;
    // An empty path is a failure too, not a request for the current folder.
    EXPECT_FALSE(EnsureDataDirectory("", &error));
}

// An exact match wins, then the first of the other spellings in byte order: "QUENTARO.ini" comes
// before "quentaro.ini" because capitals have smaller codes. Only A to Z fold, so the UTF-8 bytes
// of a small and a capital umlaut stay different names.
TEST(ResolveNoCase, FindsAnySpellingAndPrefersTheCanonicalOne) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::string canonical;
        std::string expected;  // the file name ResolveNoCase gives
        bool found;            // whether FindNoCase finds one
    } cases[] = {
        {"none", {}, "Quentaro.INI", "Quentaro.INI", false},
        {"other case", {"quentaro.ini"}, "Quentaro.INI", "quentaro.ini", true},
        {"exact and other",
         {"quentaro.ini", "Quentaro.INI", "QUENTARO.INI"},
         "Quentaro.INI",
         "Quentaro.INI",
         true},
        {"two others: byte order", {"quentaro.ini", "QUENTARO.ini"}, "Quentaro.INI", "QUENTARO.ini", true},
        {"no partial match",
         {"Quentaro.INI.bak", "xQuentaro.INI", "Quentaro.IN"},
         "Quentaro.INI",
         "Quentaro.INI",
         false},
        {"log", {"quentaro.log"}, "QUENTARO.LOG", "quentaro.log", true},
        {"only A-Z fold", {"\xC3\xA4.TXT"}, "\xC3\x84.TXT", "\xC3\x84.TXT", false},
        {"script", {"Quentaro.49"}, "QUENTARO.49", "Quentaro.49", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        for (const auto& f : c.files) {
            tmp.write(f, f);
        }
        // With no match ResolveNoCase still gives the canonical name, ready for creating the file,
        // while FindNoCase gives nothing. That is why the table keeps the two results apart.
        EXPECT_EQ(ResolveNoCase(tmp.path(), c.canonical), tmp / c.expected);
        EXPECT_EQ(FindNoCase(tmp.path(), c.canonical).has_value(), c.found);
    }
}

TEST(ResolveNoCase, DanglingLinkAndMissingFolder) {
    TempDir tmp;
    // The link's target does not exist, so a check that follows links would report the name as
    // absent.
    fs::create_symlink(tmp / "gone", tmp / "QUENTARO.LOG");
    EXPECT_EQ(ResolveNoCase(tmp.path(), "Quentaro.log"), tmp / "QUENTARO.LOG") << "a link counts as the file";
    // A folder that cannot be listed is treated like one without a match.
    EXPECT_EQ(ResolveNoCase(tmp / "missing", "Quentaro.INI"), tmp / "missing/Quentaro.INI");
}

// The executable's path decides. Inside the build tree, after normalising parts such as
// "build/../build", the development folder is used; elsewhere, or with an unknown path, it is a
// Test folder below the user's data folder. If the environment gives no such folder, the
// development folder serves again.
TEST(ChooseDevelopmentDir, BuildTreeFolderOnlyForTheBuildTreesOwnPrograms) {
    const fs::path build = "/home/dev/quentaro/build";
    const fs::path devData = "/home/dev/quentaro/devdata";
    const DataDirEnvironment env{"", "/home/user"};
    struct Case {
        const char* executable;
        DataDirEnvironment env;
        const char* expected;
    } cases[] = {
        {"/home/dev/quentaro/build/src/app/meter/Quentaro95", env, "/home/dev/quentaro/devdata/"},
        {"/home/dev/quentaro/build/../build/Quentaro95", env, "/home/dev/quentaro/devdata/"},
        {"/usr/bin/Quentaro95", env, "/home/user/.local/share/Quentaro/Test/"},
        {"/usr/bin/Quentaro95", {"/xdg", "/home/user"}, "/xdg/Quentaro/Test/"},
        // A sibling folder whose name merely starts like the build tree is not inside it.
        {"/home/dev/quentaro/build-package/Quentaro95", env, "/home/user/.local/share/Quentaro/Test/"},
        {"", env, "/home/user/.local/share/Quentaro/Test/"},
        {"/usr/bin/Quentaro95", {"", ""}, "/home/dev/quentaro/devdata/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseDevelopmentDir(c.executable, build, devData, c.env), fs::path(c.expected))
            << c.executable;
    }
}

// Only the form is checked, since the folder itself depends on the machine and its environment.
TEST(DevelopmentDir, IsAFolderPath) {
    const fs::path dir = DevelopmentDir();
    EXPECT_TRUE(dir.is_absolute());
    EXPECT_EQ(dir.string().back(), '/');
}

}  // namespace
}  // namespace quentaro
