// SPDX-License-Identifier: GPL-3.0-or-later
// Kills the single writes that the user's answers cause at every write, flush and rename of
// their folder, before and after each: the first start's settings file, the settings of
// "Datentarif und Warnungen" and a saved Verlauf picture. After each kill the file is the old
// one or the new one, never a part, and the next start finds the account it had.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "kill_run.hpp"
#include "platform/atomic_file.hpp"
#include "regional/number_text.hpp"
#include "save_scenario.hpp"
#include "settings/account.hpp"
#include "settings/profile_file.hpp"
#include "support/regional.hpp"
#include "support/temp_dir.hpp"
#include "write_scenarios.hpp"

namespace quentaro {
namespace {

namespace fs = std::filesystem;

// Starts the driver program over and over in fresh folders, each time killed one file operation
// later, and judges what the kill left on disk. Each test first produces reference bytes with an
// undisturbed run, then gives KillAtEveryOperation the callbacks that fit its write. The checks on
// the settings file read its bytes before they do the next start, because that start writes to the
// same file. They gather their findings in one string, so a single kill can report several
// problems at once.
std::optional<std::string> BytesOf(const fs::path& file) {
    if (!fs::exists(file)) {
        return std::nullopt;
    }
    std::string bytes;
    if (!ReadWholeFile(file, bytes)) {
        // A marker and not nullopt, so that a file which exists but can't be read is not taken for
        // an absent one.
        return "(unreadable)";
    }
    return bytes;
}

// Returns the dot files directly in the folder, each name followed by a space. The checks append
// the result to their problems, so a single left-over file fails the test. They call it after the
// next start, which therefore has to leave the folder without such files too.
std::string HiddenFilesIn(const fs::path& folder) {
    std::string found;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename().string().starts_with(".")) {
            found += e.path().filename().string() + " ";
        }
    }
    return found;
}

// Kills the driver at each operation in turn, before and after it, until a run gets through.
// `prepare` fills a fresh folder, `args` is the driver's command line for it, `killDir` the
// folder whose operations count and `check` says what is wrong after the kill (empty: nothing).
void KillAtEveryOperation(const std::function<void(const fs::path&)>& prepare,
                          const std::function<std::vector<std::string>(const fs::path&)>& args,
                          const std::function<fs::path(const fs::path&)>& killDir,
                          const std::function<std::string(const fs::path&)>& check) {
    int kills = 0;
    for (const bool after : {false, true}) {
        // The loop has no end condition of its own: it ends when a run exits cleanly. Each round
        // needs a new folder, since the killed run has already changed the old one.
        for (int n = 1;; ++n) {
            // A bound against a driver that is killed for ever. ASSERT leaves just this function,
            // not the test that called it.
            ASSERT_LT(n, 300) << "the run never got past its operations";
            test::TempDir dir;
            prepare(dir.path());
            const int status = test::RunKilledAt(args(dir.path()), killDir(dir.path()), n, after);
            // A clean exit means that the driver did fewer than n operations, so the kill was
            // never reached. With five operations, n = 1 to 5 are killed and n = 6 gets through.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                // Here n is one more than the kills of this pass, so the pass needs at least two
                // kills. This catches a wrong folder, where no operation would be counted and n =
                // 1 would already succeed.
                EXPECT_GT(n, 2) << "a whole-file write writes, flushes and renames";
                EXPECT_EQ(check(dir.path()), "") << "the run without a kill";
                break;
            }
            // A driver that fails by itself, with exit status 1 or 2 or by another signal, must
            // not pass for a killed one.
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "#" << n << ": status " << status;
            ++kills;
            EXPECT_EQ(check(dir.path()), "") << (after ? "after" : "before") << " operation #" << n;
        }
    }
    std::printf("kills: %d\n", kills);
}

// Cuts out the first line that begins with `start`. In "[A]\r\nX=1\r\nY=2" with "X=", the match is
// at 3 and the next break at 8, which leaves "[A]\r\nY=2". The search includes the break before
// the line, so the very first line of the text is never cut. The line to cut needs a break after
// it: otherwise substr gets npos and throws.
std::string WithoutLine(const std::string& text, const std::string& start) {
    const size_t at = text.find("\r\n" + start);
    if (at == std::string::npos) {
        return text;
    }
    return text.substr(0, at) + text.substr(text.find("\r\n", at + 2));
}

