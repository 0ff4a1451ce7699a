// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/com_port.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace quentaro {

namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The PID a lock file names, in the text form ("%10d\n", also without padding) or the old binary
// form of four bytes in host order; 0 when the content is neither.
pid_t PidFromLockFile(const std::string& content) {
    const std::string_view text = Trim(content);
    if (!text.empty() && text.size() <= 10 &&
        text.find_first_not_of("0123456789") == std::string_view::npos) {
        const long value = std::stol(std::string(text));
        return value > 0 && value <= INT32_MAX ? static_cast<pid_t>(value) : 0;
    }
    if (content.size() == 4) {
        int32_t value = 0;
        std::memcpy(&value, content.data(), sizeof value);
        return value > 0 ? static_cast<pid_t>(value) : 0;
    }
    return 0;
}

// Reads the start of a lock file. The lock folders are writable by everyone, so a planted link
// or device under a lock file's name is not followed or read: opening some devices has effects.
bool ReadLockFile(const std::filesystem::path& path, std::string& content) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char buffer[64];
    ssize_t n;
    do {
        n = ::read(fd, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n < 0) {
        return false;
    }
    content.assign(buffer, static_cast<size_t>(n));
    return true;
}

bool ProcessIsAlive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Lock files are named after the device's own name; a link such as /dev/modem is looked up under
// its own name and under the name of the device it points to.
bool LockedByLiveProcess(const std::string& devicePath, const PortProbeOptions& options) {
    std::vector<std::string> names;
    names.push_back(std::filesystem::path(devicePath).filename().string());
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(devicePath, ec);
    if (!ec && real.filename().string() != names.front()) {
        names.push_back(real.filename().string());
    }
    for (const auto& dir : options.lockDirs) {
        for (const auto& name : names) {
            if (name.empty()) {
                continue;
            }
            std::string content;
            if (!ReadLockFile(dir / ("LCK.." + name), content)) {
                continue;
            }
            const pid_t pid = PidFromLockFile(content);
            if (pid > 0 && ProcessIsAlive(pid)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::string ComDevicePath(int comPortIndex, const std::map<int, std::string>& overrides) {
    if (const auto it = overrides.find(comPortIndex); it != overrides.end()) {
        const std::string_view device = Trim(it->second);
        if (device.starts_with(kNetPortPrefix)) {
            return std::string(device);
        }
        if (!device.empty()) {
            return device.find('/') == std::string_view::npos ? "/dev/" + std::string(device)
                                                              : std::string(device);
        }
    }
    if (comPortIndex < 0) {
        return {};
    }
    return "/dev/ttyS" + std::to_string(comPortIndex);
}

std::optional<int> ComPortIndexFromKey(std::string_view key) {
    key = Trim(key);
    if (key.size() < 4 || key.size() > 6) {
        return std::nullopt;
    }
    for (size_t i = 0; i < 3; ++i) {
        if ((key[i] & ~0x20) != "COM"[i]) {
            return std::nullopt;
        }
    }
    const std::string_view digits = key.substr(3);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos || digits.front() == '0') {
        return std::nullopt;
    }
    const int number = std::stoi(std::string(digits));
    if (number > 255) {
        return std::nullopt;
    }
    return number - 1;
}

bool IsPortBusy(const std::string& devicePath, const PortProbeOptions& options) {
    if (devicePath.empty()) {
        return true;
    }
    // The lock files first: a port that a dial-up program has announced is not even opened.
    if (LockedByLiveProcess(devicePath, options)) {
        return true;
    }
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    bool busy = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
    } else if (errno == EWOULDBLOCK) {
        busy = true;
    }
#ifdef TIOCGEXCL
    // A privileged process may open a terminal in exclusive mode, so ask for the mode as well.
    if (!busy && ::isatty(fd) == 1) {
        int exclusive = 0;
        busy = ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
    }
#endif
    ::close(fd);
    return busy;
}

}  // namespace quentaro
