// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/trace.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "core/ansi_text.hpp"
#include "platform/data_dir.hpp"
#include "platform/raw_file.hpp"

namespace quentaro {

namespace {

// Opens with O_NOFOLLOW: the data folder may be writable by others (portable use), and a link
// planted under the trace's name must not make us write into the file it points at.
bool WriteLine(const std::filesystem::path& path, std::string_view text, int mode) {
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | mode, 0666);
    if (fd < 0) {
        return false;
    }
    const bool ok = WriteAll(fd, Utf8ToCp1252(text) + "\r\n");
    return (::close(fd) == 0) && ok;
}

}  // namespace

bool StartTrace(const std::filesystem::path& programDir, std::string_view text) {
    return WriteLine(ResolveNoCase(programDir, "QUENTARO.TRC"), text, O_TRUNC);
}

bool TraceLine(const std::filesystem::path& programDir, std::string_view text) {
    return WriteLine(ResolveNoCase(programDir, "Quentaro.TRC"), text, O_APPEND);
}

}  // namespace quentaro
