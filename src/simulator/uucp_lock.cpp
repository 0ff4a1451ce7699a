// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/uucp_lock.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>

namespace ravemo {

namespace {

// True when a regular file, not a link, lies at path. The lock folder is writable by everyone,
// so a FIFO, device or link planted under a lock file's name is neither read nor removed: opening
// a FIFO would wait for a writer for good, and some devices act on an open.
bool IsPlainFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The process id a lock file names: ASCII digits, blanks around them (the HDB layout is ten
// characters right-aligned and a newline). Empty when the file cannot be read or holds no id.
std::optional<pid_t> ReadLockPid(const std::string& path) {
    if (!IsPlainFile(path)) {
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    char buf[64];
    ssize_t n;
    do {
        n = ::read(fd, buf, sizeof buf);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n <= 0) {
        return std::nullopt;
    }
    std::string_view text(buf, static_cast<size_t>(n));
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(first);
    text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
    long pid = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), pid);
    if (ec != std::errc() || end != text.data() + text.size() || pid <= 0 || pid > 0x7fffffffL) {
        return std::nullopt;
    }
    return static_cast<pid_t>(pid);
}

bool ProcessLives(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string LockFileName(std::string_view devicePath) {
    const auto slash = devicePath.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? devicePath : devicePath.substr(slash + 1);
    return "LCK.." + std::string(base);
}

UucpLock::~UucpLock() {
    Remove();
}

UucpLock::Result UucpLock::Take(const std::string& lockDir, std::string_view devicePath) {
    Remove();
    const std::string path = lockDir + "/" + LockFileName(devicePath);
    // A stale file is removed and the creation tried again; a few rounds cover a rival that
    // removes and creates at the same moment, without looping forever.
    for (int round = 0; round < 3; ++round) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            char text[32];
            const int len = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(::getpid()));
            const bool written = WriteAll(fd, text, static_cast<size_t>(len));
            const bool closed = ::close(fd) == 0;
            if (!written || !closed) {
                // A half-written lock file would only confuse the next reader.
                ::unlink(path.c_str());
                return Result::Skipped;
            }
            m_path = path;
            return Result::Taken;
        }
        if (errno != EEXIST) {
            // No lock folder, or one this user may not write: the port is held without a file.
            return Result::Skipped;
        }
        if (!IsPlainFile(path)) {
            // Not a lock file at all, and not ours to remove: the port is held without a file,
            // and the meter's probe, which reads regular files only, ignores the stranger too.
            return Result::Skipped;
        }
        const std::optional<pid_t> owner = ReadLockPid(path);
        if (owner && ProcessLives(*owner)) {
            return Result::HeldByOther;
        }
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            // A stale file we may not remove still keeps careful programs away from the port.
            return Result::HeldByOther;
        }
    }
    return Result::HeldByOther;
}

void UucpLock::Remove() {
    if (m_path.empty()) {
        return;
    }
    if (ReadLockPid(m_path) == ::getpid()) {
        ::unlink(m_path.c_str());
    }
    m_path.clear();
}

}  // namespace ravemo
