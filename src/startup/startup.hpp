// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up sequence of Quentaro95: from the single-instance test to the timing mode.
#pragma once

#include <optional>

#include "settings/profile_file.hpp"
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
// The same, leaving the settings file as the start-up read and wrote it in settingsFile, so that
// the run's next look at it needs no new read while nobody changed it. A settingsFile that holds
// the file the start-up picks already (the caller read it before) is used instead of a new read.
ProgramState RunStartup(StartupServices& services, std::optional<ProfileFile>& settingsFile);

}  // namespace quentaro
