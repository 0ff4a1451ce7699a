// The month rollover: the month totals of [JahresWerte], the account reset, the archive and the
// compaction of the session log.
#pragma once

#include <string>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "records/session_log.hpp"
#include "settings/app_settings.hpp"
#include "settings/profile_file.hpp"
#include "state/program_state.hpp"

namespace quentaro {

// The key of a month in [JahresWerte]: "Jan", "Feb", "Mär" ... "Dez". Numbers outside 1..12 are
// taken round the year (13 is "Jan", 0 is "Dez").
std::string MonthKey(int month);

// True when now lies in a later calendar month than lastVisit (year and month compared together,
// so a clock set back never closes a month). False when either is no date.
bool RolloverDue(OleDate lastVisit, OleDate now);

// Closes the month of session.LastVisit: writes the months without a start and the closed
// month's total to [JahresWerte], resets the month account in session, writes every record of
// the log to the archive (Windows-1252, CRLF) and drops the sessions before the first day of the
// month before the closed one from the log. The archive is on disk before the log changes, and
// the compacted log replaces the old one in one rename, so a crash leaves either log whole.
// Throws LogFileError when the settings, the archive or the log cannot be written.
void MonthRollover(const LogFiles& files, ProfileFile& ini, const AppSettings& settings,
                   SessionVariables& session, OleDate now);

}  // namespace quentaro
