// SPDX-License-Identifier: GPL-3.0-or-later
// A data plan from the meter's start to the companion's status: a billing period from the 15th,
// 10 MB included and 5 MB blocks at 1,00, 12 MB over a link whose counters move as bytes pass.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "clock/file_session_books.hpp"
#include "clock/link_probe.hpp"
#include "clock/session_clock.hpp"
#include "companion_run.hpp"
#include "records/budget_alerts.hpp"
#include "regional/number_text.hpp"
#include "settings/profile_file.hpp"
#include "startup/startup.hpp"
#include "startup/system_services.hpp"
#include "support/clock_fakes.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

constexpr uint64_t kMB = 1'000'000;

// The link of the test. Where the test may make network interfaces, a veth pair whose far end
// lives in a network namespace of its own, so nothing else on the machine sends on it or sees
// it; the near end's counters in /sys/class/net count the frames the test sends. Elsewhere a
// folder laid out as /sys/class/net, whose counters the test moves by hand.
class TestLink {
  public:
    TestLink() {
        const std::string tag = std::to_string(getpid() % 100000);
        name = "qpa" + tag;
        m_peer = "qpb" + tag;
        m_netns = "qpn" + tag;
        if (Run("ip netns add " + m_netns) && Run("ip link add " + name + " type veth peer name " + m_peer) &&
            Run("ip link set " + m_peer + " netns " + m_netns) &&
            Run("ip -n " + m_netns + " link set " + m_peer + " up") && Run("ip link set " + name + " up")) {
            real = true;
            root = kSysClassNet;
            return;
        }
        RemoveInterfaces();
        name = "fake0";
        root = m_folder.path();
        std::filesystem::create_directories(root / name / "statistics");
        WriteCounters({});
    }
    ~TestLink() { RemoveInterfaces(); }
    TestLink(const TestLink&) = delete;
    TestLink& operator=(const TestLink&) = delete;

    LinkCounters counters() const { return ReadLinkCounters(name, root).value_or(LinkCounters{}); }

    // Sends about `bytes` out of the link: whole Ethernet frames of 1500 bytes.
    void send(uint64_t bytes) {
        if (!real) {
            LinkCounters c = counters();
            c.sent += bytes;
            WriteCounters(c);
            return;
        }
        const int fd = socket(AF_PACKET, SOCK_RAW, htons(ETH_P_ALL));
        ASSERT_GE(fd, 0);
        sockaddr_ll to{};
        to.sll_family = AF_PACKET;
        to.sll_ifindex = static_cast<int>(if_nametoindex(name.c_str()));
        to.sll_halen = ETH_ALEN;
        std::vector<unsigned char> frame(1500, 0);
        // Broadcast to the peer, an experimental EtherType no stack takes up.
        std::fill_n(frame.begin(), 6, 0xFF);
        frame[12] = 0x88;
        frame[13] = 0xB5;
        std::fill_n(to.sll_addr, 6, 0xFF);
        for (uint64_t sent = 0; sent < bytes; sent += frame.size()) {
            const ssize_t n = sendto(fd, frame.data(), frame.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            if (n < 0) {
                usleep(1000);  // the queue is full: let it drain, then send the frame again
                sent -= frame.size();
            }
        }
        close(fd);
    }

    bool real = false;
    std::string name;
    std::filesystem::path root;

  private:
    static bool Run(const std::string& command) {
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }
    void RemoveInterfaces() {
        (void)Run("ip link del " + name);
        (void)Run("ip netns del " + m_netns);
    }
    void WriteCounters(const LinkCounters& c) {
        std::ofstream(root / name / "statistics" / "rx_bytes") << c.received << "\n";
        std::ofstream(root / name / "statistics" / "tx_bytes") << c.sent << "\n";
    }

    std::string m_peer;
    std::string m_netns;
    test::TempDir m_folder;
};

class Recorder final : public AlertNotifier {
  public:
    void notify(const AlertNotice& n, std::function<void(bool)> done) override {
        titles.push_back(n.title);
        done(true);
    }
    std::vector<std::string> titles;
};

// The books of the meter, with a kill between the log's write and the account's at the save
// the test names.
class KillableBooks final : public SessionBooks {
  public:
    explicit KillableBooks(FileSessionBooks& books) : m_books(books) {}
    IntervalCosts price(const ProgramState& s, const SessionSpan& span) override { return m_books.price(s, span); }
    void writeLogRecord(const ProgramState& s, const SessionSpan& span, Money tel, Money zet, Money volume) override {
        if (!killed) {
            m_books.writeLogRecord(s, span, tel, zet, volume);
        }
    }
    void noteSessionStart(const ProgramState& s, OleDate start) override { m_books.noteSessionStart(s, start); }
    void saveAccount(const ProgramState& s, const AccountBooking& b) override {
        if (killAtNextAccount) {
            killed = true;  // the process is gone: nothing more reaches the files
        }
        if (!killed) {
            m_books.saveAccount(s, b);
        }
    }
    void saveProgramEndSettings(const ProgramState& s, bool normal) override {
        if (!killed) {
            m_books.saveProgramEndSettings(s, normal);
        }
    }
    bool closePeriod(ProgramState& s, OleDate now) override { return !killed && m_books.closePeriod(s, now); }
    std::optional<std::string> resolveSpecialDays(ProgramState& s, int year) override {
        return m_books.resolveSpecialDays(s, year);
    }
    bool killAtNextAccount = false;
    bool killed = false;

