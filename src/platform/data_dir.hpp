// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps its files, and file names matched without regard to letter case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quentaro {

// The settings file name; its presence beside the executable selects portable use.
inline constexpr std::string_view kSettingsFileName = "Quentaro.INI";

// The parts of the environment that decide the data directory.
struct DataDirEnvironment {
    std::string xdgDataHome;  // $XDG_DATA_HOME, empty when unset
    std::string home;         // $HOME, or the home folder of the user's account
};

// The program directory, always ending in "/" so that a file name can be appended as text:
// - the executable's own folder when a file named Quentaro.INI (any letter case) lies beside it;
// - otherwise $XDG_DATA_HOME/Quentaro/ when that variable holds an absolute path;
// - otherwise <home>/.local/share/Quentaro/.
// Nothing is created here. Empty when no rule applies (no usable home folder).
std::optional<std::filesystem::path> ChooseProgramDir(const std::filesystem::path& executablePath,
                                                      const DataDirEnvironment& env);

// Creates the folder and its missing parents, each with mode 0700 (the account and the session log
// are nobody else's business). True when the folder exists afterwards; otherwise false with a
// German reason in *error.
bool EnsureDataDirectory(const std::filesystem::path& dir, std::string* error);

// The program directory of this process (executable from /proc/self/exe, the real environment),
// created when missing. Throws FatalError when there is none or it cannot be created.
std::filesystem::path ProgramDirOfThisProcess();

// The data directory that the /T switch selects, ending in "/":
// - buildDevDir while the executable lies inside buildTree (a developer's build, where the folder
//   named at build time belongs to the same person);
// - otherwise, for an installed program, "Test/" inside the user's data folder
//   ($XDG_DATA_HOME/Quentaro/Test/ or <home>/.local/share/Quentaro/Test/), so that a package
//   never points into somebody's build tree;
// - buildDevDir when the user has no data folder either.
std::filesystem::path ChooseDevelopmentDir(const std::filesystem::path& executablePath,
                                           const std::filesystem::path& buildTree,
                                           const std::filesystem::path& buildDevDir,
                                           const DataDirEnvironment& env);

// ChooseDevelopmentDir for this process and the folders fixed at build time.
std::filesystem::path DevelopmentDir();

// The entry of dir whose name equals name ignoring the letter case of A-Z (other bytes must match
// exactly), or nothing. When several spellings exist, the exact spelling wins, else the smallest
// name in byte order, so the choice never depends on the order of the folder listing.
std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& dir, std::string_view name);

// The existing file for canonicalName in dir as FindNoCase finds it, else dir / canonicalName, so a
// new file gets its canonical spelling (Quentaro.INI, QUENTARO.LOG). Never throws.
std::filesystem::path ResolveNoCase(const std::filesystem::path& dir, std::string_view canonicalName);

}  // namespace quentaro
