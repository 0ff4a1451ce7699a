// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up's services on this system: the instance lock, the serial-port probe, the job start.
#pragma once

#include <filesystem>

#include "clock/clock_services.hpp"
#include "clock/link_probe.hpp"
#include "platform/single_instance.hpp"
#include "startup/startup_services.hpp"

namespace quentaro {

// Holds the instance lock from the test on for as long as the object lives, which must be the
// whole run: the lock is what the next start finds.
class SystemInstanceCheck final : public InstanceCheck {
  public:
    explicit SystemInstanceCheck(const InstanceLockFiles& files = InstanceLockFilesOfThisProcess())
        : m_lock(files.lockFile, files.privateFallback, files.dataFallback) {}
    // A lock file that cannot be opened says nothing about another instance; the start goes on.
    bool anotherInstanceRunning() override {
        return m_lock.outcome() == SingleInstanceLock::Outcome::AlreadyRunning;
    }
    bool holdsTheLock() override { return m_lock.outcome() == SingleInstanceLock::Outcome::Acquired; }

  private:
    SingleInstanceLock m_lock;
};

// The busy test of the start-up, for a device or a network link.
class SystemPortProbe final : public PortProbe {
  public:
    explicit SystemPortProbe(LinkAwarePortProbe& links) : m_links(links) {}
    bool isPortBusy(const std::string& devicePath) override;
    std::string linkInterface(const std::string& devicePath) override;

  private:
    LinkAwarePortProbe& m_links;
};

class SystemJobLauncher final : public JobLauncher {
  public:
    JobStartResult start(const std::string& command) override;
};

// The clock's tests of automatic timing on this system: the port by its index, mapped to a
// device or a network link through the [ComPorts] entries the start-up read, and the launched job.
class SystemOnlineProbe final : public OnlineProbe {
  public:
    SystemOnlineProbe(const ProgramState& state, LinkAwarePortProbe& links)
        : m_state(state), m_links(links) {}
    bool isPortBusy(int comPort) override;
    bool isJobActive(const ProgramState& state) override;
    std::optional<LinkCounters> linkCounters(int comPort) override;

  private:
    const ProgramState& m_state;
    LinkAwarePortProbe& m_links;
};

}  // namespace quentaro
