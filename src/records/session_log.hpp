// The session log QUENTARO.LOG: its 35-byte records, creation, start-up check, writing and reading.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "records/session_extras.hpp"

namespace quentaro {

inline constexpr size_t kLogRecordSize = 35;
inline constexpr std::string_view kLogVersion = "v14";
// The highest number of a set-aside log's name (Quentaro.L999x).
inline constexpr int kMaxAsideNumber = 999;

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

// The files of the records subsystem in the data directory. Names are matched without regard
// to letter case (an existing "quentaro.log" is the log); a missing file gets its canonical
// spelling.
struct LogFiles {
    std::filesystem::path log;      // QUENTARO.LOG
    std::filesystem::path aside;    // Quentaro.L1x, where a log of another format is set aside
    std::filesystem::path archive;  // QUENTARO.ALT, the dump of the last month rollover
};
LogFiles LogFilesIn(const std::filesystem::path& programDir);

// Failures of the start-up's log check and of the month rollover. The start-up turns them into
// its settings error; kind() tells the failures apart, what() is a German description that
// names the file.
enum class LogFailure {
    CannotRead,           // the log exists but cannot be opened for reading and writing
    CannotMoveAside,      // the log of another format cannot be renamed (Quentaro.L1x exists)
    CannotCreate,         // a new log cannot be created
    CannotWriteArchive,   // QUENTARO.ALT cannot be written
    CannotCompact,        // the compacted log cannot replace the old one
    CannotWriteSettings,  // [JahresWerte] cannot be written to the settings file
};

class LogFileError : public std::runtime_error {
  public:
    LogFileError(LogFailure kind, const std::string& text) : std::runtime_error(text), m_kind(kind) {}
    LogFailure kind() const { return m_kind; }

  private:
    LogFailure m_kind;
};

// Writes record 1 as a fresh header {now, 0, 0, NextRecord 2, "v14"}, creating the file when it
// is missing; bytes after record 1 stay as they are. The header reaches the disk before this
// returns. False when the file cannot be created or written.
[[nodiscard]] bool CreateLog(const std::filesystem::path& log, OleDate now);

enum class LogCheckOutcome { Ok, Created, SetAside };

// The start-up check: a missing or empty log is created; a log whose header does not carry
// "v14" is renamed to the aside name, or when that is taken to the first free one of
// Quentaro.L2x ... Quentaro.L999x (never over an existing file), its new path goes to
// setAsideTo, and a new log is created. Throws LogFileError when the log cannot be read, moved
// or created.
LogCheckOutcome CheckLog(const LogFiles& files, OleDate now, std::filesystem::path* setAsideTo = nullptr);

enum class LogWriteResult {
    Written,    // the record was appended or rewritten in place
    Recreated,  // the log had vanished or lost its header; it was created anew around the record
    Failed,     // nothing could be written (folder gone, no permission, disk full)
};

// Writes a session's record: rewrites the last record when it holds the same session start (a
// running session saved again), appends a new one otherwise. The record reaches the disk before
// the header that counts it, so a crash at any moment leaves a log that reads back whole.
LogWriteResult WriteLogRecord(const std::filesystem::path& log, OleDate sessionStart, OleDate sessionEnd,
                              Money telKosten, Money zetKosten, std::string_view serviceLabel, OleDate now);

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

// Reads the whole log in one go, and the side file beside it. Never reads past the end, never
// throws on damage.
LogContents ReadLog(const std::filesystem::path& log);
// The same for the log's bytes already in memory.
LogContents ParseLog(std::string_view bytes);

}  // namespace quentaro
