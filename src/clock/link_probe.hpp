// SPDX-License-Identifier: GPL-3.0-or-later
// The source behind a COM port of the automatic modes: a serial device, a network interface
// ("net:ppp0") or a metered connection of NetworkManager ("net:metered"), and its busy test.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/user_messages.hpp"
#include "platform/com_port.hpp"
#include "platform/net_link.hpp"

namespace quentaro {

struct PortSource {
    enum class Kind { Device, Interface, Metered };
    Kind kind = Kind::Device;
    std::string name;  // the device path, or the interface name; empty for Metered
};

// The source an entry of ComDevicePath names.
PortSource PortSourceOf(const std::string& devicePath);

// "COM2 = ppp0", "COM2 = /dev/ttyS1", "COM2 = getaktete Verbindung (NetworkManager)": what the
// start settings window shows for the chosen port.
std::string PortSourceText(int comPortIndex, const std::map<int, std::string>& overrides);

// NetworkManager's view of the metered connections, behind an interface: the desktop side talks
// D-Bus, tests answer as they like.
class MeteredLinks {
  public:
    struct Answer {
        bool available = false;  // false: NetworkManager is not running or not reachable
        // The interface of an active connection whose Metered is yes or guess-yes; nothing when
        // no such connection is active. An active metered connection without an interface of its
        // own (seldom) gives an empty name.
        std::optional<std::string> meteredInterface;
        // True while NetworkManager is away (stopped, restarting, or not yet read anew): the
        // link is the one it last reported, which only it can declare gone.
        bool held = false;
    };
    virtual ~MeteredLinks() = default;
    virtual Answer query() = 0;
};

// The busy test and the byte counters of every kind of source. A mapped interface is only read
// from its /sys/class/net entry, never opened as a device: opening an idle modem's port every
// second can toggle its DTR.
class LinkAwarePortProbe {
  public:
    // Without `metered`, "net:metered" counts as not busy (as without NetworkManager); without
    // `messages` the missing NetworkManager goes unreported.
    LinkAwarePortProbe(MeteredLinks* metered, UserMessages* messages,
                       std::filesystem::path sysClassNet = kSysClassNet, PortProbeOptions deviceOptions = {});

    bool isBusy(const std::string& devicePath);
    // The interface's counters for a network source; nothing for a device or an unreadable link.
    std::optional<LinkCounters> counters(const std::string& devicePath);
    // The interface a network source runs on now ("ppp0" of a metered connection); empty for a
    // device or while none is known.
    std::string interfaceOf(const std::string& devicePath);

  private:
    std::optional<std::string> meteredInterface();

    MeteredLinks* m_metered;
    UserMessages* m_messages;
    std::filesystem::path m_sysClassNet;
    PortProbeOptions m_deviceOptions;
    bool m_warnedMissingManager = false;
    // The interface of the last metered link: its counters are read once more at the session's
    // end, when NetworkManager has already said the link is gone.
    std::string m_lastMeteredInterface;
};

}  // namespace quentaro
