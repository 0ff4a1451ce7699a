// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/job.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>

#include "child_process.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Checks the life of an external job: its command line is split into words, the program is started
// detached, watched and finally signalled. StartJob gives a handle of process id and start time,
// and IsJobActive and SignalJobGroup take that handle, so a reused id is not mistaken for the job.
// The tests start real programs such as sleep, true and sh and read their state from /proc. Much
// of the care goes to zombies: an ended child keeps its id until it is collected, and IsJobActive
// does the collecting.
TEST(SplitCommandWords, SplitsLikeAShellWithoutExpanding) {
    using Words = std::vector<std::string>;
    // Empty optional means an unclosed quote; an empty list means a line without words. The two
    // differ, since StartJob reports them as different failures.
    struct Case {
        const char* line;
        std::optional<Words> expected;
    } cases[] = {
        {"", Words{}},
        {" \t\n ", Words{}},
        {"Ravemo32 2", Words{"Ravemo32", "2"}},
        {"  a   b\tc\nd  ", Words{"a", "b", "c", "d"}},
        {"'a b' c", Words{"a b", "c"}},
        {"\"a b\"c", Words{"a bc"}},
        {"x'y'\"z\"", Words{"xyz"}},
        {"'' \"\"", Words{"", ""}},
        {"a\\ b", Words{"a b"}},
        {"\\'a", Words{"'a"}},
        {"'a\\b'", Words{"a\\b"}},
        {"\"a\\\"b\\\\c\\$d\\`e\\xf\"", Words{"a\"b\\c$d`e\\xf"}},
        {"a\\\nb", Words{"ab"}},
        {"\"a\\\nb\"", Words{"ab"}},
        {"end\\", Words{"end\\"}},
        {"$HOME ~ *.txt", Words{"$HOME", "~", "*.txt"}},
        {"a;b|c", Words{"a;b|c"}},
        {"'open", std::nullopt},
        {"\"open", std::nullopt},
        {"\"open\\\"", std::nullopt},
        {"ok 'x' 'y", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitCommandWords(c.line), c.expected) << c.line;
    }
}

TEST(StartJob, RefusesWhatCannotBeStarted) {
    TempDir tmp;
    const auto plain = tmp.write("notexec", "#!/bin/sh\n");
    ::chmod(plain.c_str(), 0644);
    // The file may be executed but is neither a real program nor a script, so only the attempt to
    // run it fails. The literal is in two parts because the E of ELF would otherwise be read as
    // another hex digit of \x7f.
    const auto noShebang = tmp.write("garbage",
                                     "\x7f"
                                     "ELF garbage");
    ::chmod(noShebang.c_str(), 0755);
    struct Case {
        std::string line;
        JobStartFailure failure;
    } cases[] = {
        {"", JobStartFailure::EmptyCommand},
        {"   ", JobStartFailure::EmptyCommand},
        {"'Ravemo32 2", JobStartFailure::UnclosedQuote},
        {"quentaro-no-such-program-4711 2", JobStartFailure::ProgramNotFound},
        {"\"\" 2", JobStartFailure::ProgramNotFound},
        {tmp.path().string() + "/missing", JobStartFailure::ProgramNotFound},
        {tmp.path().string(), JobStartFailure::NotExecutable},
        {noShebang.string(), JobStartFailure::NotExecutable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const JobStartResult r = StartJob(c.line);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.failure, c.failure);
        // A failed start leaves id 0 in the handle, the same as a job never started.
        EXPECT_EQ(r.job.pid, 0);
        EXPECT_FALSE(JobStartFailureText(r).empty());
    }
    // Root may read any file, but a file without an execute bit is refused even then.
    EXPECT_EQ(StartJob(plain.string()).failure, JobStartFailure::NotExecutable);
}

// Jobs started by a test; whatever still runs at the end is killed and collected.
class Jobs : public ::testing::Test {
  protected:
    // SIGKILL cannot be caught or blocked, so the wait after it does not hang on a job that would
    // sleep for a minute.
    void TearDown() override {
        for (const pid_t pid : m_started) {
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }

    JobHandle Start(const std::string& line) {
        const JobStartResult r = StartJob(line);
        EXPECT_TRUE(r.ok()) << line << ": " << JobStartFailureText(r);
        // Only a real id is kept: kill with 0 or -1 in TearDown would hit the test's own group or
        // far more.
        if (r.job.pid > 0) {
            m_started.push_back(r.job.pid);
        }
        return r.job;
    }

    // Waits (bounded) until the process has ended but is still waiting to be collected.
    static bool WaitForZombie(pid_t pid) {
        return WaitFor([pid] {
            std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The command name stands in parentheses and may itself contain one, so the search
            // runs from the end. The state letter follows the last parenthesis, and Z means
            // zombie.
            const auto close = text.rfind(')');
            return close != std::string::npos && text.compare(close, 3, ") Z") == 0;
        });
    }

    // Asks about every two milliseconds and gives up after the child timeout, so a condition that
    // never comes true fails the test rather than hanging it.
    static bool WaitFor(const std::function<bool()>& condition) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(test::kChildTimeoutMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            const timespec pause{0, 2'000'000};
            ::nanosleep(&pause, nullptr);
        }
        return true;
    }

