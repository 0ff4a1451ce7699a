// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/translate.hpp"

#include <atomic>
#include <vector>

namespace quentaro {

namespace {
// Set once at start-up and read from any thread afterwards.
std::atomic<TranslateFunction> g_translate{nullptr};
}  // namespace

void SetTranslateFunction(TranslateFunction function) { g_translate.store(function); }

std::string Tr(const char* context, const char* source) {
    TranslateFunction function = g_translate.load();
    if (function == nullptr) return source;
    std::string text = function(context, source);
    // A missing or empty translation must never blank a message.
    return text.empty() ? std::string(source) : text;
}

std::string Arg(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::vector<std::string_view> list(values);
    std::string out;
    out.reserve(pattern.size() + 16 * list.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            char d = pattern[i + 1];
            if (d >= '1' && d <= '9' && static_cast<size_t>(d - '1') < list.size()) {
                out += list[static_cast<size_t>(d - '1')];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace quentaro
