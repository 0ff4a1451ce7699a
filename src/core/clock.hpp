// The injectable clock: every timing rule takes "now" from here.
#pragma once

#include "core/ole_date.hpp"

namespace quentaro {

class Clock {
  public:
    virtual ~Clock() = default;
    // The current local wall-clock time, with the fraction of the second.
    virtual OleDate now() const = 0;
};

// The system's local time.
class SystemClock final : public Clock {
  public:
    OleDate now() const override;
};

}  // namespace quentaro
