// SPDX-License-Identifier: GPL-3.0-or-later
// A full session log for the benchmarks: 32,765 sessions (or as many as asked) every 20 minutes
// up to a given moment, with eleven tags so that the sums use every row.
#pragma once

#include <filesystem>
#include <fstream>

#include "records/session_log.hpp"

namespace quentaro::bench {

inline constexpr int kFullLogRecords = 32765;
// The long log that shows how a reader grows with the log.
inline constexpr int kLongLogRecords = 1000000;

inline void WriteFullLog(const std::filesystem::path& log, OleDate last, int records = kFullLogRecords) {
    std::ofstream out(log, std::ios::binary | std::ios::trunc);
    LogHeader header;
    header.Stamp = last;
    header.NextRecord = Money::FromUnits(records + 2);
    const LogBytes h = EncodeLogHeader(header);
    out.write(h.data(), h.size());
    const OleDate first = last - records * Seconds(1200);
    const char* tags[] = {"   ", "abc", "def", "ghi", "jkl", "mno", "pqr", "stu", "vwx", "yz1", "z23"};
    for (int i = 0; i < records; ++i) {
        LogRecord r;
        r.StartTime = first + i * Seconds(1200);
        r.EndTime = r.StartTime + Seconds(45 + i % 900);
        r.TelKosten = Money::FromRaw(1200 * (1 + i % 7));
        r.ZetKosten = Money::FromRaw(4917 * (1 + i % 5));
        r.Kennung = KennungBytes(tags[i % 11]);
        const LogBytes b = EncodeLogRecord(r);
        out.write(b.data(), b.size());
    }
}

}  // namespace quentaro::bench
