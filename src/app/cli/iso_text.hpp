// SPDX-License-Identifier: GPL-3.0-or-later
// The plain, locale-free texts of the machine-readable output: ISO moments and plain amounts,
// written straight into a buffer.
#pragma once

#include <string>

#include "core/money.hpp"
#include "core/ole_date.hpp"

namespace quentaro::cli {

// Room that each of the Put functions needs at p.
inline constexpr size_t kIsoMomentRoom = 20;
inline constexpr size_t kPlainAmountRoom = 32;

// "1996-07-24 14:02:10" at p; nothing for a value that is no calendar date. Returns the end.
char* PutIsoMoment(char* p, OleDate d);
// "-1234.5000", as Money::toPlainText writes it, at p. Returns the end.
char* PutPlainAmount(char* p, Money amount);

// The same, appended to out.
void AppendIsoMoment(std::string& out, OleDate d);
void AppendPlainAmount(std::string& out, Money amount);

}  // namespace quentaro::cli
