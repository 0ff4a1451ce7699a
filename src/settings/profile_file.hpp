// SPDX-License-Identifier: GPL-3.0-or-later
// INI files with the profile semantics of the settings file and the tariff scripts.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quentaro {

// Read access to a profile: the settings file, a tariff script, or the virtual WIN.INI.
// Section and key names are matched without regard to letter case (ASCII and Latin-1 letters).
class ProfileReader {
  public:
    virtual ~ProfileReader() = default;
    // The value of the key, trimmed of surrounding blanks; empty when the section or key is missing.
    virtual std::optional<std::string> read(std::string_view section, std::string_view key) const = 0;
    // The key names of a section in file order (the first spelling of each key).
    virtual std::vector<std::string> keys(std::string_view section) const = 0;
};

// The profile string read: at most 79 characters, the default when the key is missing.
std::string ReadProfileString(const ProfileReader& profile, std::string_view section, std::string_view key,
                              std::string_view defaultValue);
// The profile integer read: the default when the key is missing; otherwise the leading whole
// number of the text (blanks skipped, an optional sign), 0 when the text starts with no number.
// The result is clamped to the range of int32.
int32_t ReadProfileInt(const ProfileReader& profile, std::string_view section, std::string_view key,
                       int32_t defaultValue);

// One key to write, for the writes of several keys at once.
struct ProfileEntry {
    std::string section;
    std::string key;
    std::string value;
};

// A profile file on disk. Texts are UTF-8 in memory; the file is Windows-1252 unless it is
// already UTF-8 with non-ASCII characters (a file written on Linux), which then stays UTF-8.
// A Windows-1252 file stays one: when a change would leave bytes that read as UTF-8, a comment
// line in Windows-1252 is added at the end, so that no other value reads differently.
//
// Every change rewrites the whole file atomically and durably: a temporary file in the same
// folder is written, flushed to disk and renamed over the file, and the folder is flushed. The
// file's permissions are kept; a file that is a symlink of the user's own is replaced through
// the link (anyone else's link is replaced itself). When any step fails the old file stays as it
// was and the change reports false. Lines the reader does not
// understand (no "=", binary junk) are kept byte for byte.
//
// The object reads the file once and keeps what it read while the file on disk stays the same
// version (its inode, size and times): the many reads of one start or command parse it once, a
// change through the object updates what it keeps, and a file that another program replaced or
// changed is read anew at the next look.
class ProfileFile final : public ProfileReader {
  public:
    explicit ProfileFile(std::filesystem::path path);
    // A copy reads the file afresh.
    ProfileFile(const ProfileFile& other);
    ProfileFile& operator=(const ProfileFile& other);
    ProfileFile(ProfileFile&&) noexcept;
    ProfileFile& operator=(ProfileFile&&) noexcept;
    ~ProfileFile() override;

    const std::filesystem::path& path() const { return m_path; }

    std::optional<std::string> read(std::string_view section, std::string_view key) const override;
    std::vector<std::string> keys(std::string_view section) const override;

    // Sets a key, creating the file and the section when they are missing. Line breaks in the
    // value are replaced by blanks so that a value can never split the file.
    [[nodiscard]] bool write(std::string_view section, std::string_view key, std::string_view value);
    // Sets several keys in one replacement of the file: either all of them reach the disk or
    // none does, and the file is flushed once. Nothing is written when a name is refused: one
    // that would break a line, or that a Windows-1252 file cannot hold.
    [[nodiscard]] bool write(const std::vector<ProfileEntry>& entries);
    [[nodiscard]] bool deleteKey(std::string_view section, std::string_view key);
    [[nodiscard]] bool deleteSection(std::string_view section);
    // Applies the edits to a copy of the file and puts the copy in its place in one rename, so
    // that the file is either the old one or the edited one, never a mixture. The file's
    // permissions are kept; a symlinked file is replaced through its link. False, with the file
    // unchanged, when any step fails.
    [[nodiscard]] bool editInOneReplacement(const std::function<bool(ProfileFile&)>& edit);

  private:
    struct Parsed;
    // What the object keeps of the file, read again when the file on disk is another version.
    Parsed& current() const;
    // Writes what the object keeps in place of the file; false, forgetting it, on a failure.
    bool save();

    std::filesystem::path m_path;
    mutable std::unique_ptr<Parsed> m_parsed;
};

// Case-insensitive comparison of section and key names.
bool ProfileNamesEqual(std::string_view a, std::string_view b);

}  // namespace quentaro
