// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/link_probe.hpp"

#include <utility>

#include "core/translate.hpp"

namespace quentaro {

namespace {

// Turns a port's path into a kind of source and answers from it whether that source is busy, which
// interface it runs on and what its byte counters show. isBusy, interfaceOf and counters parse the
// path anew on each call and switch on the kind. For a metered source they go through
// meteredInterface, which asks MeteredLinks at that moment and remembers the interface name, so
// that counters can still read a link that has just gone.
constexpr std::string_view kMeteredName = "metered";

}  // namespace

// A path without the prefix is kept whole as the device name. "net:ppp0" gives Interface with
// "ppp0"; "net:metered" gives Metered with an empty name, so an interface that is itself called
// "metered" cannot be chosen by name.
PortSource PortSourceOf(const std::string& devicePath) {
    const std::string_view path = devicePath;
    if (!path.starts_with(kNetPortPrefix)) {
        return {PortSource::Kind::Device, devicePath};
    }
    const std::string name(path.substr(kNetPortPrefix.size()));
    if (name == kMeteredName) {
        return {PortSource::Kind::Metered, {}};
    }
    return {PortSource::Kind::Interface, name};
}

std::string PortSourceText(int comPortIndex, const std::map<int, std::string>& overrides) {
    const std::string port = "COM" + std::to_string(comPortIndex + 1);
    const PortSource source = PortSourceOf(ComDevicePath(comPortIndex, overrides));
    switch (source.kind) {
        case PortSource::Kind::Metered:
            return Arg(Tr("LinkProbe", "%1 = getaktete Verbindung (NetworkManager)"), {port});
        case PortSource::Kind::Interface:
        case PortSource::Kind::Device:
            break;
    }
    return port + " = " + source.name;
}

LinkAwarePortProbe::LinkAwarePortProbe(MeteredLinks* metered, UserMessages* messages,
                                       std::filesystem::path sysClassNet, PortProbeOptions deviceOptions)
    : m_metered(metered),
      m_messages(messages),
      m_sysClassNet(std::move(sysClassNet)),
      m_deviceOptions(std::move(deviceOptions)) {}

// Two empty-looking results differ: nullopt means no metered link, while an empty string means one
// is active without an interface of its own. Callers must not merge them where busy or idle is
// decided.
std::optional<std::string> LinkAwarePortProbe::meteredInterface() {
    // A null m_metered gives the default answer, whose available is false, so it takes the same
    // path as an unreachable NetworkManager, warning included.
    const MeteredLinks::Answer answer = m_metered != nullptr ? m_metered->query() : MeteredLinks::Answer{};
    if (!answer.available) {
        // Once per run: the tick asks every second.
        if (!m_warnedMissingManager && m_messages != nullptr) {
            m_messages->warn(Tr("LinkProbe",
                                "NetworkManager ist nicht erreichbar. Der Anschluss \"net:metered\" gilt deshalb als "
                                "frei, bis NetworkManager läuft; eine getaktete Verbindung wird erst dann gezählt."));
        }
        m_warnedMissingManager = true;
        return std::nullopt;
    }
    // An empty name skips this check, since there is no interface entry to look up for it.
    if (answer.held && answer.meteredInterface && !answer.meteredInterface->empty() &&
        !ReadLinkCounters(*answer.meteredInterface, m_sysClassNet)) {
        // NetworkManager cannot say so while it is away, but an interface the kernel no longer
        // has carries no session: a modem that hung up meanwhile is not timed on and on.
        return std::nullopt;
    }
    // A missing link does not clear the remembered name; counters depends on that.
    if (answer.meteredInterface) {
        m_lastMeteredInterface = *answer.meteredInterface;
    }
    return answer.meteredInterface;
}

bool LinkAwarePortProbe::isBusy(const std::string& devicePath) {
    const PortSource source = PortSourceOf(devicePath);
    switch (source.kind) {
        case PortSource::Kind::Metered:
            // An active connection with an empty name still counts as busy.
            return meteredInterface().has_value();
        case PortSource::Kind::Interface:
            return IsLinkRunning(source.name, m_sysClassNet);
        case PortSource::Kind::Device:
            break;
    }
    return IsPortBusy(source.name, m_deviceOptions);
}

std::string LinkAwarePortProbe::interfaceOf(const std::string& devicePath) {
    const PortSource source = PortSourceOf(devicePath);
    switch (source.kind) {
        case PortSource::Kind::Metered:
            return meteredInterface().value_or(std::string());
        case PortSource::Kind::Interface:
            return source.name;
        case PortSource::Kind::Device:
            break;
    }
    return {};
}

std::optional<LinkCounters> LinkAwarePortProbe::counters(const std::string& devicePath) {
    const PortSource source = PortSourceOf(devicePath);
    switch (source.kind) {
        case PortSource::Kind::Metered: {
            const std::optional<std::string> name = meteredInterface();
            // With an empty name the link is up but has nothing to read; the remembered interface
            // is left alone, as it may belong to an earlier link.
            if (name) {
                return name->empty() ? std::nullopt : ReadLinkCounters(*name, m_sysClassNet);
            }
            // The link has just gone: what its interface still shows belongs to the session's
            // last second.
            return m_lastMeteredInterface.empty() ? std::nullopt
                                                  : ReadLinkCounters(m_lastMeteredInterface, m_sysClassNet);
        }
        case PortSource::Kind::Interface:
            return ReadLinkCounters(source.name, m_sysClassNet);
        case PortSource::Kind::Device:
            break;
    }
    return std::nullopt;
}

}  // namespace quentaro
