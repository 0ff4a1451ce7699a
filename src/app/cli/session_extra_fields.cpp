// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/session_extra_fields.hpp"

#include <cmath>
#include <optional>

namespace quentaro::cli {

namespace {

// Adds the duration and transfer counts to a logged session, looking up the extras by the key of
// its start time; an unknown count stays an empty string, which JsonCount writes as null.
std::string Digits(const std::optional<uint64_t>& count) {
    return count ? std::to_string(*count) : std::string();
}

}  // namespace

SessionExtraFields ExtraFieldsOf(const LogContents& log, const LogRecord& record) {
    SessionExtraFields fields;
    fields.seconds = DurationSeconds(record.EndTime - record.StartTime);
    const auto it = log.extras.find(SessionKey(record.StartTime));
    if (it == log.extras.end()) {
        return fields;
    }
    fields.received = Digits(it->second.received);
    fields.sent = Digits(it->second.sent);
    // Replaces the difference of the logged times, rounded to whole seconds: 59.5 gives 60.
    if (it->second.realSeconds) {
        fields.seconds = std::llround(*it->second.realSeconds);
    }
    return fields;
}

std::string JsonCount(const std::string& digits) {
    return digits.empty() ? std::string("null") : digits;
}

}  // namespace quentaro::cli
