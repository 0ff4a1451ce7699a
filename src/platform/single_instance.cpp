// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_instance.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace quentaro {

// Builds the candidate paths for a per-user lock file and takes an exclusive flock on the first
// usable one. The path functions only compute names; the constructor tries the main file, then the
// private folder, then the data folder. It moves on only while the outcome is Unavailable, so a
// lock held elsewhere ends the search at once. Every failed attempt leaves m_fd at -1, which lets
// the next one start afresh and tells the destructor there is nothing to close.
std::filesystem::path InstanceLockPath(const std::string& runtimeDir, unsigned uid,
                                       const std::filesystem::path& tempDir) {
    if (!runtimeDir.empty() && runtimeDir.front() == '/') {
        struct stat st {};
        if (::stat(runtimeDir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            return std::filesystem::path(runtimeDir) / "Quentaro95.lock";
        }
    }
    return tempDir / ("Quentaro95-" + std::to_string(uid) + ".lock");
}

std::filesystem::path PrivateInstanceLockPath(unsigned uid, const std::filesystem::path& tempDir) {
    // For uid 1000 and /tmp this gives /tmp/Quentaro95-1000/Quentaro95.lock; the folder's name
    // lacks the .lock ending, so it cannot collide with the file InstanceLockPath names there.
    return tempDir / ("Quentaro95-" + std::to_string(uid)) / "Quentaro95.lock";
}

std::filesystem::path DataFolderInstanceLockPath(const std::filesystem::path& dataFolder) {
    return dataFolder / ".Quentaro95.lock";
}

InstanceLockFiles InstanceLockFilesOfThisProcess(const std::filesystem::path& dataFolder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        temp = "/tmp";
    }
    const auto uid = static_cast<unsigned>(::getuid());
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    InstanceLockFiles files{InstanceLockPath(runtime != nullptr ? runtime : "", uid, temp), {}, {}};
    if (files.lockFile.parent_path() == temp) {
        files.privateFallback = PrivateInstanceLockPath(uid, temp);
    }
    if (!dataFolder.empty()) {
        files.dataFallback = DataFolderInstanceLockPath(dataFolder);
    }
    return files;
}

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& lockFile,
                                       const std::filesystem::path& privateFallback,
                                       const std::filesystem::path& dataFallback, unsigned uid) {
    lock(lockFile, uid);
    if (m_outcome == Outcome::Unavailable && !privateFallback.empty()) {
        lockInPrivateFolder(privateFallback, uid);
    }
    if (m_outcome == Outcome::Unavailable && !dataFallback.empty()) {
        lock(dataFallback, uid);
    }
}

void SingleInstanceLock::lockInPrivateFolder(const std::filesystem::path& privateFallback, unsigned uid) {
    const std::filesystem::path folder = privateFallback.parent_path();
    // An existing folder is normal after an earlier start; whether it can be used is decided by
    // the checks below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        m_systemError = errno;
        return;
    }
    struct stat st {};
    // lstat looks at a link itself, so a link to a folder fails the directory test.
    if (::lstat(folder.c_str(), &st) != 0) {
        m_systemError = errno;
        return;
    }
    // Any group or other right rules the folder out: 0700 & 077 is 0 and passes, 0750 & 077 is 050
    // and does not.
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & 077) != 0) {
        m_systemError = EPERM;
        return;
    }
    lock(privateFallback, uid);
}

void SingleInstanceLock::lock(const std::filesystem::path& lockFile, unsigned uid) {
    m_outcome = Outcome::Unavailable;
    // In a shared temp folder another user could plant a link, a FIFO or a file under our
    // name: never follow a link, never wait on an open, and accept only our own regular file.
    do {
        m_fd =
            ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) {
        m_systemError = errno;
        return;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != uid) {
        m_systemError = EPERM;
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    int rc;
    do {
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // errno is read before close, which may overwrite it.
        m_systemError = errno;
        m_outcome = errno == EWOULDBLOCK ? Outcome::AlreadyRunning : Outcome::Unavailable;
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_outcome = Outcome::Acquired;
    // The holder's id in the file helps whoever looks for the running instance; the lock itself
    // does not depend on it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncated only once the lock is held, so a losing start never wipes the holder's id. Without
    // it, writing "678" over "12345" would leave a stray 5 behind.
    if (::ftruncate(m_fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(m_fd, pid.data(), pid.size(), 0);
    }
}

// Closing drops the flock. The file stays, since removing it could let two processes lock
// different files under one name.
SingleInstanceLock::~SingleInstanceLock() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

}  // namespace quentaro
