// SPDX-License-Identifier: GPL-3.0-or-later
// Interface state and counters read from a fake /sys/class/net.
#include "platform/net_link.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

class FakeSysClassNet : public ::testing::Test {
  protected:
    void link(const std::string& name, const char* flags, const char* operstate) {
        std::filesystem::create_directories(dir / name / "statistics");
        dir.write(name + "/flags", flags);
        dir.write(name + "/operstate", operstate);
    }
    void counters(const std::string& name, const char* rx, const char* tx) {
        dir.write(name + "/statistics/rx_bytes", rx);
        dir.write(name + "/statistics/tx_bytes", tx);
    }
    test::TempDir dir;
};

TEST_F(FakeSysClassNet, RunningMeansUpWithAnOperationalStateOfUpOrUnknown) {
    struct Case {
        const char* flags;
        const char* operstate;
        bool running;
    };
    const Case cases[] = {
        {"0x1003\n", "up\n", true},               // an Ethernet or veth link with carrier
        {"0x10d1\n", "unknown\n", true},          // ppp and tun report no operational state
        {"0x1002\n", "down\n", false},            // administratively down
        {"0x1003\n", "down\n", false},            // up, but no carrier
        {"0x1003\n", "lowerlayerdown\n", false},  // a veth whose peer is down
        {"0x1003\n", "dormant\n", false},
        {"0x1002\n", "up\n", false},  // the state lags behind a link just set down
        {"garbage\n", "up\n", false},
        {"", "up\n", false},
    };
    for (const Case& c : cases) {
        link("wwan0", c.flags, c.operstate);
        EXPECT_EQ(IsLinkRunning("wwan0", dir.path()), c.running) << c.flags << " " << c.operstate;
    }
    EXPECT_FALSE(IsLinkRunning("ppp9", dir.path())) << "a missing interface";
}

TEST_F(FakeSysClassNet, NamesThatLeaveTheRootAreNeverRead) {
    // A link named as the traversal would find it, so only the name check can refuse it.
    link("x", "0x1003", "up");
    std::filesystem::create_directories(dir / "sub");
    for (const char* name : {"../x", "sub/../x", "..", ".", "", "eth0 x", "net:x", "sixteen-letters1"}) {
        EXPECT_FALSE(IsInterfaceName(name)) << name;
        EXPECT_FALSE(IsLinkRunning(name, dir / "sub")) << name;
        EXPECT_FALSE(ReadLinkCounters(name, dir / "sub")) << name;
    }
    EXPECT_TRUE(IsInterfaceName("enp0s31f6"));
    EXPECT_TRUE(IsInterfaceName("fifteen-letters"));
}

TEST_F(FakeSysClassNet, CountersAreTheStatisticsOfTheInterface) {
    link("ppp0", "0x10d1", "unknown");
    counters("ppp0", "123456789012\n", "42\n");
    EXPECT_EQ(ReadLinkCounters("ppp0", dir.path()), (LinkCounters{123456789012, 42}));
    counters("ppp0", "18446744073709551615\n", "0\n");
    EXPECT_EQ(ReadLinkCounters("ppp0", dir.path()), (LinkCounters{UINT64_MAX, 0}));
    counters("ppp0", "-1\n", "0\n");
    EXPECT_FALSE(ReadLinkCounters("ppp0", dir.path())) << "no number";
    std::filesystem::remove(dir / "ppp0/statistics/tx_bytes");
    EXPECT_FALSE(ReadLinkCounters("ppp0", dir.path()));
    EXPECT_FALSE(ReadLinkCounters("ppp1", dir.path()));
}

TEST(NetLink, TheLoopbackOfThisMachineIsRunning) {
    if (!std::filesystem::exists(kSysClassNet / "lo")) {
        GTEST_SKIP() << "no /sys/class/net/lo here";
    }
    EXPECT_TRUE(IsLinkRunning("lo"));
    EXPECT_TRUE(ReadLinkCounters("lo").has_value());
}

}  // namespace
}  // namespace quentaro
