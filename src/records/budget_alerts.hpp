// SPDX-License-Identifier: GPL-3.0-or-later
// Budget alerts: the shares of the budget the billing period's spending has reached, the
// projection to the period's end above the budget, each reported once a period, and the texts of
// the notification. The figures are those of the billing period module.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "settings/app_settings.hpp"
#include "settings/profile_file.hpp"
#include "state/program_state.hpp"

namespace quentaro {

// The id of the projection alert beside the thresholds' own ("80", "100").
inline constexpr std::string_view kProjectionAlert = "Hochrechnung";
// The volume's alerts: the prefix before a threshold ("Volumen80"), and its projection's id.
inline constexpr std::string_view kVolumeAlertPrefix = "Volumen";
inline constexpr std::string_view kVolumeProjectionAlert = "VolumenHochrechnung";

// The alerts already sent in one billing period.
struct FiredAlerts {
    int month = 0;  // the period's key: year x 100 + the month that names it
    std::set<std::string> ids;
};

// The thresholds of the settings text "80,100": whole percentages from 1 to 1000, separated by
// commas or blanks, in ascending order; anything else in the text is left out.
std::vector<int> ParseThresholds(std::string_view text);

// The key of the billing period of a moment; 0 for a moment that is no date.
int AlertMonthOf(OleDate now, int billingDay);

// The alerts the settings file lists as sent in the period `periodKey`; none when it lists
// another period's (a rollover that did not come to its end).
FiredAlerts ReadFiredAlerts(const ProfileReader& ini, int periodKey);
// The two keys that keep them, for a write of their own or within a larger replacement (the
// month rollover clears them with the new month's account).
std::vector<ProfileEntry> FiredAlertEntries(const FiredAlerts& fired);
// Both keys in one replacement of the file.
[[nodiscard]] bool SaveFiredAlerts(ProfileFile& ini, const FiredAlerts& fired);

struct AlertNotice {
    std::string title;
    std::string body;
};

struct AlertCheck {
    std::vector<std::string> newlyFired;  // to be kept as sent, whether or not a notice names them
    std::optional<AlertNotice> notice;    // at most one notification per check
};

// What the period's spending in `session` (the online account at least the monthly fee, plus the
// telephone account) and its projection to the period's end call for now, and with a data plan
// the period's volume (session.PeriodTraffic) and its projection against the included volume, at
// the same thresholds. A budget of 0 or less calls for nothing of the money, no plan for nothing
// of the volume. Several thresholds reached at once make one notice, named by the highest; the
// money's and the volume's news of one check share one notice. Once the spending (the volume)
// itself has reached the budget (the included volume) its projection above it is no news: it is
// kept as sent without a line of its own.
AlertCheck DueBudgetAlerts(const AppSettings& settings, const SessionVariables& session, OleDate now,
                           const std::vector<int>& thresholds, const FiredAlerts& fired);

// Where the notification goes: the desktop's notification service, in tests a recorder. done is
// called once, perhaps later: true when the notice was shown (by the service or a panel), false
// when nothing could show it.
class AlertNotifier {
  public:
    virtual ~AlertNotifier() = default;
    virtual void notify(const AlertNotice& notice, std::function<void(bool shown)> done) = 0;
};

// The check of the meter: the thresholds and the sent alerts from the settings file. An alert is
// written back as sent once its notice was shown (or when it calls for no notice of its own); a
// notice that nothing could show stays due, is kept for the clock's tooltip, and goes out again
// at the next check. The alerts sent in this run are remembered as well, so that a settings file
// that takes no writes does not repeat them at every save.
class BudgetAlerts {
  public:
    explicit BudgetAlerts(AlertNotifier& notifier) : m_notifier(notifier) {}
    // The accounts hold the running session's cost so far where one runs. While a notice is on
    // its way, a check sends no second one.
    // `traffic` is the period's bytes, the running session's included, and `volumeCost` the part
    // of onlineKonto that is volume blocks.
    void check(const AppSettings& settings, Money onlineKonto, Money telKonto, OleDate now,
               LinkCounters traffic = {}, Money volumeCost = {});
    // The same with the settings file at hand.
    void check(const AppSettings& settings, ProfileFile& ini, Money onlineKonto, Money telKonto, OleDate now,
               LinkCounters traffic = {}, Money volumeCost = {});
    // The last notice that could not be shown, until one is shown.
    const std::optional<AlertNotice>& unshown() const { return m_unshown; }
    // The period closed while the meter runs: what was sent or left unshown was the old
    // period's news; the new period's alerts start fresh.
    void periodClosed() {
        m_sent = {};
        m_unshown.reset();
    }

  private:
    void record(const std::filesystem::path& iniFile, int period, const std::vector<std::string>& ids);

    AlertNotifier& m_notifier;
    FiredAlerts m_sent;
    std::optional<AlertNotice> m_unshown;
    bool m_waiting = false;
};

}  // namespace quentaro
