// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the desktop has a panel that can hold the meter's icon, and the moment one comes (a
// panel that starts after the meter, as at login): a StatusNotifierWatcher on the session bus, or
// an X11 system tray.
//
// Qt answers the question of a StatusNotifier panel once per process, with the answer of its first
// question: asked before the panel is there, it never sees one. So Qt's tray is asked only once
// this watch has found a panel.
#pragma once

#include <QDBusConnection>
#include <QObject>

#include <cstdint>

class QDBusServiceWatcher;
class QTimer;

namespace quentaro::ui {

class PanelWatch final : public QObject {
    Q_OBJECT

  public:
    // Watches `sessionBus` (a private one in tests) and, on X11, the screen's system tray.
    explicit PanelWatch(const QDBusConnection& sessionBus, QObject* parent = nullptr);

    bool panelPresent();
    // A StatusNotifier panel is there (Qt then puts the icon into it, not into an X11 tray).
    bool statusNotifierPanel() const { return m_host; }

  signals:
    // A panel has come; emitted once for each coming.
    void panelAppeared();

  private slots:
    void hostRegistered();

  private:
    void askWatcher();
    bool xTrayPresent();
    void lookAtX();

    QDBusConnection m_bus;
    QDBusServiceWatcher* m_watcher = nullptr;
    QTimer* m_xTimer = nullptr;
    uint32_t m_trayAtom = 0;  // _NET_SYSTEM_TRAY_S<screen>, once the X server has it
    bool m_xTray = false;
    bool m_host = false;  // a StatusNotifierWatcher with its panel (the host) registered
};

}  // namespace quentaro::ui
