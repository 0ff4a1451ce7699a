// SPDX-License-Identifier: GPL-3.0-or-later
// "net:metered" against a NetworkManager on a private bus (the test runs under dbus-run-session):
// the clock's automatic timing over the adapter that reads NetworkManager by its signals. A
// session ends when NetworkManager says the metered link is gone, and only then: not when it
// stops, restarts or falls silent, and a slow NetworkManager never holds up the clock's second.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

#include "clock/link_probe.hpp"
#include "clock/mode_display.hpp"
#include "clock/session_clock.hpp"
#include "platform/nm_stand_in.hpp"
#include "support/clock_fakes.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_dir.hpp"
#include "ui/platform/nm_metered_links.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

constexpr int kPort = 1;
const std::string kMetered = "net:metered";

// The clock's probe on the one port, as the system's probe maps it.
class MeteredPortProbe final : public OnlineProbe {
  public:
    explicit MeteredPortProbe(LinkAwarePortProbe& links) : m_links(links) {}
    bool isPortBusy(int) override { return m_links.isBusy(kMetered); }
    bool isJobActive(const ProgramState&) override { return false; }
    std::optional<LinkCounters> linkCounters(int) override { return m_links.counters(kMetered); }

  private:
    LinkAwarePortProbe& m_links;
};

// The meter's side: the adapter on the private bus, the link probe over a folder that stands for
// /sys/class/net, and the session clock in AutoAktiv on "net:metered", started as the meter does.
struct Meter {
    Meter() {
        state.settings.ComPort = kPort;
        state.settings.ComPortDevices[kPort] = kMetered;
        state.settings.startMode = StartMode::AutoAktiv;
        links.waitForFirstReading(5000);
        const bool busy = online.isPortBusy(kPort);
        SetTimingModeAtStartUp(state, busy, messages, busy ? probe.interfaceOf(kMetered) : std::string());
    }

    // The modem's interface with the bytes so far.
    void interfaceShows(uint64_t received, uint64_t sent) {
        std::filesystem::create_directories(net / "ppp0" / "statistics");
        net.write("ppp0/flags", "0x1091\n");
        net.write("ppp0/operstate", "unknown\n");
        net.write("ppp0/statistics/rx_bytes", std::to_string(received));
        net.write("ppp0/statistics/tx_bytes", std::to_string(sent));
    }
    // One second: the bus's news first (the event loop delivers it between two ticks), then 1000
    // bytes in and 100 out, then the clock's timers. Returns how long the timers took, in ms.
    qint64 second() {
        QCoreApplication::processEvents();
        fakeClock.advanceSeconds(1);
        ++seconds;
        interfaceShows(seconds * 1000, seconds * 100);
        QElapsedTimer timer;
        timer.start();
        if (state.StopUhrEnabled) {
            clock.StopUhrTick();
        }
        if (state.ComTimerEnabled) {
            clock.ComTimerTick();
        }
        return timer.elapsed();
    }
    bool running() const { return state.look.sessionState == SessionState::On; }
    // Until the adapter shows what NetworkManager said.
    bool waitForLink(bool up) {
        return QTest::qWaitFor([&] { return links.query().meteredInterface.has_value() == up; }, 5000);
    }

    test::TempDir net;
    uint64_t seconds = 0;
    ProgramState state;
    test::FakeClock fakeClock;
    test::FakeBooks books;
    test::FakeHost host;
    test::RecordingMessages messages;
    NetworkManagerMeteredLinks links{QDBusConnection::sessionBus()};
    LinkAwarePortProbe probe{&links, &messages, net.path()};
    MeteredPortProbe online{probe};
    SessionClock clock{state, fakeClock, books, online, host};
};

const test::NetworkManagerStandIn::Device kModem{QStringLiteral("ttyUSB2"), QStringLiteral("ppp0"), 1};

class MeteredOverDBus : public ::testing::Test {
  protected:
    void SetUp() override {
        test::TestApp();
        ASSERT_TRUE(nm.start()) << "run under dbus-run-session";
    }

    test::NetworkManagerStandIn nm;
};

