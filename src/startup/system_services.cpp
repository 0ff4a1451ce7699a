// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/system_services.hpp"

#include "platform/com_port.hpp"
#include "state/program_state.hpp"

namespace quentaro {

bool SystemPortProbe::isPortBusy(const std::string& devicePath) {
    return m_links.isBusy(devicePath);
}

std::string SystemPortProbe::linkInterface(const std::string& devicePath) {
    return m_links.interfaceOf(devicePath);
}

JobStartResult SystemJobLauncher::start(const std::string& command) {
    return StartJob(command);
}

bool SystemOnlineProbe::isPortBusy(int comPort) {
    return m_links.isBusy(ComDevicePath(comPort, m_state.settings.ComPortDevices));
}

std::optional<LinkCounters> SystemOnlineProbe::linkCounters(int comPort) {
    return m_links.counters(ComDevicePath(comPort, m_state.settings.ComPortDevices));
}

// Goes by the state passed in, not by m_state.
bool SystemOnlineProbe::isJobActive(const ProgramState& state) {
    return IsJobActive(JobHandle{state.JobProcessId, state.JobStartTicks});
}

}  // namespace quentaro
