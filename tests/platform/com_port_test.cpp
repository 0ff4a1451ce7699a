// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/com_port.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "child_process.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

using test::HoldingChild;
using test::StalePid;
using test::TempDir;

// Checks the mapping from COM numbers to device paths and the probe that tells whether a device is
// in use. The mapping tests are plain tables. The probe tests share a fixture with two private
// lock folders and a plain file as the device, so no real port or system lock folder is touched.
// Each way of being busy is set up in turn: a file lock in a child process, an exclusive terminal,
// or a lock file naming a live process. Where the hold can be lifted, the tests also check that
// the device becomes free again.
TEST(ComDevicePath, MapsPortsAndOverrides) {
    // Keys are zero-based port indices. A bare name gets /dev/ in front, a blank value counts as
    // no override, and the negative index -1 is valid only because an entry exists for it; -2 has
    // none and gives an empty path.
    const std::map<int, std::string> overrides = {
        {1, "/dev/ttyUSB0"}, {2, "ttyACM0"}, {3, "   "}, {-1, "/dev/ttyUSB9"}};
    struct Case {
        int index;
        std::string expected;
    } cases[] = {
        {0, "/dev/ttyS0"}, {1, "/dev/ttyUSB0"}, {2, "/dev/ttyACM0"},
        {3, "/dev/ttyS3"}, {4, "/dev/ttyS4"},   {-1, "/dev/ttyUSB9"},
        {-2, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComDevicePath(c.index, overrides), c.expected) << c.index;
    }
    EXPECT_EQ(ComDevicePath(1, {}), "/dev/ttyS1");
}

// The index is the COM number less one, so COM255 gives 254 and COM256 is refused. Surrounding
// blanks and letter case do not matter, but a leading zero, a sign or trailing characters make the
// key invalid.
TEST(ComPortIndexFromKey, AcceptsComNumbersOnly) {
    struct Case {
        const char* key;
        std::optional<int> expected;
    } cases[] = {
        {"COM1", 0},   {"com2", 1},    {"Com4", 3}, {" COM3 ", 2}, {"COM255", 254},
        {"COM0", {}},  {"COM256", {}}, {"COM", {}}, {"COM01", {}}, {"COMX", {}},
        {"COM-1", {}}, {"LPT1", {}},   {"", {}},    {"COM1x", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComPortIndexFromKey(c.key), c.expected) << c.key;
    }
}

// A pseudo-terminal whose slave side nobody holds open.
class Pty {
  public:
    // The slave can be opened only after grantpt and unlockpt, in that order. If a step fails, the
    // name stays empty, which callers use to leave out the terminal checks.
    Pty() {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
            return;
        }
        char name[128];
        if (::ptsname_r(m_master, name, sizeof name) == 0) {
            m_slave = name;
        }
    }
    // The master must stay open as long as the slave is used; closing it hangs up the terminal.
    ~Pty() {
        if (m_master >= 0) {
            ::close(m_master);
        }
    }
    const std::string& slave() const { return m_slave; }

  private:
    int m_master = -1;
    std::string m_slave;
};

// The count includes the entries "." and ".." and the descriptor opendir itself holds. That
// surplus is the same at each call, so only the difference between two counts means anything.
int OpenFdCount() {
    int count = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d) != nullptr) {
            ++count;
        }
        ::closedir(d);
    }
    return count;
}

class PortProbe : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(m_dir / "lock1");
        std::filesystem::create_directory(m_dir / "lock2");
        // The probe searches these folders instead of its defaults, so lock files of real programs
        // on the machine cannot change a result.
        m_options.lockDirs = {m_dir / "lock1", m_dir / "lock2"};
        m_device = m_dir.write("ttyQ0", "").string();
    }
    bool Busy(const std::string& device) const { return IsPortBusy(device, m_options); }

    TempDir m_dir;
    PortProbeOptions m_options;
    std::string m_device;  // a plain file standing in for a device
};

TEST_F(PortProbe, MissingOrUnnamedDeviceIsBusy) {
    EXPECT_TRUE(Busy((m_dir / "ttyNone").string()));
    EXPECT_TRUE(Busy(""));
    EXPECT_TRUE(Busy(m_dir.path().string()));  // a folder cannot be opened for writing
    // The plain file is free, which shows that the three busy answers above come from the paths
    // and not from the fixture.
    EXPECT_FALSE(Busy(m_device));
}

TEST_F(PortProbe, FlockOfAnotherProcessMakesBusyUntilReleased) {
    Pty pty;
    std::vector<std::string> devices = {m_device};
    // Without pseudo-terminals the test still runs on the plain file.
    if (!pty.slave().empty()) {
        devices.push_back(pty.slave());
    }
    for (const auto& device : devices) {
        SCOPED_TRACE(device);
        EXPECT_FALSE(Busy(device));
        HoldingChild holder([&] {
            // The descriptor is left open on purpose: a flock lasts as long as its open file
            // description, so the lock stays until the child exits.
            const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
        });
        ASSERT_TRUE(holder.holding());
        EXPECT_TRUE(Busy(device));
        EXPECT_TRUE(Busy(device));  // the probe itself did not steal or drop the lock
        // release() waits for the child to end, so the lock is already gone when the next line
        // asks.
        holder.release();
        EXPECT_FALSE(Busy(device));
    }
}

