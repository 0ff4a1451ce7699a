// The plain, locale-free texts of the machine-readable output: ISO moments and plain amounts,
// appended straight to a buffer.
#pragma once

#include <string>

#include "core/money.hpp"
#include "core/ole_date.hpp"

namespace quentaro::cli {

// "1996-07-24 14:02:10"; nothing for a value that is no calendar date.
void AppendIsoMoment(std::string& out, OleDate d);
// "-1234.5000", as Money::toPlainText writes it.
void AppendPlainAmount(std::string& out, Money amount);

}  // namespace quentaro::cli
