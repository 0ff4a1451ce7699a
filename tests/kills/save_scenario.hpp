// SPDX-License-Identifier: GPL-3.0-or-later
// The run whose saves the kill test interrupts: a start on a data folder, a session with two
// periodic saves, and the program end on a quit signal; and the start that follows a kill.
#pragma once

#include <filesystem>
#include <string>

#include "startup/startup.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_messages.hpp"

namespace quentaro::test {

// The moment the run starts; the account's month began before it, so no month is closed.
inline OleDate RunStart() {
    return FromCivil(2026, 7, 22, 10, 0, 0);
}

// The settings file before the run: an account of 10,00 online and 5,00 telephone, an hour, and
// a volume of 1.000 bytes received and 500 sent of a data plan of 1 MB with blocks of 1 MB at 0,50.
std::string SettingsBeforeTheRun();
inline constexpr uint64_t kReceivedBefore = 1000;
inline constexpr uint64_t kSentBefore = 500;

class StartServices final : public InstanceCheck, public PortProbe, public JobLauncher {
  public:
    bool anotherInstanceRunning() override { return false; }
    bool holdsTheLock() override { return true; }
    bool isPortBusy(const std::string&) override { return false; }
    JobStartResult start(const std::string&) override { return {}; }
};

// The start-up on the folder at the clock's moment, its messages recorded.
ProgramState StartOn(const std::filesystem::path& folder, const FakeClock& clock, RecordingMessages& messages);

// The whole run: the start, a session of 150 s saved each 60 s on a link that receives 20 kB and
// sends 1 kB a second (so that it begins blocks past the plan), the program end.
void RunTheSavesOn(const std::filesystem::path& folder);

// The run across the billing period's end: the start on the period's last day, a session from
// before midnight to after it, saved each 30 s on the same link, booked at its end, the period
// closed right after it by the running meter, a few idle seconds and the program end.
inline OleDate CloseRunStart() {
    return FromCivil(2026, 7, 31, 23, 59, 0);
}
void RunTheCloseOn(const std::filesystem::path& folder);

}  // namespace quentaro::test