std::string Driver() {
    return QUENTARO_WRITE_KILL_DRIVER;
}

// The reference run calls the same FirstStartOn as the driver, at the same fixed moment, so its
// file can be compared byte for byte with what a killed run leaves.
TEST(WriteKills, TheFirstStartsSettingsFileIsWholeOrAbsentAndTheNextStartHasTheAnswer) {
    test::TempDir reference;
    test::RecordingMessages unused;
    // Taken from the reference run, because the assistant's answer sets no account.
    const Money firstAccount = test::FirstStartOn(reference.path(), unused).session.OnlineKonto;
    ASSERT_TRUE(unused.messages.empty()) << unused.messages.front().text;
    const std::optional<std::string> answered = BytesOf(reference / "Quentaro.INI");
    // Makes sure that the reference itself holds the assistant's answer; day 15 comes from
    // TheFirstStartAnswer.
    ASSERT_TRUE(answered && answered->find("Stichtag=15") != std::string::npos) << answered.value_or("none");

    KillAtEveryOperation(
        [](const fs::path&) {}, [](const fs::path& d) { return std::vector<std::string>{Driver(), "first-start", d}; },
        [](const fs::path& d) { return d; },
        [&](const fs::path& d) {
            std::string problems;
            const std::optional<std::string> ini = BytesOf(d / "Quentaro.INI");
            // The answer is written first, the start's moment after it.
            if (ini && *ini != *answered && *ini != WithoutLine(*answered, "LastVisit=")) {
                problems += "a settings file that is not the answer: " + *ini + "; ";
            }
            // Without the file the next start asks again; either way it starts with the answer.
            test::RecordingMessages messages;
            // This start runs in the test's own process and is not killed.
            const ProgramState st = test::FirstStartOn(d, messages);
            // 40, 15 and 10,000 repeat the values in TheFirstStartAnswer and have to change with
            // them.
            if (st.settings.Budget != Money::FromUnits(40) || st.settings.BillingDay != 15 ||
                st.settings.PlanIncludedMb != 10'000 || st.session.OnlineKonto != firstAccount) {
                problems += "the next start lacks the answer (budget " + NumberText(st.settings.Budget) + ", day " + std::to_string(st.settings.BillingDay) + ", plan " + std::to_string(st.settings.PlanIncludedMb) + " MB, account " + NumberText(st.session.OnlineKonto) + "); ";
            }
            // The start must also bring back a missing LastVisit line, so here the shorter form is
            // no longer accepted.
            if (BytesOf(d / "Quentaro.INI") != answered) {
                problems += "the next start's settings file is not the answer; ";
            }
            for (const auto& m : messages.messages) {
                problems += "message: " + m.text + "; ";
            }
            problems += HiddenFilesIn(d);
            return problems;
        });
}

