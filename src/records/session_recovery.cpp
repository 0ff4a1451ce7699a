// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/session_recovery.hpp"

#include <algorithm>

#include "records/session_extras.hpp"

namespace quentaro {

// Works out what the last log record adds to the held note of the same session. Starts and ends
// are compared as millisecond keys, so tiny differences between doubles do not count. The early
// returns leave the amounts at zero and bookedUpTo at the note's value; inLog still tells whether
// the session was found.
LogRecovery RecoverFromLog(const HeldSession& held, const LogContents& log, const SessionExtrasTable& extras) {
    LogRecovery r;
    r.bookedUpTo = held.bookedUpTo;
    if (held.start <= 0 || log.records.empty()) {
        return r;
    }
    const LogRecord& last = log.records.back();
    if (SessionKey(last.StartTime) != SessionKey(held.start)) {
        return r;
    }
    r.inLog = true;
    if (SessionKey(last.EndTime) <= SessionKey(held.bookedUpTo)) {
        return r;
    }
    r.bookedUpTo = last.EndTime;
    r.time = last.EndTime - held.bookedUpTo;
    r.zet = last.ZetKosten > held.zet ? last.ZetKosten - held.zet : Money();
    r.tel = last.TelKosten > held.tel ? last.TelKosten - held.tel : Money();
    if (const auto line = extras.find(SessionKey(held.start)); line != extras.end()) {
        const auto beyond = [](std::optional<uint64_t> side, uint64_t note) {
            // The counters are unsigned: without the comparison a smaller side value would wrap
            // round to a huge one.
            return side && *side > note ? *side - note : uint64_t{0};
        };
        r.traffic = {beyond(line->second.received, held.traffic.received),
                     beyond(line->second.sent, held.traffic.sent)};
        // Never more than the record adds: the side file may be of a later save than the log.
        const Money side = line->second.volumeCost.value_or(Money());
        // With 5 in the side file, 2 in the note and a zet of 1, min(3, 1) gives 1.
        r.volumeCost = side > held.volume ? std::min(side - held.volume, r.zet) : Money();
    }
    return r;
}

}  // namespace quentaro
