// SPDX-License-Identifier: GPL-3.0-or-later
// The action at the limit against a NetworkManager and a notification service on a private bus
// (the test runs under dbus-run-session): the connection ends after the countdown, and
// "Verbindung halten" in the notification keeps it.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

#include "clock/limit_guard.hpp"
#include "support/regional.hpp"
#include "ui/platform/desktop_limit_actions.hpp"
#include "ui_test_app.hpp"
#include "platform/nm_stand_in.hpp"

namespace quentaro::ui {

// The desktop's notification service: what was shown, replaced and closed; it can press a button.
class CountdownListener final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    QList<uint> replaced;  // the replaces_id of each Notify
    QStringList bodies;
    QStringList actions;  // of the last Notify
    QList<uint> closed;

  public slots:
    // QtDBus builds the method's D-Bus signature from these parameter types, so changing one would
    // keep the meter's calls from reaching the slot.
    uint Notify(const QString&, uint replacesId, const QString&, const QString&, const QString& body,
                const QStringList& buttons, const QVariantMap&, int) {
        replaced << replacesId;
        bodies << body;
        actions = buttons;
        // The same id for each call: a sender that hands it back shows up in replaced as 0 for the
        // first notification and 7 for those after it.
        return 7;
    }
    void CloseNotification(uint id) { closed << id; }
    void Ping() {}
};

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

