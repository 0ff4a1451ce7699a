// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim_test_support.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace ravemo::test {

// Gives the simulator's tests real system resources: pseudo-terminals serving as ports, temporary
// folders, foreign flock holds and the id of an ended process. Constructors acquire and
// destructors release, so a resource lasts as long as its object. ProbeDevice and ForeignHold open
// the device anew; a flock belongs to that open, so it competes with a lock taken elsewhere in the
// same process. App builds the application on first use and leaves its destruction to the gtest
// environment.
Pty::Pty() {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    char name[128];
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        throw std::runtime_error("no pseudo-terminal name");
    }
    m_slave = name;
}

Pty::~Pty() {
    if (m_master >= 0) {
        ::close(m_master);
    }
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ravemo-test-XXXXXX").string();
    // mkdtemp writes the real name over the six X in place, so the pattern has to be a writable
    // string and is the folder's path only after the call.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary folder");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow a link, so a link whose target is gone still counts as
    // existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string OwnLockText() {
    char text[32];
    // The pid is right-aligned in ten columns: 4711 gives six blanks, four digits and the line
    // end, eleven bytes.
    std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(::getpid()));
    return text;
}

int DeadPid() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return static_cast<int>(child);
}

DeviceProbe ProbeDevice(const std::string& path) {
    DeviceProbe probe;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // A device that is missing leaves all three answers false, because errno is then not EBUSY.
    if (fd < 0) {
        // A terminal in exclusive mode refuses every other open with EBUSY.
        probe.exclusive = errno == EBUSY;
        return probe;
    }
    probe.opened = true;
    // The superuser gets past TIOCEXCL; the terminal still tells whether it is set.
    int excl = 0;
    probe.exclusive = ::ioctl(fd, TIOCGEXCL, &excl) == 0 && excl != 0;
    probe.flocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return probe;
}

ForeignHold::ForeignHold(const std::string& path) {
    m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

ForeignHold::~ForeignHold() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

namespace {

// The application goes before the program's static objects do: Qt's own statics (the input
// devices of QTest among them) must not outlive it.
class AppEnvironment final : public ::testing::Environment {
  public:
    void TearDown() override { app.reset(); }
    std::unique_ptr<QApplication> app;
};

// gtest owns the environment and deletes it, so this pointer is for access alone.
AppEnvironment* const g_appEnvironment =
    static_cast<AppEnvironment*>(::testing::AddGlobalTestEnvironment(new AppEnvironment));

}  // namespace

QApplication& App() {
    // QApplication keeps referring to argc and argv after its constructor, so both must outlive
    // it.
    static int argc = 1;
    static char name[] = "simulator_tests";
    static char* argv[] = {name, nullptr};
    if (!g_appEnvironment->app) {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
        g_appEnvironment->app = std::make_unique<QApplication>(argc, argv);
    }
    return *g_appEnvironment->app;
}

}  // namespace ravemo::test