  private:
    FileSessionBooks& m_books;
};

// One run of the meter, from its start-up to its end or its kill.
struct MeterRun {
    MeterRun(const std::filesystem::path& data, const std::filesystem::path& config, test::FakeClock& clock,
        const TestLink& link, Recorder& notices)
        : winIni(config / "win.ini"),
          services{clock, messages, winIni, instance, ports, jobs, data, config / "dev", ""},
          state(RunStartup(services)),
          links(nullptr, nullptr, link.root),
          probe(state, links),
          fileBooks(clock),
          books(fileBooks),
          alerts(notices),
          session(state, clock, books, probe, host) {
        fileBooks.setBudgetAlerts(&alerts);
    }

    struct NoOtherRun final : InstanceCheck {
        bool anotherInstanceRunning() override { return false; }
        bool holdsTheLock() override { return true; }
    };
    struct FreePorts final : PortProbe {
        bool isPortBusy(const std::string&) override { return false; }
    };
    struct NoJobs final : JobLauncher {
        JobStartResult start(const std::string&) override { return {}; }
    };

    test::RecordingMessages messages;
    ProfileFile winIni;
    NoOtherRun instance;
    FreePorts ports;
    NoJobs jobs;
    StartupServices services;
    ProgramState state;
    LinkAwarePortProbe links;
    SystemOnlineProbe probe;
    FileSessionBooks fileBooks;
    KillableBooks books;
    BudgetAlerts alerts;
    test::FakeHost host;
    SessionClock session;
};

class DataPlanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        config.write("win.ini", "");
        // The first start makes the settings file; then the user sets the plan and the link.
        { MeterRun first(data.path(), config.path(), clock, link, notices); }
        ProfileFile ini(data / "Quentaro.INI");
        ASSERT_TRUE(ini.write({{"Abrechnung", "Stichtag", "15"},
                               {"Datentarif", "Inklusive", "10"},
                               {"Datentarif", "Blockgroesse", "5"},
                               {"Datentarif", "Blockpreis", " 1"},
                               {"KontoStand", "Budget", " 1000"},
                               {"ComPorts", "COM2", "net:" + link.name},
                               {"Anzeige", "AutoSaveInterval", "1"}}));
    }

    std::unique_ptr<MeterRun> start() { return std::make_unique<MeterRun>(data.path(), config.path(), clock, link, notices); }

    // A session of `bytes` through the link, booked at its end.
    void session(MeterRun& run, uint64_t bytes) {
        run.session.ToggleSession();
        link.send(bytes);
        clock.advanceSeconds(120);
        run.session.StopUhrTick();
        run.session.ToggleSession();
    }

    std::string status() {
        cli::CliEnvironment env;
        return cli::RunCompanion({"status", "--json", "--dir", data.path().string()}, env, clock).out;
    }
    static uint64_t Member(const std::string& json, const std::string& key) {
        const size_t at = json.find("\"" + key + "\": ");
        return at == std::string::npos ? 0 : std::stoull(json.substr(at + key.size() + 4));
    }
    std::string Text(const std::string& json, const std::string& key) {
        const size_t at = json.find("\"" + key + "\": \"");
        return at == std::string::npos ? "" : json.substr(at + key.size() + 5, json.find('"', at + key.size() + 5) - at - key.size() - 5);
    }

    test::TempDir data;
    test::TempDir config;
    test::FakeClock clock{FromCivil(1997, 1, 20, 10, 0, 0)};
    TestLink link;
    Recorder notices;
};