    std::vector<pid_t> m_started;
};

TEST_F(Jobs, ActiveOnlyWhileTheJobItselfRuns) {
    // The test process serves as a job that surely runs; the rows below change its start time to
    // imitate other cases.
    const auto self = JobHandle{static_cast<int32_t>(::getpid()), ProcessStartTicks(::getpid()).value_or(0)};
    ASSERT_NE(self.startTicks, 0u);
    struct Case {
        const char* name;
        // A function, so that a job starts only when its row is reached and is not ended or
        // collected too early.
        std::function<JobHandle()> make;
        bool active;
    } cases[] = {
        {"running", [&] { return Start("sleep 60"); }, true},
        {"never started", [] { return JobHandle{}; }, false},
        {"negative id",
         [] {
             return JobHandle{-1, 0};
         },
         false},
        {"zombie",
         [&] {
             const JobHandle job = Start("true");
             EXPECT_TRUE(WaitForZombie(job.pid));
             return job;
         },
         false},
        {"exited and collected elsewhere",
         [&] {
             const JobHandle job = Start("true");
             // Collected by the test itself, so IsJobActive finds neither a running process nor a
             // child to wait for.
             int status = 0;
             ::waitpid(job.pid, &status, 0);
             return job;
         },
         false},
        {"killed",
         [&] {
             const JobHandle job = Start("sleep 60");
             ::kill(job.pid, SIGTERM);
             EXPECT_TRUE(WaitForZombie(job.pid));
             return job;
         },
         false},
        {"id reused by another process",
         [&] {
             // The id is alive but its start time is off by one tick, as if the system had given
             // the number to a later process.
             return JobHandle{self.pid, self.startTicks + 1};
         },
         false},
        {"same id and start time", [&] { return self; }, true},
        {"start time unknown",
         [&] {
             // Start time 0 means it could not be read; then the id alone decides.
             return JobHandle{self.pid, 0};
         },
         true},
        {"id of no process",
         [] {
             return JobHandle{test::StalePid(), 1};
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JobHandle job = c.make();
        EXPECT_EQ(IsJobActive(job), c.active);
        // For a zombie the first call collects the process, so the second one takes a different
        // path and must still say no.
        EXPECT_EQ(IsJobActive(job), c.active) << "asking again gives the same answer";
    }
}

// Collecting a child throws away its exit status for good, so it may happen only after the start
// time has shown that the process is the job.
TEST_F(Jobs, ZombieIsCollectedButAReusedIdIsNotTouched) {
    const JobHandle job = Start("true");
    ASSERT_TRUE(WaitForZombie(job.pid));
    // A handle with the wrong start time must not collect the process: it is not the job.
    EXPECT_FALSE(IsJobActive(JobHandle{job.pid, job.startTicks + 1}));
    // An ended process keeps its /proc entry until it is collected, so the entry proves that the
    // wrong handle left it alone.
    EXPECT_TRUE(fs::exists("/proc/" + std::to_string(job.pid)));
    EXPECT_FALSE(IsJobActive(job));
    int status = 0;
    EXPECT_EQ(::waitpid(job.pid, &status, WNOHANG), -1) << "the zombie has been collected";
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(Jobs, EndsAlsoWhenChildrenAreCollectedAutomatically) {
    struct sigaction ignore {};
    struct sigaction old {};
    // With SIGCHLD ignored the kernel collects children by itself and no zombie remains. The job's
    // end must then be seen without a successful waitpid.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGCHLD, &ignore, &old);
    const JobHandle job = Start("true");
    const bool ended = WaitFor([&] { return !IsJobActive(job); });
    ::sigaction(SIGCHLD, &old, nullptr);
    EXPECT_TRUE(ended);
}

// Gives what follows the colon, including the leading tab, which std::stoull skips when it reads
// the signal masks.
std::string StatusLine(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + ":", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

TEST_F(Jobs, RunsDetachedWithQuietInputAndCleanSignals) {
    // What the meter itself ignores, blocks or keeps open must not reach the job.
    struct sigaction ignore {};
    struct sigaction old {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &old);
    sigset_t block;
    sigset_t oldMask;
    sigemptyset(&block);
    // SIGTERM is blocked and SIGINT ignored, since a spawned program would inherit both; a job
    // with SIGTERM blocked could not be stopped politely.
    sigaddset(&block, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &block, &oldMask);
    TempDir tmp;
    const fs::path leakedFile = tmp.write("meter-only", "");
    const int leaked = ::open(leakedFile.c_str(), O_RDONLY);  // deliberately without close-on-exec
    // A descriptor below 3 would be taken for one of the standard streams and prove nothing about
    // leaking.
    ASSERT_GE(leaked, 3);

    // The start must come while the handler, the mask and the open file are in place; all three
    // are put back before the checks, so a failing one leaves later tests undisturbed.
    const JobHandle job = Start("sleep 60");

    ::close(leaked);
    ::sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    ::sigaction(SIGINT, &old, nullptr);
    ASSERT_GT(job.pid, 0);
    EXPECT_EQ(::getsid(job.pid), job.pid) << "a session of its own";
    EXPECT_NE(::getpgid(job.pid), ::getpgid(0));
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(job.pid) + "/fd/0"), "/dev/null");
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(job.pid) + "/fd", ec)) {
        EXPECT_NE(fs::read_symlink(fd.path(), ec), leakedFile) << "inherited " << fd.path();
    }
    // The C library keeps its own internal signals (32 and up) ignored in a spawned child; the
    // new program's library takes them over. The ordinary signals must all be at their defaults.
    constexpr unsigned long long kOrdinarySignals = 0x7fffffffULL;
    // The masks are hexadecimal with signal n at bit n-1, so the constant covers signals 1 to 31.
    // An inherited SIGINT, number 2, would show as 2 in SigIgn, and SIGTERM, number 15, as 4000 in
    // SigBlk.
    EXPECT_EQ(std::stoull(StatusLine(job.pid, "SigIgn"), nullptr, 16) & kOrdinarySignals, 0u);
    EXPECT_EQ(std::stoull(StatusLine(job.pid, "SigBlk"), nullptr, 16) & kOrdinarySignals, 0u);
    EXPECT_EQ(job.startTicks, ProcessStartTicks(job.pid));
}

