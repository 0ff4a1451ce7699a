#include "records/session_log.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>

#include "core/ansi_text.hpp"
#include "platform/atomic_file.hpp"
#include "platform/data_dir.hpp"

namespace quentaro {

namespace {

// A session costing more than this is no session but damage; the bound also keeps the sums of
// any number of records far away from the end of the 64-bit range.
constexpr int64_t kMaxRecordCostRaw = 1'000'000'000LL * Money::kScale;

// Record numbers go up to the largest 32-bit number; the file format (a Money value) holds that.
constexpr int64_t kMaxNextRecord = std::numeric_limits<int32_t>::max();

void PutU64(char* out, uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

uint64_t GetU64(const char* in) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        v |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    }
    return v;
}

void PutDouble(char* out, double d) {
    PutU64(out, std::bit_cast<uint64_t>(d));
}
double GetDouble(const char* in) {
    return std::bit_cast<double>(GetU64(in));
}
void PutMoney(char* out, Money m) {
    PutU64(out, static_cast<uint64_t>(m.raw()));
}
Money GetMoney(const char* in) {
    return Money::FromRaw(static_cast<int64_t>(GetU64(in)));
}

bool HasVersionTag(const LogHeader& header) {
    return std::string_view(header.Version.data(), header.Version.size()) == kLogVersion;
}

bool IsCalendarDate(OleDate d) {
    return ToCivil(d).has_value();
}

bool PReadAll(int fd, char* buf, size_t size, off_t offset, size_t* got) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, buf + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    *got = done;
    return true;
}