// The probe opens a terminal that is in use here, so the test compares its settings and the number
// of open descriptors before and after.
TEST_F(PortProbe, ExclusiveTerminalIsBusyAndProbeLeavesTerminalAlone) {
    Pty pty;
    if (pty.slave().empty()) {
        GTEST_SKIP() << "no pseudo-terminals here";
    }
    const int fd = ::open(pty.slave().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(fd, &before), 0);
    const int fdsBefore = OpenFdCount();

    EXPECT_FALSE(Busy(pty.slave()));
    // While TIOCEXCL is set, the kernel refuses further opens by ordinary processes with EBUSY;
    // the descriptor already open here keeps working and can lift it again with TIOCNXCL.
    ASSERT_EQ(::ioctl(fd, TIOCEXCL), 0);
    EXPECT_TRUE(Busy(pty.slave()));
    ASSERT_EQ(::ioctl(fd, TIOCNXCL), 0);
    EXPECT_FALSE(Busy(pty.slave()));

    termios after{};
    ASSERT_EQ(::tcgetattr(fd, &after), 0);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(OpenFdCount(), fdsBefore);
    ::close(fd);
}

// The id is right-aligned in ten columns and followed by a newline: 4711 becomes six blanks, the
// four digits and the newline, 11 bytes in all.
std::string TextLock(long pid) {
    char text[32];
    std::snprintf(text, sizeof text, "%10ld\n", pid);
    return text;
}

// The other lock format is the id's four raw bytes in the machine's own byte order.
std::string BinaryLock(int32_t pid) {
    return std::string(reinterpret_cast<const char*>(&pid), sizeof pid);
}

// A lock counts only if its id can be read and names a living process. Process 1 always lives, but
// an ordinary user may not signal it, so a permission error must still count as alive.
TEST_F(PortProbe, UucpLockFileCountsOnlyForALiveProcess) {
    const pid_t self = ::getpid();
    const pid_t stale = StalePid();
    struct Case {
        const char* name;
        const char* folder;
        std::string content;
        bool busy;
    } cases[] = {
        {"text, live", "lock1", TextLock(self), true},
        {"text, live, second folder", "lock2", TextLock(self), true},
        {"text without padding", "lock1", std::to_string(self) + "\n", true},
        {"text, process of another user", "lock1", TextLock(1), true},
        {"text, stale", "lock1", TextLock(stale), false},
        {"binary, live", "lock1", BinaryLock(self), true},
        {"binary, stale", "lock1", BinaryLock(stale), false},
        // kill(0) and kill(-1) would ask about whole process groups: such ids name nobody.
        {"text, zero", "lock1", TextLock(0), false},
        {"text, minus one", "lock1", TextLock(-1), false},
        {"binary, minus one", "lock1", BinaryLock(-1), false},
        {"empty", "lock1", "", false},
        {"garbage", "lock1", "uucp\n", false},
        {"too large", "lock1", "99999999999\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lock's name is "LCK.." and the last part of the device path, here ttyQ0 from the
        // fixture's file.
        const auto lock = m_dir.write(std::string(c.folder) + "/LCK..ttyQ0", c.content);
        EXPECT_EQ(Busy(m_device), c.busy);
        EXPECT_TRUE(std::filesystem::exists(lock)) << "another program's lock file must stay";
        // Each row needs lock folders without leftovers, otherwise a live lock from one row would
        // make the next one busy.
        std::filesystem::remove(lock);
    }
}

// The link is called modem but the lock carries the name ttyQ0, so the probe finds it only by
// resolving the link to the device first.
TEST_F(PortProbe, LockFileOfTheLinkedDeviceCounts) {
    const auto link = m_dir / "modem";
    std::filesystem::create_symlink(m_device, link);
    EXPECT_FALSE(Busy(link.string()));
    m_dir.write("lock1/LCK..ttyQ0", TextLock(::getpid()));
    EXPECT_TRUE(Busy(link.string()));
}

TEST_F(PortProbe, PlantedLockEntriesAreNotFollowed) {
    // Everyone may write the lock folders: a link or a FIFO under the lock name must neither count
    // nor make the probe wait for a writer.
    const auto target = m_dir.write("elsewhere", TextLock(::getpid()));
    // The link's target names this live process, so following the link would give busy and fail
    // the check.
    std::filesystem::create_symlink(target, m_dir / "lock1/LCK..ttyQ0");
    EXPECT_FALSE(Busy(m_device));
    std::filesystem::remove(m_dir / "lock1/LCK..ttyQ0");
    // Opening a FIFO for reading normally blocks until someone opens it for writing; nobody does
    // so here, so a blocking open would hang the test.
    ASSERT_EQ(::mkfifo((m_dir / "lock1/LCK..ttyQ0").c_str(), 0644), 0);
    EXPECT_FALSE(Busy(m_device));
}

TEST_F(PortProbe, MissingLockFoldersAreNoObstacle) {
    m_options.lockDirs = {m_dir / "no-such-folder"};
    EXPECT_FALSE(Busy(m_device));
    m_options.lockDirs.clear();
    EXPECT_FALSE(Busy(m_device));
}

}  // namespace
}  // namespace quentaro
