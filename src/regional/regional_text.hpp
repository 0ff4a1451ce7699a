// SPDX-License-Identifier: GPL-3.0-or-later
// Text helpers shared by the display formats and the regional conversions (texts are UTF-8).
#pragma once

#include <string>
#include <string_view>

#include "regional/regional_settings.hpp"

namespace quentaro::regional_text {

// A blank (space, tab, no-break space, narrow no-break space) at the start or end of s, and
// its length in bytes.
bool StartsWithBlank(std::string_view s, size_t& len);
bool EndsWithBlank(std::string_view s, size_t& len);
std::string_view TrimBlanks(std::string_view s);

// Letter case is ignored for ASCII letters; other bytes must match (the texts compared are
// currency symbols, AM/PM designators and the German month names).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix);
bool EndsWithIgnoringCase(std::string_view s, std::string_view suffix);

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
std::string TwoDigits(int n);

// Spaces of any width stand for one another as thousands separators: French settings use a
// narrow no-break space, which nobody types.
bool IsSpaceSeparator(std::string_view sep);

// The whole digits with the regional thousands separator after every third digit from the right.
std::string Grouped(const std::string& whole, const RegionalSettings& rs);

}  // namespace quentaro::regional_text
