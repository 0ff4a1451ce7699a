// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the session log's reader and record writer. Any log reads without a crash,
// the record codec is stable, and a record written into any log leaves one that reads back.
// Input: the log's bytes, NUL, the session to write (start and length in seconds, costs).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/ole_date.hpp"
#include "fuzz/fuzz_support.hpp"
#include "records/session_log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quentaro;
    const std::vector<std::string> parts = fuzz::SplitInput(data, size, 2);
    const std::string& bytes = parts[0];
    (void)ParseLog(bytes);
    for (size_t at = 0; at + kLogRecordSize <= bytes.size(); at += kLogRecordSize) {
        const LogBytes once = EncodeLogRecord(DecodeLogRecord(bytes.data() + at));
        const LogBytes twice = EncodeLogRecord(DecodeLogRecord(once.data()));
        if (once != twice) {
            __builtin_trap();  // the codec does not give back what it wrote
        }
        (void)KennungText(DecodeLogRecord(bytes.data() + at).Kennung);
    }

    const std::string& session = parts[1];
    uint32_t numbers[4] = {};
    std::memcpy(numbers, session.data(), std::min(session.size(), sizeof numbers));
    const OleDate start = FromCivil(1996, 7, 1) + numbers[0] % (86400 * 60) / kSecondsPerDay;
    const OleDate end = start + numbers[1] % 86400 / kSecondsPerDay;
    const std::string label = session.size() > sizeof numbers ? session.substr(sizeof numbers) : "";
    const auto log = fuzz::WriteScratch("QUENTARO.LOG", bytes);
    const LogRecord record{start, end, Money::FromRaw(numbers[2]), Money::FromRaw(numbers[3]),
                           KennungBytes(label)};
    const LogWriteResult result =
        WriteLogRecord(log, start, end, record.TelKosten, record.ZetKosten, label, end);
    if (result != LogWriteResult::Failed && IsReadableRecord(record)) {
        const LogContents after = ReadLog(log);
        if (!after.opened || after.records.empty() || after.records.back().StartTime != start) {
            __builtin_trap();  // the session written is not in the log
        }
    }
    return 0;
}
