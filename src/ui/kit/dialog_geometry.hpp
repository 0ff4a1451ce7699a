// SPDX-License-Identifier: GPL-3.0-or-later
// The client size of a fixed window: its given outer size, grown where its controls reach further.
#pragma once

#include <QSize>
#include <QWidget>

#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

// The given outer sizes were laid out for a smaller caption than today's desktops draw, so the
// lowest controls would be cut off; the client area then reaches the lowest control plus a
// margin.
inline QSize ClientSizeCovering(int outerWidthTwips, int outerHeightTwips, int contentBottomTwips,
                                int marginTwips) {
    const QSize outer = ClientSizeForOuterTwips(outerWidthTwips, outerHeightTwips);
    return {outer.width(), std::max(outer.height(), TwipsToPixels(contentBottomTwips + marginTwips))};
}

// A dialog window of the given outer size whose client area covers its controls.
inline void MakeFixedDialog(QWidget* w, int outerWidthTwips, int outerHeightTwips, int contentBottomTwips) {
    MakeDialogWindow(w, outerWidthTwips, outerHeightTwips);
    w->setFixedSize(ClientSizeCovering(outerWidthTwips, outerHeightTwips, contentBottomTwips, 150));
}

}  // namespace quentaro::ui
