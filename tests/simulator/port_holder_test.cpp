// SPDX-License-Identifier: GPL-3.0-or-later
// Holding a port: the device a port text names, flock, TIOCEXCL and the UUCP lock file.
#include "simulator/port_holder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "sim_test_support.hpp"

namespace ravemo {
namespace {

using test::FileExists;
using test::ProbeDevice;
using test::ReadFile;

// Checks how a port text becomes a device path and a lock file name, and how a PortHolder takes
// and gives back that device. A successful Hold claims the port by flock and exclusive mode, plus
// a lock file when the lock folder allows one; Release or destruction undoes this. The fixture
// supplies a pseudo-terminal and a temporary lock folder, and ProbeDevice then looks at the device
// as another program would. Its flocked flag is true when the probe itself could take the lock, so
// false means the port is held.
TEST(PortDevicePath, NumbersAreComPortsAndPathsAreTakenAsGiven) {
    // Ports count from 1 and devices from 0, so 12 gives ttyS11. Blanks around a number are
    // dropped, but a sign, a 0 or a letter is refused, and a number too long for an integer gives
    // no device instead of wrapping round.
    const struct {
        const char* text;
        std::optional<std::string> device;
    } cases[] = {
        {"1", "/dev/ttyS0"},
        {"2", "/dev/ttyS1"},
        {" 4 ", "/dev/ttyS3"},
        {"12", "/dev/ttyS11"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/dev/pts/3", "/dev/pts/3"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"+2", std::nullopt},
        {"2a", std::nullopt},
        {"COM2", std::nullopt},
        {"ttyS1", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PortDevicePath(c.text), c.device) << '"' << c.text << '"';
    }
}

TEST(LockFileName, IsTheLastPartOfTheDevicePath) {
    EXPECT_EQ(LockFileName("/dev/ttyS1"), "LCK..ttyS1");
    EXPECT_EQ(LockFileName("/dev/pts/7"), "LCK..7");
}

// GoogleTest builds a new fixture for each test, so each starts with its own terminal and an empty
// lock folder. lockFile() is the path at which a holder for this terminal is expected to put its
// lock.
class PortHolderTest : public ::testing::Test {
  protected:
    test::Pty pty;
    test::TempDir lockDir;
    std::string lockFile() const { return lockDir.file(LockFileName(pty.slave())); }
};

TEST_F(PortHolderTest, HoldsATerminalSoThatNoOneElseGetsIt) {
    PortHolder holder(lockDir.path());
    ASSERT_TRUE(holder.Hold(pty.slave()));
    EXPECT_TRUE(holder.held());

    const test::DeviceProbe probe = ProbeDevice(pty.slave());
    EXPECT_FALSE(probe.flocked);
    EXPECT_TRUE(probe.exclusive);
    EXPECT_EQ(holder.lockFile(), lockFile());
    EXPECT_EQ(ReadFile(lockFile()), test::OwnLockText());
}

TEST_F(PortHolderTest, ReleaseAndDestructionLetEverythingGo) {
    // The inner block ends before the checks, so the destructor has run in both rounds. In the
    // Release round it runs on a holder that has already let go and must cope with that.
    for (const bool byDestructor : {false, true}) {
        SCOPED_TRACE(byDestructor ? "destructor" : "Release");
        {
            PortHolder holder(lockDir.path());
            ASSERT_TRUE(holder.Hold(pty.slave()));
            if (!byDestructor) {
                holder.Release();
                EXPECT_FALSE(holder.held());
                EXPECT_TRUE(holder.lockFile().empty());
            }
        }
        EXPECT_FALSE(FileExists(lockFile()));
        const test::DeviceProbe probe = ProbeDevice(pty.slave());
        EXPECT_TRUE(probe.opened);
        EXPECT_TRUE(probe.flocked);
        // Exclusive mode belongs to the terminal and not to one descriptor, so it can outlast the
        // holder's close while something else keeps the terminal open.
        EXPECT_FALSE(probe.exclusive);
    }
}

TEST_F(PortHolderTest, FailedHoldsLeaveNothingBehind) {
    const test::TempDir devices;
    test::WriteFile(devices.file("plain"), "not a device");
    // The texts fail at different points: no such device, no text, no valid port text, a regular
    // file and a folder.
    for (const std::string& text : {std::string("/dev/does-not-exist"), std::string(""), std::string("COM2"),
                                    devices.file("plain"), devices.path()}) {
        SCOPED_TRACE(text);
        PortHolder holder(lockDir.path());
        EXPECT_FALSE(holder.Hold(text));
        EXPECT_FALSE(holder.held());
        EXPECT_TRUE(std::filesystem::is_empty(lockDir.path()));
    }
    EXPECT_EQ(ReadFile(devices.file("plain")), "not a device");
}

TEST_F(PortHolderTest, APortThatAnotherProgramHoldsIsNotTaken) {
    {
        SCOPED_TRACE("flock of another program");
        const test::ForeignHold other(pty.slave());
        ASSERT_TRUE(other.held());
        PortHolder holder(lockDir.path());
        EXPECT_FALSE(holder.Hold(pty.slave()));
        EXPECT_FALSE(FileExists(lockFile()));
    }
    {
        SCOPED_TRACE("lock file of a live process");
        // Process 1 is alive as long as the system runs. Its number is padded with blanks to ten
        // columns.
        const std::string live = "         1\n";
        test::WriteFile(lockFile(), live);
        PortHolder holder(lockDir.path());
        EXPECT_FALSE(holder.Hold(pty.slave()));
        EXPECT_EQ(ReadFile(lockFile()), live);
        // The failed Hold must not keep the flock either.
        EXPECT_TRUE(ProbeDevice(pty.slave()).flocked);
    }
    {
        SCOPED_TRACE("a second holder in this process");
        // The lock of process 1 from the block above would otherwise make the first Hold fail.
        std::filesystem::remove(lockFile());
        PortHolder first(lockDir.path());
        PortHolder second(lockDir.path());
        ASSERT_TRUE(first.Hold(pty.slave()));
        // flock works per open file and so also conflicts within one process. The loser must leave
        // the winner's lock file in place, although it names this very process.
        EXPECT_FALSE(second.Hold(pty.slave()));
        EXPECT_EQ(ReadFile(lockFile()), test::OwnLockText());
    }
}

TEST_F(PortHolderTest, StaleLockFilesAreReplaced) {
    // A lock is stale if its process is dead or if no usable process number can be read from it; 0
    // counts as none.
    const std::string stale[] = {
        std::string(9, ' ') + std::to_string(test::DeadPid()) + "\n",
        "garbage\n",
        "",
        "0\n",
    };
    for (const std::string& content : stale) {
        SCOPED_TRACE(content);
        test::WriteFile(lockFile(), content);
        {
            PortHolder holder(lockDir.path());
            ASSERT_TRUE(holder.Hold(pty.slave()));
            EXPECT_EQ(ReadFile(lockFile()), test::OwnLockText());
        }
        EXPECT_FALSE(FileExists(lockFile()));
    }
}

// The lock folder is writable by everyone: whatever else lies under the lock name is neither
// opened (a FIFO would block for good) nor removed, and the port is held without a lock file.
TEST_F(PortHolderTest, APlantedFifoLinkOrFolderIsLeftAloneAndThePortHeld) {
    namespace fs = std::filesystem;
    // The link's target looks like a stale lock. A holder that followed the link would take it for
    // one to be replaced.
    const std::string victim = lockDir.file("victim");
    test::WriteFile(victim, std::string(9, ' ') + std::to_string(test::DeadPid()) + "\n");
    const struct {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, hence the victim's path
        // as a parameter. The void result is needed because ASSERT_EQ returns from the lambda
        // without a value.
        void (*plant)(const std::string& at, const std::string& victim);
    } cases[] = {
        {"FIFO", [](const std::string& at, const std::string&) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }},
        {"link to a stale lock",
         [](const std::string& at, const std::string& v) { fs::create_symlink(v, at); }},
        {"dangling link",
         [](const std::string& at, const std::string&) { fs::create_symlink("/nonexistent", at); }},
        {"folder", [](const std::string& at, const std::string&) { fs::create_directory(at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant(lockFile(), victim);
        // symlink_status looks at the link itself, where status would follow it and report the
        // target or, for the dangling link, nothing found.
        const auto type = fs::symlink_status(lockFile()).type();
        {
            PortHolder holder(lockDir.path());
            ASSERT_TRUE(holder.Hold(pty.slave()));
            EXPECT_TRUE(holder.lockFile().empty());
        }
        EXPECT_EQ(fs::symlink_status(lockFile()).type(), type);
        EXPECT_TRUE(FileExists(victim));
        // Clears the name for the next case. For a link this removes the link only, so the victim
        // remains.
        fs::remove(lockFile());
    }
}

TEST_F(PortHolderTest, WithoutAUsableLockFolderThePortIsStillHeld) {
    // The folder is never created, so no lock file can be written and the flock alone guards the
    // port.
    PortHolder holder(lockDir.file("missing"));
    ASSERT_TRUE(holder.Hold(pty.slave()));
    EXPECT_TRUE(holder.lockFile().empty());
    EXPECT_FALSE(ProbeDevice(pty.slave()).flocked);
}

TEST_F(PortHolderTest, ALockFileThatIsNoLongerOursIsLeftAlone) {
    PortHolder holder(lockDir.path());
    ASSERT_TRUE(holder.Hold(pty.slave()));
    // Another process number now stands in the file, so Release must look at the content before it
    // removes anything.
    const std::string other = "         1\n";
    test::WriteFile(lockFile(), other);
    holder.Release();
    EXPECT_EQ(ReadFile(lockFile()), other);
}

}  // namespace
}  // namespace ravemo
