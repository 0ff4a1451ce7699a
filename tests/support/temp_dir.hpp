// SPDX-License-Identifier: GPL-3.0-or-later
// A temporary data folder for one test, removed when the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quentaro::test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

    // Writes a file (bytes as given) and returns its path.
    std::filesystem::path write(std::string_view name, std::string_view bytes) const;
    // Reads a file's bytes; empty when it cannot be read.
    std::string read(std::string_view name) const;

  private:
    std::filesystem::path m_path;
};

}  // namespace quentaro::test
