// The month's account in section [KontoStand] of the settings file.
#pragma once

#include <optional>
#include <vector>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "settings/profile_file.hpp"

namespace quentaro {

// Writes [KontoStand] Quentaro := online, Budget := budget, TelKonto := telephone and
// OnlineZeit := the online time in days, each as NumberText, in this order. Called at every
// session stop and periodic save and at the program end. False when a write failed; the
// callers go on regardless (a settings file that cannot be written loses the account of the run).
bool SaveAccount(ProfileFile& ini, Money online, Money budget, Money telephone, OleDate onlineTime);
// The four keys of SaveAccount, for a replacement that writes them together with others.
std::vector<ProfileEntry> AccountEntries(Money online, Money budget, Money telephone, OleDate onlineTime);

// [Laufzustand] SitzungGesichert: while a session runs, the moment up to which the files hold
// it; "0" when none runs. A value left at the next start means the run ended without its
// program end.
ProfileEntry RunningSessionEntry(OleDate bookedUpTo);
// The moment of a note left by a run that ended without its program end; nothing when no
// session ran (or the file holds no note).
std::optional<OleDate> UncleanEndNote(const ProfileReader& ini);

}  // namespace quentaro
