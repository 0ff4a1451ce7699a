// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock/panel_icon.hpp"

#include <QCursor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

namespace {

// The state's word on a disc of its colour, as SUhr shows it: readable at the panel's sizes.
QIcon StateIcon(const QString& state, Rgb color) {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, size / 16.0));
        painter.setBrush(ToQColor(color));
        painter.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(std::max(6, size * (state.size() > 3 ? 2 : 4) / (state.size() > 3 ? 9 : 11)));
        painter.setFont(font);
        painter.setPen(color == colors::kGray || color == colors::kCyan ? Qt::black : Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, state);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

PanelIcon* PanelIcon::createIfAvailable(QMenu* menu, QObject* parent, bool statusNotifier) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return nullptr;
    }
    return new PanelIcon(menu, parent, statusNotifier);
}

PanelIcon::PanelIcon(QMenu* menu, QObject* parent, bool statusNotifier)
    : QObject(parent), m_tray(new QSystemTrayIcon(this)), m_statusNotifier(statusNotifier) {
    m_tray->setContextMenu(menu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            emit activated();
        }
    });
}

void PanelIcon::show(const QString& state, Rgb color, const QString& tip) {
    if (state != m_state || color != m_color || m_tray->icon().isNull()) {
        m_state = state;
        m_color = color;
        m_tray->setIcon(StateIcon(state, color));
    }
    if (m_tray->toolTip() != tip) {
        m_tray->setToolTip(tip);
        // A panel that embeds the icon lets Qt show the tooltip, which keeps its text while it is
        // open; it follows the second like the clock's (other panels ask for the text anew).
        if (QToolTip::isVisible() && m_tray->geometry().contains(QCursor::pos())) {
            QToolTip::showText(QCursor::pos(), tip);
        }
    }
    if (!m_tray->isVisible()) {
        m_tray->show();
    }
}

bool PanelIcon::showMessage(const QString& title, const QString& body) {
    if (m_statusNotifier || !m_tray->isVisible() || !QSystemTrayIcon::supportsMessages()) {
        return false;
    }
    m_tray->showMessage(title, body, QSystemTrayIcon::Information);
    return true;
}

}  // namespace quentaro::ui
