#include "clock/limit_guard.hpp"

#include <signal.h>

#include <cmath>

#include "records/billing_period.hpp"
#include "records/period_chart.hpp"
#include "regional/formats.hpp"
#include "platform/com_port.hpp"

namespace quentaro {

LimitReason LimitReached(const LimitFigures& f) {
    if (f.budget > Money() && f.spending >= f.budget) {
        return LimitReason::Budget;
    }
    if (f.includedBytes > 0 && !f.blockPriced && f.usedBytes >= f.includedBytes) {
        return LimitReason::Volume;
    }
    return LimitReason::None;
}

std::string LimitReasonText(LimitReason reason, const LimitFigures& f, const RegionalSettings& rs) {
    switch (reason) {
        case LimitReason::Budget:
            return "Das Budget von " + FormatCurrency(f.budget, rs) + " ist erreicht (" +
                   FormatCurrency(f.spending, rs) + ").";
        case LimitReason::Volume:
            return "Das Inklusivvolumen von " + VolumeText(f.includedBytes, f.bytesPerKilo, rs) +
                   " ist verbraucht (" + VolumeText(f.usedBytes, f.bytesPerKilo, rs) + ").";
        case LimitReason::None:
            break;
    }
    return {};
}

LimitInputs LimitInputsOf(const ProgramState& state, const IntervalCosts& running, OleDate now) {
    const AppSettings& s = state.settings;
    LimitInputs in;
    in.enabled = s.LimitDisconnect != 0;
    in.sessionRunning = state.look.sessionState == SessionState::On;
    const bool on = in.sessionRunning;
    const PeriodFigures f =
        FiguresOf(s, state.session, now,
                  RunningCost{running.zet, running.tel,
                              on ? state.session.SessionTraffic.value_or(LinkCounters{}) : LinkCounters{},
                              running.volume});
    in.figures.spending = f.spending;
    in.figures.budget = s.Budget;
    in.figures.usedBytes = f.usedBytes;
    in.figures.includedBytes = f.includedBytes;
    in.figures.blockPriced = PlanOf(s).blockPriced();
    in.figures.bytesPerKilo = f.bytesPerKilo;
    in.comPort = s.ComPort;
    in.source = PortSourceOf(ComDevicePath(s.ComPort, s.ComPortDevices));
    in.job = JobHandle{state.JobProcessId, state.JobStartTicks};
    return in;
}

namespace {

std::string LinkName(const PortSource& source) {
    return source.kind == PortSource::Kind::Metered ? std::string("getaktete Verbindung")
                                                    : "Verbindung " + source.name;
}

bool IsNetwork(const PortSource& source) {
    return source.kind != PortSource::Kind::Device;
}

}  // namespace

void LimitGuard::tick(const LimitInputs& in, const RegionalSettings& rs, double now) {
    if (m_terminating && now >= m_killAt) {
        if (m_actions.jobRunning(*m_terminating)) {
            m_actions.signalJob(*m_terminating, SIGKILL);
        }
        m_terminating.reset();
    }
    const LimitReason reason = in.enabled && in.sessionRunning ? LimitReached(in.figures) : LimitReason::None;
    switch (m_phase) {
        case Phase::Watching:
            if (reason != LimitReason::None) {
                const std::string text = LimitReasonText(reason, in.figures, rs);
                if (canAct(in, text)) {
                    startCountdown(in, text, now);
                } else {
                    m_phase = Phase::Done;
                }
            }
            return;
        case Phase::Counting:
            if (reason == LimitReason::None) {
                // The setting went off, the session ended, or a larger budget was set.
                m_actions.withdrawWarning();
                m_phase = Phase::Watching;
                return;
            }
            if (now >= m_deadline) {
                act(in, now);
                return;
            }
            if (const int left = static_cast<int>(std::ceil(m_deadline - now)); left != m_secondsLeft) {
                m_secondsLeft = left;
                m_actions.warn("Quentaro: Limit erreicht",
                               m_reason + "\nQuentaro beendet " + m_what + " in " + std::to_string(left) + " s.",
                               left);
            }
            return;
        case Phase::Done:
            // Held or ended: the next session is watched anew.
            if (!in.sessionRunning) {
                m_phase = Phase::Watching;
            }
            return;
    }
}

void LimitGuard::hold() {
    if (m_phase != Phase::Counting) {
        return;
    }
    m_actions.withdrawWarning();
    m_actions.report("Die Verbindung wird gehalten: " + m_reason);
    m_phase = Phase::Done;
}

bool LimitGuard::canAct(const LimitInputs& in, const std::string& reason) {
    m_endLink = IsNetwork(in.source) && m_actions.managesLink(in.source);
    m_endJob = in.job.pid > 0 && m_actions.jobRunning(in.job);
    if (m_endLink || m_endJob) {
        return true;
    }
    if (!m_saidCannotAct) {
        m_saidCannotAct = true;
        const std::string why =
            IsNetwork(in.source)
                ? "die " + LinkName(in.source) + " wird nicht von NetworkManager verwaltet."
                : "der COM-Port " + std::to_string(in.comPort + 1) + " gehört einem anderen Programm.";
        m_actions.report(reason + " Quentaro kann die Verbindung nicht trennen: " + why);
    }
    return false;
}

void LimitGuard::startCountdown(const LimitInputs& in, const std::string& reason, double now) {
    m_reason = reason;
    m_what = m_endLink ? "die " + LinkName(in.source) : std::string("den Auftrag");
    if (m_endLink && m_endJob) {
        m_what += " und den Auftrag";
    }
    m_phase = Phase::Counting;
    m_deadline = now + kLimitCountdownSeconds;
    m_secondsLeft = kLimitCountdownSeconds;
    m_actions.warn("Quentaro: Limit erreicht",
                   m_reason + "\nQuentaro beendet " + m_what + " in " + std::to_string(m_secondsLeft) + " s.",
                   m_secondsLeft);
}

void LimitGuard::act(const LimitInputs& in, double now) {
    m_actions.withdrawWarning();
    m_phase = Phase::Done;
    std::string ended;
    std::string failed;
    if (m_endLink) {
        switch (m_actions.endLink(in.source)) {
            case LimitActions::LinkEnd::Ended:
                ended = "die " + LinkName(in.source) + " getrennt";
                break;
            case LimitActions::LinkEnd::NotManaged:
                failed = "Die " + LinkName(in.source) + " wird nicht von NetworkManager verwaltet.";
                break;
            case LimitActions::LinkEnd::Failed:
                failed = "NetworkManager hat die " + LinkName(in.source) + " nicht getrennt.";
                break;
        }
    }
    if (m_endJob && m_actions.jobRunning(in.job)) {
        m_actions.signalJob(in.job, SIGTERM);
        m_terminating = in.job;
        m_killAt = now + kJobKillSeconds;
        ended += (ended.empty() ? "" : " und ") + std::string("den Auftrag beendet");
    }
    if (!ended.empty()) {
        m_actions.report("Quentaro hat " + ended + ": " + m_reason + (failed.empty() ? "" : " " + failed));
    } else {
        m_actions.report(m_reason + " Quentaro konnte die Verbindung nicht trennen: " + failed);
    }
}

}  // namespace quentaro
