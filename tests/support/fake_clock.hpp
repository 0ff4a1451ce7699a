// A clock that stands still until the test moves it.
#pragma once

#include "core/clock.hpp"

namespace quentaro::test {

class FakeClock final : public Clock {
  public:
    explicit FakeClock(OleDate start = FromCivil(1996, 7, 24, 10, 0, 0)) : m_now(start) {}
    OleDate now() const override { return m_now; }
    void set(OleDate t) { m_now = t; }
    void advanceSeconds(double s) { m_now += s / kSecondsPerDay; }

  private:
    OleDate m_now;
};

}  // namespace quentaro::test
