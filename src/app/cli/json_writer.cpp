// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/json_writer.hpp"

#include <cstdio>

#include "app/cli/path_argument.hpp"

namespace quentaro::cli {

// Builds JSON as plain text, without a tree of values behind it: a value becomes JSON text as soon
// as it is added, and arrays and objects merely join finished pieces with ", ". The typed setters
// of JsonObject all end in raw, which stores the bare key beside the rendered value; str escapes
// the keys and joins the pairs. Whatever reaches raw or JsonArray must already be valid JSON,
// since neither quotes nor checks it.
std::string JsonString(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Where char is signed, a byte such as 0xE4 is negative and would miss this branch
                // without the cast.
                if (static_cast<unsigned char>(c) >= 0x80) {
                    // A byte of no valid sequence (a file name that is not UTF-8) is shown as
                    // the text \xNN, since a JSON string holds text only.
                    const size_t length = Utf8SequenceAt(text, i);
                    if (length == 0) {
                        char escaped[8];
                        // The format yields two backslashes, so a JSON reader gets one back: byte
                        // 0xE4 is written as \\xE4 and read as \xE4.
                        std::snprintf(escaped, sizeof escaped, "\\\\x%02X", static_cast<unsigned char>(c));
                        out += escaped;
                    } else {
                        out += text.substr(i, length);
                        // The loop's ++i steps over the last byte: a two-byte sequence at 4 sets i
                        // to 5 here, and the loop goes on at 6.
                        i += length - 1;
                    }
                } else if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

std::string JsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        out += (i == 0 ? "" : ", ") + items[i];
    }
    return out + "]";
}

JsonObject JsonObject::Document() {
    JsonObject o;
    o.integer("schema", kJsonSchema);
    return o;
}

JsonObject& JsonObject::text(std::string_view key, std::string_view value) {
    return raw(key, JsonString(value));
}

JsonObject& JsonObject::integer(std::string_view key, int64_t value) {
    return raw(key, std::to_string(value));
}

JsonObject& JsonObject::boolean(std::string_view key, bool value) {
    return raw(key, value ? "true" : "false");
}

JsonObject& JsonObject::raw(std::string_view key, std::string value) {
    // Keys are not compared, so a key added twice is written twice.
    m_members.emplace_back(std::string(key), std::move(value));
    return *this;
}

std::string JsonObject::str() const {
    std::string out = "{";
    for (size_t i = 0; i < m_members.size(); ++i) {
        out += (i == 0 ? "" : ", ") + JsonString(m_members[i].first) + ": " + m_members[i].second;
    }
    return out + "}";
}

}  // namespace quentaro::cli
