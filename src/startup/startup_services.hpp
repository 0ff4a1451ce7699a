// SPDX-License-Identifier: GPL-3.0-or-later
// What the start-up takes from the system, behind small interfaces so that tests can fake them.
#pragma once

#include <filesystem>
#include <string>

#include "core/clock.hpp"
#include "core/user_messages.hpp"
#include "platform/job.hpp"
#include "platform/net_link.hpp"
#include "settings/profile_file.hpp"
#include "tools/first_start.hpp"

namespace quentaro {

// The test whether another Quentaro95 runs already.
class InstanceCheck {
  public:
    virtual ~InstanceCheck() = default;
    virtual bool anotherInstanceRunning() = 0;
    // True when this run holds the lock, so that no other meter can be writing our files.
    virtual bool holdsTheLock() = 0;
};

// The test whether another program holds a serial device (or it cannot be used at all).
class PortProbe {
  public:
    virtual ~PortProbe() = default;
    virtual bool isPortBusy(const std::string& devicePath) = 0;
    // The network interface behind a "net:" entry that is busy, for the message that names it;
    // empty where there is none to name.
    virtual std::string linkInterface(const std::string&) { return {}; }
};

// The start of the offline-reader job.
class JobLauncher {
  public:
    virtual ~JobLauncher() = default;
    virtual JobStartResult start(const std::string& command) = 0;
};

struct StartupServices {
    const Clock& clock;
    UserMessages& messages;
    const ProfileReader& winIni;  // WIN.INI [intl]: the regional settings
    InstanceCheck& instance;
    PortProbe& ports;
    JobLauncher& jobs;
    std::filesystem::path programDir;  // the program's data directory
    std::filesystem::path devDir;      // the development directory of /T
    std::string commandLine;           // the arguments after the program name, joined by blanks
    // Asked at the first start (no settings file yet) of an interactive start: none without /S
    // and without a job. Without one the start takes the defaults, as "Überspringen" does.
    FirstStartAssistant* firstStart = nullptr;
    std::filesystem::path sysClassNet = kSysClassNet;  // the network interfaces it offers
};

}  // namespace quentaro
