#include "records/session_recovery.hpp"

#include "records/session_extras.hpp"

namespace quentaro {

LogRecovery RecoverFromLog(const HeldSession& held, const LogContents& log) {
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
    return r;
}

}  // namespace quentaro
