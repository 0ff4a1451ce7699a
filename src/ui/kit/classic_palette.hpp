// SPDX-License-Identifier: GPL-3.0-or-later
// The classic light palette every window carries whatever theme the desktop has, and the
// contrast measure that keeps its texts readable.
#pragma once

#include <QColor>
#include <QPalette>

namespace quentaro::ui {

// The grey windows, white text areas and black texts of the classic design, in every colour
// group (active, inactive, disabled), so that no colour of a dark desktop theme shows through.
QPalette ClassicPalette();

// The contrast ratio of two colours as the web accessibility guidelines define it: 1 (equal) to
// 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The contrast a text needs on its background to read well.
inline constexpr double kLegibleContrast = 4.5;

}  // namespace quentaro::ui