TEST_F(DataPlanTest, TwelveMegabytesOfTenCostOneBlockAndWarnOnceThroughRestartsAndAKill) {
    std::cout << (link.real ? "a veth pair, its far end in a network namespace of its own\n"
                            : "a folder of counters laid out as /sys/class/net\n");
    const LinkCounters before = link.counters();
    Money onlineBefore;
    {
        auto run = start();
        onlineBefore = run->state.session.OnlineKonto;
        session(*run, 8'500'000);  // 85 %: the first threshold
        ASSERT_TRUE(run->session.ProgramEnd());
    }
    ASSERT_EQ(notices.titles.size(), 1u);
    EXPECT_EQ(notices.titles[0], "Quentaro: 80 % des Inklusivvolumens verbraucht");
    const std::string afterFirst = status();
    // A start with nothing to do changes nothing.
    { auto run = start(); ASSERT_TRUE(run->session.ProgramEnd()); }
    EXPECT_EQ(status(), afterFirst);

    {
        // The second session passes the included volume; a kill comes between the log's write
        // and the account's at its periodic save, after the whole session went out.
        auto run = start();
        run->session.ToggleSession();
        link.send(3'500'000);
        clock.advanceSeconds(90);
        run->books.killAtNextAccount = true;
        run->session.StopUhrTick();
        ASSERT_TRUE(run->books.killed);
    }
    const LinkCounters after = link.counters();
    const uint64_t counted = (after.received - before.received) + (after.sent - before.sent);
    {
        // The start after the kill books from the log and its side file what the account lacks.
        auto run = start();
        ASSERT_TRUE(run->session.ProgramEnd());
    }
    const std::string json = status();
    EXPECT_NE(json.find("\"period\": {\"from\": \"1997-01-15\", \"to\": \"1997-02-14\"}"), std::string::npos)
        << json;
    const uint64_t used = Member(json, "used_bytes");
    EXPECT_NEAR(static_cast<double>(used), static_cast<double>(counted), counted * 0.01) << json;
    EXPECT_GE(used, 12 * kMB);
    EXPECT_EQ(Member(json, "included_bytes"), 10 * kMB);
    EXPECT_EQ(Text(json, "cost"), "1.0000") << json;
    // The block is online cost of the session that began it: the account holds it.
    const ProfileFile ini(data / "Quentaro.INI");
    const Money online = ParseNumberMoney(ReadProfileString(ini, "KontoStand", "Quentaro", "0")).value();
    EXPECT_GE(online - onlineBefore, Money::FromUnits(1));
    // And the spending, which the budget share and the alerts go by, grows by it on top of the
    // fee, whatever is left of the free hours.
    const auto usage = [this](const std::string& j) { return ParseNumberMoney(Text(j, "budget_usage")).value(); };
    EXPECT_GE(usage(json) - usage(afterFirst), Money::FromUnits(1)) << json;
    ASSERT_EQ(notices.titles.size(), 2u) << "80 % and 100 %, each once";
    EXPECT_EQ(notices.titles[1], "Quentaro: 100 % des Inklusivvolumens verbraucht");

    // The last day of the period keeps it; the 15th starts the next one at 0.
    clock.set(FromCivil(1997, 2, 14, 23, 0, 0));
    { auto run = start(); ASSERT_TRUE(run->session.ProgramEnd()); }
    EXPECT_EQ(Member(status(), "used_bytes"), used);
    clock.set(FromCivil(1997, 2, 15, 8, 0, 0));
    {
        auto run = start();
        EXPECT_EQ(run->state.session.PeriodTraffic, LinkCounters{});
        ASSERT_TRUE(run->session.ProgramEnd());
    }
    const std::string next = status();
    EXPECT_NE(next.find("\"period\": {\"from\": \"1997-02-15\", \"to\": \"1997-03-14\"}"), std::string::npos)
        << next;
    EXPECT_EQ(Member(next, "used_bytes"), 0u);
    EXPECT_EQ(Text(next, "cost"), "0.0000");
    EXPECT_EQ(ReadProfileString(ini, "JahresVolumen", "Jan", "-"), std::to_string(used));
    EXPECT_EQ(notices.titles.size(), 2u);
}

}  // namespace
}  // namespace quentaro
