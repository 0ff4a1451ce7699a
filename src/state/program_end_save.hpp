// SPDX-License-Identifier: GPL-3.0-or-later
// The settings that the program end writes from the program state.
#pragma once

#include "settings/profile_file.hpp"
#include "state/program_state.hpp"

namespace quentaro {

// The [Anzeige] and [Tarife] writes of the program end, in their order, from the state: Top
// and Left only when the window is in the normal state (the placement must hold the window's
// place of the moment). The account follows separately with SaveAccount. Writes that fail are
// reported by false; the program end goes on regardless.
bool SaveProgramEndSettings(ProfileFile& ini, const ProgramState& state);

}  // namespace quentaro
