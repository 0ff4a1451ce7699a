// The month's account in section [KontoStand] of the settings file.
#pragma once

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "settings/profile_file.hpp"

namespace quentaro {

// Writes [KontoStand] Quentaro := online, Budget := budget, TelKonto := telephone and
// OnlineZeit := the online time in days, each as NumberText, in this order. Called at every
// session stop and periodic save and at the program end. False when a write failed; the
// callers go on regardless (a settings file that cannot be written loses the account of the run).
bool SaveAccount(ProfileFile& ini, Money online, Money budget, Money telephone, OleDate onlineTime);

}  // namespace quentaro
