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
#include <string>
#include <thread>
#include <vector>

#include "records/session_log.hpp"
#include "regional/number_text.hpp"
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

    void start() {
        std::vector<std::string> env = {"XDG_DATA_HOME=" + (dir.path() / "data").string(),
                                        "XDG_CONFIG_HOME=" + (dir.path() / "config").string(),
                                        "XDG_RUNTIME_DIR=" + (dir.path() / "run").string(),
                                        "HOME=" + dir.path().string(),
                                        "LC_ALL=C",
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
        char* argv[] = {program.data(), nullptr};
        ASSERT_EQ(posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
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

}  // namespace
}  // namespace quentaro
