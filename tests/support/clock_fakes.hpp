// SPDX-License-Identifier: GPL-3.0-or-later
// Fakes of the services the clock logic calls: pricing and files in memory, a settable port and
// job, and a host whose session-end window answers as the test says.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clock/clock_services.hpp"
#include "regional/formats.hpp"
#include "state/program_state.hpp"

namespace quentaro::test {

struct FakeLogRecord {
    OleDate start;
    OleDate end;
    double realSeconds;
    std::optional<LinkCounters> traffic;
    Money tel;
    Money zet;
    std::string label;
    Money volume;  // the part of zet that is volume
};

struct FakeAccountSave {
    Money online;
    Money budget;
    Money tel;
    OleDate onlineZeit;
    HeldSession held;
    std::optional<LinkCounters> traffic;
    Money volumeCost;
};

// Prices one cent of online cost per second past ZetDelay and 12 cents of telephone cost per
// started minute past TelDelay, so that every figure of a test can be worked out by hand.
class FakeBooks final : public SessionBooks {
  public:
    IntervalCosts price(const ProgramState& state, const SessionSpan& span) override {
        pricedZones.push_back(state.session.TarifZone);
        const double secs = span.realSeconds;
        IntervalCosts c;
        const int64_t zetSecs = static_cast<int64_t>(secs + 0.5) - state.settings.ZetDelay;
        if (zetSecs > 0) {
            c.zet = Money::FromRaw(100) * zetSecs;
        }
        const int64_t telSecs = static_cast<int64_t>(secs + 0.5) - state.settings.TelDelay;
        if (telSecs > 0) {
            c.tel = Money::FromRaw(1200) * ((telSecs + 59) / 60);
        }
        return c;
    }
    void writeLogRecord(const ProgramState& state, const SessionSpan& span, Money tel, Money zet,
                        Money volume) override {
        events.push_back("log");
        const FakeLogRecord record{span.start, span.end, span.realSeconds,           span.traffic,
                                   tel,        zet,      state.settings.ServiceLabel, volume};
        if (!log.empty() && log.back().start == span.start) {
            log.back() = record;
        } else {
            log.push_back(record);
        }
    }
    void noteSessionStart(const ProgramState&, OleDate start) override { sessionStarts.push_back(start); }
    void saveAccount(const ProgramState& state, const AccountBooking& b) override {
        events.push_back("account");
        accounts.push_back({b.online, b.budget, b.tel, b.onlineTime, b.held, b.traffic, b.volumeCost});
        if (onSaveAccount) {
            onSaveAccount(state);
        }
    }
    void saveProgramEndSettings(const ProgramState& state, bool normal) override {
        events.push_back(normal ? "settings normal" : "settings not normal");
        if (onSaveSettings) {
            onSaveSettings(state);
        }
    }

    std::vector<int16_t> pricedZones;
    std::vector<FakeLogRecord> log;
    // Notes the close; when it succeeds, the account holds the period of now (its money stays:
    // the real close is tested with the real books).
    bool closePeriod(ProgramState& state, OleDate now) override {
        events.push_back("close");
        closes.push_back(now);
        if (closeSucceeds) {
            state.session.AccountPeriodAt = now;
        }
        return closeSucceeds;
    }

    // Notes the year asked for; the tables stay as they are.
    std::optional<std::string> resolveSpecialDays(ProgramState&, int year) override {
        resolvedYears.push_back(year);
        return std::nullopt;
    }

    std::vector<FakeAccountSave> accounts;
    std::vector<OleDate> closes;
    std::vector<int> resolvedYears;
    bool closeSucceeds = true;
    std::vector<OleDate> sessionStarts;
    std::vector<std::string> events;
    std::function<void(const ProgramState&)> onSaveSettings;
    std::function<void(const ProgramState&)> onSaveAccount;
};

// Keeps what the books report of failed writes.
class RecordingSaveReport final : public SaveReport {
  public:
    void saveFailed(const std::string& text) override { failures.push_back(text); }
    void saveRecovered() override { ++recoveries; }

    std::vector<std::string> failures;
    int recoveries = 0;
};

class FakeProbe final : public OnlineProbe {
  public:
    bool isPortBusy(int comPort) override {
        probedPorts.push_back(comPort);
        return busy;
    }
    bool isJobActive(const ProgramState&) override { return jobActive; }
    std::optional<LinkCounters> linkCounters(int) override { return counters; }

    bool busy = false;
    std::optional<LinkCounters> counters;  // the link's counters; none: a serial port
    bool jobActive = false;
    std::vector<int> probedPorts;
};

class FakeHost final : public ClockHost {
  public:
    std::optional<SessionEndResult> runSessionEnd(const SessionEndView& view) override {
        views.push_back(view);
        if (whileOpen) {
            whileOpen();
        }
        if (cancel) {
            return std::nullopt;
        }
        if (answer) {
            return answer;
        }
        // OK with the amounts as shown.
        const RegionalSettings german;
        return SessionEndResult{ParseRegionalMoney(view.SZetKosten, german).value(),
                                ParseRegionalMoney(view.STelKosten, german).value()};
    }
    void closeHelp() override { ++helpClosed; }
    void closeToolWindows() override {
        ++toolWindowsClosed;
        if (onCloseToolWindows) {
            onCloseToolWindows();
        }
    }
    void setStayOnTop(bool on) override { stayOnTop.push_back(on); }
    void quit() override { ++quits; }

    std::vector<SessionEndView> views;
    bool cancel = false;
    std::optional<SessionEndResult> answer;  // OK with these amounts; none: OK as shown
    std::function<void()> whileOpen;         // runs while the window is "open"
    int helpClosed = 0;
    int toolWindowsClosed = 0;
    std::function<void()> onCloseToolWindows;  // what the closing windows give back
    int quits = 0;
    std::vector<bool> stayOnTop;
};

}  // namespace quentaro::test
