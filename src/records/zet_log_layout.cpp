// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/zet_log_layout.hpp"

#include <algorithm>

namespace quentaro {

// Works out the log window's sizes without touching the window itself.
ZetLogLayout ZetLogResize(const ZetLogReference& ref, int outerHeight, int innerHeight) {
    const int frame = outerHeight - innerHeight;
    ZetLogLayout layout;
    layout.outerWidth = ref.outerWidth;
    layout.outerHeight = std::max(outerHeight, ref.outerHeight);
    // The frame keeps its size, so the raised outer height sets the inner one.
    const int inner = layout.outerHeight - frame;
    const int extra = std::max(0, inner - ref.listGap - ref.listHeight);
    // Whole-number division drops a part line: 400 spare twips give 390.
    const int step = extra / kLogListLineTwips * kLogListLineTwips;
    layout.listHeight = ref.listHeight + step;
    layout.picControlsTop = ref.picControlsTop + step;
    return layout;
}

}  // namespace quentaro
