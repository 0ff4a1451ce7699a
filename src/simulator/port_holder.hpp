// SPDX-License-Identifier: GPL-3.0-or-later
// Holding a serial port the way a dial-up program does, so that other programs find it busy.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "simulator/uucp_lock.hpp"

namespace ravemo {

// The folder of the UUCP lock files.
inline constexpr const char* kDefaultLockDir = "/var/lock";

// The device a port text names: a number n is COMn, /dev/ttyS(n-1); a text starting with "/"
// is a device path. Blanks around the text do not count. Anything else names no device.
std::optional<std::string> PortDevicePath(std::string_view portText);

// Holds one port: open for reading and writing, an exclusive flock, TIOCEXCL on a terminal and
// the UUCP lock file. Nothing is read or written and no port setting is changed. Whatever is
// held is let go by Release() or when the holder goes.
class PortHolder {
  public:
    explicit PortHolder(std::string lockDir = kDefaultLockDir);
    ~PortHolder();
    PortHolder(const PortHolder&) = delete;
    PortHolder& operator=(const PortHolder&) = delete;

    // Takes the port the text names. False when it names no character device, the device cannot
    // be opened, or another program holds it; then nothing is held and nothing is left behind.
    bool Hold(std::string_view portText);
    void Release();

    bool held() const { return m_fd >= 0; }
    // The lock file while one is held; empty otherwise (or when the lock folder took none).
    const std::string& lockFile() const { return m_lock.path(); }

  private:
    std::string m_lockDir;
    int m_fd = -1;
    bool m_exclusive = false;
    UucpLock m_lock;
};

}  // namespace ravemo
