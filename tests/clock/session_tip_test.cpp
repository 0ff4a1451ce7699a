#include "clock/session_tip.hpp"

#include <gtest/gtest.h>

#include "settings/formats.hpp"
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
    EXPECT_EQ(SessionTipText(state, start), "Quentaro 95: AUS\nMonat: 30,00 DM, 30% von 100,00 DM Budget");

    state.look.SUhrCaption = "AN";
    state.StopUhrEnabled = true;
    state.session.SessionStart = start;
    // 130 s: 20 s delay, then the units charged at 21 s and 111 s; 105 online seconds, 2 minutes.
    EXPECT_EQ(SessionTipText(state, start + Seconds(130)),
              "Quentaro 95: AN\nSitzung: " + FormatLongTime(Seconds(130), state.settings.regional) +
                  "\n"
                  "Bisher: Telefon 0,24 DM (2 Einheiten), Online 0,10 DM (2 Min.)\n"
                  "Nächste Einheit in 71 s\nMonat: 30,34 DM, 30% von 100,00 DM Budget");
    EXPECT_NE(SessionTipText(state, start + Seconds(5)).find("Erste Einheit in 16 s"), std::string::npos);
}

}  // namespace
}  // namespace quentaro
