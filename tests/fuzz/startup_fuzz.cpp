// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the whole start-up of the meter over fuzzed files. It either gives the
// program state or ends with its message (FatalError); nothing else escapes, nothing crashes.
// Input, parts cut at NUL bytes: Quentaro.INI, QUENTARO.49, QUENTARO.LOG, win.ini, the command
// line. An empty part leaves its file out.
#include <cstdint>
#include <set>
#include <string>

#include "core/fatal_error.hpp"
#include "fuzz/fuzz_support.hpp"
#include "settings/profile_file.hpp"
#include "startup/startup.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_messages.hpp"

namespace {

using namespace quentaro;

class AloneInstance final : public InstanceCheck {
  public:
    bool anotherInstanceRunning() override { return false; }
    bool holdsTheLock() override { return true; }
};

class FreePorts final : public PortProbe {
  public:
    bool isPortBusy(const std::string&) override { return false; }
};

class NoJobs final : public JobLauncher {
  public:
    JobStartResult start(const std::string&) override { return {{4711, 99}, JobStartFailure::None, 0}; }
};

// The command line without the /I: switch, whose path could name any file of the machine.
std::string WithoutSettingsFileSwitch(std::string line) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        if ((line[i] == 'I' || line[i] == 'i') && line[i + 1] == ':') {
            line[i + 1] = ' ';
        }
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = fuzz::SplitInput(data, size, 5);
    fuzz::ClearScratch();
    const char* const names[] = {"Quentaro.INI", "QUENTARO.49", "QUENTARO.LOG", "win.ini"};
    for (int i = 0; i < 4; ++i) {
        if (!parts[i].empty()) {
            (void)fuzz::WriteScratch(names[i], parts[i]);
        }
    }
    test::FakeClock clock{FromCivil(1996, 7, 24, 10, 0, 0)};
    test::RecordingMessages messages;
    AloneInstance instance;
    FreePorts ports;
    NoJobs jobs;
    const ProfileFile winIni(fuzz::ScratchDir() / "win.ini");
    StartupServices services{clock,
                             messages,
                             winIni,
                             instance,
                             ports,
                             jobs,
                             fuzz::ScratchDir(),
                             fuzz::ScratchDir() / "dev",
                             WithoutSettingsFileSwitch(parts[4])};
    try {
        (void)RunStartup(services);
    } catch (const FatalError&) {
        // the start-up's own message for the input
    }
    return 0;
}