// The words after the script become $0, $1 and $2 of sh. StartJob has already removed quotes and
// backslashes, and because the script quotes its parameters, $HOME arrives as plain text and is
// not expanded.
TEST_F(Jobs, PassesTheWordsAsArguments) {
    TempDir tmp;
    const std::string out = (tmp / "args").string();
    const JobHandle job =
        Start("sh -c 'printf \"%s|%s|%s\" \"$0\" \"$1\" \"$2\" > " + out + "' 'a b' \"c\\\"d\" e\\ f\\$HOME");
    ASSERT_GT(job.pid, 0);
    // Once the shell has ended, the output file is complete and can be read.
    ASSERT_TRUE(WaitForZombie(job.pid));
    EXPECT_EQ(tmp.read("args"), "a b|c\"d|e f$HOME");
}

TEST_F(Jobs, SignalReachesTheWholeGroupButNeverAnEndedJob) {
    TempDir tmp;
    const std::string pidFile = (tmp / "child").string();
    // The job's own child, as an offline reader's dialer would be.
    const JobHandle job = Start("sh -c 'sleep 60 & echo $! > " + pidFile + "; wait'");
    ASSERT_GT(job.pid, 0);
    // The newline shows that the shell has written the whole number; reading earlier could give an
    // empty text or only part of the id.
    ASSERT_TRUE(WaitFor([&] { return tmp.read("child").find('\n') != std::string::npos; }));
    const pid_t child = std::stoi(tmp.read("child"));
    // The signal goes to the group, which the shell's background child shares; signalling the
    // shell alone would leave sleep running.
    EXPECT_TRUE(SignalJobGroup(job, SIGTERM));
    ASSERT_TRUE(WaitForZombie(job.pid));
    // Ended is gone or a zombie of whoever inherited it.
    EXPECT_TRUE(WaitFor([child] {
        std::ifstream in("/proc/" + std::to_string(child) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.empty() || text.find(") Z") != std::string::npos;
    })) << "the child went with the job";
    EXPECT_FALSE(SignalJobGroup(job, SIGKILL)) << "an ended job is not signalled again";
    // An empty handle holds id 0, and kill would take 0 as the caller's own group, so it must be
    // refused before any signal is sent.
    EXPECT_FALSE(SignalJobGroup(JobHandle{}, SIGTERM));
}

}  // namespace
}  // namespace quentaro
