// SPDX-License-Identifier: GPL-3.0-or-later
// The real meter as a user runs it: Quentaro95 in AutoAktiv watches a port that [ComPorts] maps
// to a plain file, and another process takes and frees that port.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/clock.hpp"
#include "records/month_rollover.hpp"
#include "records/session_log.hpp"
#include "regional/number_text.hpp"
#include "settings/profile_file.hpp"
#include "support/temp_dir.hpp"

extern char** environ;

namespace quentaro {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Polls a condition until it holds or the time is up. The step is short: the conditions read a
// few small files, and each wait's latency adds up over the many starts of a test.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return condition();
}

// The length of the one session in the log, in whole seconds; -1 while the log holds another count.
int64_t OnlySessionSeconds(const LogContents& log) {
    return log.records.size() == 1 ? DurationSeconds(log.records[0].EndTime - log.records[0].StartTime) : -1;
}

// The processes that pid started and that still run.
std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::vector<pid_t> children;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "task", ec)) {
        std::ifstream list(task.path() / "children");
        for (pid_t child = 0; list >> child;) {
            children.push_back(child);
        }
    }
    return children;
}

// What the meter does to its files, in the order it does it: each probe of the port opens the
// device, and every save of the settings file moves a new file into the data folder.
class MeterEvents {
  public:
    // Probe: the meter opened the port to poll it. ProbeDone: it closed it again, so that poll has
    // decided; a port taken before that may count as busy for the poll under way. LogWritten (only
    // when asked for): a save wrote the session's record, its account follows.
    enum Kind { Probe, ProbeDone, SettingsWritten, LogWritten };

    MeterEvents(const fs::path& device, const fs::path& dataDir, bool logWrites = false)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(m_fd, 0);
        m_device = inotify_add_watch(m_fd, device.c_str(), IN_OPEN | IN_CLOSE);
        EXPECT_GE(m_device, 0);
        EXPECT_GE(inotify_add_watch(m_fd, dataDir.c_str(), IN_MOVED_TO | (logWrites ? IN_MODIFY : 0)), 0);
    }
    ~MeterEvents() { close(m_fd); }
    // Forgets the events so far.
    void drain() {
        read(0ms);
        m_queue.clear();
    }
    // The next event other than a probe's end, or none when the time is up.
    std::optional<Kind> next(std::chrono::milliseconds limit) {
        for (;;) {
            const std::optional<Kind> k = nextOfAny(limit);
            if (!k || *k != ProbeDone) {
                return k;
            }
        }
    }
    // Waits for the next event of that kind; false when the time is up.
    bool waitFor(Kind kind, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            const std::optional<Kind> k = nextOfAny(std::max(left, 0ms));
            if (!k) {
                return false;
            }
            if (*k == kind) {
                return true;
            }
        }
    }

  private:
    std::optional<Kind> nextOfAny(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (m_queue.empty()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left <= 0ms) {
                return std::nullopt;
            }
            read(left);
        }
        const Kind k = m_queue.front();
        m_queue.pop_front();
        return k;
    }
    // Queues the events reported within the time given (the first batch, or none).
    void read(std::chrono::milliseconds limit) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(limit.count())) <= 0) {
            return;
        }
        alignas(inotify_event) char buffer[4096];
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if ((event->mask & IN_MODIFY) != 0) {
                // Of the files written in place, only the log's writes count.
                if (event->len > 0 && std::string_view(event->name) == "QUENTARO.LOG") {
                    m_queue.push_back(LogWritten);
                }
                continue;
            }
            m_queue.push_back(event->wd != m_device          ? SettingsWritten
                              : (event->mask & IN_OPEN) != 0 ? Probe
                                                             : ProbeDone);
        }
    }

    std::deque<Kind> m_queue;
    int m_fd;
    int m_device = -1;
};

// A child process that holds an exclusive flock on the device until it is told to let go.
class PortHolder {
  public:
    explicit PortHolder(const fs::path& device) {
        int locked[2];
        EXPECT_EQ(pipe(locked), 0);
        EXPECT_EQ(pipe(m_release), 0);
        m_pid = fork();
        if (m_pid == 0) {
            close(locked[0]);
            close(m_release[1]);
            const int fd = open(device.c_str(), O_RDWR);
            if (fd < 0 || flock(fd, LOCK_EX) != 0) {
                _exit(2);
            }
            const char ok = 'k';
            (void)!write(locked[1], &ok, 1);
            char c;
            (void)!read(m_release[0], &c, 1);  // returns when the parent closes its end
            _exit(0);
        }
        close(locked[1]);
        close(m_release[0]);
        char c = 0;
        EXPECT_EQ(read(locked[0], &c, 1), 1);
        close(locked[0]);
    }
    void release() {
        if (m_pid > 0) {
            close(m_release[1]);
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }
    ~PortHolder() { release(); }

  private:
    pid_t m_pid = -1;
    int m_release[2] = {-1, -1};
};

// A child process with its standard input and output on pipes of ours.
class PipedChild {
  public:
    explicit PipedChild(std::vector<std::string> argv) {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<char*> args;
        for (std::string& a : argv) {
            args.push_back(a.data());
        }
        args.push_back(nullptr);
        if (posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_in = in[1];
        m_out = out[0];
    }
    ~PipedChild() {
        closeInput();
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) {
            close(m_out);
        }
    }
    PipedChild(const PipedChild&) = delete;
    PipedChild& operator=(const PipedChild&) = delete;

