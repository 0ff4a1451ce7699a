// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/message_box.hpp"

#include <QApplication>
#include <QScreen>

#include "ui/kit/classic_palette.hpp"

namespace quentaro::ui {

MessageBox::MessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                       QWidget* over)
    : QMessageBox(icon, title, text, buttons, over), m_over(over) {
    setPalette(ClassicPalette());
    setAutoFillBackground(true);
}

// Falls back when no window of the program is active, or the active one is hidden.
QWidget* MessageBox::ActiveWindowOr(QWidget* fallback) {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr && active->isVisible() ? active : fallback;
}

void MessageBox::showEvent(QShowEvent* event) {
    // The box has its final size only once its own show has run.
    QMessageBox::showEvent(event);
    // Stays invalid if there is neither a usable window nor a screen; the box then keeps the place
    // Qt gave it.
    QRect area;
    // A closed, hidden or minimized window offers no useful centre, so the screen's free area
    // serves instead.
    if (m_over != nullptr && m_over->isVisible() && !m_over->isMinimized()) {
        area = m_over->frameGeometry();
    } else if (const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
        area = s->availableGeometry();
    }
    if (area.isValid()) {
        const QSize outer = frameGeometry().size().expandedTo(size());
        // For an area of 800 by 600 at the origin and a box of 300 by 200, the corner lands at
        // 249, 199.
        move(area.center().x() - outer.width() / 2, area.center().y() - outer.height() / 2);
    }
}

}  // namespace quentaro::ui
