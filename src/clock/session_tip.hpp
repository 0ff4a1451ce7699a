// SPDX-License-Identifier: GPL-3.0-or-later
// The tooltip of the clock and of the panel icon: the state, the running session's time and
// cost so far, the billing period against the budget with its projection, and the seconds left in
// the charge unit.
#pragma once

#include <optional>
#include <string>

#include "clock/clock_services.hpp"
#include "state/program_state.hpp"

namespace quentaro {

// The lines of the tooltip. The running session (its span up to now, from the session clock) is
// priced as its booking would price it if it ended now; where the tariff cannot price it (a
// broken script) the cost lines are left out, the booking reports it.
// The period's figures are those of the billing period module at now.
std::string SessionTipText(const ProgramState& state, const std::optional<SessionSpan>& running, OleDate now);

// What the tooltip shows while no session runs: the text changes only when one of these does, so
// a caller may keep the text of the last equal inputs.
struct IdleTipInputs {
    SessionState state{};
    Money online, telephone, basicFee, budget;
    int period = 0;              // the billing period's key
    int64_t projectedShown = 0;  // the projection in the currency's shown digits
    std::string volume;          // the volume's line as shown (its projection moves with the time)
    bool operator==(const IdleTipInputs&) const = default;
};
IdleTipInputs IdleTipInputsOf(const ProgramState& state, OleDate now);

}  // namespace quentaro
