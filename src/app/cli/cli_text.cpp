#include "app/cli/cli_text.hpp"

#include <vector>

namespace quentaro::cli {

std::string Filled(const QString& pattern, std::initializer_list<std::string_view> values) {
    const std::string text = pattern.toStdString();
    const std::vector<std::string_view> args(values);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t n = i + 1 < text.size() ? static_cast<size_t>(text[i + 1] - '0') : 0;
        if (text[i] == '%' && n >= 1 && n <= 9 && n <= args.size()) {
            out += args[n - 1];
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace quentaro::cli
