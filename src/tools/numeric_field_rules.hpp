// SPDX-License-Identifier: GPL-3.0-or-later
// The shared rules of the numeric input fields: key filters and the checks on leaving a field.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/money.hpp"
#include "regional/regional_settings.hpp"

namespace quentaro {

// Key codes are character codes, as the key handlers of the fields receive them.
inline constexpr int16_t kKeyEnter = 13;
inline constexpr int16_t kKeyComma = 44;
inline constexpr int16_t kKeyFullStop = 46;

// The key filter of a field.
enum class FieldKeys {
    Enter,   // FieldKeyEnter: only Enter is caught (money fields)
    Number,  // FieldKeyNumber: comma and full stop become the thousands separator (count fields)
    Date,    // comma and full stop become the date separator
    Time,    // comma and full stop become the time separator
};

// What a key filter made of a key: the key to insert (0: swallowed) and whether the focus
// moves on to the next control.
struct FieldKeyResult {
    int16_t key = 0;
    bool moveFocus = false;
    bool operator==(const FieldKeyResult&) const = default;
};

FieldKeyResult FilterFieldKey(FieldKeys keys, int16_t key, const RegionalSettings& rs);

// The outcome of leaving a field: whether its text was accepted (else the focus goes back into
// the field), the text that replaces it, if any, and for a refused text the short German note
// that tells the user what the field takes.
struct FieldLeave {
    bool accepted = false;
    std::optional<std::string> rewritten;
    std::string reason;
    bool operator==(const FieldLeave&) const = default;
};

using FieldLeaveRule = std::function<FieldLeave(std::string_view text)>;

// The plain checks: does the text read as money / as a number?
bool FieldCheckMoney(std::string_view text, const RegionalSettings& rs);
bool FieldCheckNumber(std::string_view text, const RegionalSettings& rs);

// Money field of the session end: FieldCheckMoney, then the text rewritten in "Currency" (a
// text that does not read as money stays as it is).
FieldLeave LeaveMoneyField(std::string_view text, const RegionalSettings& rs);
// Money field of the fees: accepted when it reads as money of at least `minimum` (or, with
// strict, greater than `minimum`); only then rewritten in "Currency".
FieldLeave LeaveBoundedMoneyField(std::string_view text, const RegionalSettings& rs, Money minimum,
                                  bool strict);
// A 16-bit whole number (rounded, halves to even) of at least `minimum`; no rewriting.
FieldLeave LeaveInt16Field(std::string_view text, const RegionalSettings& rs, int16_t minimum);
// Count field: FieldCheckNumber; with `grouped` the text is rewritten in "###,###,##0".
FieldLeave LeaveCountField(std::string_view text, const RegionalSettings& rs, bool grouped);
// Time field: must read as a date/time expression; no rewriting.
FieldLeave LeaveTimeField(std::string_view text, const RegionalSettings& rs);
// Date field: must read as a date; rewritten as its date part in "Short Date".
FieldLeave LeaveDateField(std::string_view text, const RegionalSettings& rs);

// The text of a Windows-1252 character code, as UTF-8 ("." for 46, a no-break space for 160).
std::string KeyCodeText(int16_t code);

}  // namespace quentaro
