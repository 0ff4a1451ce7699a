#include "startup/system_services.hpp"

#include "platform/com_port.hpp"
#include "state/program_state.hpp"

namespace quentaro {

bool SystemPortProbe::isPortBusy(const std::string& devicePath) {
    return IsPortBusy(devicePath);
}

JobStartResult SystemJobLauncher::start(const std::string& command) {
    return StartJob(command);
}

bool SystemOnlineProbe::isPortBusy(int comPort) {
    return IsPortBusy(ComDevicePath(comPort, m_state.settings.ComPortDevices));
}

bool SystemOnlineProbe::isJobActive(const ProgramState& state) {
    return IsJobActive(JobHandle{state.JobProcessId, state.JobStartTicks});
}

}  // namespace quentaro
