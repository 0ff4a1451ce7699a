// SPDX-License-Identifier: GPL-3.0-or-later
// The real books of the clock: the tariff prices, the session log and the settings file take
// the writes.
#pragma once

#include <filesystem>
#include <vector>

#include "clock/clock_services.hpp"
#include "core/clock.hpp"
#include "records/budget_alerts.hpp"
#include "settings/profile_file.hpp"

namespace quentaro {

class FileSessionBooks final : public SessionBooks {
  public:
    // Without a report a failed write goes unreported (tests that look only at the files).
    explicit FileSessionBooks(const Clock& clock, SaveReport* report = nullptr)
        : m_clock(clock), m_report(report) {}
    IntervalCosts price(const ProgramState& state, const SessionSpan& span) override;
    void writeLogRecord(const ProgramState& state, const SessionSpan& span, Money tel, Money zet,
                        Money volume) override;
    void noteSessionStart(const ProgramState& state, OleDate start) override;
    void saveAccount(const ProgramState& state, const AccountBooking& booking) override;
    void saveProgramEndSettings(const ProgramState& state, bool normal) override;
    bool closePeriod(ProgramState& state, OleDate now) override;
    std::optional<std::string> resolveSpecialDays(ProgramState& state, int year) override;
    // The budget alerts checked after every save of the account; none without.
    void setBudgetAlerts(BudgetAlerts* alerts) { m_alerts = alerts; }
    void setSaveReport(SaveReport* report) { m_report = report; }

  private:
    // Tells the user once that a file takes no more writes; again only after a write succeeded.
    void noteWrite(bool ok, bool& failing, const std::filesystem::path& file);
    // One replacement of the settings file, unless the start could not read it.
    void writeSettings(const ProgramState& state, const std::vector<ProfileEntry>& entries);

    const Clock& m_clock;
    SaveReport* m_report;
    BudgetAlerts* m_alerts = nullptr;
    bool m_logFailing = false;
    bool m_accountFailing = false;
    bool m_extrasFailing = false;
    bool m_closeFailing = false;
};

}  // namespace quentaro
