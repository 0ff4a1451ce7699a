// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/session_tip.hpp"

#include <gtest/gtest.h>

#include "core/local_timeline.hpp"
#include "regional/formats.hpp"
#include "tariff/load_tariff.hpp"

namespace quentaro {
namespace {

TEST(SessionTipTest, ARunningSessionWithItsCostTheMonthAndTheUnitCountdown) {
    ProgramState state;
    state.settings.ScriptCountry = 0;
    const OleDate start = FromCivil(1996, 7, 24, 10, 0, 0);
    LoadTariff(state.tariff, state.zoneList, state.settings, nullptr, start);
    state.settings.ZetTarif = Money();
    state.settings.ZetStunde = Money::FromRaw(29500);
    state.settings.Budget = Money::FromUnits(100);
    state.session.OnlineKonto = Money::FromUnits(10);
    state.session.TelKonto = Money::FromUnits(20);
    EXPECT_EQ(SessionTipText(state, std::nullopt, start),
              "Quentaro 95: AUS\nMonat: 30,00 DM, 30% von 100,00 DM Budget\n"
              "Hochrechnung zum Monatsende: 38,02 DM");

    state.look.sessionState = SessionState::On;
    const double realStart = static_cast<double>(RealMomentOf(*ToCivil(start)).realSecond);
    auto span = [&](double seconds) {
        return SessionSpan{start, start + Seconds(seconds), realStart, seconds, {}};
    };
    // 130 s: 20 s delay, then the units charged at 21 s and 111 s; 105 online seconds, 2 minutes.
    EXPECT_EQ(SessionTipText(state, span(130), start + Seconds(130)),
              "Quentaro 95: AN\nSitzung: " + FormatDuration(Seconds(130), state.settings.regional) +
                  "\n"
                  "Bisher: Telefon 0,24 DM (2 Einheiten), Online 0,10 DM (2 Min.)\n"
                  "Nächste Einheit in 71 s\nMonat: 30,34 DM, 30% von 100,00 DM Budget\n"
                  "Hochrechnung zum Monatsende: 38,38 DM");
    // The length comes from the session clock, not from the wall clock: 5 s into the session.
    EXPECT_NE(SessionTipText(state, span(5.2), start).find("Erste Einheit in 16 s"), std::string::npos);
}

// An idle tip is kept while its inputs are equal: each input changes the text, and what is not an
// input does not.
TEST(SessionTipTest, AnIdleTipChangesExactlyWithItsInputs) {
    ProgramState base;
    base.settings.Budget = Money::FromUnits(100);
    const OleDate now = FromCivil(1996, 7, 24, 10, 0, 0);
    const std::string text = SessionTipText(base, std::nullopt, now);
    const struct {
        const char* what;
        void (*change)(ProgramState&);
        bool input;
    } cases[] = {
        {"state", [](ProgramState& s) { s.look.sessionState = SessionState::Passive; }, true},
        {"online account", [](ProgramState& s) { s.session.OnlineKonto = Money::FromUnits(40); }, true},
        {"telephone account", [](ProgramState& s) { s.session.TelKonto = Money::FromUnits(3); }, true},
        {"basic fee", [](ProgramState& s) { s.settings.ZetTarif = Money::FromUnits(30); }, true},
        {"budget", [](ProgramState& s) { s.settings.Budget = Money::FromUnits(50); }, true},
        {"zone", [](ProgramState& s) { s.session.TarifZone = 3; }, false},
        {"hourly fee", [](ProgramState& s) { s.settings.ZetStunde = Money::FromUnits(9); }, false},
        {"a data plan", [](ProgramState& s) { s.settings.PlanIncludedMb = 10; }, true},
        {"bytes without a plan", [](ProgramState& s) { s.session.PeriodTraffic = {5'000'000, 0}; }, false},
    };
    for (const auto& c : cases) {
        ProgramState changed = base;
        c.change(changed);
        EXPECT_EQ(IdleTipInputsOf(changed, now) != IdleTipInputsOf(base, now), c.input) << c.what;
        EXPECT_EQ(SessionTipText(changed, std::nullopt, now) != text, c.input) << c.what;
    }
}

// With a data plan the tip shows the volume used of what is included, its share and its
// projection; a running session's bytes count, and the block they begin is in its online cost.
TEST(SessionTipTest, TheVolumeOfAPlanWithTheRunningSession) {
    ProgramState state;
    state.settings.ScriptCountry = 0;
    const OleDate start = FromCivil(1997, 1, 30, 10, 0, 0);
    LoadTariff(state.tariff, state.zoneList, state.settings, nullptr, start);
    state.settings.ZetTarif = Money();
    state.settings.Budget = Money::FromUnits(100);
    state.settings.BillingDay = 15;
    state.settings.PlanIncludedMb = 10;
    state.settings.PlanBlockMb = 5;
    state.settings.PlanBlockPrice = Money::FromUnits(1);
    state.session.PeriodTraffic = {7'000'000, 500'000};
    const std::string idle = SessionTipText(state, std::nullopt, start);
    // 30 January 10:00 is 15 5/12 days into the 31 of the period from 15 January.
    EXPECT_TRUE(idle.ends_with("\nVolumen: 7,5 MB von 10,0 MB (75%), Hochrechnung 15,1 MB")) << idle;

    state.look.sessionState = SessionState::On;
    const double realStart = static_cast<double>(RealMomentOf(*ToCivil(start)).realSecond);
    const SessionSpan span{start, start + Seconds(10), realStart, 10, LinkCounters{3'000'000, 0}};
    const std::string running = SessionTipText(state, span, start + Seconds(10));
    EXPECT_NE(running.find(", Online 1,00 DM ("), std::string::npos) << running;
    EXPECT_NE(running.find("Zeitraum: 1,00 DM, 1% von 100,00 DM Budget"), std::string::npos) << running;
    EXPECT_TRUE(running.ends_with("\nVolumen: 10,5 MB von 10,0 MB (105%), Hochrechnung 21,1 MB, Zusatzvolumen 1,00 DM"))
        << running;
}

}  // namespace
}  // namespace quentaro
