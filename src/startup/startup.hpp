// The start-up sequence of Quentaro95: from the single-instance test to the timing mode.
#pragma once

#include "startup/startup_services.hpp"
#include "state/program_state.hpp"

namespace quentaro {

// Runs the whole start-up and gives the program state with the clock's initial look: captions,
// colours, the mode display, the zone list and its selection, the window's place and state, the
// check marks and the timers to enable. Warnings go through services.messages. Every condition
// that ends the program throws FatalError (a second instance, contradicting separators, a
// settings file of another country, the settings error, a faulty tariff script); the caller
// shows it with the stop icon and exits without saving.
ProgramState RunStartup(StartupServices& services);

}  // namespace quentaro
