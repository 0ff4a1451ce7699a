// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file replacement that survives a crash at any moment.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace quentaro {

// Replaces the file at path with the given bytes: a temporary file in the same folder is
// written, flushed to disk and renamed over the target, then the folder is flushed. The
// target's permissions are kept (a new file gets 0666 less the umask); a target that is a
// symlink of the user's own is replaced through the link, a link of anyone else is replaced
// itself. Returns false, leaving the old file as it was, when a step fails; errno then says why.
[[nodiscard]] bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes from folder the temporary files that ReplaceFileAtomically leaves when the process
// dies in the middle of a replacement of one of the named files (".NAME.XXXXXX", the name in
// any letter case): regular files of the user only, never a link or anyone else's file. Only
// call it while no other process may be replacing those files. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder, const std::vector<std::string_view>& names);

// Flushes the folder that holds path, so that a rename or a new file in it is durable.
bool SyncParentFolder(const std::filesystem::path& path);

// True when the file's length can be read and is not zero; false for a missing or empty file
// and for any error, never an exception.
bool FileExists(const std::filesystem::path& path);

// True when something lies at path that cannot be read as a file: no read permission, or no
// regular file. A missing file is not unreadable, it is new.
bool IsUnreadableFile(const std::filesystem::path& path);

// Creates a new, empty file at path with 0666 less the umask; false when anything (a link
// included, dangling or not) already lies there or the file cannot be made.
[[nodiscard]] bool CreateNewFile(const std::filesystem::path& path);

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace quentaro
