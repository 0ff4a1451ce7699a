// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/cli_text.hpp"

#include "core/translate.hpp"

namespace quentaro::cli {

// Converts the pattern to UTF-8 first, then leaves filling the placeholders to Arg.
std::string Filled(const QString& pattern, std::initializer_list<std::string_view> values) {
    return Arg(pattern.toStdString(), values);
}

}  // namespace quentaro::cli
