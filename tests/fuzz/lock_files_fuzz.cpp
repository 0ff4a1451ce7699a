// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: UUCP lock files as the meter's port probe and Ravemo32 meet them. Whatever
// lies under the lock name (any content, a FIFO, a link, a folder) neither blocks nor crashes,
// and a lock Ravemo32 takes names it and goes again with it.
// Input: the kind of thing planted (first byte), then the file's content.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "platform/com_port.hpp"
#include "simulator/uucp_lock.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quentaro;
    if (size == 0) {
        return 0;
    }
    fuzz::ClearScratch();
    const std::filesystem::path dir = fuzz::ScratchDir();
    const std::string device = "/dev/ttyQuentaroFuzz";
    const std::filesystem::path lock = dir / ravemo::LockFileName(device);
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::error_code ec;
    switch (data[0] % 5) {
        case 0:
            ::mkfifo(lock.c_str(), 0600);
            break;
        case 1:
            fuzz::WriteScratch("target", content);
            std::filesystem::create_symlink(dir / "target", lock, ec);
            break;
        case 2:
            std::filesystem::create_directory(lock, ec);
            break;
        default:
            fuzz::WriteScratch(lock.filename().string(), content);
            break;
    }
    (void)IsPortBusy(device, PortProbeOptions{{dir}});

    ravemo::UucpLock uucp;
    if (uucp.Take(dir.string(), device) == ravemo::UucpLock::Result::Taken) {
        struct stat st {};
        if (::lstat(uucp.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            __builtin_trap();  // the lock taken is no file of ours
        }
        uucp.Remove();
        if (std::filesystem::exists(std::filesystem::symlink_status(lock))) {
            __builtin_trap();  // our lock outlived its removal
        }
    }
    return 0;
}
