// SPDX-License-Identifier: GPL-3.0-or-later
// Budget alerts reaching a notification service on a private session bus (the test runs under
// dbus-run-session): a session crossing 80 % of the budget, a second one above it, one crossing
// 100 %, then a restart of the meter.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

#include "clock/file_session_books.hpp"
#include "clock/session_clock.hpp"
#include "records/session_log.hpp"
#include "settings/profile_file.hpp"
#include "support/clock_fakes.hpp"
#include "support/fake_clock.hpp"
#include "support/temp_dir.hpp"
#include "tariff/load_tariff.hpp"
#include "ui/platform/desktop_notifier.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {

// The notification service of a desktop, as far as the meter uses it.
class NotificationListener final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    QStringList summaries;
    QStringList bodies;

  public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout) {
        (void)appName;
        (void)replacesId;
        (void)appIcon;
        (void)actions;
        (void)hints;
        (void)timeout;
        summaries << summary;
        bodies << body;
        return static_cast<uint>(summaries.size());
    }
    // Answered after every message sent before it: the test's way to know nothing is on its way.
    void Ping() {}
};

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// Waits until every message the meter's connection sent so far has reached the listener.
void Drain() {
    QDBusMessage ping = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Ping"));
    QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(ping, 5000));
    QSignalSpy done(&watcher, &QDBusPendingCallWatcher::finished);
    ASSERT_TRUE(done.wait(5000));
    ASSERT_FALSE(watcher.isError()) << watcher.error().message().toStdString();
}

class BudgetNotificationTest : public ::testing::Test {
  protected:
    BudgetNotificationTest() {
        test::TestApp();
        state.settings.ProgramDir = dir.path();
        state.settings.IniFile = dir / "Quentaro.INI";
        state.settings.ScriptCountry = 0;
        LoadTariff(state.tariff, state.zoneList, state.settings, nullptr, fakeClock.now());
        // No fees, so the spending is the two accounts: 7,50 of 10,00 spent before the first session.
        state.settings.ZetTarif = Money();
        state.settings.TelTarif = Money();
        state.settings.ZetStunde = Money();
        state.settings.Budget = Money::FromUnits(10);
        state.session.TelKonto = Money::FromRaw(75000);
        state.session.RunStart = fakeClock.now();
        EXPECT_TRUE(CreateLog(LogFilesIn(dir.path()).log, fakeClock.now()));
    }

    // One session of the given minutes, ticking every second as the clock's timer does.
    void session(SessionClock& clock, int minutes) {
        clock.ToggleSession();
        for (int i = 0; i < minutes * 60; ++i) {
            fakeClock.advanceSeconds(1);
            clock.StopUhrTick();
        }
        clock.ToggleSession();
        fakeClock.advanceSeconds(600);
    }

    test::TempDir dir;
    ProgramState state;
    // The last day of July: the month-end projection stays close to the spending.
    test::FakeClock fakeClock{FromCivil(1996, 7, 31, 10, 0, 0)};
    test::FakeProbe probe;
    test::FakeHost host;
};

