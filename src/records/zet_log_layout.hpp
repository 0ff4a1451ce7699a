// SPDX-License-Identifier: GPL-3.0-or-later
// The resize rule of the log viewer: fixed width, at least the design height, whole list lines.
#pragma once

namespace quentaro {

inline constexpr int kLogListLineTwips = 195;

// The layout as the window had it when it was loaded (its design size).
struct ZetLogReference {
    int outerWidth = 5670;
    int outerHeight = 5745;
    int listGap = 0;  // inner height - height of LogListe
    int listHeight = 4155;
    int picControlsTop = 4560;
};

struct ZetLogLayout {
    int outerWidth = 0;  // the outer size to set (the reference width; at least the reference height)
    int outerHeight = 0;
    int listHeight = 0;  // LogListe grows by whole lines of 195 twips
    int picControlsTop = 0;
};

// The layout for an outer height the user made (the width is fixed whatever the user did), given the inner
// height that goes with it. The list takes as many whole lines beyond its design height as the room allows,
// so it never reaches below the window and the buttons follow the lower edge, however the size got there.
ZetLogLayout ZetLogResize(const ZetLogReference& ref, int outerHeight, int innerHeight);

}  // namespace quentaro
