// The real books of the clock: the tariff prices, the session log and the settings file take
// the writes.
#pragma once

#include "clock/clock_services.hpp"
#include "core/clock.hpp"

namespace quentaro {

class FileSessionBooks final : public SessionBooks {
  public:
    explicit FileSessionBooks(const Clock& clock) : m_clock(clock) {}
    IntervalCosts price(const ProgramState& state, OleDate start, OleDate end) override;
    void writeLogRecord(const ProgramState& state, OleDate start, OleDate end, Money tel, Money zet) override;
    void saveAccount(const ProgramState& state, Money online, Money budget, Money tel,
                     OleDate onlineZeit) override;
    void saveProgramEndSettings(const ProgramState& state, bool normal) override;

  private:
    const Clock& m_clock;
};

}  // namespace quentaro
