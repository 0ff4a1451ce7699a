// SPDX-License-Identifier: GPL-3.0-or-later
// A program state for the report and tool windows: the 1996 tariff, German settings, a data folder.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "state/program_state.hpp"
#include "support/fake_clock.hpp"
#include "support/temp_dir.hpp"
#include "tariff/builtin_tariff.hpp"
#include "ui_test_app.hpp"

namespace quentaro::test {

struct ToolWindowState {
    explicit ToolWindowState(OleDate now = FromCivil(1996, 7, 24, 10, 0, 0)) : clock(now) {
        TestApp();
        LoadBuiltinTariff(state.tariff, state.zoneList, state.settings.KostenTakt, now);
        state.settings.ProgramDir = dir.path();
        state.settings.IniFile = dir / "Quentaro.INI";
        state.settings.ZetTarif = Money::FromRaw(99500);
        state.settings.ZetStunde = Money::FromRaw(29500);
        state.settings.TelTarif = Money::FromRaw(164000);
        state.session.TarifZone = 1;
        state.session.SessionStart = now;
    }
    TempDir dir;
    FakeClock clock;
    ProgramState state;
};

// Lets queued events run (deferred deletes included).
inline void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

}  // namespace quentaro::test
