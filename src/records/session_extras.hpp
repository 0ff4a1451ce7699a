// SPDX-License-Identifier: GPL-3.0-or-later
// The side file beside the session log: per session its real length, the bytes its link
// received and sent, and how much of its online cost is volume past a data plan's included
// volume, keyed by the session's start. The log's records keep their fixed form.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/money.hpp"
#include "core/ole_date.hpp"

namespace quentaro {

struct SessionExtras {
    std::optional<double> realSeconds;  // the length on the monotonic clock
    std::optional<uint64_t> received;   // bytes the link received during the session
    std::optional<uint64_t> sent;       // bytes it sent
    std::optional<Money> volumeCost;    // the part of the record's online cost that is volume
    bool operator==(const SessionExtras&) const = default;
};

// QUENTARO.LXT in the data directory (an existing file of any letter case).
std::filesystem::path SessionExtrasFileIn(const std::filesystem::path& programDir);

// The key of a session: its start stamp as the log record holds it, to the millisecond.
int64_t SessionKey(OleDate start);

using SessionExtrasTable = std::map<int64_t, SessionExtras>;

// Every readable line of the file; a missing file or a damaged line gives nothing for it. A line
// of four fields (written before the volume's cost was kept) has no volume cost.
SessionExtrasTable ParseSessionExtras(std::string_view text);
SessionExtrasTable ReadSessionExtras(const std::filesystem::path& file);
std::string FormatSessionExtras(const SessionExtrasTable& table);

// Drops the lines of the sessions whose keys are not in keep, in one atomic replacement of the
// file. A file with nothing to drop is left as it is, and so is one that is missing or cannot be
// read. False when the file cannot be replaced.
[[nodiscard]] bool PruneSessionExtras(const std::filesystem::path& file, const std::set<int64_t>& keep);

// Puts the session's line into the file (replacing the line of the same start), in one atomic
// replacement of the file. False when the file cannot be written.
[[nodiscard]] bool WriteSessionExtras(const std::filesystem::path& file, OleDate start,
                                      const SessionExtras& extras);

}  // namespace quentaro
