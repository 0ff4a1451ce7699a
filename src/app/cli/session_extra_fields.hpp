// SPDX-License-Identifier: GPL-3.0-or-later
// What the side file of the log adds to a session in the listings: its link's bytes and its real
// length.
#pragma once

#include <cstdint>
#include <string>

#include "records/session_log.hpp"

namespace quentaro::cli {

struct SessionExtraFields {
    std::string received;  // bytes received as digits, "" when unknown
    std::string sent;      // bytes sent as digits, "" when unknown
    int64_t seconds = 0;   // the real length when the side file has it, else the stamps' difference
};

SessionExtraFields ExtraFieldsOf(const LogContents& log, const LogRecord& record);

// A field of SessionExtraFields as a JSON value: the number, or null when unknown.
std::string JsonCount(const std::string& digits);

}  // namespace quentaro::cli
