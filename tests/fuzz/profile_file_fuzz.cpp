// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the settings file reader and writer. Any file reads without a crash, and a
// write or a deletion changes its own key only: every other key reads as before.
// Input: the file's bytes, NUL, the change (its kind, section, key and value).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ansi_text.hpp"
#include "fuzz/fuzz_support.hpp"
#include "settings/profile_file.hpp"

namespace {

using namespace quentaro;

bool IsAscii(const std::string& s) {
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

std::string Trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Section and key names as they stand in the file, by a reading of our own: the names a change
// is likely to meet. Names that are no names at all only make more keys to compare.
void CollectNames(const std::string& text, std::vector<std::string>& sections,
                  std::vector<std::string>& keys) {
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = Trimmed(text.substr(pos, end - pos));
        if (!line.empty() && line.front() == '[' && line.find(']') != std::string::npos) {
            sections.push_back(Trimmed(line.substr(1, line.find(']') - 1)));
        } else if (const size_t eq = line.find('='); eq != std::string::npos && eq > 0) {
            keys.push_back(Trimmed(line.substr(0, eq)));
        }
        pos = end + 1;
    }
    sections.push_back("Neu");
    keys.push_back("Wert");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = fuzz::SplitInput(data, size, 2);
    ProfileFile ini(fuzz::WriteScratch("Quentaro.INI", parts[0]));
    std::vector<std::string> sections;
    std::vector<std::string> keys;
    CollectNames(DecodeWindowsText(parts[0]), sections, keys);

    std::map<std::pair<std::string, std::string>, std::optional<std::string>> before;
    for (const std::string& s : sections) {
        (void)ini.keys(s);
        for (const std::string& k : keys) {
            before[{s, k}] = ini.read(s, k);
        }
    }

    const std::string& change = parts[1];
    const auto at = [&](size_t i) { return i < change.size() ? static_cast<unsigned char>(change[i]) : 0u; };
    const std::string section = sections[at(1) % sections.size()];
    const std::string key = keys[at(2) % keys.size()];
    std::string value;
    for (size_t i = 3; i < change.size(); ++i) {
        value += static_cast<char>(0x20 + static_cast<unsigned char>(change[i]) % 0x5F);
    }
    const bool deleting = at(0) % 4 == 0;
    const bool done = deleting ? ini.deleteKey(section, key) : ini.write(section, key, value);
    if (!done) {
        return 0;
    }
    for (const auto& [name, old] : before) {
        if (ProfileNamesEqual(name.first, section) && ProfileNamesEqual(name.second, key)) {
            continue;
        }
        if (ini.read(name.first, name.second) != old) {
            __builtin_trap();  // a change touched another key
        }
    }
    if (!deleting && IsAscii(section) && IsAscii(key) && ini.read(section, key) != Trimmed(value)) {
        __builtin_trap();  // the written value does not read back
    }
    return 0;
}
