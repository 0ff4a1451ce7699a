// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/mode_display.hpp"

#include "clock/link_probe.hpp"
#include "core/translate.hpp"
#include "state/program_state.hpp"

namespace quentaro {

// Puts a timing mode on the clock's look and settles the mode in force at start-up.
// SetTimingModeAtStartUp takes the configured mode, may replace it with 2 when a serial port is
// busy, and then calls SetModeDisplay, whose result decides together with WatchJob whether the
// timer runs. Mode 2 shows the frame as mode 1 does but returns false, so it does not poll.
bool SetModeDisplay(ProgramState& state, int16_t mode) {
    ClockLook& look = state.look;
    switch (mode) {
        case 0:
            look.ComModeVisible = false;
            look.sessionState = SessionState::Off;
            return false;
        case 1:
            look.ComModeVisible = true;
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
    // Two sentences on lines of their own: the line break is the message box's, not the translator's.
    return Arg(Tr("ModeDisplay", "Der COM-Port : %1 ist zur Zeit belegt, es wird auf AutoPassiv umgeschaltet."),
               {std::to_string(comPort + 1)}) +
           "\r\n" +
           Tr("ModeDisplay",
              "Nach beenden des entsprechenden Programms kann durch Klick auf den Uhr-Button wieder auf AutoAktiv "
              "geschaltet werden.");
}

// linkInterface matters for a metered source only, whose own name is empty; a named interface is
// reported from source.name.
std::string LinkUpAtStartText(const PortSource& source, const std::string& linkInterface) {
    if (source.kind == PortSource::Kind::Metered) {
        if (linkInterface.empty()) {
            return Tr("ModeDisplay",
                      "Die getaktete Verbindung (NetworkManager) besteht schon beim Start. Sie wird ab jetzt als "
                      "Sitzung gezählt, bis sie endet.");
        }
        return Arg(Tr("ModeDisplay",
                      "Die getaktete Verbindung %1 (NetworkManager) besteht schon beim Start. Sie wird ab jetzt "
                      "als Sitzung gezählt, bis sie endet."),
                   {linkInterface});
    }
    return Arg(Tr("ModeDisplay",
                  "Die Netzwerkverbindung %1 besteht schon beim Start. Sie wird ab jetzt als Sitzung gezählt, bis "
                  "sie endet."),
               {source.name});
}

// portBusy must be the state of the port in settings.ComPort, as the message is built from that
// index. Only ActiveMode changes here: startMode keeps the configured choice.
void SetTimingModeAtStartUp(ProgramState& state, bool portBusy, UserMessages& messages,
                            const std::string& linkInterface) {
    AppSettings& s = state.settings;
    s.ActiveMode = static_cast<int16_t>(s.startMode);
    if (s.startMode == StartMode::AutoAktiv && portBusy) {
        const PortSource source = PortSourceOf(ComDevicePath(s.ComPort, s.ComPortDevices));
        if (source.kind == PortSource::Kind::Device) {
            // Another program holds the serial port: the meter only watches until it is free.
            messages.warn(PortBusyAtStartText(s.ComPort));
            s.ActiveMode = 2;
        } else {
            // A network link that is up is this meter's session: the first poll starts it.
            messages.show(LinkUpAtStartText(source, linkInterface), "", MessageIcon::Information, MessageButtons::Ok);
        }
    }
    // Must follow the switch to 2 above: with mode 1 still set, the display would show AutoAktiv
    // and the timer would be turned on for polling.
    const bool polling = SetModeDisplay(state, s.ActiveMode);
    state.ComTimerEnabled = polling || state.WatchJob;
}

}  // namespace quentaro
