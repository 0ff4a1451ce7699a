// SPDX-License-Identifier: GPL-3.0-or-later
// A small JSON writer that keeps the order of the keys as the commands add them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quentaro::cli {

// The version of the JSON contract, the "schema" member of every JSON output. It changes only
// when a member is removed or changes its meaning; new members keep it.
inline constexpr int kJsonSchema = 1;

// A JSON string literal of UTF-8 text, with quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view text);
// The same, appended to out.
void AppendJsonString(std::string& out, std::string_view text);

// An array of values that are already JSON text.
std::string JsonArray(const std::vector<std::string>& items);

// One JSON object, written as {"key": value, ...} in the order of the calls.
class JsonObject {
  public:
    // The top-level object of an output, which starts with "schema".
    static JsonObject Document();

    JsonObject& text(std::string_view key, std::string_view value);
    JsonObject& integer(std::string_view key, int64_t value);
    JsonObject& boolean(std::string_view key, bool value);
    // A value that is already JSON text (a number, an array, an object).
    JsonObject& raw(std::string_view key, std::string value);
    std::string str() const;

  private:
    std::vector<std::pair<std::string, std::string>> m_members;
};

}  // namespace quentaro::cli
