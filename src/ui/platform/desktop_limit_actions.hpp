// SPDX-License-Identifier: GPL-3.0-or-later
// The limit's actions on the desktop: the countdown as a notification with "Verbindung halten",
// NetworkManager's connection ended over D-Bus, the job's process group signalled.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "clock/limit_guard.hpp"

namespace quentaro::ui {

class DesktopLimitActions final : public QObject, public LimitActions {
    Q_OBJECT

  public:
    // NetworkManager is asked on `system`, the notifications go to `session`; tests give both
    // the private bus of their own.
    DesktopLimitActions(QDBusConnection system, QDBusConnection session, QObject* parent = nullptr);

    // Where the clock window's line goes.
    void setReporter(std::function<void(const std::string&)> reporter) { m_reporter = std::move(reporter); }

    void warn(const std::string& title, const std::string& body, int secondsLeft) override;
    void withdrawWarning() override;
    bool managesLink(const PortSource& source) override;
    LinkEnd endLink(const PortSource& source) override;
    bool jobRunning(const JobHandle& job) override;
    void signalJob(const JobHandle& job, int signal) override;
    void report(const std::string& text) override;

  signals:
    // "Verbindung halten" was chosen in the notification.
    void holdRequested();

  private slots:
    void onActionInvoked(uint id, const QString& key);
    void onNotificationClosed(uint id, uint reason);

  private:
    // The active connection of NetworkManager that carries the source; nothing when none does.
    std::optional<QString> activeConnectionOf(const PortSource& source);

    QDBusConnection m_system;
    QDBusConnection m_session;
    std::function<void(const std::string&)> m_reporter;
    // The notification shown, replaced in place at each second; 0 while none is.
    uint m_notificationId = 0;
    // A warning sent while the first one's id has not come back yet is replaced by the next one.
    bool m_waitingForId = false;
};

}  // namespace quentaro::ui