TEST_F(MeteredOverDBus, ARestartOfNetworkManagerDuringASessionLeavesOneBooking) {
    Meter m;
    ASSERT_FALSE(m.running());
    const QString link = nm.activate(kModem);
    ASSERT_TRUE(m.waitForLink(true));
    for (int s = 0; s < 10; ++s) {
        m.second();
    }
    ASSERT_TRUE(m.running());

    // Stopped: nothing answers for a while, and nothing says the link is gone.
    nm.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.links.query().held; }, 5000));
    for (int s = 0; s < 5; ++s) {
        m.second();
    }
    EXPECT_TRUE(m.running()) << "a NetworkManager that is away ends nothing";

    // Back, first without the connection while it starts, then with the one it had under a new
    // path: the same session goes on.
    QSignalSpy settled(&m.links, &NetworkManagerMeteredLinks::settled);
    ASSERT_TRUE(nm.restart(true));
    for (int s = 0; s < 3; ++s) {
        QTest::qWait(20);
        m.second();
    }
    EXPECT_TRUE(m.running()) << "a NetworkManager still starting has not yet taken on the link";
    EXPECT_TRUE(m.links.query().held);
    nm.finishStartup();
    ASSERT_TRUE(settled.wait(5000));
    EXPECT_FALSE(m.links.query().held);
    EXPECT_EQ(m.links.query().meteredInterface, std::optional<std::string>("ppp0"));
    for (int s = 0; s < 2; ++s) {
        m.second();
    }
    ASSERT_TRUE(m.running());
    ASSERT_NE(nm.active(), QStringList{link}) << "the restart renamed the connection";

    nm.deactivate(nm.active().constFirst());
    ASSERT_TRUE(m.waitForLink(false));
    m.second();
    EXPECT_FALSE(m.running());
    ASSERT_EQ(m.books.sessionStarts.size(), 1u);
    ASSERT_EQ(m.books.log.size(), 1u);
    EXPECT_DOUBLE_EQ(m.books.log[0].realSeconds, 20.0);
    // Counted from the session's first second to its last, the one in which the link went.
    EXPECT_EQ(m.books.log[0].traffic, (LinkCounters{20000, 2000}));
}

TEST_F(MeteredOverDBus, WhatNetworkManagerSaysEndsTheSession) {
    struct Case {
        const char* what;
        void (*change)(test::NetworkManagerStandIn&, const QString& link);
    };
    const Case cases[] = {
        {"the connection is gone", [](test::NetworkManagerStandIn& nm, const QString& link) { nm.deactivate(link); }},
        {"the connection goes down", [](test::NetworkManagerStandIn& nm, const QString& link) { nm.setState(link, 3); }},
        {"the connection is no longer metered",
         [](test::NetworkManagerStandIn& nm, const QString& link) { nm.setMetered(link, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = std::make_unique<Meter>();
        const QString link = nm.activate(kModem);
        ASSERT_TRUE(m->waitForLink(true));
        for (int s = 0; s < 3; ++s) {
            m->second();
        }
        ASSERT_TRUE(m->running());
        c.change(nm, link);
        ASSERT_TRUE(m->waitForLink(false));
        m->second();
        EXPECT_FALSE(m->running());
        EXPECT_EQ(m->books.log.size(), 1u);
    }
}

TEST_F(MeteredOverDBus, ASlowOrSilentNetworkManagerNeverHoldsUpTheClock) {
    nm.setDelayMs(200);
    nm.activate(kModem);
    Meter m;
    EXPECT_EQ(m.links.query().meteredInterface, std::optional<std::string>("ppp0"))
        << "the start waits for the first answer, so a link already up is seen";
    ASSERT_EQ(m.messages.messages.size(), 1u);
    EXPECT_TRUE(m.messages.messages[0].text.starts_with(
        "Die getaktete Verbindung ppp0 (NetworkManager) besteht schon beim Start."))
        << m.messages.messages[0].text;
    qint64 slowest = 0;
    for (int s = 0; s < 5; ++s) {
        slowest = std::max(slowest, m.second());
    }
    ASSERT_TRUE(m.running());

    // A NetworkManager that comes back and never answers: the session goes on.
    nm.setSilent(true);
    ASSERT_TRUE(nm.restart());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.links.query().held; }, 5000));
    for (int s = 0; s < 60; ++s) {
        QTest::qWait(5);
        slowest = std::max(slowest, m.second());
    }
    EXPECT_TRUE(m.running());
    EXPECT_EQ(m.books.sessionStarts.size(), 1u);
    EXPECT_LT(slowest, 50) << "a tick of the clock, in ms";

    // It answers again, late: its word ends the session only once it has said so.
    nm.setSilent(false);
    QSignalSpy settled(&m.links, &NetworkManagerMeteredLinks::settled);
    ASSERT_TRUE(nm.restart());
    ASSERT_TRUE(settled.wait(5000));
    nm.deactivate(nm.active().constFirst());
    ASSERT_TRUE(m.waitForLink(false));
    m.second();
    EXPECT_FALSE(m.running());
    EXPECT_EQ(m.books.log.size(), 1u);
    EXPECT_EQ(m.messages.messages.size(), 1u) << "nothing beyond the note of the link up at the start";
}

TEST_F(MeteredOverDBus, WithoutNetworkManagerTheLinkIsFreeAndSaidSoOnce) {
    nm.stop();
    Meter m;
    for (int s = 0; s < 3; ++s) {
        m.second();
    }
    EXPECT_FALSE(m.running());
    ASSERT_EQ(m.messages.messages.size(), 1u);
    EXPECT_NE(m.messages.messages[0].text.find("NetworkManager ist nicht erreichbar"), std::string::npos);

    // One that starts later is read from then on.
    ASSERT_TRUE(nm.start());
    nm.activate(kModem);
    ASSERT_TRUE(m.waitForLink(true));
    m.second();
    EXPECT_TRUE(m.running());
    EXPECT_EQ(m.messages.messages.size(), 1u);
}

}  // namespace
}  // namespace quentaro::ui
