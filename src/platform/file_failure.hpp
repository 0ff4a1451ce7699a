// SPDX-License-Identifier: GPL-3.0-or-later
// What the system said when a file could not be read or written, in German, with what to do.
#pragma once

#include <filesystem>
#include <string>

namespace quentaro {

enum class FileAccess { Read, Write };

struct FileFailure {
    std::string reason;  // "Datenträger voll"
    std::string advice;  // "Bitte auf dem Datenträger Platz schaffen."
};

// The reason and the advice for an errno value of a failed read or write.
FileFailure DescribeFileFailure(int err, FileAccess access);

// "<file>: <reason>. <advice>", the line that every message of a failed file step carries.
std::string FileFailureLine(const std::filesystem::path& file, int err, FileAccess access);

}  // namespace quentaro
