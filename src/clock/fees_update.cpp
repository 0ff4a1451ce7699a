// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/fees_update.hpp"

#include "state/program_state.hpp"

namespace quentaro {

// Moves fee values between the settings and a snapshot, and shifts the month's accounts when the
// fees change.
FeeValues FeesOf(const AppSettings& s) {
    return {s.TelTarif, s.KostenTakt, s.ZetTarif, s.ZetStunde, s.ZetFrei, s.Budget};
}

void ApplyFeesUpdate(AppSettings& s, SessionVariables& session, const FeeValues& newFees) {
    const FeeValues old = FeesOf(s);
    s.TelTarif = newFees.TelTarif;
    s.KostenTakt = newFees.KostenTakt;
    s.ZetTarif = newFees.ZetTarif;
    s.ZetStunde = newFees.ZetStunde;
    s.ZetFrei = newFees.ZetFrei;
    s.Budget = newFees.Budget;
    session.TelKonto = session.TelKonto - old.TelTarif + s.TelTarif;
    // Fee 10 to 12 and hourly rate 2 to 3 with 5 free hours: the base goes from 0 to -3, so the
    // account drops by 3.
    session.OnlineKonto = session.OnlineKonto - old.ZetTarif + s.ZetTarif + old.ZetStunde * old.ZetFrei -
                          s.ZetStunde * s.ZetFrei;
}

}  // namespace quentaro
