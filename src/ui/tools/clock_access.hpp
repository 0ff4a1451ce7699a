// SPDX-License-Identifier: GPL-3.0-or-later
// What the download estimator may do with the clock window: read and set its zone, move it.
#pragma once

namespace quentaro::ui {

// The clock window implements this; the estimator borrows the clock's zone list while it is
// open and gives the clock its zone and place back when it closes. Places are the outer top-left
// corner of the window in twips; the height is the outer height in twips.
class ClockAccess {
  public:
    virtual ~ClockAccess() = default;
    // The selected index of the zone list TZone.
    virtual int zoneIndex() const = 0;
    // Selects an entry of TZone, with the same effect as the user's choice (TarifZone follows).
    virtual void setZoneIndex(int index) = 0;
    virtual int leftTwips() const = 0;
    virtual int topTwips() const = 0;
    virtual int widthTwips() const = 0;
    virtual int heightTwips() const = 0;
    virtual void moveToTwips(int left, int top) = 0;
};

}  // namespace quentaro::ui
