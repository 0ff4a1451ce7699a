// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of a window's layout in twips, as the report logic hands it to the windows.
#pragma once

namespace quentaro {

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsRect&) const = default;
};

}  // namespace quentaro
