// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/program_end_save.hpp"

#include <gtest/gtest.h>

#include "settings/settings_keys.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

using test::TempDir;

// Saves a hand-filled program state twice to the same settings file and checks what lands on disk.
// The first save starts without a file, so its whole text is compared, including key order, CRLF
// line ends and the blank line between sections. The second save checks single keys, and its
// expected Top relies on what the first one wrote.
TEST(ProgramEndSave, WritesEveryKeyInOrder) {
    TempDir dir;
    ProfileFile ini(dir / "Quentaro.INI");
    ProgramState state;
    state.placement = {120, 4500, 0};
    state.StayOnTop = true;
    // Negative seconds must come out as interval 0, while the 600 further down give 600 / 60 = 10.
    state.session.AutoSaveSeconds = -1;
    state.session.TarifZone = 2;
    state.Massimo = 1;
    state.settings.ZetFrei = 0;
    state.settings.startMode = StartMode::AutoPassiv;
    ASSERT_TRUE(SaveProgramEndSettings(ini, state));
    EXPECT_EQ(dir.read("Quentaro.INI"),
              "[Anzeige]\r\niLand=0\r\nTop=120\r\nLeft=4500\r\nWindowState=0\r\nStayOnTop=-1\r\n"
              "SyncroEnd=0\r\nAutoSaveInterval=0\r\nMassimo=1\r\n\r\n"
              "[Tarife]\r\nZetTarif= 14.925\r\nZetStunde= 4.425\r\nZetFrei= 0\r\nTelTarif= 24.6\r\n"
              "KostenTakt= .12\r\nTarifZone= 2\r\nStartMode= 2\r\nComPort= 1\r\nTelDelay= 20\r\n"
              "ZetDelay= 25\r\n");

    // Minimised: the place stays as it was; the minutes come back from the seconds.
    state.placement = {999, 999, 1};
    state.session.AutoSaveSeconds = 600;
    ASSERT_TRUE(SaveProgramEndSettings(ini, state));
    EXPECT_EQ(ReadInteger(ini, Setting::Top), 120);
    EXPECT_EQ(ReadInteger(ini, Setting::WindowState), 1);
    EXPECT_EQ(ReadInteger(ini, Setting::AutoSaveInterval), 10);
}

}  // namespace
}  // namespace quentaro
