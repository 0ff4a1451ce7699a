// SPDX-License-Identifier: GPL-3.0-or-later
#include "regional/regional_text.hpp"

namespace quentaro::regional_text {

// Matches and strips blanks, compares texts without regard to ASCII letter case and groups digits,
// all on the bytes of UTF-8 strings. The blank tests report a width in len because a no-break
// space takes several bytes; TrimBlanks removes exactly that many, so no character is cut in two.
// len is written only on a match, and ReadDigits relies on this by presetting it to zero.
bool StartsWithBlank(std::string_view s, size_t& len) {
    if (s.empty()) {
        return false;
    }
    if (s[0] == ' ' || s[0] == '\t') {
        len = 1;
        return true;
    }
    for (const std::string_view wide : {std::string_view("\u00A0"), std::string_view("\u202F")}) {
        if (s.starts_with(wide)) {
            len = wide.size();
            return true;
        }
    }
    return false;
}

bool EndsWithBlank(std::string_view s, size_t& len) {
    if (s.empty()) {
        return false;
    }
    if (s.back() == ' ' || s.back() == '\t') {
        len = 1;
        return true;
    }
    for (const std::string_view wide : {std::string_view("\u00A0"), std::string_view("\u202F")}) {
        if (s.ends_with(wide)) {
            len = wide.size();
            return true;
        }
    }
    return false;
}

std::string_view TrimBlanks(std::string_view s) {
    size_t len = 0;
    while (StartsWithBlank(s, len)) {
        s.remove_prefix(len);
    }
    while (EndsWithBlank(s, len)) {
        s.remove_suffix(len);
    }
    return s;
}

namespace {

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) {
            return false;
        }
    }
    return true;
}

// An empty prefix never matches, so ReadRegional can pass an empty symbol for plain numbers and
// nothing is taken off.
bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix) {
    return !prefix.empty() && s.size() >= prefix.size() &&
           EqualsIgnoringCase(s.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoringCase(std::string_view s, std::string_view suffix) {
    return !suffix.empty() && s.size() >= suffix.size() &&
           EqualsIgnoringCase(s.substr(s.size() - suffix.size()), suffix);
}

std::string TwoDigits(int n) {
    std::string s = std::to_string(n);
    return n < 10 ? "0" + s : s;
}

bool IsSpaceSeparator(std::string_view sep) {
    return sep == " " || sep == "\u00A0" || sep == "\u202F";
}

std::string Grouped(const std::string& whole, const RegionalSettings& rs) {
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        out.push_back(whole[i]);
        // Digits still to come: for 1234567 it is 6 after the 1 and 3 after the 4, giving
        // 1.234.567 with a point as separator. At 0 none is added, so the text never ends in one.
        const size_t left = whole.size() - i - 1;
        if (left > 0 && left % 3 == 0) {
            out += rs.ThousandSep;
        }
    }
    return out;
}
}  // namespace quentaro::regional_text
