// SPDX-License-Identifier: GPL-3.0-or-later
// The lock that keeps a second Quentaro95 from running beside the first.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace quentaro {

// The lock file: Quentaro95.lock in runtimeDir ($XDG_RUNTIME_DIR) when that is an absolute path to
// an existing folder, else Quentaro95-<uid>.lock in tempDir (the system temp folder), so that two
// users on one machine do not lock each other out.
std::filesystem::path InstanceLockPath(const std::string& runtimeDir, unsigned uid,
                                       const std::filesystem::path& tempDir);

// The lock file in the user's private folder Quentaro95-<uid> of tempDir, used when the file
// InstanceLockPath names is not a regular file of the user: in the shared temp folder anyone may
// have put something there first.
std::filesystem::path PrivateInstanceLockPath(unsigned uid, const std::filesystem::path& tempDir);

// The lock file in the user's data folder, the last place tried: when another user owns or
// controls both places in the temp folder, the user's two meters still find each other there.
std::filesystem::path DataFolderInstanceLockPath(const std::filesystem::path& dataFolder);

// The lock files for this process's environment and user: InstanceLockPath and, for a lock in the
// temp folder, PrivateInstanceLockPath (else empty), then the one in the data folder (empty
// without one).
struct InstanceLockFiles {
    std::filesystem::path lockFile;
    std::filesystem::path privateFallback;
    std::filesystem::path dataFallback;
};
InstanceLockFiles InstanceLockFilesOfThisProcess(const std::filesystem::path& dataFolder = {});

// Holds an exclusive flock on the lock file for the life of the object; the system drops it when
// the process ends in any way, so a crashed run never blocks the next start. The descriptor is
// closed on exec, so a job we start never inherits the lock.
class SingleInstanceLock {
  public:
    enum class Outcome {
        Acquired,        // we are the only instance
        AlreadyRunning,  // another process holds the lock
        Unavailable,     // the lock file cannot be opened; nothing can be said about other instances
    };

    // Only a regular file of the user uid counts as the lock: a link is never followed, and
    // another user's file could be held by that user, or be one that several of our programs
    // lock independently. When lockFile is unusable and privateFallback is given, the lock is
    // taken there; its folder is created for the user alone and used only when it is the user's
    // with no rights for anyone else. When that fails as well, the lock is taken in dataFallback.
    explicit SingleInstanceLock(const std::filesystem::path& lockFile,
                                const std::filesystem::path& privateFallback = {},
                                const std::filesystem::path& dataFallback = {}, unsigned uid = ::getuid());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    Outcome outcome() const { return m_outcome; }
    // For Unavailable: the errno of the failed step (EPERM for a file or folder of someone else).
    int systemError() const { return m_systemError; }

  private:
    void lock(const std::filesystem::path& lockFile, unsigned uid);
    void lockInPrivateFolder(const std::filesystem::path& lockFile, unsigned uid);

    int m_fd = -1;
    Outcome m_outcome = Outcome::Unavailable;
    int m_systemError = 0;
};

}  // namespace quentaro
