// SPDX-License-Identifier: GPL-3.0-or-later
// The panel icon of a panel that starts after the meter (as at login), against a
// StatusNotifierWatcher on a private bus (the test runs under dbus-run-session, in a process of its
// own: Qt keeps its first answer about the panel for the whole process).
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTest>
#include <QThread>

#include "clock/file_session_books.hpp"
#include "support/clock_fakes.hpp"
#include "support/recording_messages.hpp"
#include "tool_window_state.hpp"
#include "ui/clock/clock_window.hpp"
#include "ui/clock/panel_icon.hpp"

namespace quentaro::ui {

// The panel's side of the StatusNotifier protocol: the watcher, which the panel (its host)
// registers with, and which takes the items of the programs. It answers from a thread of its own.
class WatcherStandIn final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

  public:
    static inline const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");
    static inline const QString kPath = QStringLiteral("/StatusNotifierWatcher");

    WatcherStandIn() { m_thread.start(); }
    ~WatcherStandIn() override {
        QThread* here = QThread::currentThread();
        QMetaObject::invokeMethod(
            this,
            [this, here] {
                m_bus.unregisterService(kService);
                m_bus.unregisterObject(kPath);
                moveToThread(here);  // ends where it began, with the bus done with it
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    // On the bus, before its panel or with it.
    bool start(bool withHost) {
        m_host = withHost;
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher-stand-in"));
        const bool registered =
            m_bus.isConnected() &&
            m_bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                                                  QDBusConnection::ExportAllSignals) &&
            m_bus.registerService(kService);
        moveToThread(&m_thread);
        return registered;
    }
    // The panel has started and registers with the watcher, which tells everyone.
    void panelStarts() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_host = true;
                m_bus.send(QDBusMessage::createSignal(kPath, kService, QStringLiteral("StatusNotifierHostRegistered")));
            },
            Qt::BlockingQueuedConnection);
    }

    bool hostRegistered() const { return m_host; }
    int protocolVersion() const { return 0; }
    QStringList items() const {
        QMutexLocker lock(&m_mutex);
        return m_items;
    }

  public slots:
    void RegisterStatusNotifierItem(const QString& item) {
        QMutexLocker lock(&m_mutex);
        m_items << item;
    }
    void RegisterStatusNotifierHost(const QString&) {}

  signals:
    void StatusNotifierHostRegistered();

  private:
    QThread m_thread;
    QDBusConnection m_bus{QString()};
    std::atomic<bool> m_host{false};
    mutable QMutex m_mutex;
    QStringList m_items;
};

namespace {

QStringList Shares(const QString& text) {
    QStringList found;
    const QRegularExpression share(QStringLiteral("(\\d+)%"));
    for (auto it = share.globalMatch(text); it.hasNext();) {
        found << it.next().captured(1);
    }
    return found;
}

TEST(PanelAtLogin, APanelThatStartsAfterTheMeterGetsTheIcon) {
    test::ToolWindowState s(FromCivil(1996, 7, 20, 18, 0, 0));
    s.state.settings.Budget = Money::FromUnits(30);
    s.state.session.TelKonto = s.state.settings.TelTarif + Money::FromUnits(8);
    FileSessionBooks books(s.clock);
    test::FakeProbe probe;
    test::RecordingMessages messages;
    ZETUhr clock(s.state, s.clock, books, probe, messages);
    clock.showAtSavedPlace();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
    QTest::qWait(100);
    EXPECT_EQ(clock.panelIcon(), nullptr) << "no panel yet";

    // The watcher comes first; its panel a moment later.
    WatcherStandIn watcher;
    ASSERT_TRUE(watcher.start(false)) << "run under dbus-run-session";
    QTest::qWait(300);
    EXPECT_EQ(clock.panelIcon(), nullptr) << "a watcher without its panel shows no icon";
    watcher.panelStarts();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.panelIcon() != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.items().isEmpty(); }, 5000))
        << "the icon registered with the panel";
    EXPECT_TRUE(clock.panelIcon()->trayIcon()->isVisible());
    // Such a panel shows its icon's messages through the notification service, and this desktop
    // has none: a budget alert must not count as shown by the panel.
    EXPECT_FALSE(clock.showPanelMessage({"Quentaro: 80 % des Budgets erreicht", "..."}));

    // The icon's tooltip is the clock's, with the same share of the budget.
    const QString tip = clock.panelIcon()->trayIcon()->toolTip();
    EXPECT_EQ(tip, clock.toolTip());
    EXPECT_EQ(Shares(tip).size(), 1);
    EXPECT_EQ(Shares(tip), Shares(clock.toolTip()));
}

}  // namespace
}  // namespace quentaro::ui

#include "panel_dbus.moc"
