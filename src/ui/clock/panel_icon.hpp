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
    // Nothing when the desktop has no panel to hold the icon.
    static PanelIcon* createIfAvailable(QMenu* menu, QObject* parent);

    // The state ("AUS", "AN", "passiv") in its colour, and the tooltip.
    void show(const QString& state, Rgb color, const QString& tip);
    // A message from the icon; false when the panel shows none.
    bool showMessage(const QString& title, const QString& body);
    QSystemTrayIcon* trayIcon() const { return m_tray; }

  signals:
    void activated();

  private:
    PanelIcon(QMenu* menu, QObject* parent);

    QSystemTrayIcon* m_tray;
    QString m_state;
    Rgb m_color{};
};

}  // namespace quentaro::ui
