// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/classic_palette.hpp"

#include <algorithm>
#include <cmath>

namespace quentaro::ui {

namespace {

// Undoes the sRGB gamma of one channel from 0 to 255, giving 0 to 1. Channels up to 10 take the
// straight part; 192 gives about 0.527.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The three weights add up to 1, so white gives 1 and black 0. Alpha is ignored. LegibleShade
// passes HSL colours, hence the conversion before the channels are read.
double Luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

}  // namespace

QPalette ClassicPalette() {
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor face(192, 192, 192);
    const QColor grey(128, 128, 128);
    QPalette p;
    // Setting each group explicitly keeps the inactive and disabled ones from falling back to
    // other colours.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, face);
        p.setColor(g, QPalette::WindowText, black);
        p.setColor(g, QPalette::Base, white);
        p.setColor(g, QPalette::AlternateBase, QColor(224, 224, 224));
        p.setColor(g, QPalette::Text, black);
        p.setColor(g, QPalette::Button, face);
        p.setColor(g, QPalette::ButtonText, black);
        p.setColor(g, QPalette::BrightText, white);
        p.setColor(g, QPalette::Light, white);
        p.setColor(g, QPalette::Midlight, QColor(223, 223, 223));
        p.setColor(g, QPalette::Mid, QColor(160, 160, 160));
        p.setColor(g, QPalette::Dark, grey);
        p.setColor(g, QPalette::Shadow, black);
        p.setColor(g, QPalette::Highlight, QColor(0, 0, 128));
        p.setColor(g, QPalette::HighlightedText, white);
        p.setColor(g, QPalette::Link, QColor(0, 0, 255));
        p.setColor(g, QPalette::LinkVisited, QColor(128, 0, 128));
        p.setColor(g, QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(g, QPalette::ToolTipText, black);
        p.setColor(g, QPalette::PlaceholderText, grey);
    }
    // Disabled texts are the grey of the classic design, on the same backgrounds.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // Must follow the loop above, which has just set these roles to black for the disabled
        // group too.
        p.setColor(QPalette::Disabled, role, grey);
    }
    // HighlightedText stays white here, so a selected line in a disabled list is white on grey.
    p.setColor(QPalette::Disabled, QPalette::Highlight, grey);
    return p;
}

// Taking the lighter colour as numerator makes the argument order irrelevant. The 0.05 keeps the
// divisor above zero for black: black on the window grey gives 0.577 / 0.05, about 11.5.
double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace quentaro::ui
