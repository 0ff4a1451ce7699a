// The clock with its real books: the built-in tariff, the session log and the settings file in a
// temporary data folder.
#include <gtest/gtest.h>

#include "clock/file_session_books.hpp"
#include "clock/session_clock.hpp"
#include "records/session_log.hpp"
#include "regional/number_text.hpp"
#include "settings/profile_file.hpp"
#include "support/clock_fakes.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_dir.hpp"
#include "tariff/load_tariff.hpp"

namespace quentaro {
namespace {

class RealBooksTest : public ::testing::Test {
  protected:
    RealBooksTest() : books(fakeClock), clock(state, fakeClock, books, probe, host) {
        state.settings.ProgramDir = dir.path();
        state.settings.IniFile = dir / "Quentaro.INI";
        state.settings.ScriptCountry = 0;
        LoadTariff(state.tariff, state.zoneList, state.settings, nullptr, fakeClock.now());
        state.session.RunStart = fakeClock.now();
        EXPECT_TRUE(CreateLog(LogFilesIn(dir.path()).log, fakeClock.now()));
    }

    test::TempDir dir;
    ProgramState state;
    test::FakeClock fakeClock;
    FileSessionBooks books;
    test::FakeProbe probe;
    test::FakeHost host;
    SessionClock clock;
};

TEST_F(RealBooksTest, StopWritesOneRecordAndTheAccount) {
    const OleDate start = fakeClock.now();
    clock.ClickClock();
    for (int i = 0; i < 700; ++i) {
        fakeClock.advanceSeconds(1);
        clock.StopUhrTick();
    }
    clock.ClickClock();
    const LogContents log = ReadLog(LogFilesIn(dir.path()).log);
    ASSERT_EQ(log.records.size(), 1u) << "two periodic saves and the stop share one record";
    EXPECT_EQ(log.records[0].StartTime, start);
    EXPECT_EQ(log.records[0].TelKosten, state.session.SessionTelKosten);
    EXPECT_EQ(log.records[0].ZetKosten, state.session.SessionZetKosten);
    EXPECT_GT(state.session.SessionTelKosten, Money());
    EXPECT_GT(state.session.SessionZetKosten, Money());
    ProfileFile ini(state.settings.IniFile);
    EXPECT_EQ(ParseNumberMoney(ini.read("KontoStand", "Quentaro").value_or("")), state.session.OnlineKonto);
    EXPECT_EQ(ParseNumberMoney(ini.read("KontoStand", "TelKonto").value_or("")), state.session.TelKonto);
}

TEST(RealBooksWriteFailureTest, TellsTheUserOnceWhenTheFilesTakeNoWrites) {
    // The data folder is replaced by a plain file while a session runs: neither the log nor the
    // settings file can be written any more.
    test::TempDir dir;
    ProgramState state;
    test::FakeClock fakeClock;
    test::RecordingMessages messages;
    FileSessionBooks books(fakeClock, &messages);
    test::FakeProbe probe;
    test::FakeHost host;
    SessionClock clock(state, fakeClock, books, probe, host);
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directory(data);
    state.settings.ProgramDir = data;
    state.settings.IniFile = data / "Quentaro.INI";
    state.settings.ScriptCountry = 0;
    state.session.AutoSaveSeconds = -1;
    LoadTariff(state.tariff, state.zoneList, state.settings, nullptr, fakeClock.now());
    ASSERT_TRUE(CreateLog(LogFilesIn(data).log, fakeClock.now()));

    clock.ClickClock();
    fakeClock.advanceSeconds(1);
    clock.StopUhrTick();
    EXPECT_TRUE(messages.messages.empty());

    std::filesystem::remove_all(data);
    dir.write("data", "no folder");
    for (int i = 0; i < 5; ++i) {
        fakeClock.advanceSeconds(1);
        clock.StopUhrTick();
    }
    clock.ClickClock();
    ASSERT_EQ(messages.messages.size(), 2u) << "one for the log, one for the settings file, not one a tick";
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_NE(messages.messages[0].text.find("QUENTARO.LOG"), std::string::npos);
    EXPECT_NE(messages.messages[1].text.find("Quentaro.INI"), std::string::npos);
    EXPECT_GT(state.session.OnlineZeit, 0.0) << "the session is still booked in memory";
}

TEST_F(RealBooksTest, ProgramEndSavesEveryKey) {
    state.StayOnTop = true;
    state.placement = {200, 300, 0};
    EXPECT_TRUE(clock.ProgramEnd());
    ProfileFile ini(state.settings.IniFile);
    for (const char* key :
         {"iLand", "Top", "Left", "WindowState", "StayOnTop", "SyncroEnd", "AutoSaveInterval", "Massimo"}) {
        EXPECT_TRUE(ini.read("Anzeige", key).has_value()) << key;
    }
    for (const char* key : {"ZetTarif", "ZetStunde", "ZetFrei", "TelTarif", "KostenTakt", "TarifZone",
                            "StartMode", "ComPort", "TelDelay", "ZetDelay"}) {
        EXPECT_TRUE(ini.read("Tarife", key).has_value()) << key;
    }
    for (const char* key : {"Quentaro", "Budget", "TelKonto", "OnlineZeit"}) {
        EXPECT_TRUE(ini.read("KontoStand", key).has_value()) << key;
    }
    EXPECT_EQ(ini.read("Anzeige", "StayOnTop"), "-1");
    EXPECT_EQ(ini.read("Anzeige", "Top"), "200");
}

}  // namespace
}  // namespace quentaro
