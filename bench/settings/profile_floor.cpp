// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a profile file's readers: the file read once, split into lines and every key put
// in one table by its section and name, letter case folded. profile_floor FILE [--ns] prints the
// number of keys, with --ns the nanoseconds that reading and indexing took.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) {
        return {};
    }
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::string Folded(std::string_view s) {
    std::string f(s);
    for (char& c : f) {
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
        }
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        return 1;
    }
    std::fseek(f, 0, SEEK_END);
    std::string bytes(size_t(std::ftell(f)), '\0');
    std::fseek(f, 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        return 1;
    }
    std::fclose(f);
    std::unordered_map<std::string, std::string_view> keys;
    keys.reserve(size_t(std::count(bytes.begin(), bytes.end(), '\n')));
    std::string section;
    for (size_t pos = 0; pos < bytes.size();) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        const std::string_view line = Trim(std::string_view(bytes).substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            section = Folded(Trim(line.substr(1, line.find(']') - 1))) + '\0';
            continue;
        }
        const size_t eq = line.find('=');
        if (eq != std::string_view::npos && eq > 0) {
            keys.try_emplace(section + Folded(Trim(line.substr(0, eq))), Trim(line.substr(eq + 1)));
        }
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0);
    std::printf("%zu", keys.size());
    if (argc > 2 && std::strcmp(argv[2], "--ns") == 0) {
        std::printf(" %lld", static_cast<long long>(ns.count()));
    }
    std::printf("\n");
    return 0;
}
