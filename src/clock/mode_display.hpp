// SPDX-License-Identifier: GPL-3.0-or-later
// The look of the timing modes on the clock, and the start-up's choice of the mode in force.
#pragma once

#include <cstdint>
#include <string>

#include "core/user_messages.hpp"

namespace quentaro {

struct ProgramState;

// Sets the state label and the cyan frame for a mode (0 Manuell, 1 AutoAktiv, 2 AutoPassiv) and
// returns whether the port is to be polled. Any other value leaves the look as it is and polls
// nothing.
bool SetModeDisplay(ProgramState& state, int16_t mode);

// The message of a start in AutoAktiv while the port is held: comPort is the index (0 = COM1).
std::string PortBusyAtStartText(int16_t comPort);

// The start-up's part of the timing modes: the mode in force is the configured one, or
// AutoPassiv (with the message) when AutoAktiv is configured and its serial port is busy. A
// network link ("net:") that is up at the start is the meter's own session: the mode stays
// AutoAktiv, a message names the link (with `linkInterface`, the interface of a metered
// connection), and the first poll starts the session. Then the mode is shown, and the polling
// timer runs when the port is polled or the job is watched.
void SetTimingModeAtStartUp(ProgramState& state, bool portBusy, UserMessages& messages,
                            const std::string& linkInterface = {});

}  // namespace quentaro