bool PWriteAll(int fd, const char* buf, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, buf + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Renames without ever replacing an existing file: an older set-aside log stays as it is.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without that flag: test first. Only one instance of the meter runs, so
    // nobody creates the name in between.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

off_t RecordOffset(int64_t number) {
    return static_cast<off_t>(number - 1) * static_cast<off_t>(kLogRecordSize);
}

bool WriteAndSync(int fd, const LogBytes& bytes, int64_t number) {
    return PWriteAll(fd, bytes.data(), bytes.size(), RecordOffset(number)) && ::fdatasync(fd) == 0;
}

// Closes the descriptor on every way out.
struct FileHandle {
    int fd = -1;
    ~FileHandle() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

}  // namespace

LogBytes EncodeLogHeader(const LogHeader& header) {
    LogBytes b{};
    PutDouble(b.data(), header.Stamp);
    std::memcpy(b.data() + 8, header.reserved.data(), header.reserved.size());
    PutMoney(b.data() + 24, header.NextRecord);
    std::memcpy(b.data() + 32, header.Version.data(), header.Version.size());
    return b;
}

LogHeader DecodeLogHeader(const char* bytes) {
    LogHeader h;
    h.Stamp = GetDouble(bytes);
    std::memcpy(h.reserved.data(), bytes + 8, h.reserved.size());
    h.NextRecord = GetMoney(bytes + 24);
    std::memcpy(h.Version.data(), bytes + 32, h.Version.size());
    return h;
}

LogBytes EncodeLogRecord(const LogRecord& record) {
    LogBytes b{};
    PutDouble(b.data(), record.StartTime);
    PutDouble(b.data() + 8, record.EndTime);
    PutMoney(b.data() + 16, record.TelKosten);
    PutMoney(b.data() + 24, record.ZetKosten);
    std::memcpy(b.data() + 32, record.Kennung.data(), record.Kennung.size());
    return b;
}

LogRecord DecodeLogRecord(const char* bytes) {
    LogRecord r;
    r.StartTime = GetDouble(bytes);
    r.EndTime = GetDouble(bytes + 8);
    r.TelKosten = GetMoney(bytes + 16);
    r.ZetKosten = GetMoney(bytes + 24);
    std::memcpy(r.Kennung.data(), bytes + 32, r.Kennung.size());
    return r;
}

std::array<char, 3> KennungBytes(std::string_view serviceLabel) {
    const std::string ansi = Utf8ToCp1252(serviceLabel);
    std::array<char, 3> k{' ', ' ', ' '};
    std::copy_n(ansi.begin(), std::min<size_t>(ansi.size(), k.size()), k.begin());
    return k;
}

std::string KennungText(const std::array<char, 3>& kennung) {
    return Cp1252ToUtf8(std::string_view(kennung.data(), kennung.size()));
}

bool IsReadableRecord(const LogRecord& r) {
    auto plausible = [](Money m) { return m.raw() >= -kMaxRecordCostRaw && m.raw() <= kMaxRecordCostRaw; };
    return IsCalendarDate(r.StartTime) && IsCalendarDate(r.EndTime) && plausible(r.TelKosten) &&
           plausible(r.ZetKosten);
}

LogFiles LogFilesIn(const std::filesystem::path& programDir) {
    return {ResolveNoCase(programDir, "QUENTARO.LOG"), ResolveNoCase(programDir, "Quentaro.L1x"),
            ResolveNoCase(programDir, "QUENTARO.ALT")};
}

int64_t EffectiveRecordLimit(const LogHeader& header, uint64_t fileSize, LogHeaderState* state) {
    const uint64_t wholeRecords = fileSize / kLogRecordSize;
    if (wholeRecords == 0) {
        if (state) {
            *state = LogHeaderState::Missing;
        }
        return 2;
    }
    const int64_t afterLast = static_cast<int64_t>(std::min<uint64_t>(wholeRecords + 1, kMaxNextRecord));
    if (!HasVersionTag(header)) {
        if (state) {
            *state = LogHeaderState::ForeignTag;
        }
        return afterLast;
    }
    const int64_t n = RoundHalfEven(header.NextRecord.raw(), Money::kScale);
    if (n < 2 || n > afterLast) {
        if (state) {
            *state = LogHeaderState::CountRepaired;
        }
        return afterLast;
    }
    if (state) {
        *state = LogHeaderState::Ok;
    }
    return n;
}

LogContents ParseLog(std::string_view bytes) {
    LogContents c;
    c.opened = true;
    if (bytes.size() < kLogRecordSize) {
        c.headerState = LogHeaderState::Missing;
        return c;
    }
    c.header = DecodeLogHeader(bytes.data());
    c.limit = EffectiveRecordLimit(c.header, bytes.size(), &c.headerState);
    c.records.reserve(static_cast<size_t>(c.limit - 2));
    for (int64_t n = 2; n < c.limit; ++n) {
        const LogRecord r = DecodeLogRecord(bytes.data() + RecordOffset(n));
        if (IsReadableRecord(r)) {
            c.records.push_back(r);
        } else {
            ++c.skipped;
        }
    }
    return c;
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
    FileHandle f{::open(log.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666)};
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
                               "Die Protokolldatei " + logName + " kann nicht angelegt werden.");
        }
        return LogCheckOutcome::Created;
    }
    char buf[kLogRecordSize] = {};
    size_t got = 0;
    {
        // Opened for writing as well: a log the meter cannot write would lose every session.
        FileHandle f{::open(files.log.c_str(), O_RDWR | O_CLOEXEC)};
        if (f.fd < 0 || !PReadAll(f.fd, buf, sizeof buf, 0, &got)) {
            throw LogFileError(LogFailure::CannotRead, "Die Protokolldatei " + logName +
                                                           " kann nicht gelesen oder beschrieben werden.");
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
                           "Die Protokolldatei " + logName + " kann nicht angelegt werden.");
    }
    return LogCheckOutcome::SetAside;
}

LogWriteResult WriteLogRecord(const std::filesystem::path& log, OleDate sessionStart, OleDate sessionEnd,
                              Money telKosten, Money zetKosten, std::string_view serviceLabel, OleDate now) {
    bool created = false;
    FileHandle f{::open(log.c_str(), O_RDWR | O_CLOEXEC)};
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
