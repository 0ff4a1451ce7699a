// SPDX-License-Identifier: GPL-3.0-or-later
// The meter in the desktop's panel: an icon with the session state, the clock's tooltip and
// the clock's popup menu.
#pragma once

#include <QMenu>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include "core/rgb.hpp"

namespace quentaro::ui {

class PanelIcon final : public QObject {
    Q_OBJECT

  public:
    // Nothing when the desktop has no panel to hold the icon. `statusNotifier`: the panel is a
    // StatusNotifier host, where Qt hands the icon's messages to the desktop's notification service.
    static PanelIcon* createIfAvailable(QMenu* menu, QObject* parent, bool statusNotifier);

    // The state ("AUS", "AN", "passiv") in its colour, and the tooltip.
    void show(const QString& state, Rgb color, const QString& tip);
    // A message from the icon; false when the panel shows none. A StatusNotifier panel shows its
    // icon's messages through the notification service, the one a budget alert tried first: where
    // that failed, the panel cannot show the message either.
    bool showMessage(const QString& title, const QString& body);
    QSystemTrayIcon* trayIcon() const { return m_tray; }

  signals:
    void activated();

  private:
    PanelIcon(QMenu* menu, QObject* parent, bool statusNotifier);

    QSystemTrayIcon* m_tray;
    QString m_state;
    Rgb m_color{};
    bool m_statusNotifier = false;
};

}  // namespace quentaro::ui
