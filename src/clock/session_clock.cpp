// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/session_clock.hpp"

#include <algorithm>
#include <cmath>

#include "clock/mode_display.hpp"
#include "core/translate.hpp"
#include "records/billing_period.hpp"
#include "regional/formats.hpp"
#include "tariff/day_classification.hpp"

namespace quentaro {

namespace {

// Seconds with their fraction, taken to the millisecond: the difference of two moments carries a
// rounding error, which must not decide whether 300 s are "more than 300 s".
double RoundedSeconds(double seconds) {
    return static_cast<double>(std::llround(seconds * 1000.0)) / 1000.0;
}

// Clears a flag when the scope ends, however it ends.
class FlagGuard {
  public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

  private:
    bool& m_flag;
};

// The period's bytes for a save of the account; nothing while there are none, so that the
// settings file of a meter that never counts bytes (a serial port) gains no keys for them.
std::optional<LinkCounters> VolumeAccount(const LinkCounters& period) {
    return period == LinkCounters{} ? std::nullopt : std::optional<LinkCounters>(period);
}

// The account as booked, with no running session in it.
AccountBooking BookedAccount(const ProgramState& state) {
    const SessionVariables& v = state.session;
    return {v.OnlineKonto, state.settings.Budget, v.TelKonto, v.OnlineZeit, {}, VolumeAccount(v.PeriodTraffic),
            v.PeriodVolumeCost};
}

}  // namespace

// Keeps references only, so all five objects must outlive the clock.
SessionClock::SessionClock(ProgramState& state, const Clock& clock, SessionBooks& books, OnlineProbe& probe,
                           ClockHost& host)
    : m_state(state), m_clock(clock), m_books(books), m_probe(probe), m_host(host) {}

void SessionClock::ToggleSession() {
    if (m_saving) {
        return;  // nothing starts or stops in the middle of a save
    }
    const OleDate now = m_clock.now();
    if (m_state.look.sessionState == SessionState::Off) {
        StartSession(now);
    } else {
        StopSession(now);
        // The session is booked to the period it started in; an ended period closes now, and
        // a day begun during it is classified.
        ClosePeriodIfDue();
        ClassifyDayIfDue();
    }
    RunDeferredQuit();
}

bool SessionClock::periodCloseDue() const {
    return AccountPeriodEnded(m_state.settings, m_state.session, m_clock.now());
}

bool SessionClock::ClosePeriodIfDue() {
    if (sessionRunning() || m_state.StopUhrEnabled || m_saving || m_programEndRunning || m_ended) {
        return false;
    }
    const OleDate now = m_clock.now();
    if (!AccountPeriodEnded(m_state.settings, m_state.session, now)) {
        return false;
    }
    // A full disk would otherwise have the archive written anew at every tick.
    if (m_closeRetryAt && m_clock.monotonicSeconds() < *m_closeRetryAt) {
        return false;
    }
    bool closed = false;
    {
        SaveStep step(*this);
        closed = m_books.closePeriod(m_state, now);
    }
    if (closed) {
        m_closeRetryAt.reset();
    } else {
        m_closeRetryAt = m_clock.monotonicSeconds() + 60.0;
    }
    RunDeferredQuit();
    return closed;
}

bool SessionClock::dayChangeDue() const {
    return !sessionRunning() && DatePart(m_clock.now()) != m_state.DayTypeDate;
}

void SessionClock::ClassifyDayIfDue() {
    if (sessionRunning() || m_state.StopUhrEnabled || m_saving || m_programEndRunning || m_ended) {
        return;
    }
    const OleDate today = DatePart(m_clock.now());
    if (today == m_state.DayTypeDate) {
        return;
    }
    m_state.DayTypeDate = today;
    const std::optional<CivilTime> civil = ToCivil(today);
    if (civil && m_state.tariff.ScriptCountry != 0 && civil->year != m_state.tariff.SpecialDaysYear) {
        if (const std::optional<std::string> problem = m_books.resolveSpecialDays(m_state, civil->year)) {
            m_dayListsProblem =
                Arg(Tr("SessionClock",
                       "Die Feiertage und Sondertage von %1 sind nicht bekannt: %2 lässt sich nicht lesen. "
                       "Bis das an einem der nächsten Tage gelingt, zählt kein Tag als Feiertag oder Sondertag."),
                    {std::to_string(civil->year), m_state.tariff.ScriptFile}) +
                "\n" + *problem;
        } else {
            m_dayListsProblem.clear();
        }
    }
    m_state.CurrentDayType = ClassifyDay(m_state.tariff, today);
    m_state.look.FTagVisible = m_state.CurrentDayType != DayType::Werktag;
}

void SessionClock::StartSession(OleDate now) {
    // A session that starts in a new period starts in its account, not in the one that ended,
    // and one that starts on a new day with that day's type.
    ClosePeriodIfDue();
    ClassifyDayIfDue();
    ClockLook& look = m_state.look;
    look.LZeitColor = colors::kGray;
    look.LZeitLarge = true;
    look.sessionState = SessionState::On;
    SessionVariables& v = m_state.session;
    v.SessionStart = now;
    v.SessionStartReal = m_clock.realSeconds();
    v.SessionStartMonotonic = m_clock.monotonicSeconds();
    v.LastAutoSave = now;
    v.LastAutoSaveMonotonic = v.SessionStartMonotonic;
    v.LastLinkCounters = m_probe.linkCounters(m_state.settings.ComPort);
    v.SessionTraffic = v.LastLinkCounters ? std::optional<LinkCounters>(LinkCounters{}) : std::nullopt;
    m_state.StopUhrEnabled = true;
    m_books.noteSessionStart(m_state, now);
    StopUhrTick();
}

void SessionClock::StopSession(OleDate now) {
    ClockLook& look = m_state.look;
    SessionVariables& v = m_state.session;
    look.LZeitColor = colors::kGray;
    look.sessionState = SessionState::Off;
    v.SessionEnd = now;
    m_state.StopUhrEnabled = false;
    CountLinkTraffic();
    const SessionSpan span = RunningSpan(now);
    v.LastSessionTime = Seconds(span.realSeconds);
    v.RunOnlineTime += v.LastSessionTime;
    v.OnlineZeit += v.LastSessionTime;
    const IntervalCosts cost = SessionCosts(span);
    v.SessionZetKosten = cost.zet;
    v.SessionTelKosten = cost.tel;
    v.RunZetKosten += cost.zet;
    v.OnlineKonto += cost.zet;
    v.RunTelKosten += cost.tel;
    v.TelKonto += cost.tel;
    v.PeriodVolumeCost += cost.volume;
    if (span.traffic) {
        v.PeriodTraffic.received += span.traffic->received;
        v.PeriodTraffic.sent += span.traffic->sent;
    }
    SaveStep step(*this);
    m_books.writeLogRecord(m_state, span, v.SessionTelKosten, v.SessionZetKosten, cost.volume);
    m_books.saveAccount(m_state, BookedAccount(m_state));
}

IntervalCosts SessionClock::SessionCosts(const SessionSpan& span) {
    IntervalCosts cost = m_books.price(m_state, span);
    const DataPlan plan = PlanOf(m_state.settings);
    if (span.traffic && plan.active()) {
        // The blocks this session begins past what the period had used before it: the
        // session that uses them pays them, so the log and its sums hold them too.
        cost.volume = SessionVolumeCost(plan, CountedBytes(plan, m_state.session.PeriodTraffic),
                                        CountedBytes(plan, *span.traffic));
        cost.zet += cost.volume;
    }
    return cost;
}

void SessionClock::StopUhrTick() {
    // A tick that the window's timer still delivers after a stop (the summary of the program end
    // opens before the window has stopped its timer) would add the booked session a second time
    // to the display and the saved account and stretch its log record.
    if (!m_state.StopUhrEnabled || m_saving) {
        return;
    }
    const OleDate now = m_clock.now();
    // The bytes so far, for the volume that the tooltip, the limit and the saves show.
    CountLinkTraffic();
    const SessionVariables& v = m_state.session;
    ShowClockTime(FormatDuration(v.RunOnlineTime + Seconds(ElapsedSeconds()), m_state.settings.regional));
    if (RoundedSeconds(m_clock.monotonicSeconds() - v.LastAutoSaveMonotonic) > v.AutoSaveSeconds) {
        PeriodicSave(now);
    }
}

IntervalCosts SessionClock::RunningCosts(OleDate now) {
    return sessionRunning() ? SessionCosts(RunningSpan(now)) : IntervalCosts{};
}

void SessionClock::PeriodicSave(OleDate now) {
    SessionVariables& v = m_state.session;
    const SessionSpan span = RunningSpan(now);
    const IntervalCosts cost = SessionCosts(span);
    v.SessionZetKosten = cost.zet;
    const LinkCounters sessionTraffic = span.traffic.value_or(LinkCounters{});
    const LinkCounters periodTraffic{v.PeriodTraffic.received + sessionTraffic.received,
                                     v.PeriodTraffic.sent + sessionTraffic.sent};
    {
        SaveStep step(*this);
        // The log record first, then the account with the note of what of the session it holds:
        // a start after a kill between the two adds what the record has beyond the note.
        m_books.writeLogRecord(m_state, span, cost.tel, v.SessionZetKosten, cost.volume);
        m_books.saveAccount(m_state,
                            {v.OnlineKonto + v.SessionZetKosten,
                             m_state.settings.Budget,
                             v.TelKonto + cost.tel,
                             v.OnlineZeit + Seconds(span.realSeconds),
                             {v.SessionStart, now, v.SessionZetKosten, cost.tel, sessionTraffic, cost.volume},
                             VolumeAccount(periodTraffic),
                             v.PeriodVolumeCost + cost.volume});
        v.LastAutoSave = now;
        v.LastAutoSaveMonotonic = m_clock.monotonicSeconds();
    }
    RunDeferredQuit();
}

void SessionClock::SaveRunningSession() {
    if (sessionRunning() && !m_saving && !m_ended) {
        PeriodicSave(m_clock.now());
    }
}

void SessionClock::ShowClockTime(const std::string& text) {
    ClockLook& look = m_state.look;
    if (minimized()) {
        look.windowCaption = Arg(Tr("SessionClock", "ZET-Uhr : %1 %2"), {text, m_state.settings.ServiceLabel});
        return;
    }
    const double s = RoundedSeconds(ElapsedSeconds());
    const double telDelay = m_state.settings.TelDelay;
    const double zetDelay = m_state.settings.ZetDelay;
    if (s >= 0 && s <= telDelay) {
        look.LZeitColor = colors::kWhite;
    } else if (s >= telDelay && s <= zetDelay) {
        look.LZeitColor = colors::kYellow;
    } else {
        look.LZeitColor = colors::kRed;
    }
    look.LZeitText = text;
}

void SessionClock::ClickClock() {
    // In passive mode the click only returns to automatic timing; it starts no session itself, the
    // next polling tick does if the port is busy.
    if (m_state.settings.ActiveMode == 2) {
        m_state.settings.ActiveMode = 1;
        m_state.look.sessionState = SessionState::Off;
        m_state.look.ComModeVisible = true;
        m_state.ComTimerEnabled = true;
        return;
    }
    // From here the user times by hand, so polling stops; otherwise the next tick could undo the
    // click.
    m_state.ComTimerEnabled = false;
    m_state.look.ComModeVisible = false;
    ToggleSession();
}

void SessionClock::SelectZone(int index) {
    m_state.session.TarifZone = static_cast<int16_t>(index);
}

void SessionClock::Resize() {
    m_state.look.windowCaption = Tr("SessionClock", "ZET-Uhr");
    if (m_state.session.LastSessionTime > 0) {
        ShowClockTime(FormatDuration(m_state.session.RunOnlineTime, m_state.settings.regional));
    }
}

bool SessionClock::Close() {
    return ProgramEnd();
}

SessionEndView SessionClock::BuildSessionEndView(OleDate now) const {
    const SessionVariables& v = m_state.session;
    const RegionalSettings& rs = m_state.settings.regional;
    SessionEndView view;
    view.SitzZeit =
        Arg(Tr("SessionClock", "Sitzung von %1 bis %2"), {FormatShortTime(v.RunStart, rs), FormatShortTime(now, rs)});
    view.OnZeit = Arg(Tr("SessionClock", "Online Zeit : %1"), {FormatDuration(v.RunOnlineTime, rs)});
    view.SZetKosten = FormatCurrency(v.RunZetKosten, rs);
    view.STelKosten = FormatCurrency(v.RunTelKosten, rs);
    view.lblKosten =
        m_state.settings.ServiceLabel.empty() ? Tr("SessionClock", "ZET-Kosten")
                                              : Arg(Tr("SessionClock", "%1-Tarife"), {m_state.settings.ServiceLabel});
    return view;
}

bool SessionClock::ProgramEnd() {
    if (m_programEndRunning || m_ended || m_saving) {
        return false;
    }
    FlagGuard running(m_programEndRunning);
    if (sessionRunning()) {
        ToggleSession();
        m_linkBooked = m_state.settings.ActiveMode == 1;
    }
    SessionVariables& v = m_state.session;
    AppSettings& s = m_state.settings;
    const bool normal = m_state.placement.windowState == 0;
    if ((normal && !m_state.WatchJob) || m_state.Massimo != 0) {
        const SessionEndView view = BuildSessionEndView(m_clock.now());
        const Money shownZet = ParseRegionalMoney(view.SZetKosten, s.regional).value_or(v.RunZetKosten);
        const Money shownTel = ParseRegionalMoney(view.STelKosten, s.regional).value_or(v.RunTelKosten);
        const Money runZet = v.RunZetKosten;
        const Money runTel = v.RunTelKosten;
        s.DialogCancelled = false;
        const std::optional<SessionEndResult> result = m_host.runSessionEnd(view);
        if (m_ended) {
            return true;  // a quit request ended the program while the summary was open
        }
        if (!result) {
            s.DialogCancelled = true;
            m_state.SyncroEnd = false;
            m_state.WatchJob = false;
            // The program runs on: a link still up is timed again from the next poll.
            m_linkBooked = false;
            return false;
        }
        if (result->CorrectedZetKosten != shownZet || result->CorrectedTelKosten != shownTel) {
            v.OnlineKonto = v.OnlineKonto - runZet + result->CorrectedZetKosten;
            v.TelKonto = v.TelKonto - runTel + result->CorrectedTelKosten;
        }
        // The polling tick may have started a session while the window was open: book it too,
        // so that nothing the port timed is lost.
        if (sessionRunning()) {
            ToggleSession();
        }
    }
    FinishProgramEnd(normal);
    return true;
}

void SessionClock::QuitRequested() {
    if (m_ended) {
        return;
    }
    if (m_saving) {
        // A save under way finishes first; the program end follows it with the state it leaves.
        m_quitDeferred = true;
        return;
    }
    // A running session is booked whole; one that the summary already booked is not touched,
    // and the amounts typed into the summary are not taken, since nobody confirmed them.
    if (sessionRunning()) {
        ToggleSession();
    }
    FinishProgramEnd(m_state.placement.windowState == 0);
}

void SessionClock::BookBeforeFatalEnd() noexcept {
    if (!sessionRunning()) {
        return;
    }
    try {
        ToggleSession();
    } catch (...) {
        // Not priceable: the files keep the session as far as its last save.
    }
}

void SessionClock::FinishProgramEnd(bool normal) {
    m_ended = true;
    m_host.closeToolWindows();
    {
        SaveStep step(*this);
        m_books.saveProgramEndSettings(m_state, normal);
        m_books.saveAccount(m_state, BookedAccount(m_state));
    }
    m_host.closeHelp();
    m_host.quit();
}

void SessionClock::RunDeferredQuit() {
    if (m_quitDeferred && !m_saving) {
        m_quitDeferred = false;
        QuitRequested();
    }
}

void SessionClock::ComTimerTick() {
    // A tick that the window's timer still delivers after the end times nothing more.
    if (m_ended) {
        return;
    }
    ClosePeriodIfDue();
    ClassifyDayIfDue();
    if (m_state.WatchJob && !m_probe.isJobActive(m_state)) {
        if (ProgramEnd()) {
            return;
        }
    }
    if (m_state.settings.ActiveMode != 1) {
        return;
    }
    const bool busy = m_probe.isPortBusy(m_state.settings.ComPort);
    if (sessionRunning()) {
        // Read while the link is there: a ppp interface vanishes when its link ends.
        CountLinkTraffic();
    }
    if (m_state.look.sessionState == SessionState::On && !busy) {
        ToggleSession();
    }
    if (!busy) {
        m_linkBooked = false;
    }
    if (m_state.look.sessionState == SessionState::Off && busy && !m_linkBooked) {
        ToggleSession();
    }
}

void SessionClock::ClickSyncroEnd() {
    m_state.WatchJob = false;
    if (m_state.SyncroEnd) {
        m_state.SyncroEnd = false;
        // The timer stays on only while it polls the port for automatic timing.
        const bool polling = m_state.settings.ActiveMode == 1 && m_state.look.ComModeVisible;
        // ClickClock leaves ActiveMode at 1 when it switches to timing by hand, so the mode alone
        // does not prove that the port is polled.
        if (!polling) {
            m_state.ComTimerEnabled = false;
        }
        return;
    }
    m_state.SyncroEnd = true;
    // The watch begins only with a job that is active now; with an inactive one the next tick
    // would end the program at once.
    if (m_probe.isJobActive(m_state)) {
        m_state.WatchJob = true;
        m_state.ComTimerEnabled = true;
    }
}

void SessionClock::ToggleStayOnTop() {
    m_state.StayOnTop = !m_state.StayOnTop;
    m_host.setStayOnTop(m_state.StayOnTop);
}

void SessionClock::ApplyFees(const FeeValues& fees) {
    ApplyFeesUpdate(m_state.settings, m_state.session, fees);
}

void SessionClock::ApplyStartSettings(const StartSettings& chosen) {
    if (sessionRunning()) {
        ToggleSession();
    }
    AppSettings& s = m_state.settings;
    s.startMode = chosen.startMode;
    s.ActiveMode = static_cast<int16_t>(chosen.startMode);
    s.ComPort = chosen.ComPort;
    m_state.ComTimerEnabled = SetModeDisplay(m_state, s.ActiveMode);
    s.TelDelay = chosen.TelDelay;
    s.ZetDelay = chosen.ZetDelay;
    // The job watch depends on this timer, also in modes that do not poll.
    if (m_state.SyncroEnd) {
        m_state.ComTimerEnabled = true;
    }
}

double SessionClock::ElapsedSeconds() const {
    return m_state.session.RunningSeconds(m_clock.monotonicSeconds());
}

SessionSpan SessionClock::RunningSpan(OleDate now) const {
    const SessionVariables& v = m_state.session;
    // The traffic is as of the last CountLinkTraffic; no counters are read here.
    return {v.SessionStart, now, v.SessionStartReal, ElapsedSeconds(), v.SessionTraffic};
}

void SessionClock::CountLinkTraffic() {
    SessionVariables& v = m_state.session;
    if (!v.SessionTraffic || !v.LastLinkCounters) {
        return;
    }
    const std::optional<LinkCounters> current = m_probe.linkCounters(m_state.settings.ComPort);
    // The old reading stays the base, so the next successful one includes the bytes of the gap.
    if (!current) {
        return;
    }
    // A counter that went back belongs to an interface created anew under the same name: its
    // whole count is new traffic.
    const auto delta = [](uint64_t now, uint64_t before) { return now >= before ? now - before : now; };
    // From 1000 to 1500 adds 500; from 1000 to 200 adds 200.
    v.SessionTraffic->received += delta(current->received, v.LastLinkCounters->received);
    v.SessionTraffic->sent += delta(current->sent, v.LastLinkCounters->sent);
    v.LastLinkCounters = current;
}

Money CurrentMonthTotalOf(const ProgramState& state) {
    return BookedSpending(state.settings, state.session);
}

}  // namespace quentaro
