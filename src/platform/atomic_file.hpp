// Whole-file replacement that survives a crash at any moment.
#pragma once

#include <filesystem>
#include <string_view>

namespace quentaro {

// Replaces the file at path with the given bytes: a temporary file in the same folder is
// written, flushed to disk and renamed over the target, then the folder is flushed. The
// target's permissions are kept (a new file gets 0666 less the umask); a symlinked target is
// replaced through the link. Returns false, leaving the old file as it was, when a step fails.
[[nodiscard]] bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Flushes the folder that holds path, so that a rename or a new file in it is durable.
bool SyncParentFolder(const std::filesystem::path& path);

// True when the file's length can be read and is not zero; false for a missing or empty file
// and for any error, never an exception.
bool FileExists(const std::filesystem::path& path);

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace quentaro
