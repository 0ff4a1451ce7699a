// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/port_holder.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <utility>

namespace ravemo {

namespace {

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool IsCharacterDevice(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISCHR(st.st_mode);
}

}  // namespace

std::optional<std::string> PortDevicePath(std::string_view portText) {
    const std::string_view text = Trimmed(portText);
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() == '/') {
        return std::string(text);
    }
    unsigned number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || number == 0) {
        return std::nullopt;
    }
    return "/dev/ttyS" + std::to_string(number - 1);
}

PortHolder::PortHolder(std::string lockDir) : m_lockDir(std::move(lockDir)) {}

PortHolder::~PortHolder() {
    Release();
}

bool PortHolder::Hold(std::string_view portText) {
    Release();
    const std::optional<std::string> device = PortDevicePath(portText);
    // Only character devices: a test tool that opens any file read-write on request would be a
    // trap for a typing slip.
    if (!device || !IsCharacterDevice(device->c_str())) {
        return false;
    }
    const int fd = ::open(device->c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    if (m_lock.Take(m_lockDir, *device) == UucpLock::Result::HeldByOther) {
        ::close(fd);
        return false;
    }
    // Exclusive mode keeps every later open of the terminal out (except the superuser's).
    m_exclusive = ::isatty(fd) == 1 && ::ioctl(fd, TIOCEXCL) == 0;
    m_fd = fd;
    return true;
}

void PortHolder::Release() {
    if (m_fd < 0) {
        return;
    }
    m_lock.Remove();
    // The exclusive flag belongs to the terminal, not to our descriptor: a pseudo-terminal whose
    // master stays open would keep it after our close.
    if (m_exclusive) {
        ::ioctl(m_fd, TIOCNXCL);
    }
    ::close(m_fd);
    m_fd = -1;
    m_exclusive = false;
}

}  // namespace ravemo
