// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's texts for people: translated where they are written, their values filled in.
#pragma once

#include <QString>

#include <initializer_list>
#include <string>
#include <string_view>

namespace quentaro::cli {

// The pattern (already in the interface's language) as UTF-8, its %1 ... %9 replaced by the
// values in one pass: a translation may reorder them, and a value's own "%1" stays as it is.
std::string Filled(const QString& pattern, std::initializer_list<std::string_view> values = {});

}  // namespace quentaro::cli
