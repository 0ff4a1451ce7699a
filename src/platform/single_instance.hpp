// The lock that keeps a second Quentaro95 from running beside the first.
#pragma once

#include <filesystem>
#include <string>

namespace quentaro {

// The lock file: Quentaro95.lock in runtimeDir ($XDG_RUNTIME_DIR) when that is an absolute path to
// an existing folder, else Quentaro95-<uid>.lock in tempDir (the system temp folder), so that two
// users on one machine do not lock each other out.
std::filesystem::path InstanceLockPath(const std::string& runtimeDir, unsigned uid,
                                       const std::filesystem::path& tempDir);

// InstanceLockPath for this process's environment and user.
std::filesystem::path InstanceLockPathOfThisProcess();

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

    explicit SingleInstanceLock(const std::filesystem::path& lockFile);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    Outcome outcome() const { return m_outcome; }
    // For Unavailable: the errno of the failed open.
    int systemError() const { return m_systemError; }

  private:
    int m_fd = -1;
    Outcome m_outcome = Outcome::Unavailable;
    int m_systemError = 0;
};

}  // namespace quentaro
