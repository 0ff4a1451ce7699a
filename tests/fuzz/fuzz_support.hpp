// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a private scratch folder per process and the input cut in parts.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quentaro::fuzz {

void RemoveScratch();

// A folder of this process's own in $TMPDIR, made at the first call and used for every input,
// and removed when the process ends normally (a timed run ends without it; run.sh clears TMPDIR).
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quentaro-fuzz-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) {
            std::abort();
        }
        std::atexit(RemoveScratch);
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

inline void RemoveScratch() {
    std::error_code ec;
    std::filesystem::remove_all(ScratchDir(), ec);
}

// Empties the scratch folder, so that no input sees what an earlier one left.
inline void ClearScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchDir(), ec)) {
        std::filesystem::remove_all(entry.path(), ec);
    }
}

inline std::filesystem::path WriteScratch(std::string_view name, std::string_view bytes) {
    const std::filesystem::path path = ScratchDir() / name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::abort();
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            std::abort();
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return path;
}

// The input cut at each NUL byte; parts beyond count are joined to the last one.
inline std::vector<std::string> SplitInput(const uint8_t* data, size_t size, size_t count) {
    std::vector<std::string> parts(count);
    size_t part = 0;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' && part + 1 < count) {
            ++part;
        } else {
            parts[part] += c;
        }
    }
    return parts;
}

}  // namespace quentaro::fuzz
