// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_instance.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "child_process.hpp"
#include "platform/job.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

using test::RunInChild;
using test::TempDir;
namespace fs = std::filesystem;
using Outcome = SingleInstanceLock::Outcome;

// What a second program start in another process finds.
Outcome OutcomeInOtherProcess(const fs::path& lockFile) {
    // The child builds the lock as a temporary, which is destroyed before the int goes back
    // through RunInChild. A probe that gets the lock therefore gives it up again and does not
    // disturb the checks that follow.
    return static_cast<Outcome>(
        RunInChild([&] { return static_cast<int>(SingleInstanceLock(lockFile).outcome()); }));
}

// An empty, a relative and a missing runtime folder fall back to the temp folder. There the name
// carries the user number, 1000, so users who share that folder get different files.
TEST(InstanceLockPath, RuntimeFolderElsePerUserTempFile) {
    TempDir tmp;
    // The folders "missing" and "tmp" are left uncreated: the first must be rejected for being
    // absent, and the second shows that the temp path is formed without its folder existing.
    fs::create_directory(tmp / "run");
    const fs::path temp = tmp / "tmp";
    struct Case {
        std::string runtime;
        fs::path expected;
    } cases[] = {
        {(tmp / "run").string(), tmp / "run/Quentaro95.lock"},
        {"", temp / "Quentaro95-1000.lock"},
        {"run", temp / "Quentaro95-1000.lock"},
        {(tmp / "missing").string(), temp / "Quentaro95-1000.lock"},
        {(tmp / "run/../run").string(), tmp / "run/../run/Quentaro95.lock"},
    };
    for (const auto& c : cases) {
        // Paths compare element by element, so the case with "run/../run" passes only if the
        // runtime folder is taken as written and not normalised.
        EXPECT_EQ(InstanceLockPath(c.runtime, 1000, temp), c.expected) << c.runtime;
    }
}

// Walks one lock file through free, held and free again. The probes run in another process, as a
// second program start would.
TEST(SingleInstanceLock, SecondStartFindsTheFirstUntilItEnds) {
    TempDir tmp;
    const fs::path lockFile = tmp / "Quentaro95.lock";
    EXPECT_EQ(OutcomeInOtherProcess(lockFile), Outcome::Acquired) << "nobody holds it yet";
    // The optional lets reset() end the lock's life in the middle of the test, which stands for
    // the end of the first program.
    std::optional<SingleInstanceLock> first;
    first.emplace(lockFile);
    ASSERT_EQ(first->outcome(), Outcome::Acquired);
    EXPECT_EQ(OutcomeInOtherProcess(lockFile), Outcome::AlreadyRunning);
    // The holder's process number and a newline are the whole content. Reading it after the
    // refused second start also shows that the loser did not overwrite the number.
    EXPECT_EQ(tmp.read("Quentaro95.lock"), std::to_string(::getpid()) + "\n");
    first.reset();
    EXPECT_EQ(OutcomeInOtherProcess(lockFile), Outcome::Acquired);
}

// A started program inherits descriptors that are not closed on exec. A lock living on in such a
// descriptor would block the next start of the meter for as long as the job runs.
TEST(SingleInstanceLock, AJobStartedWhileHoldingDoesNotKeepTheLock) {
    TempDir tmp;
    const fs::path lockFile = tmp / "Quentaro95.lock";
    std::optional<SingleInstanceLock> meter;
    meter.emplace(lockFile);
    ASSERT_EQ(meter->outcome(), Outcome::Acquired);
    // Sixty seconds is far longer than the check needs, so the job is still running when the lock
    // is probed.
    const JobStartResult job = StartJob("sleep 60");
    ASSERT_TRUE(job.ok());
    meter.reset();  // the meter ends; its job goes on
    EXPECT_EQ(OutcomeInOtherProcess(lockFile), Outcome::Acquired);
    ::kill(job.job.pid, SIGKILL);
    // SIGKILL cannot be caught or ignored, so the wait ends soon, and it reaps the child so that
    // no zombie stays behind.
    int status = 0;
    ::waitpid(job.job.pid, &status, 0);
}

// The link points to a file the test's own user may write. Following it would succeed and replace
// the content with a process number, so the refusal has to come from the link itself. With no
// fallback path given, the outcome is Unavailable.
TEST(SingleInstanceLock, PlantedLinkIsNotFollowed) {
    TempDir tmp;
    const fs::path victim = tmp.write("victim", "precious");
    const fs::path lockFile = tmp / "Quentaro95-1000.lock";
    fs::create_symlink(victim, lockFile);
    SingleInstanceLock lock(lockFile);
    EXPECT_EQ(lock.outcome(), Outcome::Unavailable);
    // Any error number will do here; the test does not fix which one a refused link reports.
    EXPECT_NE(lock.systemError(), 0);
    EXPECT_EQ(tmp.read("victim"), "precious");
}

