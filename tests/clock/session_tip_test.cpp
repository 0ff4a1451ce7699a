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
    };
    for (const auto& c : cases) {
        ProgramState changed = base;
        c.change(changed);
        EXPECT_EQ(IdleTipInputsOf(changed, now) != IdleTipInputsOf(base, now), c.input) << c.what;
        EXPECT_EQ(SessionTipText(changed, std::nullopt, now) != text, c.input) << c.what;
    }
}

}  // namespace
}  // namespace quentaro
