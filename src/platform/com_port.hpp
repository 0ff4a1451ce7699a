// SPDX-License-Identifier: GPL-3.0-or-later
// The COM port names of the settings and the test whether another program holds the port.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quentaro {

// A [ComPorts] entry that names a network link instead of a device: "net:ppp0" (an interface) or
// "net:metered" (any metered connection of NetworkManager).
inline constexpr std::string_view kNetPortPrefix = "net:";

// The device of a COM port: port index 0 is COM1 and /dev/ttyS0, 1 is COM2 and /dev/ttyS1, and so on.
// An entry of overrides (from the [ComPorts] section, keyed by port index) names another device;
// a bare name such as "ttyUSB0" means /dev/ttyUSB0, a blank entry is ignored. A negative index
// without an override gives "" (which the probe reports as busy, like a port that does not exist).
// An entry with the prefix "net:" is given as it stands.
std::string ComDevicePath(int comPortIndex, const std::map<int, std::string>& overrides);

// The port index of a [ComPorts] key: "COM1" (any letter case) is 0, ... "COM255" is 254; nothing for
// any other key.
std::optional<int> ComPortIndexFromKey(std::string_view key);

struct PortProbeOptions {
    // Folders searched for UUCP lock files LCK..<device name>.
    std::vector<std::filesystem::path> lockDirs = {"/var/lock", "/run/lock"};
};

// True when another program holds the port, or the port cannot be used at all:
// - a UUCP lock file for the device names a live process (the file is only read, never removed);
// - the device cannot be opened for reading and writing (missing, no permission, exclusive mode);
// - another process holds an flock on it;
// - the terminal is in exclusive mode (also seen when we are privileged and the open succeeds).
// The device is opened without blocking and without becoming our controlling terminal, closed
// again before the return, and its settings are never changed.
bool IsPortBusy(const std::string& devicePath, const PortProbeOptions& options = {});

}  // namespace quentaro
