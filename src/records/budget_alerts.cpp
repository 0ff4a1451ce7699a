// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/budget_alerts.hpp"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "records/billing_period.hpp"
#include "core/translate.hpp"
#include "regional/formats.hpp"
#include "settings/settings_keys.hpp"

namespace quentaro {

namespace {

// The upper bound of a threshold in percent, ten times the budget: values past 100 are allowed, so
// an overrun can be reported in steps of its own.
constexpr int kMaxThreshold = 1000;

// amount reaches percent % of budget (budget > 0), exactly.
bool Reaches(Money amount, Money budget, int percent) {
    // Both sides are multiplied out instead of dividing, so no rounding can shift the edge: 24,00
    // of 30,00 at 80 % compares 2400 with 2400 and counts as reached. The 128 bits keep the
    // products from overflowing.
    return static_cast<__int128>(amount.raw()) * 100 >= static_cast<__int128>(budget.raw()) * percent;
}

std::string JoinIds(const std::set<std::string>& ids) {
    // Thresholds first in ascending order, the projection last, so the file reads naturally.
    std::vector<std::string> sorted(ids.begin(), ids.end());
    // The volume's alerts after the money's, in the same order among themselves.
    const auto order = [](std::string_view id) {
        // The prefix is cut off before the digit test, so "Volumen80" sorts as the number 80
        // within the volume's group and "VolumenHochrechnung" as a word after its numbers.
        const bool volume = id.starts_with(kVolumeAlertPrefix);
        if (volume) {
            id.remove_prefix(kVolumeAlertPrefix.size());
        }
        const bool number = !id.empty() && id.front() >= '0' && id.front() <= '9';
        // The length comes before the text because "100" would otherwise sort ahead of "80"; this
        // relies on ids without leading zeros, as std::to_string makes them. A full set gives
        // 80,100,Hochrechnung,Volumen80,VolumenHochrechnung.
        return std::tuple(volume, !number, number ? id.size() : 0, id);
    };
    std::sort(sorted.begin(), sorted.end(),
              [&](const std::string& a, const std::string& b) { return order(a) < order(b); });
    std::string text;
    for (const std::string& id : sorted) {
        text += (text.empty() ? "" : ",") + id;
    }
    return text;
}

}  // namespace

std::vector<int> ParseThresholds(std::string_view text) {
    std::vector<int> result;
    size_t i = 0;
    while (i < text.size()) {
        // After the last word the search returns npos; the minimum brings it back to the text's
        // length, so that end + 1 ends the loop instead of wrapping round to 0.
        const size_t end = std::min(text.find_first_of(", ", i), text.size());
        const std::string_view word = text.substr(i, end - i);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The number must fill the whole word: "80%" is dropped, not read as 80. The empty word
        // between the comma and the blank of "80, 100" falls out here too, as does a number too
        // large for an int.
        if (!word.empty() && ec == std::errc() && ptr == word.data() + word.size() && value >= 1 &&
            value <= kMaxThreshold) {
            result.push_back(value);
        }
        i = end + 1;
    }
    std::sort(result.begin(), result.end());
    // unique removes only neighbours, so the sort must come first. The ascending order also
    // matters to the checks below, which take the last threshold that matches as the highest.
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

int AlertMonthOf(OleDate now, int billingDay) {
    const std::optional<BillingPeriod> period = PeriodOf(now, billingDay);
    return period ? period->key() : 0;
}

FiredAlerts ReadFiredAlerts(const ProfileReader& ini, int periodKey) {
    FiredAlerts fired;
    fired.month = periodKey;
    // The result already carries the asked period's key, so adding ids to it and saving it
    // replaces the other period's list.
    if (ReadInteger(ini, Setting::AlertMonth) != fired.month) {
        return fired;
    }
    const std::string text = ReadTextSetting(ini, Setting::AlertsFired);
    size_t i = 0;
    while (i < text.size()) {
        const size_t end = std::min(text.find(',', i), text.size());
        std::string id = text.substr(i, end - i);
        // For a word of blanks only, the search gives npos and everything is erased; the next line
        // then erases from npos + 1, which is 0, and the empty id is skipped.
        id.erase(0, id.find_first_not_of(' '));
        id.erase(id.find_last_not_of(' ') + 1);
        if (!id.empty()) {
            fired.ids.insert(id);
        }
        i = end + 1;
    }
    return fired;
}

// The period's key is written along with the ids because ReadFiredAlerts accepts the list only
// under a matching key.
std::vector<ProfileEntry> FiredAlertEntries(const FiredAlerts& fired) {
    const SettingsKey& month = KeyOf(Setting::AlertMonth);
    const SettingsKey& ids = KeyOf(Setting::AlertsFired);
    return {{std::string(month.section), std::string(month.key), std::to_string(fired.month)},
            {std::string(ids.section), std::string(ids.key), JoinIds(fired.ids)}};
}

bool SaveFiredAlerts(ProfileFile& ini, const FiredAlerts& fired) {
    return ini.write(FiredAlertEntries(fired));
}

namespace {

// used reaches percent % of included (included > 0), exactly.
bool VolumeReaches(uint64_t used, uint64_t included, int percent) {
    return static_cast<__int128>(used) * 100 >= static_cast<__int128>(included) * percent;
}

// The volume's part of a check: its ids go to `check`, its notice is handed back.
std::optional<AlertNotice> DueVolumeAlerts(const PeriodFigures& m, const RegionalSettings& rs,
                                           const std::vector<int>& thresholds, const FiredAlerts& fired,
                                           AlertCheck& check) {
    // Besides skipping links without a plan, this keeps VolumeReaches to its precondition: with 0
    // included bytes every threshold would count as reached.
    if (m.includedBytes == 0) {
        return std::nullopt;
    }
    int highest = 0;
    for (const int percent : thresholds) {
        const std::string id = std::string(kVolumeAlertPrefix) + std::to_string(percent);
        if (VolumeReaches(m.usedBytes, m.includedBytes, percent) && !fired.ids.contains(id)) {
            check.newlyFired.push_back(id);
            highest = percent;
        }
    }
    const std::string projection(kVolumeProjectionAlert);
    // Strictly more: a projection that lands exactly on the included volume is no news.
    const bool projectionNews = m.projectedBytes > m.includedBytes && !fired.ids.contains(projection);
    const bool usedAll = m.usedBytes >= m.includedBytes;
    if (projectionNews) {
        check.newlyFired.push_back(projection);
    }
    const bool month = m.period.isCalendarMonth();
    const std::string used =
        Arg(month ? Tr("BudgetAlerts", "Volumen in diesem Monat: %1 von %2 (%3).")
                  : Tr("BudgetAlerts", "Volumen in diesem Zeitraum: %1 von %2 (%3)."),
            {VolumeText(m.usedBytes, m.bytesPerKilo, rs), VolumeText(m.includedBytes, m.bytesPerKilo, rs),
             FormatShare(m.volumeShare.value_or(0), rs)});
    const std::string projected =
        Arg(month ? Tr("BudgetAlerts", "Hochrechnung zum Monatsende: %1, mehr als das Inklusivvolumen.")
                  : Tr("BudgetAlerts", "Hochrechnung zum Ende des Zeitraums: %1, mehr als das Inklusivvolumen."),
            {VolumeText(m.projectedBytes, m.bytesPerKilo, rs)});
    if (highest > 0) {
        AlertNotice notice{
            Arg(Tr("BudgetAlerts", "Quentaro: %1 % des Inklusivvolumens verbraucht"), {std::to_string(highest)}), used};
        if (projectionNews && !usedAll) {
            notice.body += "\n" + projected;
        }
        return notice;
    }
    if (projectionNews && !usedAll) {
        return AlertNotice{Tr("BudgetAlerts", "Quentaro: Hochrechnung über dem Inklusivvolumen"), projected + "\n" + used};
    }
    // The projection may still have been added to newlyFired here, when the volume is already used
    // up and no threshold is new; the caller then records it without a notice.
    return std::nullopt;
}

}  // namespace

AlertCheck DueBudgetAlerts(const AppSettings& s, const SessionVariables& v, OleDate now,
                           const std::vector<int>& thresholds, const FiredAlerts& fired) {
    AlertCheck check;
    // No running cost is passed: the accounts handed in already hold the running session, which
    // would otherwise count twice.
    const PeriodFigures m = FiguresOf(s, v, now);
    // The volume is checked before the budget test, so that a plan without a budget still gets its
    // ids and its notice.
    const std::optional<AlertNotice> volume = DueVolumeAlerts(m, s.regional, thresholds, fired, check);
    if (s.Budget <= Money()) {
        check.notice = volume;
        return check;
    }
    int highest = 0;
    for (const int percent : thresholds) {
        const std::string id = std::to_string(percent);
        // With thresholds 80 and 100, spending of 39,65 against a budget of 30,00 fires both ids
        // and the title names 100; had 80 been sent before, only 100 would be new.
        if (Reaches(m.spending, s.Budget, percent) && !fired.ids.contains(id)) {
            check.newlyFired.push_back(id);
            highest = percent;
        }
    }
    const std::string projection(kProjectionAlert);
    const bool projectionNews = m.projected > s.Budget && !fired.ids.contains(projection);
    const bool spentBudget = m.spending >= s.Budget;
    if (projectionNews) {
        check.newlyFired.push_back(projection);
    }
    const RegionalSettings& rs = s.regional;
    const bool month = m.period.isCalendarMonth();
    const std::string spent =
        Arg(month ? Tr("BudgetAlerts", "Ausgaben in diesem Monat: %1 von %2 Budget (%3).")
                  : Tr("BudgetAlerts", "Ausgaben in diesem Zeitraum: %1 von %2 Budget (%3)."),
            {FormatCurrency(m.spending, rs), FormatCurrency(s.Budget, rs), FormatShare(m)});
    const std::string projected =
        Arg(month ? Tr("BudgetAlerts", "Hochrechnung zum Monatsende: %1, mehr als das Budget.")
                  : Tr("BudgetAlerts", "Hochrechnung zum Ende des Zeitraums: %1, mehr als das Budget."),
            {FormatCurrency(m.projected, rs)});
    if (highest > 0) {
        check.notice = AlertNotice{
            Arg(Tr("BudgetAlerts", "Quentaro: %1 % des Budgets erreicht"), {std::to_string(highest)}), spent};
        if (projectionNews && !spentBudget) {
            check.notice->body += "\n" + projected;
        }
    } else if (projectionNews && !spentBudget) {
        check.notice = AlertNotice{Tr("BudgetAlerts", "Quentaro: Hochrechnung über dem Budget"), projected + "\n" + spent};
    }
    // With news of both kinds the money's title stays and only the volume's body is added below
    // it.
    if (volume) {
        if (check.notice) {
            check.notice->body += "\n" + volume->body;
        } else {
            check.notice = volume;
        }
    }
    return check;
}

void BudgetAlerts::check(const AppSettings& s, Money onlineKonto, Money telKonto, OleDate now,
                         LinkCounters traffic, Money volumeCost) {
    if ((s.Budget <= Money() && !PlanOf(s).active()) || s.IniUnreadable || m_waiting) {
        return;
    }
    ProfileFile ini(s.IniFile);
    check(s, ini, onlineKonto, telKonto, now, traffic, volumeCost);
}

void BudgetAlerts::check(const AppSettings& s, ProfileFile& ini, Money onlineKonto, Money telKonto,
                         OleDate now, LinkCounters traffic, Money volumeCost) {
    // A settings file the start could not read keeps no fired alerts of this run; while a notice
    // is on its way, a check sends no second one.
    if ((s.Budget <= Money() && !PlanOf(s).active()) || s.IniUnreadable || m_waiting) {
        return;
    }
    const int period = AlertMonthOf(now, s.BillingDay);
    FiredAlerts fired = ReadFiredAlerts(ini, period);
    // Ids remembered from this run count only for the same period; they fill in what a failed
    // write left out of the file.
    if (m_sent.month == fired.month) {
        fired.ids.insert(m_sent.ids.begin(), m_sent.ids.end());
    }
    SessionVariables v;
    v.OnlineKonto = onlineKonto;
    v.TelKonto = telKonto;
    v.PeriodTraffic = traffic;
    v.PeriodVolumeCost = volumeCost;
    const AlertCheck due =
        DueBudgetAlerts(s, v, now, ParseThresholds(ReadTextSetting(ini, Setting::AlertThresholds)), fired);
    if (due.newlyFired.empty()) {
        return;
    }
    // With no notice there is no answer to wait for, so the ids are recorded at once.
    if (!due.notice) {
        record(s.IniFile, period, due.newlyFired);
        return;
    }
    // Set before notify, since done may be called while notify still runs; set afterwards, the
    // flag would stay true and block every later check.
    m_waiting = true;
    // The answer may come after this call has returned, so the callback holds copies of the path,
    // the ids and the notice. It also uses this object, which must still exist then.
    m_notifier.notify(*due.notice, [this, file = s.IniFile, period, ids = due.newlyFired,
                                    notice = *due.notice](bool shown) {
        m_waiting = false;
        if (shown) {
            m_unshown.reset();
            record(file, period, ids);
        } else {
            // The ids are not recorded, so the next check finds the same alerts due again.
            m_unshown = notice;
        }
    });
}

void BudgetAlerts::record(const std::filesystem::path& iniFile, int period,
                          const std::vector<std::string>& ids) {
    // The file is read afresh, as it may have changed between the check and the answer; the new
    // ids are joined to those listed there and those remembered.
    ProfileFile ini(iniFile);
    FiredAlerts fired = ReadFiredAlerts(ini, period);
    if (m_sent.month == period) {
        fired.ids.insert(m_sent.ids.begin(), m_sent.ids.end());
    }
    fired.ids.insert(ids.begin(), ids.end());
    // Remembered before the save and whatever its result, which is dropped on purpose.
    m_sent = fired;
    (void)SaveFiredAlerts(ini, fired);
}

}  // namespace quentaro
