// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up's reconciliation of the account with the log after a run that ended without its
// program end: what the log holds of the session that ran and the account does not.
#pragma once

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "records/log_record.hpp"
#include "records/session_extras.hpp"
#include "settings/account.hpp"

namespace quentaro {

struct LogRecovery {
    // What the account lacks of the session: added to it once, in the booking that records the
    // log's end of the session as held.
    Money zet;
    Money tel;
    OleDate time = 0;
    // The session's bytes that the side file holds beyond the note's.
    LinkCounters traffic;
    // The part of zet that is volume blocks: the side file's share of volume beyond the note's.
    Money volumeCost;
    // Whether the log holds the noted session at all, and the end of it that the files hold
    // after the recovery (the note's own when the log holds no more).
    bool inLog = false;
    OleDate bookedUpTo = 0;
    bool recovered() const {
        return time > 0 || zet != Money() || tel != Money() || traffic.received > 0 || traffic.sent > 0;
    }
};

// Compares the note of the session that ran with the log's last record: when that record is
// the noted session's (the same start to the millisecond) and reaches beyond the part the
// account holds, the difference is what the account lacks. A note without its start (written
// by an earlier release) recovers nothing. A log behind the account adds nothing: nothing is
// ever taken away from an account.
// The side file's line of that session gives the bytes and the volume cost beyond the note's,
// in the same way.
LogRecovery RecoverFromLog(const HeldSession& held, const LogContents& log,
                           const SessionExtrasTable& extras = {});

}  // namespace quentaro
