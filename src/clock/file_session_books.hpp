// The real books of the clock: the tariff prices, the session log and the settings file take
// the writes.
#pragma once

#include <filesystem>

#include "clock/clock_services.hpp"
#include "core/clock.hpp"
#include "core/user_messages.hpp"
#include "records/budget_alerts.hpp"

namespace quentaro {

class FileSessionBooks final : public SessionBooks {
  public:
    // Without messages a failed write goes unreported (tests that look only at the files).
    explicit FileSessionBooks(const Clock& clock, UserMessages* messages = nullptr)
        : m_clock(clock), m_messages(messages) {}
    IntervalCosts price(const ProgramState& state, const SessionSpan& span) override;
    void writeLogRecord(const ProgramState& state, const SessionSpan& span, Money tel, Money zet) override;
    void noteSessionStart(const ProgramState& state, OleDate start) override;
    void saveAccount(const ProgramState& state, Money online, Money budget, Money tel,
                     OleDate onlineZeit) override;
    void saveProgramEndSettings(const ProgramState& state, bool normal) override;
    // The budget alerts checked after every save of the account; none without.
    void setBudgetAlerts(BudgetAlerts* alerts) { m_alerts = alerts; }

  private:
    // Tells the user once that a file takes no more writes; again only after a write succeeded.
    void noteWrite(bool ok, bool& failing, const std::filesystem::path& file);

    const Clock& m_clock;
    UserMessages* m_messages;
    BudgetAlerts* m_alerts = nullptr;
    bool m_logFailing = false;
    bool m_accountFailing = false;
    bool m_extrasFailing = false;
};

}  // namespace quentaro
