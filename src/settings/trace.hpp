// SPDX-License-Identifier: GPL-3.0-or-later
// The trace file Quentaro.TRC: the begin and the end of the start-up, nothing else.
#pragma once

#include <filesystem>
#include <string_view>

namespace quentaro {

inline constexpr std::string_view kTraceStartLine = "Start FormLoad";
inline constexpr std::string_view kTraceEndLine = "Ende FormLoad";

// Creates the trace file in programDir (an existing one of any letter case is emptied, a new
// one is named QUENTARO.TRC) holding the single line text. False when it cannot be written.
bool StartTrace(const std::filesystem::path& programDir, std::string_view text);

// Appends text as one line (carriage return and line feed) to the trace file in programDir
// (an existing one of any letter case, else a new Quentaro.TRC). False when it cannot be written.
bool TraceLine(const std::filesystem::path& programDir, std::string_view text);

}  // namespace quentaro
