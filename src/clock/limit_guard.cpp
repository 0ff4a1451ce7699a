// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/limit_guard.hpp"

#include <signal.h>

#include <cmath>

#include "records/billing_period.hpp"
#include "records/period_chart.hpp"
#include "regional/formats.hpp"
#include "platform/com_port.hpp"
#include "core/translate.hpp"

namespace quentaro {

// Watches a running session against its budget and included volume, and after a countdown ends the
// network link, the started job or both. LimitInputsOf takes a snapshot of the program state, and
// LimitGuard::tick passes its figures to LimitReached and moves between watching, counting and
// done. canAct has to come before startCountdown and act, since both rely on the two flags it
// sets. Time enters only through tick's now, so a deadline takes effect at the first tick at or
// after it.
LimitReason LimitReached(const LimitFigures& f) {
    // A budget of zero counts as no limit. Reaching it exactly is enough: 20.00 spent of 20.00
    // returns Budget, and it wins when the volume is used up too.
    if (f.budget > Money() && f.spending >= f.budget) {
        return LimitReason::Budget;
    }
    // With a block-priced plan used-up volume is no reason to stop; only the budget can end such a
    // session.
    if (f.includedBytes > 0 && !f.blockPriced && f.usedBytes >= f.includedBytes) {
        return LimitReason::Volume;
    }
    return LimitReason::None;
}

std::string LimitReasonText(LimitReason reason, const LimitFigures& f, const RegionalSettings& rs) {
    switch (reason) {
        case LimitReason::Budget:
            return Arg(Tr("LimitGuard", "Das Budget von %1 ist erreicht (%2)."),
                       {FormatCurrency(f.budget, rs), FormatCurrency(f.spending, rs)});
        case LimitReason::Volume:
            return Arg(Tr("LimitGuard", "Das Inklusivvolumen von %1 ist verbraucht (%2)."),
                       {VolumeText(f.includedBytes, f.bytesPerKilo, rs), VolumeText(f.usedBytes, f.bytesPerKilo, rs)});
        // No limit gives an empty text.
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
    // The running session's bytes count as zero when they are unknown or no session is on; the
    // running costs are handed on as the caller gave them.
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

// The link inside a sentence ("die Verbindung ppp0") and at its start ("Die Verbindung ppp0").
std::string LinkObject(const PortSource& source) {
    //: The link as the object in the middle of a sentence: "Quentaro beendet %1 in 60 s."
    return source.kind == PortSource::Kind::Metered ? Tr("LimitGuard", "die getaktete Verbindung")

                                                    : Arg(Tr("LimitGuard", "die Verbindung %1"), {source.name});
}

std::string LinkSubject(const PortSource& source) {
    //: The link at the start of a sentence: "%1 wird nicht von NetworkManager verwaltet."
    return source.kind == PortSource::Kind::Metered ? Tr("LimitGuard", "Die getaktete Verbindung")
                                                    : Arg(Tr("LimitGuard", "Die Verbindung %1"), {source.name});
}

// A metered link counts as a network too, so only a device source is left out.
bool IsNetwork(const PortSource& source) {
    return source.kind != PortSource::Kind::Device;
}

}  // namespace

void LimitGuard::tick(const LimitInputs& in, const RegionalSettings& rs, double now) {
    // Runs before the phases, because act has already set Done when the kill falls due, and the
    // session may be over by then. The job is asked for again since SIGTERM may have been enough,
    // and the reset keeps SIGKILL to one attempt.
    if (m_terminating && now >= m_killAt) {
        if (m_actions.jobRunning(*m_terminating)) {
            m_actions.signalJob(*m_terminating, SIGKILL);
        }
        m_terminating.reset();
    }
    // Switching the setting off or ending the session yields None, which is what calls off a
    // countdown below.
    const LimitReason reason = in.enabled && in.sessionRunning ? LimitReached(in.figures) : LimitReason::None;
    switch (m_phase) {
        case Phase::Watching:
            if (reason != LimitReason::None) {
                const std::string text = LimitReasonText(reason, in.figures, rs);
                if (canAct(in, text)) {
                    startCountdown(in, text, now);
                } else {
                    // Without this the guard would try again at every tick; now it rests until the
                    // session ends.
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
            // Tested after the reason, so a budget raised just before the deadline still spares
            // the connection.
            if (now >= m_deadline) {
                act(in, now);
                return;
            }
            // Rounded up, and warned only when the whole second changes: with the deadline at 100,
            // a tick at 97.5 shows 3 and one at 97.9 shows nothing new. The deadline test above
            // keeps the number at 1 or more.
            if (const int left = static_cast<int>(std::ceil(m_deadline - now)); left != m_secondsLeft) {
                m_secondsLeft = left;
                m_actions.warn(Tr("LimitGuard", "Quentaro: Limit erreicht"), countdownText(left), left);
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

// Does nothing outside a countdown. Done rather than Watching, because the limit is still reached
// and the next tick would start a new countdown.
void LimitGuard::hold() {
    if (m_phase != Phase::Counting) {
        return;
    }
    m_actions.withdrawWarning();
    m_actions.report(Arg(Tr("LimitGuard", "Die Verbindung wird gehalten: %1"), {m_reason}));
    m_phase = Phase::Done;
}

bool LimitGuard::canAct(const LimitInputs& in, const std::string& reason) {
    // Both flags stay as found here until act uses them, so the warning names what the guard
    // intends to end.
    m_endLink = IsNetwork(in.source) && m_actions.managesLink(in.source);
    m_endJob = in.job.pid > 0 && m_actions.jobRunning(in.job);
    if (m_endLink || m_endJob) {
        return true;
    }
    // Told once, as later calls find the flag set. The port index counts from 0, so index 1 is
    // reported as COM port 2.
    if (!m_saidCannotAct) {
        m_saidCannotAct = true;
        const std::string why =
            IsNetwork(in.source)
                ? Arg(Tr("LimitGuard", "%1 wird nicht von NetworkManager verwaltet."), {LinkObject(in.source)})
                : Arg(Tr("LimitGuard", "der COM-Port %1 gehört einem anderen Programm."),
                      {std::to_string(in.comPort + 1)});
        m_actions.report(Arg(Tr("LimitGuard", "%1 Quentaro kann die Verbindung nicht trennen: %2"), {reason, why}));
    }
    return false;
}

void LimitGuard::startCountdown(const LimitInputs& in, const std::string& reason, double now) {
    // Kept for the countdown, hold and act, so their messages give the amounts from the moment the
    // limit was noticed, even if spending grows meanwhile.
    m_reason = reason;
    // canAct returned true, so without a link there must be a job to name.
    m_what = !m_endLink  ? Tr("LimitGuard", "den Auftrag")
             : m_endJob ? Arg(Tr("LimitGuard", "%1 und den Auftrag"), {LinkObject(in.source)})
                        : LinkObject(in.source);
    m_phase = Phase::Counting;
    m_deadline = now + kLimitCountdownSeconds;
    m_secondsLeft = kLimitCountdownSeconds;
    m_actions.warn(Tr("LimitGuard", "Quentaro: Limit erreicht"), countdownText(m_secondsLeft), m_secondsLeft);
}

std::string LimitGuard::countdownText(int secondsLeft) const {
    return m_reason + "\n" +
           Arg(Tr("LimitGuard", "Quentaro beendet %1 in %2 s."), {m_what, std::to_string(secondsLeft)});
}

void LimitGuard::act(const LimitInputs& in, double now) {
    m_actions.withdrawWarning();
    // Set before the outcome is known: a failed attempt is not repeated within the same session.
    m_phase = Phase::Done;
    std::string ended;
    std::string failed;
    if (m_endLink) {
        switch (m_actions.endLink(in.source)) {
            case LimitActions::LinkEnd::Ended:
                //: What Quentaro did, completing "Quentaro hat %1: …"; %1 is "die Verbindung ppp0"
                ended = Arg(Tr("LimitGuard", "%1 getrennt"), {LinkObject(in.source)});
                break;
            case LimitActions::LinkEnd::NotManaged:
                failed = Arg(Tr("LimitGuard", "%1 wird nicht von NetworkManager verwaltet."), {LinkSubject(in.source)});
                break;
            case LimitActions::LinkEnd::Failed:
                failed = Arg(Tr("LimitGuard", "NetworkManager hat %1 nicht getrennt."), {LinkObject(in.source)});
                break;
        }
    }
    // Asked again because the job may have finished by itself during the countdown.
    if (m_endJob && m_actions.jobRunning(in.job)) {
        m_actions.signalJob(in.job, SIGTERM);
        // Remembered apart from the inputs, so that a later tick can follow up on this very job
        // once kJobKillSeconds have passed.
        m_terminating = in.job;
        m_killAt = now + kJobKillSeconds;
        //: What Quentaro did, completing "Quentaro hat %1: …"
        const std::string jobEnded = Tr("LimitGuard", "den Auftrag beendet");
        //: Two things Quentaro did: "die Verbindung ppp0 getrennt" and "den Auftrag beendet"
        ended = ended.empty() ? jobEnded : Arg(Tr("LimitGuard", "%1 und %2"), {ended, jobEnded});
    }
    // One success is enough for this report: if the link stayed up but the job got its signal, the
    // link's failure is added as a second sentence.
    if (!ended.empty()) {
        //: %1 what was done ("die Verbindung ppp0 getrennt"), %2 the reason ("Das Budget von … ist erreicht …")
        m_actions.report(Arg(Tr("LimitGuard", "Quentaro hat %1: %2"), {ended, m_reason}) +
                         (failed.empty() ? "" : " " + failed));
    } else {
        m_actions.report(Arg(Tr("LimitGuard", "%1 Quentaro konnte die Verbindung nicht trennen: %2"), {m_reason, failed}));
    }
}

}  // namespace quentaro
