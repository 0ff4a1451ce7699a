/*
 * Maps a timing mode to the clock's look and to the need for port polling, and at start-up picks
 * the mode in force before showing it.
 */
#include "clock/mode_display.hpp"

#include "state/program_state.hpp"

namespace quentaro {

bool SetModeDisplay(ProgramState& state, int16_t mode) {
    ClockLook& look = state.look;
    switch (mode) {
        case 0:
            look.ComModeVisible = false;
            look.sessionState = SessionState::Off;
            return false;
        case 1:
            look.ComModeVisible = true;
            // Off rather than Passive, because the polling tick starts a session only from Off.
            look.sessionState = SessionState::Off;
            return true;
        case 2:
            look.ComModeVisible = true;
            look.sessionState = SessionState::Passive;
            return false;
        default:
            return false;
    }
}

std::string PortBusyAtStartText(int16_t comPort) {
    return "Der COM-Port : " + std::to_string(comPort + 1) + " ist zur Zeit belegt, es wird" +
           " auf AutoPassiv umgeschaltet." + "\r\n" +
           "Nach beenden des entsprechenden Programms kann durch Klick" +
           " auf den Uhr-Button wieder auf AutoAktiv geschaltet werden.";
}

void SetTimingModeAtStartUp(ProgramState& state, bool portBusy, UserMessages& messages) {
    AppSettings& s = state.settings;
    s.ActiveMode = static_cast<int16_t>(s.startMode);
    if (s.startMode == StartMode::AutoAktiv && portBusy) {
        messages.warn(PortBusyAtStartText(s.ComPort));
        // Only the mode in force changes; startMode keeps the configured choice.
        s.ActiveMode = 2;
    }
    const bool polling = SetModeDisplay(state, s.ActiveMode);
    // The job watch shares this timer, so a watched job keeps it running in modes 0 and 2 too.
    state.ComTimerEnabled = polling || state.WatchJob;
}

}  // namespace quentaro
