#include "platform/single_instance.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace quentaro {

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

std::filesystem::path InstanceLockPathOfThisProcess() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        temp = "/tmp";
    }
    return InstanceLockPath(runtime != nullptr ? runtime : "", static_cast<unsigned>(::getuid()), temp);
}

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& lockFile) {
    // In a shared temp folder another user could plant a link under our name; never follow it.
    do {
        m_fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) {
        m_systemError = errno;
        m_outcome = Outcome::Unavailable;
        return;
    }
    int rc;
    do {
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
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
    if (::ftruncate(m_fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(m_fd, pid.data(), pid.size(), 0);
    }
}

SingleInstanceLock::~SingleInstanceLock() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

}  // namespace quentaro
