// SPDX-License-Identifier: GPL-3.0-or-later
// Raw file access for files written record by record: whole reads and writes at an offset,
// a rename that never replaces, a descriptor closed on every way out.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace quentaro {

// Owns a file descriptor; -1 holds none.
struct UniqueFd {
    int fd = -1;
    explicit UniqueFd(int descriptor) : fd(descriptor) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();
};

// Reads up to size bytes at offset, retrying interrupted reads; *got is what was read (short at
// the end of the file). False on a read error.
bool PReadAll(int fd, char* buf, size_t size, off_t offset, size_t* got);

// Writes all size bytes at offset, retrying interrupted and short writes. False on an error.
bool PWriteAll(int fd, const char* buf, size_t size, off_t offset);

// Writes all the bytes at the file position, retrying interrupted and short writes. False on an
// error.
bool WriteAll(int fd, std::string_view bytes);

// What tells one version of a file on disk from the next: a replacement brings another inode, a
// change in place another size or modification or status-change time. A reader that kept the
// bytes of a version may go on using them while the stamp stays the same.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file at path (a link followed); none when nothing can be found there.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

// Renames without ever replacing an existing file: an older set-aside log stays as it is.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace quentaro
