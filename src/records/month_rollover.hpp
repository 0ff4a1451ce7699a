// SPDX-License-Identifier: GPL-3.0-or-later
// The month rollover: the month totals of [JahresWerte], the account reset, the archive and the
// compaction of the session log and its side file.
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

// Closes the billing period of session.LastVisit (by the billing day of the settings): writes
// every record of the log to the archive (Windows-1252, CRLF), with a last line of the period's
// volume where there is a plan or a volume; then, in one replacement of the settings file, the
// periods without a start and the closed period's total to [JahresWerte] and its volume to
// [JahresVolumen] (keyed by the month that names the period), the reset account and volume,
// LastVisit := now and a note of the compaction to do; then drops the sessions before the first
// day of the period before the closed one from the log, then their lines from the side file, and removes the note. A crash
// before the settings replacement leaves the month open with the log whole, so the next start
// closes it again the same way; a crash after it leaves the note, and FinishLogCompaction
// completes the close. The reset account is also set in session, and
// session.AccountPeriodAt moves to now. Throws LogFileError when the
// settings, the archive or the log cannot be written.
void MonthRollover(const LogFiles& files, ProfileFile& ini, const AppSettings& settings,
                   SessionVariables& session, OleDate now);
// The same close for the period that holds closedIn rather than the one of session.LastVisit:
// the running meter's close, whose account holds the period of its start or its last close.
void MonthRollover(const LogFiles& files, ProfileFile& ini, const AppSettings& settings,
                   SessionVariables& session, OleDate closedIn, OleDate now);

// Completes the compaction of a rollover that a crash interrupted, when the settings file notes
// one; nothing otherwise. Throws LogFileError when the log cannot be read or written.
void FinishLogCompaction(const LogFiles& files, ProfileFile& ini);

}  // namespace quentaro