// Two writes can be hit here, the start's own and that of the OK, so three whole files are valid:
// the untouched one, the one after the start and the one after the OK.
TEST(WriteKills, ThePlanDialogsOkLeavesTheOldSettingsOrTheNewAndTheAccount) {
    // What the file holds after the start alone, and after the start and OK.
    test::TempDir started;
    started.write("Quentaro.INI", test::SettingsBeforeTheRun());
    {
        test::FakeClock clock(test::RunStart());
        test::RecordingMessages messages;
        test::StartOn(started.path(), clock, messages);
    }
    test::TempDir confirmed;
    confirmed.write("Quentaro.INI", test::SettingsBeforeTheRun());
    ASSERT_TRUE(test::ConfirmThePlanOn(confirmed.path()));
    // The elements are optionals so that a missing file can be looked up too. It is not in the
    // set, because both folders had the file from the beginning.
    const std::set<std::optional<std::string>> whole = {test::SettingsBeforeTheRun(),
                                                        BytesOf(started / "Quentaro.INI"),
                                                        BytesOf(confirmed / "Quentaro.INI")};
    const RegionalSettings rs = test::GermanSettings();
    const PlanSettings before = ReadPlanSettings(ProfileFile(started / "Quentaro.INI"), rs);
    // If the old plan equalled the chosen one, the OK would change nothing and the kills would
    // prove nothing.
    ASSERT_NE(before, test::TheChosenPlan());

    KillAtEveryOperation(
        [](const fs::path& d) { std::ofstream(d / "Quentaro.INI", std::ios::binary) << test::SettingsBeforeTheRun(); },
        [](const fs::path& d) { return std::vector<std::string>{Driver(), "plan", d}; },
        [](const fs::path& d) { return d; },
        [&](const fs::path& d) {
            std::string problems;
            const std::optional<std::string> ini = BytesOf(d / "Quentaro.INI");
            if (!whole.contains(ini)) {
                problems += "a settings file between the old and the new: " + ini.value_or("none") + "; ";
            }
            test::FakeClock clock(test::RunStart() + Seconds(60));
            test::RecordingMessages messages;
            const ProgramState st = test::StartOn(d, clock, messages);
            // The amounts 10 and 5 are the Quentaro and TelKonto entries of SettingsBeforeTheRun.
            if (st.session.OnlineKonto != Money::FromUnits(10) || st.session.TelKonto != Money::FromUnits(5) ||
                st.session.PeriodTraffic != LinkCounters{test::kReceivedBefore, test::kSentBefore}) {
                problems += "the account is not the one before; ";
            }
            // Read after the start above, so it also shows that the start kept the plan as it
            // found it.
            const PlanSettings plan = ReadPlanSettings(ProfileFile(d / "Quentaro.INI"), rs);
            if (plan != before && plan != test::TheChosenPlan()) {
                problems += "the plan is neither the old one nor the chosen one; ";
            }
            for (const auto& m : messages.messages) {
                problems += "message: " + m.text + "; ";
            }
            problems += HiddenFilesIn(d);
            return problems;
        });
}

// A picture saved under a name where none was yet, and over the one saved before.
TEST(WriteKills, ASavedVerlaufIsTheWholePictureOrWhatStoodThereBefore) {
    // Data and picture get separate folders, so that just the operations in "out" count and the
    // start's writes in "data" are never the ones killed.
    const auto prepareData = [](const fs::path& d) {
        fs::create_directories(d / "data");
        fs::create_directories(d / "out");
        std::ofstream(d / "data" / "Quentaro.INI", std::ios::binary) << test::SettingsBeforeTheRun();
    };
    test::TempDir reference;
    prepareData(reference.path());
    // The loop counts operations from 1, so 0 gives a run without a kill. The driver makes the
    // reference too, which means that both pictures come from the same program and platform
    // plugin.
    ASSERT_EQ(test::RunKilledAt({Driver(), "png", reference / "data", reference / "out"}, reference / "out", 0, false),
              0);
    const std::optional<std::string> picture = BytesOf(reference / "out" / "Verlauf.png");
    // The eight bytes that open a PNG file; an error text or an empty file must not become the
    // reference.
    ASSERT_TRUE(picture && picture->starts_with("\x89PNG\r\n\x1a\n"));

    // Not a picture at all: it just has to differ from the new bytes.
    const std::string earlier = "the picture of the period before";
    for (const bool savedBefore : {false, true}) {
        SCOPED_TRACE(savedBefore ? "over an earlier picture" : "under a new name");
        KillAtEveryOperation(
            [&](const fs::path& d) {
                prepareData(d);
                if (savedBefore) {
                    std::ofstream(d / "out" / "Verlauf.png", std::ios::binary) << earlier;
                }
            },
            [](const fs::path& d) {
                return std::vector<std::string>{Driver(), "png", d / "data", d / "out"};
            },
            [](const fs::path& d) { return d / "out"; },
            [&](const fs::path& d) {
                const std::optional<std::string> png = BytesOf(d / "out" / "Verlauf.png");
                // In the first pass nullopt stands for "no file yet". In the second the earlier
                // text must still be there, so a missing file counts as a failure.
                const std::optional<std::string> old =
                    savedBefore ? std::optional<std::string>(earlier) : std::nullopt;
                if (png != picture && png != old) {
                    return "a picture that is neither the new one nor the old one (" +
                           std::to_string(png.value_or("").size()) + " bytes)";
                }
                // Spelled out because both returns of the lambda must have the same type; a bare
                // "" would not compile.
                return std::string();
            });
    }
}

}  // namespace
}  // namespace quentaro