TEST_F(BudgetNotificationTest, EachThresholdOnceAndNothingAgainAfterARestart) {
    QDBusConnection listenerBus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener"));
    ASSERT_TRUE(listenerBus.isConnected()) << "run under dbus-run-session";
    NotificationListener listener;
    ASSERT_TRUE(listenerBus.registerObject(kPath, &listener, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(listenerBus.registerService(kService));

    bool fellBack = false;
    {
        DesktopNotifier notifier;
        notifier.setFallback([&fellBack](const AlertNotice&) { return fellBack = true; });
        BudgetAlerts alerts(notifier);
        FileSessionBooks books(fakeClock);
        books.setBudgetAlerts(&alerts);
        SessionClock clock(state, fakeClock, books, probe, host);
        alerts.check(state.settings, state.session.OnlineKonto, state.session.TelKonto, fakeClock.now());
        Drain();
        EXPECT_TRUE(listener.summaries.isEmpty()) << "75 % at the start";

        session(clock, 10);  // 7 units of 0,12: 8,34
        Drain();
        ASSERT_EQ(listener.summaries, QStringList{QStringLiteral("Quentaro: 80 % des Budgets erreicht")});
        EXPECT_EQ(listener.bodies.front(),
                  QStringLiteral("Ausgaben in diesem Monat: 8,34 DM von 10,00 DM Budget (83%)."));

        session(clock, 3);
        Drain();
        EXPECT_EQ(listener.summaries.size(), 1) << "a second session above 80 %";

        session(clock, 20);
        Drain();
        ASSERT_EQ(listener.summaries.size(), 2);
        EXPECT_EQ(listener.summaries.back(), QStringLiteral("Quentaro: 100 % des Budgets erreicht"));
    }
    {
        // The meter starts again with the month's account from the file.
        DesktopNotifier notifier;
        BudgetAlerts alerts(notifier);
        alerts.check(state.settings, state.session.OnlineKonto, state.session.TelKonto, fakeClock.now());
        Drain();
        EXPECT_EQ(listener.summaries.size(), 2) << "a restart sends none";
    }
    EXPECT_FALSE(fellBack);
    EXPECT_TRUE(listenerBus.unregisterService(kService));
    listenerBus.unregisterObject(kPath);
}

TEST_F(BudgetNotificationTest, WithoutAServiceTheNoticeGoesToTheFallback) {
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value());
    DesktopNotifier notifier;
    std::vector<std::string> shown;
    notifier.setFallback([&shown](const AlertNotice& n) {
        shown.push_back(n.title);
        return true;
    });
    QSignalSpy delivered(&notifier, &DesktopNotifier::delivered);
    std::optional<bool> done;
    notifier.notify({"Quentaro: 80 % des Budgets erreicht", "..."}, [&done](bool s) { done = s; });
    ASSERT_TRUE(delivered.wait(10000));
    EXPECT_FALSE(delivered.front().front().toBool());
    EXPECT_EQ(shown, std::vector<std::string>{"Quentaro: 80 % des Budgets erreicht"});
    EXPECT_EQ(done, true) << "the panel showed it";
}

// Neither a service nor a panel: the alert is not kept as sent, and once a service has come,
// the next check sends it.
TEST_F(BudgetNotificationTest, AnAlertNothingShowedComesWhenAServiceIsThere) {
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value());
    DesktopNotifier notifier;
    notifier.setFallback([](const AlertNotice&) { return false; });
    BudgetAlerts alerts(notifier);
    QSignalSpy delivered(&notifier, &DesktopNotifier::delivered);
    const Money spent = Money::FromUnits(9);
    alerts.check(state.settings, spent, Money(), fakeClock.now());
    ASSERT_TRUE(delivered.wait(10000));
    ASSERT_TRUE(alerts.unshown());
    EXPECT_FALSE(ProfileFile(state.settings.IniFile).read("Budgetwarnungen", "Gemeldet"));

    QDBusConnection listenerBus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("late listener"));
    NotificationListener listener;
    ASSERT_TRUE(listenerBus.registerObject(kPath, &listener, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(listenerBus.registerService(kService));
    alerts.check(state.settings, spent, Money(), fakeClock.now());
    ASSERT_TRUE(delivered.wait(10000));
    EXPECT_EQ(listener.summaries, QStringList{QStringLiteral("Quentaro: 80 % des Budgets erreicht")});
    EXPECT_FALSE(alerts.unshown());
    EXPECT_EQ(ProfileFile(state.settings.IniFile).read("Budgetwarnungen", "Gemeldet"), "80");
    EXPECT_TRUE(listenerBus.unregisterService(kService));
    listenerBus.unregisterObject(kPath);
}

}  // namespace
}  // namespace quentaro::ui

#include "notifications_dbus.moc"
