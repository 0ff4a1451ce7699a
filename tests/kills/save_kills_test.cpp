// SPDX-License-Identifier: GPL-3.0-or-later
// Kills the run of a session with periodic saves and its program end, and the run whose meter
// closes the billing period after a session across its end, at every write, flush and rename in
// the data folder, before and after each, and checks what the next start makes of the files: the
// month's log sums are the account, the side file's bytes its volume and its volume costs the
// account's block cost, no temporary copy is left, and the notice of the unclean end names what
// the files hold.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kill_run.hpp"
#include "records/session_extras.hpp"
#include "records/session_log.hpp"
#include "regional/formats.hpp"
#include "regional/number_text.hpp"
#include "save_scenario.hpp"
#include "settings/account.hpp"
#include "settings/profile_file.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

namespace fs = std::filesystem;

// Runs the driver on the folder under the shim, killed at operation n: its wait status.
int RunKilledAt(const fs::path& folder, int n, bool after, bool close = false) {
    if (close) {
        return test::RunKilledAt({QUENTARO_SAVE_KILL_DRIVER, "--close", folder.string()}, folder, n, after);
    }
    return test::RunKilledAt({QUENTARO_SAVE_KILL_DRIVER, folder.string()}, folder, n, after);
}

// What a start after the kill finds wrong, empty when all is right.
std::string ProblemsAfterTheNextStart(const fs::path& folder) {
    const ProfileFile ini(folder / "Quentaro.INI");
    const std::optional<HeldSession> note = UncleanEndNote(ini);
    test::FakeClock clock(test::RunStart() + Seconds(3600));
    test::RecordingMessages messages;
    const ProgramState st = test::StartOn(folder, clock, messages);
    std::string problems;

    const LogContents log = ReadLog(folder / "QUENTARO.LOG");
    Money zet;
    Money tel;
    OleDate time = 0;
    for (const LogRecord& r : log.records) {
        zet += r.ZetKosten;
        tel += r.TelKosten;
        time += r.EndTime - r.StartTime;
    }
    const auto fileMoney = [&](const char* key) {
        return ParseNumberMoney(ini.read("KontoStand", key).value_or("")).value_or(Money::FromRaw(-1));
    };
    if (fileMoney("Quentaro") != Money::FromUnits(10) + zet || st.session.OnlineKonto != fileMoney("Quentaro")) {
        problems += "online account " + NumberText(fileMoney("Quentaro")) + ", log " + NumberText(zet) + "; ";
    }
    if (fileMoney("TelKonto") != Money::FromUnits(5) + tel) {
        problems += "telephone account " + NumberText(fileMoney("TelKonto")) + ", log " + NumberText(tel) + "; ";
    }
    const OleDate onlineTime = ParseNumberDays(ini.read("KontoStand", "OnlineZeit").value_or("")).value_or(0);
    if (std::abs((onlineTime - Seconds(3600) - time) / Seconds(1)) > 0.01) {
        problems += "online time " + std::to_string(onlineTime / Seconds(1)) + " s; ";
    }
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename().string().starts_with(".")) {
            problems += "left over: " + e.path().filename().string() + "; ";
        }
    }
    // The volume account holds the bytes the side file has of the log's sessions, and the part
    // of the online account that is blocks what the side file says of them.
    const SessionExtrasTable extras = ReadSessionExtras(folder / "QUENTARO.LXT");
    LinkCounters bytes{test::kReceivedBefore, test::kSentBefore};
    Money blocks;
    for (const LogRecord& r : log.records) {
        if (const auto e = extras.find(SessionKey(r.StartTime)); e != extras.end()) {
            bytes.received += e->second.received.value_or(0);
            bytes.sent += e->second.sent.value_or(0);
            blocks += e->second.volumeCost.value_or(Money());
        }
    }
    const Money blockAccount = ReadPeriodVolumeCost(ini);
    if (blockAccount != blocks || st.session.PeriodVolumeCost != blockAccount) {
        problems += "block cost " + NumberText(blockAccount) + ", side file " + NumberText(blocks) + "; ";
    }
    const LinkCounters account = ReadPeriodTraffic(ini);
    if (account != bytes || st.session.PeriodTraffic != account) {
        problems += "volume account " + std::to_string(account.received) + "/" + std::to_string(account.sent) +
                    ", side file " + std::to_string(bytes.received) + "/" + std::to_string(bytes.sent) + "; ";
    }
    if (ini.read("Laufzustand", "SitzungGesichert").value_or("0") != "0") {
        problems += "the note of the session is still there; ";
    }

    std::vector<std::string> notices;
    for (const auto& m : messages.messages) {
        if (m.text.find("ohne sein Programmende") != std::string::npos) {
            notices.push_back(m.text);
        }
    }
    if (notices.size() != (note ? 1u : 0u)) {
        problems += std::to_string(notices.size()) + " notices of an unclean end; ";
    } else if (note && !log.records.empty() && SessionKey(log.records.back().StartTime) == SessionKey(note->start)) {
        // The files hold the session as far as the log's record: the notice says that moment.
        const OleDate end = log.records.back().EndTime;
        const std::string when = FormatShortDate(end, st.settings.regional) + " um " +
                                 FormatLongTime(end, st.settings.regional);
        if (notices[0].find(when + " in Protokoll und Kontostand gebucht") == std::string::npos) {
            problems += "the notice does not say " + when + ": " + notices[0];
        }
    }
    return problems;
}

