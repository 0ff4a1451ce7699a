// SPDX-License-Identifier: GPL-3.0-or-later
#include "write_scenarios.hpp"

#include "save_scenario.hpp"
#include "settings/profile_file.hpp"

namespace quentaro::test {

// Holds the fixed answers of the two write scenarios and carries them out on a folder.
// FirstStartOn runs the start-up with an assistant that replies at once with TheFirstStartAnswer;
// ConfirmThePlanOn does a normal start and then writes TheChosenPlan. Both set the clock to
// RunStart, so the driver and the tests work at the same moment.
FirstStartChoice TheFirstStartAnswer(const FirstStartView& view) {
    FirstStartChoice c = UnchangedChoice(view);
    c.builtinTariff = true;
    c.ZetTarif = Money::FromUnits(5);
    c.TelTarif = Money();
    c.Budget = Money::FromUnits(40);
    c.watch = "net:metered";
    c.plan.billingDay = 15;
    c.plan.includedMb = 10'000;
    c.plan.blockMb = 1'000;
    c.plan.blockPrice = Money::FromUnits(2);
    return c;
}

namespace {

class AnsweringAssistant final : public FirstStartAssistant {
  public:
    std::optional<FirstStartChoice> ask(const FirstStartView& view) override { return TheFirstStartAnswer(view); }
};

}  // namespace

ProgramState FirstStartOn(const std::filesystem::path& folder, RecordingMessages& messages) {
    FakeClock clock(RunStart());
    StartServices services;
    AnsweringAssistant assistant;
    const ProfileFile winIni(folder / "no-win.ini");
    StartupServices sv{clock, messages, winIni, services, services, services, folder, folder / "dev", ""};
    // A pointer to a local object: the assistant has to live until RunStartup returns.
    sv.firstStart = &assistant;
    sv.sysClassNet = folder / "no-net";
    return RunStartup(sv);
}

PlanSettings TheChosenPlan() {
    PlanSettings p;
    p.billingDay = 31;
    p.includedMb = 5'000;
    p.receivedOnly = true;
    p.bytesPerKilo = 1024;
    p.blockMb = 500;
    // Raw amounts count ten-thousandths, so this is 1,50.
    p.blockPrice = Money::FromRaw(15'000);
    p.thresholds = {50, 90, 100};
    p.disconnect = true;
    return p;
}

bool ConfirmThePlanOn(const std::filesystem::path& folder) {
    FakeClock clock(RunStart());
    RecordingMessages messages;
    const ProgramState state = StartOn(folder, clock, messages);
    ProfileFile ini(state.settings.IniFile);
    // The entries go out in one write call, so a kill meets a single change of the file.
    return ini.write(PlanSettingsEntries(TheChosenPlan()));
}

}  // namespace quentaro::test
