// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the clock window: sessions, the two one-second ticks, automatic timing, the job
// watch and the program end. The window forwards its events here and shows ProgramState::look.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "clock/clock_services.hpp"
#include "clock/fees_update.hpp"
#include "core/clock.hpp"
#include "state/program_state.hpp"

namespace quentaro {

// What the start settings dialog hands back on OK.
struct StartSettings {
    StartMode startMode = StartMode::Manuell;
    int16_t ComPort = 1;
    int16_t TelDelay = 20;
    int16_t ZetDelay = 25;
};

class SessionClock {
  public:
    SessionClock(ProgramState& state, const Clock& clock, SessionBooks& books, OnlineProbe& probe,
                 ClockHost& host);

    ProgramState& state() { return m_state; }
    const ProgramState& state() const { return m_state; }
    bool sessionRunning() const { return m_state.look.sessionState == SessionState::On; }
    bool minimized() const { return m_state.placement.windowState == 1; }

    // Starts a session when none runs (Off), else stops and books the running one.
    void ToggleSession();
    // Shows an elapsed-time text: in the caption while minimised, else in LZeit with the colour
    // of the delays.
    void ShowClockTime(const std::string& text);
    // The tick of StopUhr: the run's online time, and the periodic save when it is due.
    void StopUhrTick();
    // A click on the clock picture (or on the service label).
    void ClickClock();
    // A selection in the zone list.
    void SelectZone(int index);
    // A resize of the window (also its showing, minimising and restoring); the window state is
    // in state().placement.windowState.
    void Resize();
    // The window is asked to close: true when the program ended and the window may close.
    bool Close();
    // The one orderly way out: stops a running session, shows the summary where it is due,
    // saves and ends. False when the user cancelled the summary (or a program end is already
    // under way); then the program runs on.
    bool ProgramEnd();
    bool programEndRunning() const { return m_programEndRunning; }
    // True once the program end has made its saves (or is making them).
    bool ended() const { return m_ended; }
    // The program end without the summary, for a signal or the desktop session's quit: books a
    // running session, saves the window settings and the account, and ends. Also while the
    // summary of a program end is open; nothing once the program has ended.
    void QuitRequested();
    // Writes the running session up to now into the log and the account at once, as the periodic
    // save does, and lets it run on; nothing while none runs, in the middle of a save or after
    // the end. For a moment after which no quit may come (the desktop session's manager went away).
    void SaveRunningSession();
    // Before a fatal error ends the program: books a running session when it can be priced.
    void BookBeforeFatalEnd() noexcept;

    // True when the billing period that the account holds has ended: a close is due as soon as
    // no session runs. Cheap (no file is read), for the window's tick of every second.
    bool periodCloseDue() const;
    // Closes that period as a start would (year values, archive, reset account and alerts), when
    // it has ended, no session runs and no save or program end is under way. A session that runs
    // across the period's end is booked whole to the period it started in and closes it when it
    // ends. A close that a file refused is tried again a minute later, whole. True when it closed.
    bool ClosePeriodIfDue();

    // True when the local date is no longer the one whose day type the tariff prices with, and
    // no session runs. Cheap (one comparison of dates), for the window's tick of every second.
    bool dayChangeDue() const;
    // Classifies the local date of now (Werktag, Sa/So, Spezial, Feiertag) as the day type that
    // prices the sessions from now on and that the day marker shows, when the date is another
    // than the one classified and no session runs: a session that runs across midnight is
    // priced whole with the day type it started with, and the new day is classified once it
    // ends. A clock set back is classified by the date it shows. In a new year a script
    // tariff's holidays and special days are resolved for it from the script, read once per
    // new date until it succeeds; while it fails the old lists stay and dayListsProblem() says so.
    void ClassifyDayIfDue();
    // Why the holidays of the current year are not known; empty while they are.
    const std::string& dayListsProblem() const { return m_dayListsProblem; }

    // The tick of ComTimer: the job watch, then the port polling.
    void ComTimerTick();
    // The menu item "Simultan-Ende".
    void ClickSyncroEnd();
    // The menu item "Form immer oben".
    void ToggleStayOnTop();
    // After OK in the fees dialog: the new fees, and the accounts re-based on them.
    void ApplyFees(const FeeValues& fees);
    // After OK in the start settings dialog. A running session is stopped and booked first, so
    // that the new mode cannot lose it.
    void ApplyStartSettings(const StartSettings& settings);

    // The running session's length on the monotonic clock, and the session up to now.
    double ElapsedSeconds() const;
    SessionSpan RunningSpan(OleDate now) const;
    // The running session's cost so far, priced as its booking would be now; nothing while none runs.
    IntervalCosts RunningCosts(OleDate now);

  private:
    void StartSession(OleDate now);
    void StopSession(OleDate now);
    void PeriodicSave(OleDate now);
    // The session's price with the volume blocks its bytes begin past the period's so far.
    IntervalCosts SessionCosts(const SessionSpan& span);
    SessionEndView BuildSessionEndView(OleDate now) const;
    // Adds the link's bytes since the last reading to the running session's traffic.
    void CountLinkTraffic();
    void FinishProgramEnd(bool normal);
    // A quit request that came in the middle of a save, run once the save is done.
    void RunDeferredQuit();

    // Marks the writes of one save as under way: nothing enters another save (a tick, a stop,
    // the program end) until it is done, so that no stale save lands on top of a newer one.
    class SaveStep {
      public:
        explicit SaveStep(SessionClock& clock) : m_saving(clock.m_saving) { m_saving = true; }
        ~SaveStep() { m_saving = false; }
        SaveStep(const SaveStep&) = delete;
        SaveStep& operator=(const SaveStep&) = delete;

      private:
        bool& m_saving;
    };

    ProgramState& m_state;
    const Clock& m_clock;
    SessionBooks& m_books;
    OnlineProbe& m_probe;
    ClockHost& m_host;
    bool m_programEndRunning = false;
    bool m_ended = false;
    bool m_saving = false;
    bool m_quitDeferred = false;
    // The program end booked a session while its link stayed up: the polling starts the next
    // one only after the link was down, not at the next tick for the same link.
    bool m_linkBooked = false;
    // After a close that a file refused, the monotonic second of the next try.
    std::optional<double> m_closeRetryAt;
    std::string m_dayListsProblem;
};

// The month's total as the year chart shows it for the current month: the online account counts
// at least the monthly fee.
Money CurrentMonthTotalOf(const ProgramState& state);

}  // namespace quentaro
