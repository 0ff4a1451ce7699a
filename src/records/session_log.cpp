#include "records/session_log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.hpp"
#include "platform/data_dir.hpp"
#include "platform/raw_file.hpp"
#include "records/session_extras.hpp"

namespace quentaro {

namespace {

bool WriteAndSync(int fd, const LogBytes& bytes, int64_t number) {
    return PWriteAll(fd, bytes.data(), bytes.size(), RecordOffset(number)) && ::fdatasync(fd) == 0;
}

}  // namespace

LogFiles LogFilesIn(const std::filesystem::path& programDir) {
    return {ResolveNoCase(programDir, "QUENTARO.LOG"), ResolveNoCase(programDir, "Quentaro.L1x"),
            ResolveNoCase(programDir, "QUENTARO.ALT"), SessionExtrasFileIn(programDir)};
}

LogContents ReadLog(const std::filesystem::path& log) {
    std::string bytes;
    if (!ReadWholeFile(log, bytes)) {
        return {};
    }
    LogContents contents = ParseLog(bytes);
    contents.extras = ReadSessionExtras(SessionExtrasFileIn(log.parent_path()));
    return contents;
}

bool CreateLog(const std::filesystem::path& log, OleDate now) {
    // A link planted under the log's name is not followed: the new log is made here or not at all.
    UniqueFd f{::open(log.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666)};
    if (f.fd < 0) {
        return false;
    }
    LogHeader header;
    header.Stamp = now;
    if (!WriteAndSync(f.fd, EncodeLogHeader(header), 1)) {
        return false;
    }
    SyncParentFolder(log);
    return true;
}

LogCheckOutcome CheckLog(const LogFiles& files, OleDate now, std::filesystem::path* setAsideTo) {
    const std::string logName = files.log.filename().string();
    if (!FileExists(files.log)) {
        if (!CreateLog(files.log, now)) {
            throw LogFileError(LogFailure::CannotCreate,
                               "Die Protokolldatei " + logName + " kann nicht angelegt werden.", files.log,
                               errno, FileAccess::Write);
        }
        return LogCheckOutcome::Created;
    }
    char buf[kLogRecordSize] = {};
    size_t got = 0;
    {
        // Opened for writing as well: a log the meter cannot write would lose every session.
        UniqueFd f{::open(files.log.c_str(), O_RDWR | O_CLOEXEC)};
        if (f.fd < 0 || !PReadAll(f.fd, buf, sizeof buf, 0, &got)) {
            const int err = errno;
            throw LogFileError(LogFailure::CannotRead,
                               "Die Protokolldatei " + logName + " kann nicht gelesen oder beschrieben werden.",
                               files.log, err, FileAccess::Write);
        }
    }
    if (got == kLogRecordSize && HasVersionTag(DecodeLogHeader(buf))) {
        return LogCheckOutcome::Ok;
    }
    // Every damaged log is kept: the first under the aside name, each later one under the next
    // free number (Quentaro.L2x, Quentaro.L3x, ...), so that none blocks a later start.
    std::filesystem::path aside = files.aside;
    for (int n = 2; !RenameNoReplace(files.log, aside); ++n) {
        if (errno != EEXIST || n > kMaxAsideNumber) {
            const bool exists = errno == EEXIST;
            throw LogFileError(LogFailure::CannotMoveAside,
                               "Die Protokolldatei " + logName + " kann nicht in " +
                                   aside.filename().string() + " umbenannt werden" +
                                   (exists ? " (die Datei gibt es schon)." : "."));
        }
        aside = ResolveNoCase(files.aside.parent_path(), "Quentaro.L" + std::to_string(n) + "x");
    }
    if (setAsideTo != nullptr) {
        *setAsideTo = aside;
    }
    SyncParentFolder(files.log);
    if (!CreateLog(files.log, now)) {
        throw LogFileError(LogFailure::CannotCreate,
                           "Die Protokolldatei " + logName + " kann nicht angelegt werden.", files.log, errno,
                           FileAccess::Write);
    }
    return LogCheckOutcome::SetAside;
}

LogWriteResult WriteLogRecord(const std::filesystem::path& log, OleDate sessionStart, OleDate sessionEnd,
                              Money telKosten, Money zetKosten, std::string_view serviceLabel, OleDate now) {
    bool created = false;
    UniqueFd f{::open(log.c_str(), O_RDWR | O_CLOEXEC)};
    if (f.fd < 0 && errno == ENOENT) {
        f.fd = ::open(log.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = f.fd >= 0;
    }
    if (f.fd < 0) {
        return LogWriteResult::Failed;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        return LogWriteResult::Failed;
    }
    const auto fileSize = static_cast<uint64_t>(st.st_size);

    LogHeader header;
    bool recreated = created;
    if (fileSize < kLogRecordSize) {
        // Vanished or cut below its header: start a fresh log. Its header goes to disk first, so
        // that a crash before the record cannot leave a file the start-up check would set aside.
        header.Stamp = now;
        if (!WriteAndSync(f.fd, EncodeLogHeader(header), 1)) {
            return LogWriteResult::Failed;
        }
        recreated = true;
    } else {
        char buf[kLogRecordSize];
        size_t got = 0;
        if (!PReadAll(f.fd, buf, sizeof buf, 0, &got) || got != sizeof buf) {
            return LogWriteResult::Failed;
        }
        header = DecodeLogHeader(buf);
        if (!HasVersionTag(header)) {
            // The header is damaged, the records behind it may not be: keep every one of them and
            // append after the last.
            header.reserved = {};
            std::memcpy(header.Version.data(), kLogVersion.data(), kLogVersion.size());
            header.NextRecord = Money::FromUnits(static_cast<int64_t>(fileSize / kLogRecordSize) + 1);
            recreated = true;
        }
    }
    const int64_t n = EffectiveRecordLimit(header, std::max<uint64_t>(fileSize, kLogRecordSize));

    const LogRecord record{sessionStart, sessionEnd, telKosten, zetKosten, KennungBytes(serviceLabel)};
    const LogBytes recordBytes = EncodeLogRecord(record);
    int64_t target = n;
    if (n > 2) {
        char last[8];
        size_t got = 0;
        // The same stored session start, compared as the eight bytes: the running session again.
        if (PReadAll(f.fd, last, sizeof last, RecordOffset(n - 1), &got) && got == sizeof last &&
            std::memcmp(last, recordBytes.data(), sizeof last) == 0) {
            target = n - 1;
        }
    }
    const int64_t next = target == n ? n + 1 : n;
    if (next > kMaxNextRecord) {
        return LogWriteResult::Failed;
    }
    if (!WriteAndSync(f.fd, recordBytes, target)) {
        return LogWriteResult::Failed;
    }
    header.Stamp = now;
    header.NextRecord = Money::FromUnits(next);
    if (!WriteAndSync(f.fd, EncodeLogHeader(header), 1)) {
        return LogWriteResult::Failed;
    }
    if (created) {
        SyncParentFolder(log);
    }
    return recreated ? LogWriteResult::Recreated : LogWriteResult::Written;
}

}  // namespace quentaro
