// The tooltip of the clock and of the panel icon: the state, the running session's time and
// cost so far, the month against the budget and the seconds left in the charge unit.
#pragma once

#include <string>

#include "clock/program_state.hpp"
#include "core/ole_date.hpp"

namespace quentaro {

// The lines of the tooltip at now. A running session is priced as if it ended now; where the
// tariff cannot price it (a broken script) the cost lines are left out, the booking reports it.
std::string SessionTipText(const ProgramState& state, OleDate now);

}  // namespace quentaro
