#include "ui/kit/colour_label.hpp"

#include <QPainter>

#include "ui/kit/classic_palette.hpp"

namespace quentaro::ui {

bool ColourLabel::outlined() const {
    return ContrastRatio(palette().color(QPalette::WindowText), palette().color(QPalette::Window)) <
           kLegibleContrast;
}

void ColourLabel::paintEvent(QPaintEvent* event) {
    if (!outlined() || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    // The frame as the style draws it, then the text: first in the outline colour at the eight
    // neighbouring pixels, then in its own colour on top.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    painter.setPen(outlineColour());
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0) {
                painter.drawText(area.translated(dx, dy), flags, text());
            }
        }
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, flags, text());
}

}  // namespace quentaro::ui
