// The real meter as a user runs it: Quentaro95 in AutoAktiv watches a port that [ComPorts] maps
// to a plain file, and another process takes and frees that port.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/clock.hpp"
#include "records/session_log.hpp"
#include "settings/number_text.hpp"
#include "settings/profile_file.hpp"
#include "support/temp_dir.hpp"

extern char** environ;

namespace quentaro {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Polls a condition until it holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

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

    // The meter with the given command-line arguments, under the locale of the suite's run
    // unless one is given.
    void start(std::vector<std::string> args = {}, const char* locale = nullptr) {
        const char* inherited = std::getenv("LC_ALL");
        const std::string lcAll = locale != nullptr ? locale : inherited != nullptr ? inherited : "C";
        std::vector<std::string> env = {"XDG_DATA_HOME=" + (dir.path() / "data").string(),
                                        "XDG_CONFIG_HOME=" + (dir.path() / "config").string(),
                                        "XDG_RUNTIME_DIR=" + (dir.path() / "run").string(),
                                        "HOME=" + dir.path().string(),
                                        "LANG=" + lcAll,
                                        "LC_ALL=" + lcAll,
                                        "QT_QPA_PLATFORM=offscreen"};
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
        std::string program = QUENTARO_METER;
        std::vector<char*> argv = {program.data()};
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    }
    void stop() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }
    // Waits for the meter to end by itself; false if it still runs after the limit.
    bool ended(std::chrono::milliseconds limit) {
        int status = 0;
        const bool done = WaitFor([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }, limit);
        if (done) {
            m_pid = -1;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        return done;
    }
    LogContents log() const { return ReadLog(dataDir / "QUENTARO.LOG"); }
    bool running() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

    test::TempDir dir;
    fs::path dataDir;
    fs::path device;
    pid_t m_pid = -1;
};

TEST_F(MeterProcessTest, PortTakenAndFreedTimesOneSession) {
    start();
    // The start-up is done when it has written LastVisit and created the log.
    ASSERT_TRUE(WaitFor(
        [this] { return ProfileFile(dataDir / "Quentaro.INI").read("KontoStand", "LastVisit").has_value(); },
        10s));
    ASSERT_TRUE(WaitFor([this] { return log().opened; }, 10s));
    std::this_thread::sleep_for(1200ms);
    EXPECT_TRUE(log().records.empty()) << "a free port times nothing";

    const auto taken = std::chrono::steady_clock::now();
    auto holder = std::make_unique<PortHolder>(device);
    // With a save at every tick, a running session shows in the log at once.
    ASSERT_TRUE(WaitFor([this] { return log().records.size() == 1; }, 3s));
    EXPECT_LT(std::chrono::steady_clock::now() - taken, 2500ms) << "the session starts within about a second";
    std::this_thread::sleep_for(2s);
    holder->release();

    // Once the port is free, the record stops growing: the session has ended.
    OleDate end = 0;
    ASSERT_TRUE(WaitFor(
        [this, &end] {
            const LogContents now = log();
            if (now.records.size() != 1) {
                return false;
            }
            const bool settled = now.records[0].EndTime == end;
            end = now.records[0].EndTime;
            if (!settled) {
                std::this_thread::sleep_for(1500ms);
            }
            return settled;
        },
        10s));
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
    start({"sleep 6"}, "de_DE.UTF-8");
    ASSERT_TRUE(
        WaitFor([&] { return ProfileFile(iniPath).read("KontoStand", "LastVisit").has_value(); }, 10s));
    ASSERT_TRUE(WaitFor([this] { return log().opened; }, 10s));
    {
        PortHolder holder(device);
        ASSERT_TRUE(WaitFor([this] { return log().records.size() == 1; }, 3s));
        std::this_thread::sleep_for(2s);
    }
    ASSERT_TRUE(ended(15s)) << "the meter ends with its job";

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
    EXPECT_NE(ParseNumberMoney(booked[0].value_or("")).value_or(Money()), Money())
        << "the session cost something";

    for (int restart = 1; restart <= 2; ++restart) {
        start({"true"}, "de_DE.UTF-8");
        ASSERT_TRUE(ended(15s)) << "restart " << restart;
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
