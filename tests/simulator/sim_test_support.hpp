// SPDX-License-Identifier: GPL-3.0-or-later
// What the simulator's tests share: a pseudo-terminal as a port, a lock folder, probes of a device.
#pragma once

#include <string>

class QApplication;

namespace ravemo::test {

// A pseudo-terminal whose master stays open while the object lives; its slave is the "port".
class Pty {
  public:
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    const std::string& slave() const { return m_slave; }

  private:
    int m_master = -1;
    std::string m_slave;
};

// A temporary folder, removed with its content when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

bool FileExists(const std::string& path);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// The lock file content that names this process.
std::string OwnLockText();
// A process id that is certainly gone: a child that ended and was reaped.
int DeadPid();

// What a second program finds when it tries the device: could it open it, flock it, and did the
// terminal refuse others (TIOCEXCL)?
struct DeviceProbe {
    bool opened = false;
    bool flocked = false;
    bool exclusive = false;
};
DeviceProbe ProbeDevice(const std::string& path);

// Holds an exclusive flock on the device while it lives, like another program would.
class ForeignHold {
  public:
    explicit ForeignHold(const std::string& path);
    ~ForeignHold();
    ForeignHold(const ForeignHold&) = delete;
    ForeignHold& operator=(const ForeignHold&) = delete;
    bool held() const { return m_held; }

  private:
    int m_fd = -1;
    bool m_held = false;
};

// The one application object of the widget tests.
QApplication& App();

}  // namespace ravemo::test