// What a start after a kill of the run across the period's end finds wrong, empty when all is
// right: July closed once with every session of the log and its bytes, August's account at its
// fees, nothing left to finish.
std::string ProblemsAfterTheCloseRun(const fs::path& folder) {
    test::FakeClock clock(FromCivil(2026, 8, 1, 1, 0, 0));
    test::RecordingMessages messages;
    const ProgramState st = test::StartOn(folder, clock, messages);
    const AppSettings& s = st.settings;
    const ProfileFile ini(folder / "Quentaro.INI");
    std::string problems;
    const auto expect = [&](const std::string& what, const std::string& got, const std::string& want) {
        if (got != want) {
            problems += what + " is " + got + ", not " + want + "; ";
        }
    };
    const auto fileMoney = [&](std::string_view section, const std::string& key) {
        return NumberText(ParseNumberMoney(ini.read(section, key).value_or("")).value_or(Money::FromRaw(-1)));
    };

    const LogContents log = ReadLog(folder / "QUENTARO.LOG");
    const SessionExtrasTable extras = ReadSessionExtras(folder / "QUENTARO.LXT");
    Money zet;
    Money tel;
    Money blocks;
    uint64_t bytes = test::kReceivedBefore + test::kSentBefore;
    for (const LogRecord& r : log.records) {
        zet += r.ZetKosten;
        tel += r.TelKosten;
        if (const auto e = extras.find(SessionKey(r.StartTime)); e != extras.end()) {
            bytes += e->second.received.value_or(0) + e->second.sent.value_or(0);
            blocks += e->second.volumeCost.value_or(Money());
        }
    }
    if (log.records.size() > 1) {
        problems += std::to_string(log.records.size()) + " sessions in the log, not one; ";
    }
    expect("July", fileMoney("JahresWerte", "Jul"),
           NumberText(Max(Money::FromUnits(10) + zet - blocks, s.ZetTarif) + blocks +
                      Max(Money::FromUnits(5) + tel, s.TelTarif)));
    expect("July's volume", ini.read("JahresVolumen", "Jul").value_or("<missing>"), std::to_string(bytes));
    expect("the online account", fileMoney("KontoStand", "Quentaro"), NumberText(s.ZetTarif - s.ZetStunde * s.ZetFrei));
    expect("the telephone account", fileMoney("KontoStand", "TelKonto"), NumberText(s.TelTarif));
    expect("the online time", ini.read("KontoStand", "OnlineZeit").value_or("<missing>"), "0");
    const LinkCounters volume = ReadPeriodTraffic(ini);
    expect("August's volume", std::to_string(volume.received + volume.sent), "0");
    expect("the pending compaction", ini.read("Laufzustand", "ProtokollKuerzenAb").value_or("<missing>"), "<missing>");
    expect("the note of the session", ini.read("Laufzustand", "SitzungGesichert").value_or("0"), "0");
    // The archive holds each session of the log, a line of the closed period's volume, and one of
    // its blocks when there were any.
    std::ifstream archive(folder / "QUENTARO.ALT", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(archive)), std::istreambuf_iterator<char>());
    expect("the archive's lines", std::to_string(std::count(text.begin(), text.end(), '\n')),
           std::to_string(log.records.size() + 1 + (blocks > Money() ? 1 : 0)));
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename().string().starts_with(".")) {
            problems += "left over: " + e.path().filename().string() + "; ";
        }
    }
    return problems;
}

TEST(SaveKills, EveryKillOfTheRunningMetersCloseLeavesThePeriodClosedOnceWithItsSessions) {
    int kills = 0;
    for (const bool after : {false, true}) {
        for (int n = 1;; ++n) {
            ASSERT_LT(n, 500) << "the run never got past its operations";
            test::TempDir dir;
            dir.write("Quentaro.INI", test::SettingsBeforeTheRun());
            const int status = RunKilledAt(dir.path(), n, after, true);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                // The run itself closed July, not the start after it.
                EXPECT_TRUE(ProfileFile(dir / "Quentaro.INI").read("JahresWerte", "Jul").has_value());
                EXPECT_EQ(ProblemsAfterTheCloseRun(dir.path()), "") << "the run without a kill";
                EXPECT_GT(n, 30) << "the saves, the close and the program end write, flush and rename that often";
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "#" << n << ": status " << status;
            ++kills;
            EXPECT_EQ(ProblemsAfterTheCloseRun(dir.path()), "") << (after ? "after" : "before") << " operation #" << n;
        }
    }
    std::printf("kills of the close run: %d\n", kills);
}

TEST(SaveKills, EveryKillOfTheSavesAndTheProgramEndLeavesTheAccountAsTheLog) {
    int kills = 0;
    for (const bool after : {false, true}) {
        for (int n = 1;; ++n) {
            ASSERT_LT(n, 500) << "the run never got past its operations";
            test::TempDir dir;
            dir.write("Quentaro.INI", test::SettingsBeforeTheRun());
            const int status = RunKilledAt(dir.path(), n, after);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                EXPECT_EQ(ProblemsAfterTheNextStart(dir.path()), "") << "the run without a kill";
                EXPECT_GT(ReadPeriodVolumeCost(ProfileFile(dir.path() / "Quentaro.INI")), Money())
                    << "the run begins blocks past the plan";
                EXPECT_GT(n, 40) << "the saves and the program end write, flush and rename that often";
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "#" << n << ": status " << status;
            ++kills;
            EXPECT_EQ(ProblemsAfterTheNextStart(dir.path()), "") << (after ? "after" : "before") << " operation #" << n;
        }
    }
    std::printf("kills: %d\n", kills);
}

}  // namespace
}  // namespace quentaro
