// SPDX-License-Identifier: GPL-3.0-or-later
// The action at the limit: when the period's spending reaches the budget or a plan's volume what
// is included, a warning counts down a minute and then the link or the meter's job is ended,
// unless the user holds the connection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "clock/clock_services.hpp"
#include "clock/link_probe.hpp"
#include "core/money.hpp"
#include "platform/job.hpp"
#include "regional/regional_settings.hpp"
#include "state/program_state.hpp"

namespace quentaro {

inline constexpr int kLimitCountdownSeconds = 60;
// A job that does not end on SIGTERM within this time gets SIGKILL.
inline constexpr int kJobKillSeconds = 5;

// What the limit is measured on.
struct LimitFigures {
    Money spending;  // the period's spending, the running session included
    Money budget;    // 0 or less: no budget limit
    uint64_t usedBytes = 0;
    uint64_t includedBytes = 0;  // 0: no volume plan
    // Blocks past the included volume cost money: then the budget is the limit, not the volume.
    bool blockPriced = false;
    int bytesPerKilo = 1000;  // how the provider counts a kB: 1000 or 1024
};

enum class LimitReason { None, Budget, Volume };

LimitReason LimitReached(const LimitFigures& figures);

// "Das Budget von 30,00 € ist erreicht (30,12 €)." or "Das Inklusivvolumen von 10,0 MB ist
// verbraucht (10,2 MB)."; empty for None.
std::string LimitReasonText(LimitReason reason, const LimitFigures& figures, const RegionalSettings& rs);

// What the guard sees at a tick.
struct LimitInputs {
    bool enabled = false;         // [Budgetwarnungen] Trennen
    bool sessionRunning = false;  // a session is timed
    LimitFigures figures;
    PortSource source;  // what the automatic timing watches
    int comPort = 0;    // its index, for the texts (0 = COM1)
    JobHandle job;      // the job the meter started; pid 0 without one
};

// What the guard sees in the program's state at now; `running` is the running session's cost so
// far (nothing while none runs).
LimitInputs LimitInputsOf(const ProgramState& state, const IntervalCosts& running, OleDate now);

// The meter's hands at the limit: the warning, the ends of a link and of a job, and what the
// clock window says. The desktop side talks to the notification service, NetworkManager and the
// processes; tests record.
class LimitActions {
  public:
    enum class LinkEnd { Ended, NotManaged, Failed };

    virtual ~LimitActions() = default;
    // Shows the countdown warning, or updates the one shown.
    virtual void warn(const std::string& title, const std::string& body, int secondsLeft) = 0;
    // Takes the warning away (held, the session ended, the limit no longer reached).
    virtual void withdrawWarning() = 0;
    // Whether NetworkManager manages the source's connection now (a Metered source: whether a
    // metered connection is active).
    virtual bool managesLink(const PortSource& source) = 0;
    // Deactivates the source's active connection in NetworkManager.
    virtual LinkEnd endLink(const PortSource& source) = 0;
    virtual bool jobRunning(const JobHandle& job) = 0;
    virtual void signalJob(const JobHandle& job, int signal) = 0;
    // What the clock window says: what was ended and why, or why nothing could be.
    virtual void report(const std::string& text) = 0;
};

class LimitGuard {
  public:
    explicit LimitGuard(LimitActions& actions) : m_actions(actions) {}

    // Called once a second with the monotonic time in seconds.
    void tick(const LimitInputs& inputs, const RegionalSettings& rs, double now);
    // "Verbindung halten": the running session keeps its link; a later session is warned again.
    void hold();

    bool counting() const { return m_phase == Phase::Counting; }
    // The seconds left of the countdown at the last tick.
    int secondsLeft() const { return m_secondsLeft; }

  private:
    enum class Phase { Watching, Counting, Done };

    void startCountdown(const LimitInputs& inputs, const std::string& reason, double now);
    // The warning's text: the reason, then what ends in how many seconds.
    std::string countdownText(int secondsLeft) const;
    void act(const LimitInputs& inputs, double now);
    // Whether anything can be ended; says once why not.
    bool canAct(const LimitInputs& inputs, const std::string& reason);

    LimitActions& m_actions;
    Phase m_phase = Phase::Watching;
    double m_deadline = 0;
    int m_secondsLeft = 0;
    std::string m_reason;
    std::string m_what;  // "die Verbindung ppp0", "den Auftrag"
    bool m_endLink = false;
    bool m_endJob = false;
    bool m_saidCannotAct = false;
    // The job sent SIGTERM, and when it gets SIGKILL if it still runs.
    std::optional<JobHandle> m_terminating;
    double m_killAt = 0;
};

}  // namespace quentaro
