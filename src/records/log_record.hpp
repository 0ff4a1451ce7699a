// SPDX-License-Identifier: GPL-3.0-or-later
// The 35-byte records of the session log and the reading of a log's bytes: no file access.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "records/session_extras.hpp"

namespace quentaro {

inline constexpr size_t kLogRecordSize = 35;
inline constexpr std::string_view kLogVersion = "v14";

// Record 1 of the log.
struct LogHeader {
    OleDate Stamp = 0;                // creation, later the last record write
    std::array<char, 16> reserved{};  // two reserved fields, written back as read
    Money NextRecord = Money::FromUnits(2);
    std::array<char, 3> Version{'v', '1', '4'};
    bool operator==(const LogHeader&) const = default;
};

// Records 2 .. NextRecord - 1: one session each.
struct LogRecord {
    OleDate StartTime = 0;
    OleDate EndTime = 0;
    Money TelKosten;
    Money ZetKosten;
    std::array<char, 3> Kennung{' ', ' ', ' '};  // Windows-1252 bytes as stored, blank-filled
    bool operator==(const LogRecord&) const = default;
};

using LogBytes = std::array<char, kLogRecordSize>;

LogBytes EncodeLogHeader(const LogHeader& header);
LogHeader DecodeLogHeader(const char* bytes);
LogBytes EncodeLogRecord(const LogRecord& record);
LogRecord DecodeLogRecord(const char* bytes);

// The account tag as the record stores it: the UTF-8 label in Windows-1252, cut after three
// characters, filled with blanks up to three.
std::array<char, 3> KennungBytes(std::string_view serviceLabel);
// The stored tag as UTF-8 text, all three characters (blanks included).
std::string KennungText(const std::array<char, 3>& kennung);

// A record that every reader can show: both times are dates a calendar can name and both costs
// are amounts a session can have. Anything else is damage and is skipped.
bool IsReadableRecord(const LogRecord& record);

// Record numbers go up to the largest 32-bit number; the file format (a Money value) holds that.
inline constexpr int64_t kMaxNextRecord = 2147483647;

// The byte offset of record number (1 is the header).
inline constexpr int64_t RecordOffset(int64_t number) {
    return (number - 1) * static_cast<int64_t>(kLogRecordSize);
}

// The header carries the version tag of this format.
bool HasVersionTag(const LogHeader& header);

enum class LogHeaderState {
    Ok,
    Missing,        // the file is shorter than a header: no records
    ForeignTag,     // the header does not carry "v14": every whole record of the file is read
    CountRepaired,  // NextRecord was below 2 or beyond the end: every whole record is read
};

// What a reader finds in the log.
struct LogContents {
    bool opened = false;  // false: missing or unreadable file (no records)
    LogHeaderState headerState = LogHeaderState::Missing;
    LogHeader header;
    // The effective NextRecord: the records 2 .. limit - 1 are the session records.
    int64_t limit = 2;
    // The readable session records in file order, and how many of 2 .. limit - 1 were skipped.
    std::vector<LogRecord> records;
    int64_t skipped = 0;
    // The side file beside the log (real lengths, link bytes); empty for a log parsed from memory.
    SessionExtrasTable extras;
};

// The effective NextRecord of a log of fileSize bytes: the header's value rounded to a whole
// number, or, when that lies below 2 or beyond the whole records of the file, the number after
// the last whole record. Record numbers are not limited to 16 bits.
int64_t EffectiveRecordLimit(const LogHeader& header, uint64_t fileSize, LogHeaderState* state = nullptr);

// The same for the log's bytes already in memory.
LogContents ParseLog(std::string_view bytes);

// Decodes count whole records from bytes onto the end of contents' records, counting the ones
// that are not readable as skipped: the reader of a file goes through it a piece at a time.
void AppendLogRecords(LogContents& contents, const char* bytes, size_t count);

}  // namespace quentaro
