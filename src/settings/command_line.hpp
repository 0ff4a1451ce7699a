// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of Quentaro95: the switches /T, /L, /I:, /S:, /S and the offline-reader job.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/app_settings.hpp"

namespace quentaro {

// What the switches need besides the settings they change.
struct CommandLineContext {
    std::filesystem::path devDir;  // the development data directory that /T selects
};

// Walks the command line (the arguments after the program name, joined by blanks) and sets
// ProgramDir, TraceOn, IniFile, ServiceLabel, ScriptCountry, ScriptFile and OLRAuftrag. Every
// "/" outside the argument of /I: or /S: starts a switch; the text after the last switch,
// trimmed, is the job command.
void ParseCommandLine(std::string_view text, AppSettings& settings, const CommandLineContext& context);

// The position ParseSwitch gives when the walk ends without a job command.
inline constexpr size_t kEndOfWalk = std::string_view::npos;

// Handles the switch whose "/" stands at pos (0-based) and gives the position where the walk
// continues, or kEndOfWalk.
size_t ParseSwitch(std::string_view text, size_t pos, AppSettings& settings,
                   const CommandLineContext& context);

struct PathParts {
    std::string directory;  // with its trailing separator, or empty
    std::string name;
    std::string extension;  // without the dot
};

// Splits a path into directory, name and extension. A leading double quote is dropped and the
// text is cut before the next one. Both "/" and "\" separate directories.
PathParts SplitPath(std::string_view path);

// A command line that is exactly --help, -h or --version is answered before the start-up:
// the text to print on standard output (the program then exits with status 0).
std::optional<std::string> EarlyExitText(const std::vector<std::string>& arguments);

// On a Wayland session a window can neither place itself nor stay on top, so the program runs
// through XWayland by default: true when DISPLAY names an X display and the user chose no Qt
// platform, neither by QT_QPA_PLATFORM nor by a -platform (or --platform) argument. Null
// pointers stand for unset variables.
bool PrefersXcbPlatform(const std::vector<std::string>& arguments, const char* display,
                        const char* qpaPlatform);

// The arguments after the program name joined by single blanks, the form ParseCommandLine walks.
std::string JoinArguments(const std::vector<std::string>& arguments);

}  // namespace quentaro