// Without a runtime folder the lock lies in the shared temp folder, where anyone may have put
// something under its name first. Only the user's own regular file is the lock; anything else
// sends both of the user's starts to the private folder, so they still find each other.
TEST(SingleInstanceLock, AStrangersFileSendsTheLockToThePrivateFolder) {
    // The lambdas capture nothing, so they convert to the plain function pointer, and each
    // receives the path where the shared lock file would lie.
    const struct {
        const char* what;
        bool (*plant)(const fs::path& at);  // false: cannot be planted here
    } cases[] = {
        {"another user's file",
         [](const fs::path& at) {
             // The temporary stream closes at the end of this statement, so the content is written
             // before the file changes hands. The group argument of -1 leaves the group as it is.
             std::ofstream(at) << "4711\n";
             return ::chown(at.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) == 0;
         }},
        {"FIFO", [](const fs::path& at) { return ::mkfifo(at.c_str(), 0666) == 0; }},
        {"folder", [](const fs::path& at) { return fs::create_directory(at); }},
        {"link",
         [](const fs::path& at) {
             // The target does not exist, so the link dangles, and opening it for creation would
             // make a file elsewhere if it were followed.
             fs::create_symlink("/nonexistent", at);
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case keeps an earlier plant or private folder from deciding the
        // next result.
        TempDir tmp;
        const fs::path shared = tmp / "Quentaro95-1000.lock";
        const fs::path fallback = PrivateInstanceLockPath(1000, tmp.path());
        if (!c.plant(shared)) {
            continue;  // only root can give a file to another user
        }
        std::optional<SingleInstanceLock> first;
        first.emplace(shared, fallback);
        ASSERT_EQ(first->outcome(), Outcome::Acquired);
        // The test never creates this folder, so the lock must have made it, with mode 0700: full
        // rights for the owner and none for group or others.
        EXPECT_EQ(fs::status(fallback.parent_path()).permissions(), fs::perms::owner_all);
        EXPECT_TRUE(fs::exists(fallback));
        // The child gets the same two paths and has to reach the same decision: pass over the
        // shared place, then find the private one held. Acquired here would mean two meters
        // running at once.
        const Outcome second = static_cast<Outcome>(
            RunInChild([&] { return static_cast<int>(SingleInstanceLock(shared, fallback).outcome()); }));
        EXPECT_EQ(second, Outcome::AlreadyRunning);
    }
}

TEST(SingleInstanceLock, APrivateFolderOpenToOthersIsNotUsed) {
    TempDir tmp;
    const fs::path shared = tmp / "Quentaro95-1000.lock";
    const fs::path fallback = PrivateInstanceLockPath(1000, tmp.path());
    // The dangling link rules out the shared place, so the lock has to consider the private
    // folder.
    fs::create_symlink("/nonexistent", shared);
    fs::create_directory(fallback.parent_path());
    // The mode is set in a separate step because the umask would trim the one given at creation.
    // The result is 0707, which lets others replace files in the folder.
    fs::permissions(fallback.parent_path(), fs::perms::owner_all | fs::perms::others_all);
    SingleInstanceLock lock(shared, fallback);
    EXPECT_EQ(lock.outcome(), Outcome::Unavailable);
    // No third path is given, so the rejected folder ends the search, and EPERM reports the
    // reason. The next check shows that nothing was created inside it.
    EXPECT_EQ(lock.systemError(), EPERM);
    EXPECT_FALSE(fs::exists(fallback));
}

// Another user who owns or controls both places in the shared temp folder cannot make the
// user's two meters miss each other: they meet in the data folder.
TEST(SingleInstanceLock, PlantedLockPlacesSendTheLockToTheDataFolder) {
    const struct {
        const char* what;
        bool (*plant)(const fs::path& folder);  // false: cannot be planted here
    } cases[] = {
        {"a folder open to others",
         [](const fs::path& folder) {
             fs::create_directory(folder);
             fs::permissions(folder, fs::perms::owner_all | fs::perms::others_all);
             return true;
         }},
        {"another user's folder",
         [](const fs::path& folder) {
             fs::create_directory(folder);
             // The mode is already the private 0700, so the owner is the one thing wrong with this
             // folder.
             fs::permissions(folder, fs::perms::owner_all);
             return ::chown(folder.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) == 0;
         }},
        {"a link to a folder",
         [](const fs::path& folder) {
             // The real folder has the right owner and mode, so the link in front of it is what
             // must be refused.
             fs::create_directory(folder.string() + ".real");
             fs::permissions(folder.string() + ".real", fs::perms::owner_all);
             fs::create_directory_symlink(folder.string() + ".real", folder);
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        TempDir data;
        const fs::path shared = tmp / "Quentaro95-1000.lock";
        const fs::path fallback = PrivateInstanceLockPath(1000, tmp.path());
        std::ofstream(shared) << "4711\n";
        // Without the right to give files away, a dangling link takes the place of the stranger's
        // file. The file has to be removed first, since a link cannot be created over an existing
        // name. Either way the shared place is unusable.
        if (::chown(shared.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0) {
            fs::remove(shared);
            fs::create_symlink("/nonexistent", shared);
        }
        if (!c.plant(fallback.parent_path())) {
            continue;  // only root can give a folder to another user
        }
        const fs::path inData = DataFolderInstanceLockPath(data.path());
        std::optional<SingleInstanceLock> first;
        first.emplace(shared, fallback, inData);
        ASSERT_EQ(first->outcome(), Outcome::Acquired);
        EXPECT_TRUE(fs::exists(inData));
        // For the linked folder this check looks through the link, so it also shows that no lock
        // file landed in the real folder.
        EXPECT_FALSE(fs::exists(fallback));
        const Outcome second = static_cast<Outcome>(RunInChild(
            [&] { return static_cast<int>(SingleInstanceLock(shared, fallback, inData).outcome()); }));
        EXPECT_EQ(second, Outcome::AlreadyRunning);
    }
}

// A missing parent folder is not created for the lock's first path. The result must differ from
// AlreadyRunning, because nobody holds anything here.
TEST(SingleInstanceLock, UnusableFolderIsUnavailableNotRunning) {
    TempDir tmp;
    SingleInstanceLock lock(tmp / "missing/Quentaro95.lock");
    EXPECT_EQ(lock.outcome(), Outcome::Unavailable);
    EXPECT_EQ(lock.systemError(), ENOENT);
}

}  // namespace
}  // namespace quentaro