    bool started() const { return m_pid > 0; }
    void closeInput() {
        if (m_in >= 0) {
            close(m_in);
            m_in = -1;
        }
    }
    void writeLine(const std::string& line) {
        const std::string bytes = line + "\n";
        EXPECT_EQ(write(m_in, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // The next line of its output (without the line end), or none when the time is up.
    std::optional<std::string> readLine(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (const size_t nl = m_buffer.find('\n'); nl != std::string::npos) {
                std::string line = m_buffer.substr(0, nl);
                m_buffer.erase(0, nl + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{m_out, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                return std::nullopt;
            }
            char buf[512];
            const ssize_t n = read(m_out, buf, sizeof buf);
            if (n <= 0) {
                return std::nullopt;
            }
            m_buffer.append(buf, static_cast<size_t>(n));
        }
    }

  private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_buffer;
};

// The processor time a process has used so far, in seconds.
double CpuSecondsOf(pid_t pid) {
    std::ifstream stat(fs::path("/proc") / std::to_string(pid) / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name in parentheses: utime and stime are the 12th and 13th.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 1; i <= 13 && rest >> field; ++i) {
        if (i >= 12) {
            ticks += std::stol(field);
        }
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class MeterProcessTest : public ::testing::Test {
  protected:
    MeterProcessTest() {
        dataDir = dir.path() / "data" / "Quentaro";
        fs::create_directories(dataDir);
        fs::create_directories(dir.path() / "config");
        fs::create_directories(dir.path() / "run");
        fs::permissions(dir.path() / "run", fs::perms::owner_all);
        fs::copy_file(fs::path(QUENTARO_DATA) / "examples" / "QUENTARO.49", dataDir / "QUENTARO.49");
        device = dir.write("modem", "");
        std::ofstream ini(dataDir / "Quentaro.INI");
        ini << "[Anzeige]\r\nAutoSaveInterval=0\r\n[Tarife]\r\nStartMode=1\r\nComPort=1\r\n"
            << "[ComPorts]\r\nCOM2=" << device.string() << "\r\n";
    }
    ~MeterProcessTest() override { stop(); }

    // Starts the meter, behind the given command (strace and its options) when there is one, with
    // the given arguments, under meterLocale.
    void start(std::vector<std::string> prefix = {}, const std::vector<std::string>& args = {}) {
        std::vector<std::string> env = {"XDG_DATA_HOME=" + (dir.path() / "data").string(),
                                        "XDG_CONFIG_HOME=" + (dir.path() / "config").string(),
                                        "XDG_RUNTIME_DIR=" + (dir.path() / "run").string(),
                                        "HOME=" + dir.path().string(),
                                        "LANG=" + meterLocale,
                                        "LC_ALL=" + meterLocale,
                                        // The data folders start empty: no first-start assistant.
                                        "QUENTARO_OHNE_ASSISTENT=1"};
        if (display.empty()) {
            env.push_back("QT_QPA_PLATFORM=offscreen");
        } else {
            env.push_back("DISPLAY=" + display);
        }
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string v = *e;
            if (v.starts_with("PATH=")) {
                env.push_back(v);
            }
        }
        std::vector<char*> envp;
        for (std::string& v : env) {
            envp.push_back(v.data());
        }
        envp.push_back(nullptr);
        prefix.push_back(QUENTARO_METER);
        prefix.insert(prefix.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : prefix) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawnp(&m_pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
    }
    // Waits for the started process to end: its wait status, or -1 when it still runs after the time.
    int waitExit(std::chrono::milliseconds limit) {
        int status = -1;
        const bool ended =
            WaitFor([&] { return m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == m_pid; }, limit);
        if (!ended) {
            return -1;
        }
        m_pid = -1;
        return status;
    }
    void stop() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }
    LogContents log() const { return ReadLog(dataDir / "QUENTARO.LOG"); }
    bool running() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

    // A German desktop's, whose decimal comma the C library would write into the settings file,
    // unless a test sets another.
    std::string meterLocale = "de_DE.UTF-8";
    // An X server's display for the meter's xcb platform; without one it runs offscreen.
    std::string display;
    std::vector<std::string> extraEnv;
    test::TempDir dir;
    fs::path dataDir;
    fs::path device;
    pid_t m_pid = -1;
};

TEST_F(MeterProcessTest, PortTakenAndFreedTimesOneSession) {
    MeterEvents events(device, dataDir);
    start();
    // The start-up is done when it has written LastVisit and created the log.
    ASSERT_TRUE(WaitFor(
        [this] { return ProfileFile(dataDir / "Quentaro.INI").read("KontoStand", "LastVisit").has_value(); },
        10s));
    ASSERT_TRUE(WaitFor([this] { return log().opened; }, 10s));
    // Once the meter has polled the free port, the port is taken; a session the meter timed on
    // the free port would start before that.
    events.drain();
    ASSERT_TRUE(events.waitFor(MeterEvents::ProbeDone, 5s)) << "the meter polls the port";
    const OleDate takenAt = SystemClock().now();
    const auto taken = std::chrono::steady_clock::now();
    auto holder = std::make_unique<PortHolder>(device);
    // With a save at every tick, a running session shows in the log at once.
    ASSERT_TRUE(WaitFor([this] { return log().records.size() == 1; }, 3s));
    EXPECT_LT(std::chrono::steady_clock::now() - taken, 2500ms) << "the session starts within about a second";
    EXPECT_GE(log().records[0].StartTime, takenAt - Seconds(0.001)) << "a free port times nothing";
    holder->release();

    // The first poll that starts after the release finds the port free. It ends the session and
    // books it, the log record and then the account in the settings file, unless a poll under
    // way at the release did that already; then the poll after it is the sign. Over one more
    // poll the record stays as it is.
    events.drain();
    ASSERT_TRUE(events.waitFor(MeterEvents::Probe, 5s));
    ASSERT_TRUE(events.next(5s).has_value());
    const LogContents ended = log();
    ASSERT_TRUE(events.waitFor(MeterEvents::Probe, 5s));
    ASSERT_EQ(log().records, ended.records) << "the session has ended";
    ASSERT_TRUE(running());
    const LogContents finished = log();
    ASSERT_EQ(finished.records.size(), 1u);
    const int64_t seconds = DurationSeconds(finished.records[0].EndTime - finished.records[0].StartTime);
    EXPECT_GE(seconds, 1);
    EXPECT_LE(seconds, 5);
    ProfileFile ini(dataDir / "Quentaro.INI");
    const auto onlineZeit = ParseNumberDays(ini.read("KontoStand", "OnlineZeit").value_or(""));
    ASSERT_TRUE(onlineZeit.has_value());
    EXPECT_EQ(DurationSeconds(*onlineZeit), seconds);
    EXPECT_TRUE(ini.read("KontoStand", "Quentaro").has_value());
}

// The settings file's own number form as read back (the blank before it trimmed): an optional
// minus sign, digits, "." as the point.
bool IsFileNumber(const std::optional<std::string>& text) {
    static const std::regex form(R"(-?(\d+|\d*\.\d+))");
    return text.has_value() && std::regex_match(*text, form);
}

TEST_F(MeterProcessTest, GermanDesktopKeepsTheAccountOverProgramEndAndRestarts) {
    // Qt takes LC_NUMERIC from the environment: under a German locale the C library writes a
    // decimal comma, and a LastVisit that reads back as January 1900 would close the month at
    // every start. The job ends the meter (Simultan-Ende), the way a program end comes about here.
    const fs::path iniPath = dataDir / "Quentaro.INI";
    ASSERT_TRUE(ProfileFile(iniPath).write("Anzeige", "SyncroEnd", "-1"));
    meterLocale = "de_DE.UTF-8";
    MeterEvents events(device, dataDir);
    // The job runs until the test ends it, once the session has run for a second.
    start({}, {"sleep 60"});
    ASSERT_TRUE(
        WaitFor([&] { return ProfileFile(iniPath).read("KontoStand", "LastVisit").has_value(); }, 10s));
    ASSERT_TRUE(WaitFor([this] { return log().opened; }, 10s));
    // The port probe of the start-up follows the LastVisit write: the port is taken after a probe.
    events.drain();
    ASSERT_TRUE(events.waitFor(MeterEvents::ProbeDone, 5s));
    {
        PortHolder holder(device);
        ASSERT_TRUE(WaitFor([this] { return log().records.size() == 1; }, 10s));
        ASSERT_TRUE(WaitFor([this] { return OnlySessionSeconds(log()) >= 1; }, 5s))
            << "a session of a second";
    }
    const std::vector<pid_t> job = ChildrenOf(m_pid);
    ASSERT_EQ(job.size(), 1u) << "the meter runs its job";
    kill(job[0], SIGTERM);
    EXPECT_EQ(waitExit(15s), 0) << "the meter ends with its job";

    const auto account = [&] {
        ProfileFile ini(iniPath);
        return std::vector<std::optional<std::string>>{ini.read("KontoStand", "Quentaro"),
                                                       ini.read("KontoStand", "TelKonto"),
                                                       ini.read("KontoStand", "OnlineZeit")};
    };
    const auto booked = account();
    for (const auto& value : booked) {
        EXPECT_TRUE(IsFileNumber(value)) << value.value_or("(none)");
    }
    const auto onlineZeit = ParseNumberDays(booked[2].value_or(""));
    ASSERT_TRUE(onlineZeit.has_value());
    EXPECT_GE(DurationSeconds(*onlineZeit), 1);

    for (int restart = 1; restart <= 2; ++restart) {
        start({}, {"true"});
        EXPECT_EQ(waitExit(15s), 0) << "restart " << restart;
        ProfileFile ini(iniPath);
        const auto lastVisit = ini.read("KontoStand", "LastVisit");
        EXPECT_TRUE(IsFileNumber(lastVisit)) << lastVisit.value_or("(none)");
        const OleDate now = SystemClock().now();
        EXPECT_NEAR(ParseNumberDays(lastVisit.value_or("")).value_or(0), now, 60.0 / 86400)
            << "restart " << restart;
        EXPECT_EQ(account(), booked) << "restart " << restart << " kept the month's account";
        std::ifstream file(iniPath, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_EQ(text.find("[JahresWerte]"), std::string::npos) << "no month was closed:\n" << text;
    }
}

}  // namespace
}  // namespace quentaro

namespace quentaro {
namespace {

// The meter's files after a start whose LastVisit lies in the previous month: every kill of
// that start, at any rename or fsync, must leave a state from which the next start closes that
// month exactly once.
class RolloverKillTest : public MeterProcessTest {
  protected:
    static constexpr int kSessions = 3000;

    RolloverKillTest() {
        const auto today = ToCivil(OleNow());
        closedYear = today->month == 1 ? today->year - 1 : today->year;
        closedMonth = today->month == 1 ? 12 : today->month - 1;
        // The sessions lie in the five months up to the closed one; those before the month before
        // the closed one leave the log.
        const OleDate keepFrom = FromCivil(closedYear, closedMonth - 1, 1);
        const OleDate first = FromCivil(closedYear, closedMonth - 4, 1);
        const OleDate last = FromCivil(closedYear, closedMonth, 20);
        LogHeader header;
        header.Stamp = first;
        header.NextRecord = Money::FromUnits(2 + kSessions);
        const LogBytes h = EncodeLogHeader(header);
        log0.assign(h.begin(), h.end());
        for (int i = 0; i < kSessions; ++i) {
            const OleDate start = first + (last - first) * i / kSessions;
            const LogBytes r = EncodeLogRecord(
                {start, start + Seconds(300), Money::FromRaw(1200), Money::FromRaw(500), KennungBytes("")});
            log0.append(r.begin(), r.end());
            kept += start >= keepFrom - Seconds(0.5) ? 1 : 0;
        }
        ini0 =
            "[Anzeige]\r\niLand=0\r\n[Tarife]\r\nZetTarif=9.95\r\nTelTarif=24.6\r\nZetStunde=2.95\r\n"
            "ZetFrei=5\r\n[KontoStand]\r\nLastVisit=" +
            NumberTextDays(FromCivil(closedYear, closedMonth, 25)) +
            "\r\nQuentaro=30\r\nTelKonto=40\r\nOnlineZeit=0.5\r\n";
    }

    static OleDate OleNow() {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const time_t secs = std::chrono::duration_cast<std::chrono::seconds>(now).count();
        struct tm t {};
        localtime_r(&secs, &t);
        return FromCivil(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    }

    void reset() {
        for (const auto& e : fs::directory_iterator(dataDir)) {
            if (e.path().filename() != "QUENTARO.49") {
                fs::remove_all(e.path());
            }
        }
        std::ofstream(dataDir / "Quentaro.INI", std::ios::binary) << ini0;
        std::ofstream(dataDir / "QUENTARO.LOG", std::ios::binary) << log0;
    }

    // The state of a finished close, empty when it holds; otherwise what is not yet right.
    std::string closeProblem() const {
        ProfileFile ini(dataDir / "Quentaro.INI");
        const auto value = [&](const char* section, const std::string& key) {
            return ini.read(section, key).value_or("<missing>");
        };
        std::string problems;
        const auto expect = [&](const std::string& what, const std::string& got, const std::string& want) {
            if (got != want) {
                problems += what + " is " + got + ", not " + want + "; ";
            }
        };
        expect("the closed month", value("JahresWerte", MonthKey(closedMonth)), "70");
        expect("the online account", value("KontoStand", "Quentaro"), "-4.8");
        expect("the telephone account", value("KontoStand", "TelKonto"), "24.6");
        expect("the pending compaction", value("Laufzustand", "ProtokollKuerzenAb"), "<missing>");
        std::ifstream archive(dataDir / "QUENTARO.ALT", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(archive)), std::istreambuf_iterator<char>());
        expect("the archive's lines", std::to_string(std::count(text.begin(), text.end(), '\n')),
               std::to_string(kSessions));
        const LogContents now = log();
        expect("the log's sessions", std::to_string(now.records.size()), std::to_string(kept));
        return problems;
    }

    // Ends the meter that runs under strace (its only child), then strace.
    void endTraced() {
        std::ifstream children("/proc/" + std::to_string(m_pid) + "/task/" + std::to_string(m_pid) +
                               "/children");
        pid_t child = 0;
        if (children >> child && child > 0) {
            kill(child, SIGTERM);
        }
        if (waitExit(10s) == -1) {
            stop();
        }
    }

    int closedYear = 0;
    int closedMonth = 0;
    std::string log0;
    std::string ini0;
    int kept = 0;
};

bool StraceUsable() {
    pid_t pid = 0;
    char strace[] = "strace";
    char f[] = "-f";
    char o[] = "-o";
    char null[] = "/dev/null";
    char t[] = "true";
    char* argv[] = {strace, f, o, null, t, nullptr};
    if (posix_spawnp(&pid, strace, nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(RolloverKillTest, EveryKillDuringTheRolloverLeavesTheCloseToTheNextStart) {
    if (!StraceUsable()) {
        GTEST_SKIP() << "strace is missing or may not trace here (ptrace rights): the kills at every "
                        "rename and fsync of the rollover are not tried";
    }
    int tried = 0;
    int survived = 0;
    for (const char* calls : {"rename,renameat,renameat2", "fsync,fdatasync"}) {
        for (int n = 1; n <= 60; ++n) {
            reset();
            start({"strace", "-f", "-o", "/dev/null", "-e",
                   "inject=" + std::string(calls) + ":signal=KILL:when=" + std::to_string(n)});
            // The meter ends by the kill, or it finishes the close and runs on; a kill at a call
            // after the close still comes within a moment.
            int status = -1;
            WaitFor([&] { return (status = waitExit(0ms)) != -1 || closeProblem().empty(); }, 15s);
            if (status == -1) {
                status = waitExit(2s);
            }
            if (status == -1) {
                // The start-up got past its last such call: the rollover is done without a kill.
                EXPECT_EQ(closeProblem(), "") << "the start without a kill";
                endTraced();
                break;
            }
            ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                        (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL))
                << calls << " #" << n << ": status " << status;
            ++tried;
            start();
            ASSERT_TRUE(WaitFor([this] { return closeProblem().empty(); }, 15s))
                << "killed at " << calls << " #" << n << ": " << closeProblem();
            stop();
            EXPECT_EQ(closeProblem(), "") << "after the program end, killed at " << calls << " #" << n;
            survived += closeProblem().empty() ? 1 : 0;
        }
    }
    EXPECT_GE(tried, 4) << "a rollover has at least the archive, settings and log replacements";
    std::printf("rollover kills tried: %d, survived: %d\n", tried, survived);
}

// Each quit signal in a test of its own, so that a parallel run spreads them.
class QuitSignalTest : public MeterProcessTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuitSignalTest, BooksTheRunningSessionAndSavesTheWindow) {
    const int sig = GetParam();
    MeterEvents events(device, dataDir);
    start();
    ASSERT_TRUE(WaitFor(
        [this] {
            return log().opened && ProfileFile(dataDir / "Quentaro.INI").read("KontoStand", "LastVisit").has_value();
        },
        10s));
    // The port probe of the start-up follows the LastVisit write: the port is taken after it.
    events.drain();
    ASSERT_TRUE(events.waitFor(MeterEvents::ProbeDone, 5s));
    auto holder = std::make_unique<PortHolder>(device);
    ASSERT_TRUE(WaitFor([this] { return log().records.size() == 1; }, 5s));
    // The session has run for a second when the signal comes.
    ASSERT_TRUE(WaitFor([this] { return OnlySessionSeconds(log()) >= 1; }, 5s));
    kill(m_pid, sig);
    const int status = waitExit(10s);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    holder.reset();
    const LogContents booked = log();
    ASSERT_EQ(booked.records.size(), 1u);
    ProfileFile ini(dataDir / "Quentaro.INI");
    const auto onlineZeit = ParseNumberDays(ini.read("KontoStand", "OnlineZeit").value_or(""));
    ASSERT_TRUE(onlineZeit.has_value());
    EXPECT_EQ(DurationSeconds(*onlineZeit), DurationSeconds(booked.records[0].EndTime - booked.records[0].StartTime));
    EXPECT_EQ(ini.read("Laufzustand", "SitzungGesichert").value_or(""), "0") << "booked whole";
    EXPECT_TRUE(ini.read("Anzeige", "StayOnTop").has_value()) << "the window settings are saved";
}

INSTANTIATE_TEST_SUITE_P(MeterProcess, QuitSignalTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

TEST_F(MeterProcessTest, QuitSignalWhileTheSettingsFileTakesNoWritesEndsAtOnce) {
    start();
    ASSERT_TRUE(WaitFor(
        [this] {
            return log().opened && ProfileFile(dataDir / "Quentaro.INI").read("KontoStand", "LastVisit").has_value();
        },
        10s));
    MeterEvents events(device, dataDir);
    ASSERT_TRUE(events.waitFor(MeterEvents::ProbeDone, 5s));
    auto holder = std::make_unique<PortHolder>(device);
    ASSERT_TRUE(WaitFor([this] { return OnlySessionSeconds(log()) >= 1; }, 5s));
    // From now on no file may grow past 200 bytes: every replacement of the settings file fails,
    // the log's record is rewritten in place and still goes in. The saves report it, and
    // nothing they report may hold up the saves after them or the program end.
    const rlimit limit{200, 200};
    ASSERT_EQ(prlimit(m_pid, RLIMIT_FSIZE, &limit, nullptr), 0);
    const OleDate limited = SystemClock().now();
    ASSERT_TRUE(WaitFor([&] { return log().records.at(0).EndTime > limited + Seconds(1.5); }, 5s))
        << "the saves go on under the limit";
    const OleDate signalled = SystemClock().now();
    kill(m_pid, SIGTERM);
    const auto sent = std::chrono::steady_clock::now();
    const int status = waitExit(5s);
    ASSERT_NE(status, -1) << "the meter still runs 5 s after the signal";
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 5s);
    EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1)) << status;
    const LogContents booked = log();
    ASSERT_EQ(booked.records.size(), 1u);
    EXPECT_GE(booked.records[0].EndTime, signalled - Seconds(0.5)) << "the log holds the session to its end";
}

// The desktop session's manager goes away while a session runs: the meter saves the session at
// once (no logout will come to book it), runs on without spinning on the broken connection, and
// books the session whole at its end.
TEST_F(MeterProcessTest, LostSessionManagerSavesTheRunningSessionAndTheMeterRunsOn) {
    if (std::string(QUENTARO_XVFB).empty() || std::string(QUENTARO_XSMP_STAND_IN).empty()) {
        GTEST_SKIP() << "no Xvfb or no libSM to build the stand-in manager with";
    }
    PipedChild xserver({QUENTARO_XVFB, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    ASSERT_TRUE(xserver.started());
    const std::optional<std::string> number = xserver.readLine(20s);
    ASSERT_TRUE(number.has_value()) << "Xvfb names no display";
    display = ":" + *number;
    PipedChild manager({QUENTARO_XSMP_STAND_IN});
    ASSERT_TRUE(manager.started());
    const std::optional<std::string> address = manager.readLine(10s);
    ASSERT_TRUE(address.has_value() && !address->empty());
    extraEnv = {"SESSION_MANAGER=" + *address, "ICEAUTHORITY=" + (dir.path() / "iceauthority").string(),
                // On an X display Qt's platform leaves allocations of libdbus that the leak
                // checker of a sanitizer build reports at the end; the offscreen runs check ours.
                "ASAN_OPTIONS=detect_leaks=0"};
    // Saves only each five minutes: what the files hold beyond the session's start comes from
    // the manager's loss.
    fs::remove(dataDir / "Quentaro.INI");
    std::ofstream(dataDir / "Quentaro.INI") << "[Anzeige]\r\nAutoSaveInterval=5\r\n[Tarife]\r\nStartMode=1\r\n"
                                            << "ComPort=1\r\n[ComPorts]\r\nCOM2=" << device.string() << "\r\n";

    MeterEvents events(device, dataDir);
    start();
    ASSERT_EQ(manager.readLine(40s), std::optional<std::string>("registered")) << "the meter is the manager's client";
    ASSERT_TRUE(WaitFor(
        [this] {
            return log().opened && ProfileFile(dataDir / "Quentaro.INI").read("KontoStand", "LastVisit").has_value();
        },
        20s));
    events.drain();
    ASSERT_TRUE(events.waitFor(MeterEvents::ProbeDone, 10s));
    PortHolder holder(device);
    // The session's start is noted in the settings file; the log gets it at its first save.
    ASSERT_TRUE(WaitFor(
        [this] {
            return ProfileFile(dataDir / "Quentaro.INI").read("Laufzustand", "SitzungGesichert").value_or("0") != "0";
        },
        10s));
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(log().records.empty());
    const OleDate lost = SystemClock().now();
    // A line, not the close of its input: the port holder's child shares our end of the pipe.
    manager.writeLine("go");
    ASSERT_TRUE(WaitFor([&] { return log().records.size() == 1 && log().records[0].EndTime >= lost - Seconds(0.5); },
                        10s))
        << "the running session is saved when the manager goes away\n" << dir.read("data/Quentaro/Quentaro.INI");
    EXPECT_TRUE(running()) << "the meter runs on";

    const double cpu = CpuSecondsOf(m_pid);
    std::this_thread::sleep_for(1s);
    EXPECT_LT(CpuSecondsOf(m_pid) - cpu, 0.5) << "the meter spins on the broken connection";

    const OleDate signalled = SystemClock().now();
    kill(m_pid, SIGTERM);
    const int status = waitExit(20s);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const LogContents booked = log();
    ASSERT_EQ(booked.records.size(), 1u);
    EXPECT_GE(booked.records[0].EndTime, signalled - Seconds(0.5));
    const auto onlineZeit = ParseNumberDays(ProfileFile(dataDir / "Quentaro.INI").read("KontoStand", "OnlineZeit").value_or(""));
    ASSERT_TRUE(onlineZeit.has_value());
    EXPECT_EQ(DurationSeconds(*onlineZeit), DurationSeconds(booked.records[0].EndTime - booked.records[0].StartTime));
}

// A display that cannot be reached: Qt's platform cannot start, and the meter ends with exit 1
// (not with abort()'s 134) before it has touched a file.
TEST_F(MeterProcessTest, NoReachableDisplayEndsWithExitOneBeforeAnyFile) {
    display = "unix:" + (dir.path() / "no-x-server").string() + ":0";
    const std::string settings = dir.read("data/Quentaro/Quentaro.INI");
    start();
    const int status = waitExit(30s);
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    EXPECT_FALSE(fs::exists(dataDir / "QUENTARO.LOG"));
    EXPECT_EQ(dir.read("data/Quentaro/Quentaro.INI"), settings);
}

// A disk that fills while a session runs: the saves fail and say so without waiting for anyone,
// and a quit signal still ends the meter within seconds, leaving the files as the last write
// that went in left them (no half-written settings file, no temporary copy).
TEST_F(MeterProcessTest, QuitSignalOnAFullDiskEndsWithTheFilesAsTheLastSaveLeftThem) {
    const fs::path full = dir.path() / "disk-full";
    extraEnv = {std::string("LD_PRELOAD=") + QUENTARO_FAULT_SHIM, "QUENTARO_KILL_DIR=" + dataDir.string(),
                "QUENTARO_FULL_WHEN=" + full.string(),
                // The shim stands before the sanitizer's runtime.
                "ASAN_OPTIONS=verify_asan_link_order=0"};
    start();
    ASSERT_TRUE(WaitFor(
        [this] {
            return log().opened && ProfileFile(dataDir / "Quentaro.INI").read("KontoStand", "LastVisit").has_value();
        },
        10s));
    MeterEvents events(device, dataDir);
    ASSERT_TRUE(events.waitFor(MeterEvents::ProbeDone, 5s));
    auto holder = std::make_unique<PortHolder>(device);
    ASSERT_TRUE(WaitFor([this] { return OnlySessionSeconds(log()) >= 1; }, 5s));
    std::ofstream(full) << "";
    const OleDate filled = SystemClock().now();
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(running()) << "the meter runs on a full disk";
    kill(m_pid, SIGTERM);
    const auto sent = std::chrono::steady_clock::now();
    const int status = waitExit(5s);
    ASSERT_NE(status, -1) << "the meter still runs 5 s after the signal";
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 5s);
    EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1)) << status;
    holder.reset();

    const LogContents booked = log();
    EXPECT_EQ(booked.headerState, LogHeaderState::Ok);
    EXPECT_EQ(booked.skipped, 0);
    ASSERT_EQ(booked.records.size(), 1u);
    const OleDate length = booked.records[0].EndTime - booked.records[0].StartTime;
    EXPECT_GE(booked.records[0].EndTime, filled - Seconds(1.5)) << "the log holds the session up to the full disk";
    EXPECT_LE(booked.records[0].EndTime, filled + Seconds(0.5)) << "nothing went in after it";
    const ProfileFile ini(dataDir / "Quentaro.INI");
    const auto onlineZeit = ParseNumberDays(ini.read("KontoStand", "OnlineZeit").value_or(""));
    ASSERT_TRUE(onlineZeit.has_value()) << "the settings file is whole";
    EXPECT_LE(std::abs(DurationSeconds(*onlineZeit) - DurationSeconds(length)), 1) << "one save apart at most";
    EXPECT_TRUE(ini.read("Tarife", "ComPort").has_value());
    for (const auto& e : fs::directory_iterator(dataDir)) {
        EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
    }
}

// A session saved every second, killed at each moment of its save that matters: between the
// record and its account, just after a whole save, and between two saves. Each moment in a test
// of its own, from a data folder of its own, so that a parallel run spreads them.
struct SaveKill {
    const char* moment;
    MeterEvents::Kind after;
    std::chrono::milliseconds delay;
    // Whether the test starts the meter again after the kill: the notice of the unclean end.
    bool restart;
};

void PrintTo(const SaveKill& kill, std::ostream* out) {
    *out << kill.moment;
}

class SaveKillTest : public MeterProcessTest, public ::testing::WithParamInterface<SaveKill> {
  protected:
    // The start-up is done when it has written this start's LastVisit.
    std::optional<std::string> lastVisit() const {
        return ProfileFile(dataDir / "Quentaro.INI").read("KontoStand", "LastVisit");
    }
};

TEST_P(SaveKillTest, LosesAtMostASecond) {
    const SaveKill& kill = GetParam();
    MeterEvents events(device, dataDir, true);
    const std::optional<std::string> before = lastVisit();
    start();
    ASSERT_TRUE(WaitFor([&] { return log().opened && lastVisit() != before; }, 10s));
    // The port probe of the start-up follows the LastVisit write: the port is taken after it.
    events.drain();
    ASSERT_TRUE(events.waitFor(MeterEvents::ProbeDone, 5s));
    auto holder = std::make_unique<PortHolder>(device);
    ASSERT_TRUE(WaitFor([this] { return log().records.size() == 1; }, 10s));
    events.drain();
    ASSERT_TRUE(events.waitFor(kill.after, 5s));
    std::this_thread::sleep_for(kill.delay);
    ::kill(m_pid, SIGKILL);
    ASSERT_NE(waitExit(10s), -1);
    holder.reset();

    const LogContents after = log();
    EXPECT_EQ(after.headerState, LogHeaderState::Ok);
    EXPECT_EQ(after.skipped, 0);
    ASSERT_EQ(after.records.size(), 1u);
    const OleDate logged = after.records[0].EndTime - after.records[0].StartTime;
    ProfileFile ini(dataDir / "Quentaro.INI");
    const auto onlineZeit = ParseNumberDays(ini.read("KontoStand", "OnlineZeit").value_or("0"));
    ASSERT_TRUE(onlineZeit.has_value());
    // The account follows the log record of the same save: at most one save behind.
    EXPECT_LE(*onlineZeit, logged + Seconds(0.01));
    EXPECT_GE(*onlineZeit, logged - Seconds(1.5));
    const auto note = ParseNumberDays(ini.read("Laufzustand", "SitzungGesichert").value_or(""));
    ASSERT_TRUE(note.has_value()) << "the running session is noted";
    EXPECT_GT(*note, 0);
    if (!kill.restart) {
        return;
    }
    // The notice of the unclean end is up (its note is gone from the file) and waits for the
    // user; a quit signal ends the start there, and the next start says nothing more.
    const std::optional<std::string> killed = lastVisit();
    start();
    ASSERT_TRUE(WaitFor(
        [this] {
            return ProfileFile(dataDir / "Quentaro.INI").read("Laufzustand", "SitzungGesichert") ==
                   std::optional<std::string>("0");
        },
        10s));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(running()) << "the notice waits for the user";
    ::kill(m_pid, SIGTERM);
    ASSERT_NE(waitExit(10s), -1);
    EXPECT_EQ(log().records.size(), 1u) << "the notice books nothing";
    const std::optional<std::string> noticed = lastVisit();
    start();
    ASSERT_TRUE(WaitFor([&] { return lastVisit() != noticed; }, 10s)) << "the next start goes on";
    EXPECT_NE(killed, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    MeterProcess, SaveKillTest,
    ::testing::Values(SaveKill{"AtARecordsWrite", MeterEvents::LogWritten, 0ms, false},
                      SaveKill{"AfterAWholeSave", MeterEvents::SettingsWritten, 0ms, true},
                      SaveKill{"BetweenTwoSaves", MeterEvents::SettingsWritten, 500ms, false}),
    [](const ::testing::TestParamInfo<SaveKill>& info) { return std::string(info.param.moment); });

}  // namespace
}  // namespace quentaro
