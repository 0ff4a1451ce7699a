// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/settings_fields.hpp"

#include <gtest/gtest.h>

#include "settings/settings_error.hpp"
#include "state/program_end_save.hpp"
#include "support/regional.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

using test::TempDir;

// Checks the table that ties settings keys to fields of the program state, then uses it in both
// directions. The reading steps fill a state from a file, and the save at program end must turn
// that state back into the same bytes. A value that cannot be converted must end the read with an
// error naming the key, while the label holds the section.
TEST(SettingsFields, EveryKeyWrittenAtTheEndHasAField) {
    ProgramState state;
    for (const SettingField& row : kSettingFields) {
        const SettingsKey& key = KeyOf(row.id);
        // A row whose variant holds std::monostate has no field in the state.
        const bool hasField = !std::holds_alternative<std::monostate>(row.field(state));
        if (key.endForm != EndForm::NotAtEnd && row.id != Setting::iLand) {
            EXPECT_TRUE(hasField) << key.key;
        }
        // A key the start-up reads in one of its steps fills a field.
        if (row.step != ReadStep::Elsewhere) {
            EXPECT_TRUE(hasField) << key.key;
        }
    }
}

TEST(SettingsFields, ReadsEachStepIntoItsFieldsAndTheEndWritesThemBack) {
    TempDir dir;
    const std::string text =
        "[Anzeige]\r\niLand=0\r\nTop=120\r\nLeft=4500\r\nWindowState=0\r\nStayOnTop=-1\r\n"
        "SyncroEnd=0\r\nAutoSaveInterval=7\r\nMassimo=1\r\n\r\n"
        "[Tarife]\r\nZetTarif= 14.925\r\nZetStunde= 4.425\r\nZetFrei= 3\r\nTelTarif= 24.6\r\n"
        "KostenTakt= .12\r\nTarifZone= 0\r\nStartMode= 2\r\nComPort= 3\r\nTelDelay= 20\r\n"
        "ZetDelay= 25\r\n";
    ProfileFile ini(dir.write("Quentaro.INI", text));
    ProgramState state;
    state.settings.regional = test::GermanSettings();
    std::string label;
    for (ReadStep step : {ReadStep::Display, ReadStep::Fees, ReadStep::Timing}) {
        ReadSettings(ini, step, FileForm::Current, state, label);
    }
    EXPECT_EQ(label, "Tarife");
    EXPECT_EQ(state.placement.left, 4500);
    EXPECT_TRUE(state.StayOnTop);
    // The file holds minutes and the state seconds: 7 * 60 = 420.
    EXPECT_EQ(state.session.AutoSaveSeconds, 420);
    EXPECT_EQ(state.settings.ZetFrei, 3);
    EXPECT_EQ(state.settings.startMode, StartMode::AutoPassiv);
    EXPECT_EQ(state.settings.ComPort, 3);

    ProfileFile out(dir / "out.ini");
    ASSERT_TRUE(SaveProgramEndSettings(out, state));
    // The output goes to a new file, so a value lost in reading cannot survive from the input and
    // shows up here as a difference.
    EXPECT_EQ(dir.read("out.ini"), text);
}

TEST(SettingsFields, AFaultyKeyNamesItsSection) {
    TempDir dir;
    // Twenty digits are more than a 64-bit integer can hold, which forces the conversion error.
    ProfileFile ini(dir.write("Quentaro.INI", "[KontoStand]\nTelKonto=99999999999999999999\n"));
    ProgramState state;
    std::string label;
    try {
        ReadAccountAndFees(ini, FileForm::Current, state, label);
        FAIL() << "no error";
    } catch (const SettingsError& e) {
        EXPECT_EQ(e.kind(), SettingsErrorKind::Conversion);
        EXPECT_EQ(e.detail(), "TelKonto");
    }
    // The label must be filled before the conversion throws, because the caught error's detail
    // gives just the key.
    EXPECT_EQ(label, "KontoStand");
}

}  // namespace
}  // namespace quentaro
