// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/colour_label.hpp"

#include <QFontInfo>
#include <QPaintEngine>
#include <QPainter>

#include "ui/kit/classic_palette.hpp"

namespace quentaro::ui {

namespace {

// An outline needs glyph strokes a few pixels wide: below this height in device pixels (the
// "large text" of the accessibility guidelines, 18 pt) its eight copies fill the counters of the
// letters, and text recognition, like the eye, no longer reads the digits.
constexpr int kOutlinedTextPixels = 24;

}  // namespace

QColor LegibleShade(const QColor& colour, const QColor& background) {
    QColor shade = colour.toHsl();
    for (int step = 0; step < 20 && ContrastRatio(shade, background) < kLegibleContrast; ++step) {
        shade = QColor::fromHslF(shade.hslHueF(), shade.hslSaturationF(), shade.lightnessF() * 0.9);
    }
    return ContrastRatio(shade, background) < kLegibleContrast ? QColor(0, 0, 0) : shade.toRgb();
}

bool ColourLabel::faint() const {
    return ContrastRatio(palette().color(QPalette::WindowText), palette().color(QPalette::Window)) <
           kLegibleContrast;
}

bool ColourLabel::outlined(double devicePixelRatio) const {
    return faint() && QFontInfo(font()).pixelSize() * devicePixelRatio >= kOutlinedTextPixels;
}

QColor ColourLabel::textColour(double devicePixelRatio) const {
    const QColor own = palette().color(QPalette::WindowText);
    if (!faint() || outlined(devicePixelRatio)) {
        return own;
    }
    return LegibleShade(own, palette().color(QPalette::Window));
}

void ColourLabel::paintEvent(QPaintEvent* event) {
    if (!faint() || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    // The frame as the style draws it, then the text: where it is large enough, first in the
    // outline colour at the eight neighbouring pixels, then in its own colour on top; otherwise
    // in the darker shade alone.
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The surface painted on: the screen, or the picture a grab renders into.
    const QPaintDevice* surface = painter.paintEngine() != nullptr ? painter.paintEngine()->paintDevice() : this;
    const double ratio = surface != nullptr ? surface->devicePixelRatioF() : devicePixelRatioF();
    painter.setFont(font());
    const QRectF area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    if (outlined(ratio)) {
        // One device pixel wide: a wider one would fill the letters' counters.
        const double px = 1.0 / ratio;
        painter.setPen(outlineColour());
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx != 0 || dy != 0) {
                    painter.drawText(area.translated(dx * px, dy * px), flags, text());
                }
            }
        }
    }
    painter.setPen(textColour(ratio));
    painter.drawText(area, flags, text());
}

}  // namespace quentaro::ui