class LimitOverDBus : public ::testing::Test {
  protected:
    void SetUp() override {
        test::TestApp();
        // A named connection of its own, apart from sessionBus(), which the actions use: the
        // notifications really cross the bus between two peers.
        listenerBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener"));
        ASSERT_TRUE(listenerBus.isConnected()) << "run under dbus-run-session";
        ASSERT_TRUE(listenerBus.registerObject(kPath, &listener, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(listenerBus.registerService(kService));
        ASSERT_TRUE(nm.start());
        actions.setReporter([this](const std::string& line) { reports.push_back(line); });
        // The actions only emit the request; this connection carries it to the guard. Without it,
        // pressing the button would not stop the countdown.
        QObject::connect(&actions, &DesktopLimitActions::holdRequested, [this] { guard.hold(); });
        in.enabled = true;
        in.sessionRunning = true;
        // 31 spent of a budget of 30, so the limit is passed from the first tick on.
        in.figures = {Money::FromUnits(31), Money::FromUnits(30)};
    }
    // Gives up the service name and the connection's name, so that the next test in this process
    // can take both again.
    void TearDown() override {
        listenerBus.unregisterService(kService);
        listenerBus.unregisterObject(kPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
    }

    // Waits until every message sent so far on the meter's connection has been handled.
    static void Drain() {
        // Sent on the connection that carries the notifications. D-Bus keeps the order between two
        // peers, so the answer to Ping comes after the listener has handled each earlier Notify.
        QDBusMessage ping = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Ping"));
        QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(ping, 5000));
        // Waiting runs the event loop, which also serves the listener's slots in this same thread;
        // a blocking call would keep them from running.
        QSignalSpy done(&watcher, &QDBusPendingCallWatcher::finished);
        ASSERT_TRUE(done.wait(5000));
    }
    // Both ends are included, and t is simulated time in seconds. Draining after each tick brings
    // back the id from Notify before the next tick, which needs it to replace the notification.
    void RunSeconds(int from, int to) {
        for (int t = from; t <= to; ++t) {
            guard.tick(in, rs, t);
            Drain();
        }
    }

    // QDBusConnection has no default constructor, so this is a placeholder until SetUp assigns the
    // real connection.
    QDBusConnection listenerBus{QString()};
    CountdownListener listener;
    test::NetworkManagerStandIn nm;
    DesktopLimitActions actions{QDBusConnection::sessionBus(), QDBusConnection::sessionBus()};
    // Declared after actions because it is built on it: members are constructed in this order and
    // destroyed in reverse.
    LimitGuard guard{actions};
    LimitInputs in;
    RegionalSettings rs = test::GermanSettings();
    std::vector<std::string> reports;
};

TEST_F(LimitOverDBus, TheMeteredConnectionEndsAfterTheCountdown) {
    // An unmetered link beside the metered one. It must stay up, which the comparison with the
    // metered path alone checks at the end.
    nm.activate({QStringLiteral("eth0"), QString(), 2});
    const QString metered = nm.activate({QStringLiteral("wwan0"), QString(), 1});
    in.source = {PortSource::Kind::Metered, ""};
    RunSeconds(0, 59);
    EXPECT_TRUE(nm.deactivated().isEmpty()) << "nothing ends during the countdown";
    // One notification a second, from t = 0 to t = 59.
    ASSERT_EQ(listener.replaced.size(), 60);
    EXPECT_EQ(listener.replaced.front(), 0u);
    EXPECT_EQ(listener.replaced.back(), 7u) << "the countdown replaces its own notification";
    // The list holds pairs of key and label; the key "halten" is what ActionInvoked sends back
    // when the button is pressed.
    EXPECT_EQ(listener.actions, (QStringList{QStringLiteral("halten"), QStringLiteral("Verbindung halten")}));
    // At t = 59, one of the 60 seconds is left.
    EXPECT_TRUE(listener.bodies.back().endsWith(QStringLiteral("getaktete Verbindung in 1 s."))) << listener.bodies.back().toStdString();
    // The countdown is over at t = 60; the tick after it shows that the link is ended and reported
    // just once.
    RunSeconds(60, 61);
    EXPECT_EQ(nm.deactivated(), QStringList{metered});
    EXPECT_EQ(listener.closed, QList<uint>{7u});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Quentaro hat die getaktete Verbindung getrennt: Das Budget von 30,00 DM ist erreicht (31,00 DM).");
}

TEST_F(LimitOverDBus, HoldingInTheNotificationKeepsTheConnection) {
    // A modem: NetworkManager's device is the serial port, the traffic runs over ppp0.
    nm.activate({QStringLiteral("ttyUSB2"), QStringLiteral("ppp0"), 0});
    // Names the interface that carries the traffic, not the device ttyUSB2, so the connection has
    // to be found by its second name.
    in.source = {PortSource::Kind::Interface, "ppp0"};
    RunSeconds(0, 10);
    ASSERT_TRUE(guard.counting());
    // Has to exist before the press is sent, or the signal could pass unrecorded.
    QSignalSpy held(&actions, &DesktopLimitActions::holdRequested);
    QDBusMessage press = QDBusMessage::createSignal(kPath, kService, QStringLiteral("ActionInvoked"));
    // The id is the one Notify returned, and it must be unsigned to give the signal its D-Bus
    // type.
    press << 7u << QStringLiteral("halten");
    ASSERT_TRUE(listenerBus.send(press));
    ASSERT_TRUE(held.wait(5000));
    // Runs well past t = 60, where the connection would have ended without the hold.
    RunSeconds(11, 120);
    EXPECT_TRUE(nm.deactivated().isEmpty());
    EXPECT_FALSE(guard.counting());
    EXPECT_EQ(listener.closed, QList<uint>{7u});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Die Verbindung wird gehalten: Das Budget von 30,00 DM ist erreicht (31,00 DM).");
}

TEST_F(LimitOverDBus, ALinkNetworkManagerDoesNotManageIsOnlyReported) {
    nm.activate({QStringLiteral("eth0"), QString(), 0});
    in.source = {PortSource::Kind::Interface, "ppp0"};
    RunSeconds(0, 90);
    // Not even a countdown appears for a link that cannot be ended, and the 91 ticks bring a
    // single report.
    EXPECT_TRUE(listener.replaced.isEmpty());
    EXPECT_TRUE(nm.deactivated().isEmpty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("die Verbindung ppp0 wird nicht von NetworkManager verwaltet"), std::string::npos);
}

// What the guard sees comes from the program's state: over the budget, or past the included
// volume of a plan, with a session running, Trennen decides alone whether the metered
// connection is ended after the countdown.
TEST_F(LimitOverDBus, TrennenInTheSettingsDecidesWhetherTheConnectionEnds) {
    const struct {
        const char* name;
        int16_t trennen;
        int64_t onlineUnits;   // the online account: 29 + the telephone's 2 is over the budget of 30
        uint64_t periodBytes;  // the period's volume before the session; the plan includes 10 MB
        bool ends;
    } cases[] = {
        {"budget, Trennen=0", 0, 29, 0, false},
        {"volume, Trennen=0", 0, 10, 12'000'000, false},
        {"budget, Trennen=1", 1, 29, 0, true},
        {"volume, Trennen=1", 1, 10, 12'000'000, true},
        {"neither, Trennen=1", 1, 10, 9'000'000, false},
    };
    QString metered = nm.activate({QStringLiteral("wwan0"), QString(), 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = nm.deactivated();
        listener.replaced.clear();
        reports.clear();
        ProgramState state;
        state.settings.regional = rs;
        state.settings.LimitDisconnect = c.trennen;
        state.settings.Budget = Money::FromUnits(30);
        // With no online fee and a telephone account of just its fee of 2, the spending is 29 + 2
        // = 31 or 10 + 2 = 12 against 30.
        state.settings.ZetTarif = Money();
        state.settings.TelTarif = Money::FromUnits(2);
        state.settings.PlanIncludedMb = 10;
        state.settings.ComPort = 2;
        // Port 2 stands for the metered connection, which is how the inputs come to name the link
        // activated above.
        state.settings.ComPortDevices = {{2, "net:metered"}};
        state.session.OnlineKonto = Money::FromUnits(c.onlineUnits);
        state.session.TelKonto = Money::FromUnits(2);
        state.session.PeriodTraffic = {c.periodBytes, 0};
        state.look.sessionState = SessionState::On;
        in = LimitInputsOf(state, IntervalCosts{}, FromCivil(1997, 1, 20, 12, 0, 0));
        EXPECT_EQ(in.enabled, c.trennen != 0);
        // A guard of its own for each case, because t starts again at 0 and no countdown may carry
        // over from the case before.
        LimitGuard fresh(actions);
        for (int t = 0; t <= 90; ++t) {
            fresh.tick(in, rs, t);
            Drain();
        }
        EXPECT_EQ(nm.deactivated(), c.ends ? before + QStringList{metered} : before);
        EXPECT_EQ(listener.replaced.isEmpty(), !c.ends) << "no countdown unless it ends";
        ASSERT_EQ(reports.size(), c.ends ? 1u : 0u);
        if (c.ends) {
            // Among the cases that end the connection, only the volume case has traffic, so this
            // picks the expected reason.
            EXPECT_NE(reports[0].find(c.periodBytes > 0 ? "Das Inklusivvolumen von 10,0 MB ist verbraucht"
                                                        : "Das Budget von 30,00 DM ist erreicht"),
                      std::string::npos)
                << reports[0];
            // The connection was ended, so the next case needs a new one, and its path replaces
            // the old one in the comparison.
            metered = nm.activate({QStringLiteral("wwan0"), QString(), 1});
        }
    }
}

// Trennen turned off while the countdown runs: the warning goes, and nothing is ended later.
TEST_F(LimitOverDBus, TurningTrennenOffDuringTheCountdownKeepsTheConnection) {
    nm.activate({QStringLiteral("wwan0"), QString(), 1});
    in.source = {PortSource::Kind::Metered, ""};
    RunSeconds(0, 20);
    ASSERT_TRUE(guard.counting());
    in.enabled = false;
    RunSeconds(21, 120);
    EXPECT_FALSE(guard.counting());
    EXPECT_TRUE(nm.deactivated().isEmpty());
    EXPECT_EQ(listener.closed, QList<uint>{7u}) << "the countdown's notification is taken away";
    // Turning the setting off is not a hold: the notification goes away without the report that
    // holding brings.
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace quentaro::ui

#include "limit_dbus.moc"
