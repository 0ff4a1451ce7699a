// SPDX-License-Identifier: GPL-3.0-or-later
// The port sources of the automatic modes: devices, network interfaces, NetworkManager.
#include "clock/link_probe.hpp"

#include <gtest/gtest.h>

#include "support/recording_messages.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

// Checks how a port entry is read and when the source behind it counts as busy: a device, a
// network interface or NetworkManager's metered connection. The fixture imitates the kernel's
// interface files in a temporary directory and gives the probe a scripted answer in place of
// NetworkManager's, so a test sets up both and then asks isBusy and counters. The probe remembers
// things between calls, such as the last metered interface and the warning already given, so the
// order of calls within a test matters.
class FakeMeteredLinks final : public MeteredLinks {
  public:
    Answer query() override {
        ++queries;
        return answer;
    }
    Answer answer;
    int queries = 0;
};

class LinkProbeTest : public ::testing::Test {
  protected:
    // A second call with the same name overwrites the files, and the byte counts fall back to 0
    // unless new ones are given. The flags are the same in each call, so operstate is what tells a
    // running link from a stopped one.
    void link(const std::string& name, const char* operstate, const char* rx = "0", const char* tx = "0") {
        std::filesystem::create_directories(net / name / "statistics");
        net.write(name + "/flags", "0x1003\n");
        net.write(name + "/operstate", operstate);
        net.write(name + "/statistics/rx_bytes", rx);
        net.write(name + "/statistics/tx_bytes", tx);
    }

    test::TempDir net;
    test::TempDir locks;
    FakeMeteredLinks metered;
    test::RecordingMessages messages;
    // Declared last because members are built in declaration order and this initialiser already
    // uses the directories and the fakes.
    LinkAwarePortProbe probe{&metered, &messages, net.path(), PortProbeOptions{{locks.path()}}};
};

TEST_F(LinkProbeTest, EntriesNameTheirSource) {
    // Port 2 has spaces that must be trimmed, and port 4 has no entry, so it falls back to
    // /dev/ttyS4. The COM number is the port plus one.
    const std::map<int, std::string> entries = {
        {0, "ttyUSB0"}, {1, "net:ppp0"}, {2, " net:metered "}, {3, "/dev/modem"}};
    struct Case {
        int port;
        PortSource::Kind kind;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {0, PortSource::Kind::Device, "/dev/ttyUSB0", "COM1 = /dev/ttyUSB0"},
        {1, PortSource::Kind::Interface, "ppp0", "COM2 = ppp0"},
        {2, PortSource::Kind::Metered, "", "COM3 = getaktete Verbindung (NetworkManager)"},
        {3, PortSource::Kind::Device, "/dev/modem", "COM4 = /dev/modem"},
        {4, PortSource::Kind::Device, "/dev/ttyS4", "COM5 = /dev/ttyS4"},
    };
    for (const Case& c : cases) {
        const PortSource source = PortSourceOf(ComDevicePath(c.port, entries));
        EXPECT_EQ(source.kind, c.kind) << c.port;
        EXPECT_EQ(source.name, c.name) << c.port;
        EXPECT_EQ(PortSourceText(c.port, entries), c.text);
    }
}

TEST_F(LinkProbeTest, AnInterfaceIsBusyWhileItRunsAndIsNeverOpenedAsADevice) {
    EXPECT_FALSE(probe.isBusy("net:wwan0"))
        << "a missing interface is free, not a port that cannot be opened";
    link("wwan0", "up\n", "1000", "200");
    EXPECT_TRUE(probe.isBusy("net:wwan0"));
    EXPECT_EQ(probe.counters("net:wwan0"), (LinkCounters{1000, 200}));
    link("wwan0", "down\n");
    EXPECT_FALSE(probe.isBusy("net:wwan0"));
    EXPECT_FALSE(probe.isBusy("net:../wwan0"));
    // A device is still the device probe's: a missing one is busy, and it has no counters.
    EXPECT_TRUE(probe.isBusy((net / "ttyMissing").string()));
    EXPECT_FALSE(probe.counters((net / "ttyMissing").string()));
    EXPECT_TRUE(messages.messages.empty());
    // An interface named directly is judged from its files alone, without asking NetworkManager.
    EXPECT_EQ(metered.queries, 0);
}

TEST_F(LinkProbeTest, MeteredIsBusyWhileNetworkManagerHasAMeteredConnection) {
    // An empty optional means that there is no metered connection. An empty string, further down,
    // means that there is one but no interface to read bytes from: busy, yet without counters.
    metered.answer = {true, std::nullopt};
    EXPECT_FALSE(probe.isBusy("net:metered"));
    link("wwan0", "up\n", "77", "11");
    metered.answer = {true, "wwan0"};
    EXPECT_TRUE(probe.isBusy("net:metered"));
    EXPECT_EQ(probe.counters("net:metered"), (LinkCounters{77, 11}));
    metered.answer = {true, ""};
    EXPECT_TRUE(probe.isBusy("net:metered")) << "a metered connection without an interface of its own";
    EXPECT_FALSE(probe.counters("net:metered"));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(LinkProbeTest, TheLastSecondOfAMeteredLinkIsCountedAfterNetworkManagerSaysItIsGone) {
    link("ppp0", "unknown\n", "500", "50");
    metered.answer = {true, "ppp0"};
    // This call also makes the probe remember ppp0, which the reads after the connection is gone
    // depend on.
    ASSERT_EQ(probe.counters("net:metered"), (LinkCounters{500, 50}));
    link("ppp0", "down\n", "900", "70");
    metered.answer = {true, std::nullopt};
    EXPECT_FALSE(probe.isBusy("net:metered"));
    EXPECT_EQ(probe.counters("net:metered"), (LinkCounters{900, 70})) << "the interface still shows them";
    std::filesystem::remove_all(net / "ppp0");
    EXPECT_FALSE(probe.counters("net:metered"));
}

TEST_F(LinkProbeTest, WhileNetworkManagerIsAwayItsLastLinkHoldsAsLongAsTheKernelHasIt) {
    link("ppp0", "unknown\n", "500", "50");
    // The third field marks an answer that is only the last known one, so the probe checks the
    // interface itself. An operstate of unknown counts as running here.
    metered.answer = {true, "ppp0", true};
    EXPECT_TRUE(probe.isBusy("net:metered")) << "no answer is no word that the link is gone";
    EXPECT_EQ(probe.counters("net:metered"), (LinkCounters{500, 50}));
    metered.answer = {true, "", true};
    EXPECT_TRUE(probe.isBusy("net:metered")) << "a link without an interface of its own has nothing to check";
    metered.answer = {true, "ppp0", true};
    std::filesystem::remove_all(net / "ppp0");
    EXPECT_FALSE(probe.isBusy("net:metered")) << "the modem hung up while NetworkManager was away";
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(LinkProbeTest, WithoutNetworkManagerMeteredIsFreeWithOneWarning) {
    metered.answer = {false, std::nullopt};
    // Repeated polls must not repeat the warning, so five ticks leave a single message.
    for (int tick = 0; tick < 5; ++tick) {
        EXPECT_FALSE(probe.isBusy("net:metered"));
    }
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("NetworkManager"), std::string::npos);

    // Both pointers may be null: the metered entry is then free and there is nowhere to send a
    // warning.
    LinkAwarePortProbe withoutAdapter(nullptr, nullptr, net.path());
    EXPECT_FALSE(withoutAdapter.isBusy("net:metered"));
}

}  // namespace
}  // namespace quentaro
