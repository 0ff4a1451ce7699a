// SPDX-License-Identifier: GPL-3.0-or-later
// The fees of the account and the re-basing of the month's accounts when they change.
#pragma once

#include <cstdint>

#include "core/money.hpp"

namespace quentaro {

struct AppSettings;
struct SessionVariables;

// The values the fees dialog edits.
struct FeeValues {
    Money TelTarif;
    Money KostenTakt;
    Money ZetTarif;
    Money ZetStunde;
    int16_t ZetFrei = 0;
    Money Budget;
    bool operator==(const FeeValues&) const = default;
};

FeeValues FeesOf(const AppSettings& settings);

// Takes the new fees over and moves the base of both accounts (the monthly fee, less the value
// of the free hours for the online account) from the old fees to the new ones. Sessions already
// booked keep the rate they were priced at.
void ApplyFeesUpdate(AppSettings& settings, SessionVariables& session, const FeeValues& newFees);

}  // namespace quentaro
