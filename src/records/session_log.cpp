// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/session_log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/atomic_file.hpp"
#include "core/translate.hpp"
#include "platform/data_dir.hpp"
#include "platform/raw_file.hpp"
#include "records/session_extras.hpp"

namespace quentaro {

namespace {

bool WriteAndSync(int fd, const LogBytes& bytes, int64_t number) {
    return PWriteAll(fd, bytes.data(), bytes.size(), RecordOffset(number)) && ::fdatasync(fd) == 0;
}

// The log opened for writing. A link in its place is followed only when it is the user's own,
// as the settings file's is: in a folder someone else can write to, a planted link must not
// make us append to whatever it points at.
int OpenLogForWriting(const std::filesystem::path& log, int flags) {
    int fd = ::open(log.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == ELOOP) {
        struct stat st {};
        if (::lstat(log.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid == ::geteuid()) {
            return ::open(log.c_str(), flags | O_CLOEXEC, 0666);
        }
        errno = EPERM;
    }
    return fd;
}

}  // namespace

LogFiles LogFilesIn(const std::filesystem::path& programDir) {
    return {ResolveNoCase(programDir, "QUENTARO.LOG"), ResolveNoCase(programDir, "Quentaro.L1x"),
            ResolveNoCase(programDir, "QUENTARO.ALT"), SessionExtrasFileIn(programDir)};
}

LogContents ReadLog(const std::filesystem::path& log) {
    // The records go from the file into their list a piece at a time, so that a long log is
    // held once, as records, and never beside its bytes. O_NONBLOCK keeps a FIFO in place of
    // the log from blocking the open; only a regular file is read.
    const UniqueFd f{::open(log.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat st {};
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return {};
    }
    LogContents c;
    c.opened = true;
    LogBytes header{};
    size_t got = 0;
    if (!PReadAll(f.fd, header.data(), header.size(), 0, &got)) {
        return {};
    }
    if (got == header.size()) {
        c.header = DecodeLogHeader(header.data());
        // The size once the header is read: the header counts only records already written, and
        // a record that the meter appends meanwhile lies beyond that count.
        if (::fstat(f.fd, &st) != 0) {
            return {};
        }
        c.limit = EffectiveRecordLimit(c.header, static_cast<uint64_t>(st.st_size), &c.headerState);
        c.records.reserve(static_cast<size_t>(c.limit - 2));
        constexpr size_t kPiece = 1872;  // records a read: 64 KiB
        std::vector<char> piece(kPiece * kLogRecordSize);
        for (int64_t n = 2; n < c.limit;) {
            const size_t want = static_cast<size_t>(std::min<int64_t>(c.limit - n, kPiece));
            if (!PReadAll(f.fd, piece.data(), want * kLogRecordSize, RecordOffset(n), &got)) {
                return {};
            }
            AppendLogRecords(c, piece.data(), got / kLogRecordSize);
            if (got < want * kLogRecordSize) {
                // The file was cut short meanwhile: it ends after its last whole record, as
                // for a header that counts beyond the file.
                c.limit = n + static_cast<int64_t>(got / kLogRecordSize);
                c.headerState = LogHeaderState::CountRepaired;
                break;
            }
            n += static_cast<int64_t>(want);
        }
    }
    c.extras = ReadSessionExtras(SessionExtrasFileIn(log.parent_path()));
    return c;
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
            const int err = errno;  // before the message is built: a translation may change errno
            throw LogFileError(LogFailure::CannotCreate,
                               Arg(Tr("SessionLog", "Die Protokolldatei %1 kann nicht angelegt werden."), {logName}),
                               files.log, err, FileAccess::Write);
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
                               Arg(Tr("SessionLog", "Die Protokolldatei %1 kann nicht gelesen oder beschrieben werden."),
                                   {logName}),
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
                               Arg(exists ? Tr("SessionLog", "Die Protokolldatei %1 kann nicht in %2 umbenannt werden "
                                                             "(die Datei gibt es schon).")
                                          : Tr("SessionLog", "Die Protokolldatei %1 kann nicht in %2 umbenannt werden."),
                                   {logName, aside.filename().string()}));
        }
        aside = ResolveNoCase(files.aside.parent_path(), "Quentaro.L" + std::to_string(n) + "x");
    }
    if (setAsideTo != nullptr) {
        *setAsideTo = aside;
    }
    SyncParentFolder(files.log);
    if (!CreateLog(files.log, now)) {
        const int err = errno;  // before the message is built: a translation may change errno
        throw LogFileError(LogFailure::CannotCreate,
                           Arg(Tr("SessionLog", "Die Protokolldatei %1 kann nicht angelegt werden."), {logName}),
                           files.log, err, FileAccess::Write);
    }
    return LogCheckOutcome::SetAside;
}

LogWriteResult WriteLogRecord(const std::filesystem::path& log, OleDate sessionStart, OleDate sessionEnd,
                              Money telKosten, Money zetKosten, std::string_view serviceLabel, OleDate now) {
    bool created = false;
    UniqueFd f{OpenLogForWriting(log, O_RDWR)};
    if (f.fd < 0 && errno == ENOENT) {
        f.fd = OpenLogForWriting(log, O_RDWR | O_CREAT | O_EXCL);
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
