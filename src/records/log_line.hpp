// The one-line text of a session record, shared by the viewer list, the printout and the archive.
#pragma once

#include <string>

#include "records/session_log.hpp"
#include "regional/regional_settings.hpp"

namespace quentaro {

// "General Date" start, " - ", "Long Time" end, three blanks, the online cost, " / ", the
// telephone cost (both "Currency"), a blank and the three characters of the tag as stored.
// The online cost comes first, the opposite of its place in the record.
std::string FormatLogLine(const LogRecord& record, const RegionalSettings& rs);

}  // namespace quentaro
