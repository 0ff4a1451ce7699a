// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_scenario.hpp"

#include "clock/file_session_books.hpp"
#include "clock/session_clock.hpp"
#include "regional/number_text.hpp"
#include "settings/profile_file.hpp"
#include "support/clock_fakes.hpp"

namespace quentaro::test {

// Drives a SessionClock through two scripted runs on a given folder, with a fake clock, link probe
// and host in place of the real ones. Both runs take their state from StartOn, which does the
// start-up, and then work on that same state until QuitRequested. Time moves just by
// advanceSeconds, so a run repeats the same moments however fast it executes. The link counters
// for a second are set before the tick of that second.
std::string SettingsBeforeTheRun() {
    return "[Anzeige]\r\niLand=0\r\n[KontoStand]\r\nLastVisit=" +
           NumberTextDays(FromCivil(2026, 7, 1)) + "\r\nQuentaro=10\r\nTelKonto=5\r\nOnlineZeit=" +
           NumberTextDays(Seconds(3600)) + "\r\nVolumenEmpfangen=" + std::to_string(kReceivedBefore) +
           "\r\nVolumenGesendet=" + std::to_string(kSentBefore) +
           "\r\n[Datentarif]\r\nInklusive=1\r\nBlockgroesse=1\r\nBlockpreis=.5\r\n";
}

ProgramState StartOn(const std::filesystem::path& folder, const FakeClock& clock, RecordingMessages& messages) {
    StartServices services;
    const ProfileFile winIni(folder / "no-win.ini");
    // The built-in tariff (/S): no script to read, the same prices in every run.
    StartupServices sv{clock, messages, winIni, services, services, services, folder, folder / "dev", "/S"};
    return RunStartup(sv);
}

void RunTheSavesOn(const std::filesystem::path& folder) {
    FakeClock clock(RunStart());
    RecordingMessages messages;
    ProgramState state = StartOn(folder, clock, messages);
    FileSessionBooks books(clock);
    FakeProbe probe;
    FakeHost host;
    SessionClock logic(state, clock, books, probe, host);
    // Set after the start-up, so it replaces whatever the start loaded. At 60 s, the 150 ticks
    // pass the marks at 60 and 120.
    state.session.AutoSaveSeconds = 60;
    probe.counters = LinkCounters{0, 0};
    logic.ClickClock();
    for (int second = 1; second <= 150; ++second) {
        clock.advanceSeconds(1);
        probe.counters = LinkCounters{second * 20'000ull, second * 1'000ull};
        logic.StopUhrTick();
    }
    // No second click comes before this: the session is still running when the quit arrives.
    logic.QuitRequested();
}

void RunTheCloseOn(const std::filesystem::path& folder) {
    FakeClock clock(CloseRunStart());
    RecordingMessages messages;
    ProgramState state = StartOn(folder, clock, messages);
    FileSessionBooks books(clock);
    FakeProbe probe;
    FakeHost host;
    SessionClock logic(state, clock, books, probe, host);
    state.session.AutoSaveSeconds = 30;
    const auto second = [&] {
        clock.advanceSeconds(1);
        if (logic.sessionRunning()) {
            logic.StopUhrTick();
        }
        if (logic.periodCloseDue()) {
            logic.ClosePeriodIfDue();
        }
    };
    // From 23:59:00, ten idle seconds put the click at 23:59:10; midnight falls after 50 of the
    // 100 session seconds, and the session ends at 00:00:50.
    for (int s = 0; s < 10; ++s) {
        second();
    }
    probe.counters = LinkCounters{0, 0};
    logic.ClickClock();
    for (int s = 1; s <= 100; ++s) {
        probe.counters = LinkCounters{s * 20'000ull, s * 1'000ull};
        second();
    }
    logic.ClickClock();
    for (int s = 0; s < 5; ++s) {
        second();
    }
    logic.QuitRequested();
}

}  // namespace quentaro::test
