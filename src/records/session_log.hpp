// SPDX-License-Identifier: GPL-3.0-or-later
// The session log QUENTARO.LOG as a file: creation, start-up check, writing and reading.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "platform/file_failure.hpp"
#include "records/log_record.hpp"

namespace quentaro {

// The highest number of a set-aside log's name (Quentaro.L999x).
inline constexpr int kMaxAsideNumber = 999;

// The files of the records subsystem in the data directory. Names are matched without regard
// to letter case (an existing "quentaro.log" is the log); a missing file gets its canonical
// spelling.
struct LogFiles {
    std::filesystem::path log;      // QUENTARO.LOG
    std::filesystem::path aside;    // Quentaro.L1x, where a log of another format is set aside
    std::filesystem::path archive;  // QUENTARO.ALT, the dump of the last month rollover
    std::filesystem::path extras;   // QUENTARO.LXT, the side file of the sessions' extras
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

// The file and the system's error number, when known, give the line that says why and what to do.
class LogFileError : public std::runtime_error {
  public:
    LogFileError(LogFailure kind, const std::string& text) : std::runtime_error(text), m_kind(kind) {}
    LogFileError(LogFailure kind, const std::string& text, std::filesystem::path file, int err,
                 FileAccess access)
        : std::runtime_error(text), m_kind(kind), m_file(std::move(file)), m_err(err), m_access(access) {}
    LogFailure kind() const { return m_kind; }
    // "<file>: Datenträger voll. Bitte ..."; empty when the system gave no reason.
    std::string failureLine() const { return m_err == 0 ? std::string() : FileFailureLine(m_file, m_err, m_access); }

  private:
    LogFailure m_kind;
    std::filesystem::path m_file;
    int m_err = 0;
    FileAccess m_access = FileAccess::Write;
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

// Reads the whole log in one go, and the side file beside it. Never reads past the end, never
// throws on damage.
LogContents ReadLog(const std::filesystem::path& log);

}  // namespace quentaro
