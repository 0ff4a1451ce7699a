// SPDX-License-Identifier: GPL-3.0-or-later
// The state and the byte counters of a network interface, read from /sys/class/net.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quentaro {

inline const std::filesystem::path kSysClassNet = "/sys/class/net";

// What a name must look like to be read as an interface below the root: the kernel's own rule
// (1 to 15 bytes, no '/', no blank, not "." or ".."), so that no settings entry reaches another
// file.
bool IsInterfaceName(std::string_view name);

// True while the interface is up and running: administratively up (IFF_UP in `flags`) with an
// operational state of "up" or "unknown" (the kernel's IFF_RUNNING; ppp and tun links report
// "unknown"). False for a missing interface or an invalid name.
bool IsLinkRunning(std::string_view interfaceName, const std::filesystem::path& root = kSysClassNet);

struct LinkCounters {
    uint64_t received = 0;
    uint64_t sent = 0;
    bool operator==(const LinkCounters&) const = default;
};

// The interface's statistics counters rx_bytes and tx_bytes; nothing when it is missing.
std::optional<LinkCounters> ReadLinkCounters(std::string_view interfaceName,
                                             const std::filesystem::path& root = kSysClassNet);

}  // namespace quentaro
