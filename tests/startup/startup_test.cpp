// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/startup.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "clock/file_session_books.hpp"
#include "core/fatal_error.hpp"
#include "platform/atomic_file.hpp"
#include "records/session_log.hpp"
#include "regional/number_text.hpp"
#include "settings/settings_keys.hpp"
#include "state/program_end_save.hpp"
#include "settings/account.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

using test::FakeClock;
using test::RecordingMessages;
using test::TempDir;

// Runs the complete start-up on real files in temporary folders, with a fixed clock and fakes for
// the other instance, the ports and the job launch, and compares the resulting state, the messages
// and the file contents. World bundles these. Calling start() again on the same World plays the
// next program start on the files the earlier one left, while recorded messages pile up until a
// test clears them. fatal() runs the same start but expects it to end in a FatalError. Amounts are
// given raw in ten-thousandths of a unit, so M(246000) is 24.60.
Money M(int64_t raw) {
    return Money::FromRaw(raw);
}

// The fixed closing text of a settings error. Expected texts are built as section, number and
// reason followed by this; where the error also quotes the faulty value, that comes after it on a
// line of its own.
const char* const kTail =
    " Stimmen die Währungs- und Datumseinstellungen (. , : DM TT.MM.JJ in der "
    "Systemsteuerung/Ländereinstellung "
    " Wurden Werte im INI-File freihand geändert ?  Wurde direkt von CD-ROM gestartet, haben die Files ein "
    "R-Attribut ?";

// A tariff script of its own unit price and zones, so a test can see that it was loaded.
const char* const kScript49 =
    "[Allgemein]\r\niLand=49\r\nKostenTakt=0.2\r\nReduziert=3\r\n"
    "[Tarife]\r\nTag=00:00-23:59/00:00-23:59\r\n"
    "[TarifZonen]\r\nNah=60\r\nMitte=40\r\nFern=30\r\n";

class FakeInstance final : public InstanceCheck {
  public:
    bool anotherInstanceRunning() override { return running; }
    // A running instance overrides locked: the lock cannot be ours while another run has it. With
    // running false and locked false the start-up goes on, but without the lock.
    bool holdsTheLock() override { return locked && !running; }
    bool running = false;
    bool locked = true;  // false: the lock could not be taken, nothing is known of other runs
};

class FakePorts final : public PortProbe {
  public:
    bool isPortBusy(const std::string& devicePath) override {
        // The question is noted before it is answered, so asked also lists the ports that were
        // free, in the order of the calls.
        asked.push_back(devicePath);
        return busy.count(devicePath) != 0;
    }
    std::set<std::string> busy;
    std::vector<std::string> asked;
};

class FakeJobs final : public JobLauncher {
  public:
    JobStartResult start(const std::string& command) override {
        started.push_back(command);
        // The hook runs inside the launch, before the start-up gets the result. A test can thus
        // look at the files as they are at that very moment and prove what was written earlier.
        if (onStart) {
            onStart();
        }
        return result;
    }
    // By default the launch succeeds with process id 4711 and start ticks 99, the values JobLaunch
    // looks for in the state.
    JobStartResult result{{4711, 99}, JobStartFailure::None, 0};
    std::vector<std::string> started;
    std::function<void()> onStart;
};

// A data directory, a WIN.INI, and fakes for everything else the start-up asks the system.
struct World {
    // The data folder takes the settings, the log and the archive. The config folder holds win.ini
    // and, where a test needs them, the dev and net folders.
    TempDir data;
    TempDir config;
    // Late July 1996 is the present of all these tests: a LastVisit in June makes a rollover due,
    // one in July does not.
    FakeClock clock{FromCivil(1996, 7, 24, 10, 0, 0)};  // a Wednesday
    RecordingMessages messages;
    FakeInstance instance;
    FakePorts ports;
    FakeJobs jobs;
    std::string commandLine;
    std::string fatalTitle;
    FirstStartAssistant* assistant = nullptr;

    World() { config.write("win.ini", ""); }

    // The services are built anew from the members at each call, so a changed command line,
    // assistant or win.ini takes effect at the next start.
    ProgramState start() {
        ProfileFile winIni(config / "win.ini");
        StartupServices services{clock, messages,    winIni,         instance,   ports,
                                 jobs,  data.path(), config / "dev", commandLine};
        services.firstStart = assistant;
        // Points the search for network interfaces at a folder of the test, so the machine's own
        // interfaces do not get into the result.
        services.sysClassNet = config / "net";
        return RunStartup(services);
    }

    // The text of the fatal error that ends the start-up.
    std::string fatal() {
        // The title goes into a member because the return value is the text. If the start-up
        // returns normally, the failure is recorded and an empty text comes back, so the test goes
        // on to its own comparison.
        try {
            start();
        } catch (const FatalError& e) {
            fatalTitle = e.title();
            return e.what();
        }
        ADD_FAILURE() << "the start-up did not end the program";
        return {};
    }

    // The name is fixed: after a start with /I: this is not the file which that start used.
    ProfileFile ini() const { return ProfileFile(data / "Quentaro.INI"); }
    std::string read(const char* section, const char* key) const {
        // The default text tells an absent key from one that is present but empty.
        return ReadProfileString(ini(), section, key, "<missing>");
    }
};

TEST(Startup, FirstStartInAnEmptyDirectory) {
    World w;
    const ProgramState st = w.start();

    // A fatal assertion, because the next line takes the first message by its index.
    ASSERT_EQ(w.messages.messages.size(), 1u);
    const test::RecordedMessage& m = w.messages.messages[0];
    EXPECT_EQ(m.text,
              "Quentaro konnte das erforderliche Tarif-Script QUENTARO.49 nicht finden.\r\n"
              "Bei vom Ländercode abweichenden Scriptfiles  Quentaro mit Parameter /s:nn (nn : Extension des "
              "Scriptfiles) aufrufen. \r\n"
              "Bei Problemen oder weiteren Wünschen wenden Sie sich bitte an den Hersteller von Quentaro.\r\n"
              " --- Es wird mit der internen, deutschen Tarif-Tabelle gearbeitet --- ");
    EXPECT_EQ(m.title, "");
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);

    // The built-in tariff of the day, the German defaults times 1.5, the accounts at the base.
    const AppSettings& s = st.settings;
    // Script country 0 marks the built-in tariff; a loaded script shows its own number here, such
    // as 49.
    EXPECT_EQ(s.ScriptCountry, 0);
    EXPECT_EQ(st.zoneList, (ZoneList{"City", "Region 50", "Region 200", "Fern"}));
    EXPECT_EQ(s.KostenTakt, M(1200));
    EXPECT_EQ(s.TelTarif, M(246000));
    EXPECT_EQ(s.Budget, M(1050000));
    // The base value of the online account is the monthly fee less the free hours at the hourly
    // rate: 14.925 - 5 x 4.425 = -7.20. It is negative because the free hours are worth more than
    // the fee.
    EXPECT_EQ(st.session.OnlineKonto, M(149250 - 5 * 44250));
    EXPECT_EQ(st.session.TelKonto, M(246000));
    EXPECT_NEAR(st.session.LastVisit, w.clock.now(), 1e-9);  // kept to 15 digits
    EXPECT_EQ(st.session.RunStart, w.clock.now());
    EXPECT_EQ(st.session.AutoSaveSeconds, 300);
    EXPECT_EQ(st.session.TarifZone, 0);
    EXPECT_EQ(st.iLand, 0);

    // The clock's look: idle, manual, an ordinary day, at its default place.
    EXPECT_EQ(st.look.windowCaption, "Quentaro 95");
    EXPECT_EQ(SessionCaption(st.look.sessionState), "AUS");
    EXPECT_EQ(SessionColour(st.look.sessionState), colors::kGray);
    EXPECT_EQ(st.look.LZeitText, "Popup - Menüs : Hier Klicken");
    EXPECT_FALSE(st.look.ComModeVisible);
    EXPECT_FALSE(st.look.FTagVisible);
    EXPECT_EQ(st.look.ServiceLabelCaption, "");
    EXPECT_EQ(st.placement.top, 16);
    EXPECT_EQ(st.placement.left, 1);
    EXPECT_EQ(st.placement.windowState, 0);
    EXPECT_FALSE(st.StayOnTop);
    EXPECT_FALSE(st.ComTimerEnabled);
    EXPECT_FALSE(st.WatchJob);
    EXPECT_TRUE(w.jobs.started.empty());
    EXPECT_EQ(w.ports.asked, std::vector<std::string>{"/dev/ttyS1"});  // tested in every mode

    // The file holds this start at once, the rest comes at the program end; a fresh log.
    EXPECT_EQ(w.data.read("Quentaro.INI"),
              "[KontoStand]\r\nLastVisit=" + NumberTextDays(w.clock.now()) + "\r\n");
    // A new log already has the length of one record although no session has been booked.
    EXPECT_EQ(w.data.read("QUENTARO.LOG").size(), kLogRecordSize);
    // Appending an empty name gives the path a trailing separator, which the comparison needs: the
    // program directory is kept in that form.
    EXPECT_EQ(s.ProgramDir, w.data.path() / "");
    EXPECT_EQ(s.HelpFile, w.data / "QUENTARO.HLP");

    // A never-closed file has no iLand: the next start begins at the base values again.
    ASSERT_TRUE(w.ini().write("KontoStand", "Quentaro", " 50"));
    // The amount of 50 written above is passed over; the account is at -7.20 as on the first
    // start.
    EXPECT_EQ(w.start().session.OnlineKonto, M(149250 - 5 * 44250));
}

// The first-start assistant as the test answers it: nothing is "Überspringen".
struct ScriptedAssistant final : FirstStartAssistant {
    std::optional<FirstStartChoice> ask(const FirstStartView& v) override {
        // The view is kept before the answer is formed, so the size of views tells how often the
        // assistant was asked.
        views.push_back(v);
        // Without an answer function the result is nullopt, which is how skipping is expressed. A
        // default ScriptedAssistant therefore skips.
        return answer ? answer(v) : std::nullopt;
    }
    std::function<std::optional<FirstStartChoice>(const FirstStartView&)> answer;
    std::vector<FirstStartView> views;
};

// The settings file as the run's program end leaves it.
std::string EndedFile(World& w, const ProgramState& st) {
    // A start writes little more than LastVisit, so a test that wants the next start to find the
    // chosen fees and accounts has to call this in between. It does the settings save first and
    // the account save second, and returns the bytes that are then on the disk.
    ProfileFile ini = w.ini();
    EXPECT_TRUE(SaveProgramEndSettings(ini, st));
    EXPECT_TRUE(SaveAccount(ini, st.session.OnlineKonto, st.settings.Budget, st.session.TelKonto,
                            st.session.OnlineZeit));
    return w.data.read("Quentaro.INI");
}

TEST(Startup, SkippingTheFirstStartAssistantLeavesTheFileOfAStartWithoutIt) {
    // The reference is a start without an assistant in a World of its own. Both Worlds have the
    // same fixed clock, so LastVisit is equal too and the files can be compared as bytes.
    World today;
    const ProgramState before = today.start();
    const std::string expected = EndedFile(today, before);

    World w;
    std::filesystem::create_directories(w.config / "net" / "wwan0");
    std::filesystem::create_directories(w.config / "net" / "lo");
    std::filesystem::create_directories(w.config / "net" / "eth0");
    ScriptedAssistant skip;
    w.assistant = &skip;
    const ProgramState st = w.start();
    ASSERT_EQ(skip.views.size(), 1u);
    const FirstStartView& v = skip.views[0];
    EXPECT_EQ(v.iniFile, w.data / "Quentaro.INI");
    EXPECT_EQ(v.scriptFile, "QUENTARO.49");
    EXPECT_FALSE(v.scriptFound);
    // The folders were created in another order and with lo among them: the list comes sorted and
    // without the loopback interface.
    EXPECT_EQ(v.interfaces, (std::vector<std::string>{"eth0", "wwan0"}));
    EXPECT_EQ(v.TelTarif, M(246000)) << "the country's defaults";
    EXPECT_EQ(v.Budget, M(1050000));
    // Before any session the fees alone are spent: 14.925 online and 24.60 telephone make 39.525,
    // shown rounded as 39,53.
    EXPECT_EQ(SpendingBeforeAnySession(UnchangedChoice(v)), M(395250)) << "39,53 spent before any session";
    EXPECT_EQ(EndedFile(w, st), expected) << "byte for byte";
    EXPECT_EQ(w.messages.messages.size(), today.messages.messages.size()) << "the missing script is told as today";
}

TEST(Startup, TheFirstStartAssistantIsNotAskedWhereTheStartIsNoNewUsers) {
    // A null ini means that no settings file exists, an empty text that an empty one does. The
    // difference matters: a file that is there, even without content, rules the assistant out.
    const struct {
        const char* name;
        const char* ini;
        const char* commandLine;
    } cases[] = {
        {"a settings file", "[Anzeige]\r\niLand=0\r\n", ""},
        {"an empty settings file", "", ""},
        {"/S", nullptr, "/S"},
        {"/S:49", nullptr, "/S:49"},
        {"a job", nullptr, "Ravemo32 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // The script is there in every case, so a missing tariff cannot be what decides whether
        // the assistant is asked.
        w.data.write("Quentaro.49", kScript49);
        if (c.ini != nullptr) {
            w.data.write("Quentaro.INI", c.ini);
        }
        w.commandLine = c.commandLine;
        ScriptedAssistant never;
        w.assistant = &never;
        w.start();
        EXPECT_TRUE(never.views.empty());
    }
    World asked;  // another settings file named on the command line is a new account's first start
    asked.commandLine = "/I:Neu.INI";
    ScriptedAssistant once;
    asked.assistant = &once;
    asked.start();
    ASSERT_EQ(once.views.size(), 1u);
    EXPECT_EQ(once.views[0].iniFile.filename(), "Neu.INI");
}

TEST(Startup, TheFirstStartAssistantsAnswerIsWhatThisAndEveryLaterStartReads) {
    World w;
    w.data.write("Quentaro.49", kScript49);
    ScriptedAssistant assistant;
    assistant.answer = [](const FirstStartView& v) {
        // Starting from the unchanged choice keeps every value that is not set below as the view
        // offered it.
        FirstStartChoice c = UnchangedChoice(v);
        c.builtinTariff = true;
        c.TelTarif = Money();
        c.ZetTarif = M(99000);
        c.ZetStunde = Money();
        c.ZetFrei = 0;
        c.Budget = M(500000);
        c.watch = "net:wwan0";
        c.plan.includedMb = 10240;
        c.plan.billingDay = 15;
        return std::optional<FirstStartChoice>(c);
    };
    w.assistant = &assistant;
    const ProgramState st = w.start();
    ASSERT_EQ(assistant.views.size(), 1u);
    EXPECT_TRUE(assistant.views[0].scriptFound);
    EXPECT_TRUE(w.messages.messages.empty());
    const AppSettings& s = st.settings;
    EXPECT_EQ(s.ScriptCountry, 0) << "the built-in table though the script is there";
    EXPECT_EQ(st.zoneList.size(), 4u);
    EXPECT_EQ(s.TelTarif, Money());
    EXPECT_EQ(s.ZetTarif, M(99000));
    EXPECT_EQ(s.Budget, M(500000));
    // The base formula with the chosen fees: 9.90 less 0 free hours at a rate of 0 leaves 9.90.
    EXPECT_EQ(st.session.OnlineKonto, M(99000)) << "the new account starts at the chosen fees";
    EXPECT_EQ(st.session.TelKonto, Money());
    EXPECT_EQ(s.startMode, StartMode::AutoAktiv);
    EXPECT_EQ(s.ComPort, 0);
    // The chosen interface becomes the device of port 0, and the start mode turns to AutoAktiv so
    // that it is watched.
    EXPECT_EQ(s.ComPortDevices, (std::map<int, std::string>{{0, "net:wwan0"}}));
    EXPECT_EQ(s.BillingDay, 15);
    EXPECT_EQ(w.read("Datentarif", "Inklusive"), "10240");
    // This entry carries the choice of the built-in table to later starts. Without it the script,
    // which lies in the folder, would be taken again.
    EXPECT_EQ(w.read("Tarife", "Tarif"), "intern");
    EXPECT_EQ(w.read("Tarife", "ZetTarif"), "9.9") << "in the program end's form";

    // The program end has to come before the second start, which then reads the choice back from
    // the file as a full run leaves it.
    EndedFile(w, st);
    const ProgramState again = w.start();
    EXPECT_EQ(assistant.views.size(), 1u) << "asked once";
    EXPECT_EQ(again.settings.ScriptCountry, 0);
    EXPECT_EQ(again.settings.ZetTarif, M(99000));
    w.commandLine = "/S:49";
    EXPECT_EQ(w.start().settings.ScriptCountry, 49) << "a script named on the command line comes first";
}

// Where the country's script is missing, the built-in table chosen at the first start is no
// missing script at any later start.
TEST(Startup, TheBuiltInTableChosenAtTheFirstStartIsNoMissingScriptLater) {
    World w;
    ScriptedAssistant assistant;
    assistant.answer = [](const FirstStartView& v) {
        FirstStartChoice c = UnchangedChoice(v);
        c.builtinTariff = true;
        return std::optional<FirstStartChoice>(c);
    };
    w.assistant = &assistant;
    const ProgramState st = w.start();
    ASSERT_EQ(assistant.views.size(), 1u);
    EXPECT_FALSE(assistant.views[0].scriptFound);
    EndedFile(w, st);
    // Two starts without a program end between them: the second shows that a start does not itself
    // drop the stored choice.
    for (int start = 0; start < 2; ++start) {
        w.messages.messages.clear();
        EXPECT_EQ(w.start().settings.ScriptCountry, 0);
        EXPECT_TRUE(w.messages.messages.empty()) << w.messages.messages.front().text;
    }
    // Without that choice the missing script is still told.
    ASSERT_TRUE(w.ini().write({{"Tarife", "Tarif", ""}}));
    w.messages.messages.clear();
    w.start();
    ASSERT_EQ(w.messages.messages.size(), 1u);
    EXPECT_NE(w.messages.messages[0].text.find("QUENTARO.49 nicht finden"), std::string::npos);
}

TEST(Startup, ChoiceOfTheTariffScript) {
    {
        World w;  // the script of the country, found in any letter case
        w.data.write("quentaro.49", kScript49);
        const ProgramState st = w.start();
        EXPECT_TRUE(w.messages.messages.empty());
        EXPECT_EQ(st.settings.ScriptCountry, 49);
        EXPECT_EQ(st.zoneList, (ZoneList{"Nah", "Mitte", "Fern"}));
        // The script's 0.2 raw is 2000, against 1200 for the built-in tariff, so the unit price
        // shows which of the two was used.
        EXPECT_EQ(st.settings.KostenTakt, M(2000));
    }
    {
        World w;  // a script named on the command line is missing: Quentaro.49 steps in
        w.data.write("Quentaro.49", kScript49);
        w.commandLine = "/S:43";
        const ProgramState st = w.start();
        // One message covers both facts, the missing script 43 and the loading of script 49 in its
        // place.
        ASSERT_EQ(w.messages.messages.size(), 1u);
        EXPECT_NE(w.messages.messages[0].text.find("Tarif-Script QUENTARO.43 nicht finden."),
                  std::string::npos);
        EXPECT_NE(w.messages.messages[0].text.find("\r\n --- Quentaro.49  : /s:49 wird geladen --- "),
                  std::string::npos);
        EXPECT_EQ(st.settings.ScriptCountry, 49);
        EXPECT_EQ(st.settings.ScriptFile, "QUENTARO.49");
        EXPECT_EQ(st.zoneList.size(), 3u);
    }
    {
        World w;  // /S asks for the built-in tariff: nothing is missing, no script is taken
        w.data.write("Quentaro.49", kScript49);
        w.commandLine = "/S";
        const ProgramState st = w.start();
        EXPECT_TRUE(w.messages.messages.empty());
        // Script 49 is in the folder, so 0 here and the four zones below show that the switch wins
        // over a script that could be loaded.
        EXPECT_EQ(st.settings.ScriptCountry, 0);
        EXPECT_EQ(st.zoneList.size(), 4u);
    }
    {
        World w;  // a unit price in the settings file overrides the tariff's
        w.data.write("Quentaro.49", kScript49);
        // The price is written with a leading blank and without a zero before the point; it still
        // reads as 0.5 and replaces the script's 0.2.
        w.data.write("Quentaro.INI", "[Anzeige]\r\niLand=0\r\n[Tarife]\r\nKostenTakt= .5\r\n");
        EXPECT_EQ(w.start().settings.KostenTakt, M(5000));
    }
}

TEST(Startup, CurrentFormIsReadAsWritten) {
    World w;
    w.data.write("Quentaro.49", kScript49);
    // iLand=0 marks the current form, in which dates are day numbers. 35265.5 is noon on 19 July
    // 1996, in the same month as the clock, so no rollover resets the accounts that are checked
    // below.
    w.data.write("Quentaro.INI",
                 "[Anzeige]\r\niLand=0\r\nTop=300\r\nLeft=7000\r\nWindowState=1\r\nStayOnTop=-1\r\n"
                 "SyncroEnd=-1\r\nAutoSaveInterval=0\r\nMassimo=1\r\n"
                 "[KontoStand]\r\nLastVisit= 35265.5\r\nQuentaro= 3.1\r\nBudget= 90\r\nTelKonto= 12.25\r\n"
                 "OnlineZeit= .25\r\n"
                 "[Tarife]\r\nZetTarif= 20\r\nZetStunde= 3\r\nZetFrei= 4\r\nTelTarif= 30\r\nTarifZone= 1\r\n"
                 "TelDelay= 10\r\nZetDelay= 15\r\n");
    const ProgramState st = w.start();
    EXPECT_EQ(st.placement.top, 300);
    EXPECT_EQ(st.placement.left, 7000);
    EXPECT_EQ(st.placement.windowState, 1);
    EXPECT_TRUE(st.StayOnTop);
    EXPECT_TRUE(st.SyncroEnd);
    // The interval is given in minutes and kept in seconds: 10 becomes 600, a missing entry gives
    // 300, and 0 is kept as -1 instead of a zero period.
    EXPECT_EQ(st.session.AutoSaveSeconds, -1);
    EXPECT_EQ(st.Massimo, 1);
    EXPECT_EQ(st.session.LastVisit, 35265.5);
    EXPECT_EQ(st.session.OnlineKonto, M(31000));
    EXPECT_EQ(st.session.TelKonto, M(122500));
    EXPECT_EQ(st.session.OnlineZeit, 0.25);
    EXPECT_EQ(st.settings.Budget, M(900000));
    EXPECT_EQ(st.settings.ZetTarif, M(200000));
    EXPECT_EQ(st.settings.ZetFrei, 4);
    EXPECT_EQ(st.session.TarifZone, 1);
    EXPECT_EQ(st.settings.TelDelay, 10);
    EXPECT_EQ(st.settings.ZetDelay, 15);
    // The number text begins with a blank, which reading the value drops; substr(1) takes it off
    // the expected text as well.
    EXPECT_EQ(w.read("KontoStand", "LastVisit"), NumberTextDays(w.clock.now()).substr(1));
}

TEST(Startup, SettingsFileThatTakesNoWritesIsToldAtOnce) {
    World w;
    w.data.write("Quentaro.49", kScript49);
    const auto ini = w.data.write("Quentaro.INI", "[Anzeige]\r\niLand=0\r\n");
    // The file stays readable, so the settings load as usual and the trouble lies in writing
    // alone.
    std::filesystem::permissions(ini, std::filesystem::perms::owner_read);
    const std::string before = w.data.read("Quentaro.INI");
    w.start();
    ASSERT_EQ(w.messages.messages.size(), 1u);
    EXPECT_EQ(w.messages.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_NE(w.messages.messages[0].text.find("nicht schreiben"), std::string::npos);
    // Not even the new LastVisit has got into the file.
    EXPECT_EQ(w.data.read("Quentaro.INI"), before);
    std::filesystem::permissions(ini, std::filesystem::perms::owner_all);
}

// Runs check in a child process as a user whom a file's permission bits stop: this user, or
// under root (whom they do not stop) the nobody user, to whom the folders are handed first.
// The check's text of what went wrong, empty when all held.
std::string AsAUserTheBitsStop(const std::vector<std::filesystem::path>& folders,
                               const std::function<std::string()>& check) {
    int out[2];
    if (pipe(out) != 0) {
        return "no pipe";
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        std::string problems;
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            // The folders change hands while the child is still root, since afterwards it may no
            // longer give files away. lchown changes a link itself and not its target. The
            // iterator leaves out the folder it starts from, so that one gets a chown of its own.
            for (const auto& folder : folders) {
                for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
                    (void)!lchown(e.path().c_str(), kNobody, kNobody);
                }
                (void)!chown(folder.c_str(), kNobody, kNobody);
            }
            // The group goes first: once the user id is given up, the process no longer has the
            // right to change its group.
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                problems = "cannot become nobody";
            }
        }
        if (problems.empty()) {
            problems = check();
        }
        (void)!write(out[1], problems.data(), problems.size());
        // _exit skips the destructors and exit handlers. With a normal exit the child could delete
        // the temporary folders that the parent still uses, or run the rest of the test program a
        // second time.
        _exit(0);
    }
    // The parent has to close its copy of the write end, or the read below would wait for an end
    // of file that does not come.
    close(out[1]);
    std::string problems;
    char buf[512];
    // The pipe is emptied before the wait: a child with more text than the pipe holds would block
    // in its write, and waiting for it first would hang both.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        problems.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal may have sent nothing, which would look like success, so this case
    // gets a text of its own.
    return WIFEXITED(status) ? problems : "the check did not end";
}

TEST(Startup, SettingsFileThatCannotBeReadIsNeverWrittenByTheRun) {
    World w;
    w.data.write("Quentaro.49", kScript49);
    // LastVisit lies in June, so a rollover would be due if the file could be read. That makes the
    // check for an archive at the end meaningful.
    const auto ini = w.data.write("Quentaro.INI",
                                  "[Anzeige]\r\niLand=0\r\n[KontoStand]\r\nLastVisit=" +
                                      NumberTextDays(FromCivil(1996, 6, 20)) +
                                      "\r\nQuentaro=50.5\r\nBudget=250\r\n[Tarife]\r\nZetTarif=19\r\n");
    const std::string before = w.data.read("Quentaro.INI");
    std::filesystem::permissions(ini, std::filesystem::perms::none);
    // The lambda captures by reference, but it works on the child's copy of the World. Messages
    // and state stay there; the files are what both processes share.
    const std::string problems = AsAUserTheBitsStop({w.data.path(), w.config.path()}, [&]() -> std::string {
        ProgramState st = w.start();
        std::string p;
        if (w.messages.messages.size() != 1 ||
            w.messages.messages[0].text.find("nicht lesen") == std::string::npos ||
            w.messages.messages[0].text.find("neu starten") == std::string::npos) {
            p += "the warning says neither what nor how to mend it; ";
        }
        // The user mends the rights as told, and the run saves a session and ends.
        std::filesystem::permissions(ini, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // Session start, account save and program end are separate ways to the settings file, and
        // each is tried.
        FileSessionBooks books(w.clock);
        books.noteSessionStart(st, w.clock.now());
        books.saveAccount(
            st, {Money::FromUnits(1), st.settings.Budget, Money(), Seconds(60), {}, std::nullopt, Money()});
        books.saveProgramEndSettings(st, true);
        if (w.data.read("Quentaro.INI") != before) {
            p += "the file was written: " + w.data.read("Quentaro.INI");
        }
        // The archive is created when a month is closed, so its existence would show that a
        // rollover ran.
        if (std::filesystem::exists(w.data / "QUENTARO.ALT")) {
            p += "a month was closed on defaults; ";
        }
        return p;
    });
    EXPECT_EQ(problems, "");
}

TEST(Startup, TarifZoneIsKeptInsideTheList) {
    // A hand-edited index beyond the 16 bits of a zone index is still only beyond the list.
    const std::pair<const char*, int16_t> cases[] = {{"-3", 0},    {"0", 0},      {"2", 2},          {"9", 2},
                                                     {"40000", 2}, {"-40000", 0}, {"99999999999", 2}};
    for (const auto& [value, zone] : cases) {
        World w;
        w.data.write("Quentaro.49", kScript49);
        w.data.write("Quentaro.INI", std::string("[Tarife]\r\nTarifZone=") + value + "\r\n");
        EXPECT_EQ(w.start().session.TarifZone, zone) << value;
    }
}

TEST(Startup, EarlierFormIsConvertedWhole) {
    World w;
    w.data.write("Quentaro.49", kScript49);
    // Read and written as bytes, because the line ends and the 8-bit characters have to arrive
    // unchanged.
    std::ifstream fixture(QUENTARO_FIXTURES "/earlier_form.ini", std::ios::binary);
    std::ostringstream bytes;
    bytes << fixture.rdbuf();
    w.data.write("Quentaro.INI", bytes.str());
    namespace fs = std::filesystem;
    // Owner-only rights are set so that the check after the start can tell whether they survive
    // the conversion.
    fs::permissions(w.data / "Quentaro.INI", fs::perms::owner_read | fs::perms::owner_write);

    const ProgramState st = w.start();
    EXPECT_EQ(fs::status(w.data / "Quentaro.INI").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // The conversion must not leave its new copy beside the settings file.
    EXPECT_FALSE(fs::exists(w.data / "Quentaro.INI.neu"));
    const AppSettings& s = st.settings;
    // The state still has the country 49 of the earlier form, while the file expected below
    // already says iLand=0.
    EXPECT_EQ(st.iLand, 49);
    EXPECT_EQ(st.session.LastVisit, FromCivil(1996, 7, 20, 9, 15, 0));
    EXPECT_EQ(s.Budget, M(800000));
    EXPECT_EQ(s.ZetTarif, M(149300));
    EXPECT_EQ(s.ZetStunde, M(44300));
    EXPECT_EQ(s.KostenTakt, M(1500));
    EXPECT_EQ(st.session.TarifZone, 1);
    EXPECT_TRUE(st.StayOnTop);
    EXPECT_EQ(st.session.AutoSaveSeconds, 600);
    EXPECT_NEAR(st.session.OnlineZeit, 1 + 5.5 / 24, 1e-9);  // one whole day and five and a half hours
    // A file of the earlier form starts the month at the base values.
    EXPECT_EQ(st.session.OnlineKonto, M(149300 - 5 * 44300));
    EXPECT_EQ(st.session.TelKonto, M(246000));

    const std::string now = NumberTextDays(w.clock.now());
    // The whole file is compared, so the order of sections and keys, the blanks before numbers and
    // the empty lines count too. \xE4 is a single byte: the month name stays in an 8-bit character
    // set and is not turned into UTF-8.
    EXPECT_EQ(
        w.data.read("Quentaro.INI"),
        "[Anzeige]\r\nTop=2400\r\nLeft=9000\r\nWindowState=0\r\nStayOnTop=-1\r\nSyncroEnd=0\r\n"
        "AutoSaveInterval=10\r\nMassimo=0\r\niLand=0\r\n\r\n"
        "[KontoStand]\r\nLastVisit=" +
            now +
            "\r\nQuentaro=-7.22\r\nBudget= 80\r\nTelKonto= 24.6\r\nOnlineZeit= 1.22916666666667\r\n\r\n"
            "[Tarife]\r\nZetTarif= 14.93\r\nZetStunde= 4.43\r\nZetFrei=5\r\nTelTarif= 24.6\r\n"
            "KostenTakt= .15\r\nTarifZone=1\r\nStartMode=0\r\nComPort=1\r\nTelDelay=20\r\n"
            "ZetDelay=25\r\n\r\n"
            "[JahresWerte]\r\nJan= 55.2\r\nFeb= 1234.5\r\nM\xE4r= 61\r\nJun= 47.11\r\nApr= 0\r\nMai= 0\r\n"
            "Jul= 0\r\nAug= 0\r\nSep= 0\r\nOkt= 0\r\nNov= 0\r\nDez= 0\r\n\r\n");

    // The next start reads the converted file in the current form, and keeps the account, also
    // when the run before it booked a session and ended without the program end.
    World again;
    again.data.write("Quentaro.49", kScript49);
    again.data.write("Quentaro.INI", w.data.read("Quentaro.INI"));
    // An amount that differs from the base value, so that the start below shows whether it read
    // the account or reset it once more.
    ASSERT_TRUE(again.ini().write("KontoStand", "Quentaro", " 3.5"));
    const ProgramState next = again.start();
    EXPECT_EQ(next.iLand, 0);
    EXPECT_EQ(next.session.OnlineKonto, M(35000));
    EXPECT_NEAR(next.session.OnlineZeit, 1 + 5.5 / 24, 1e-9);
}

TEST(Startup, EarlierFormStartThatFailsLateStillResetsTheAccountNextTime) {
    // The conversion happens before the log check and the job launch; a start-up that ends
    // there must leave the reset of the earlier release's account to the next start.
    World w;
    w.data.write("Quentaro.49", kScript49);
    std::ifstream fixture(QUENTARO_FIXTURES "/earlier_form.ini", std::ios::binary);
    std::ostringstream bytes;
    bytes << fixture.rdbuf();
    w.data.write("Quentaro.INI", bytes.str());
    w.commandLine = "Ravemo33 2";
    w.jobs.result = {{}, JobStartFailure::ProgramNotFound, 2};
    // rfind with position 0 looks at the beginning alone, so this compares the start of the text
    // and leaves out the long closing part.
    EXPECT_EQ(w.fatal().rfind("Fehler in Quentaro.INI Abschnitt : Laden : Ravemo33 2No : 7 : ", 0), 0u);

    // Without the job the second start runs to its end on the file the failed one left behind.
    w.commandLine.clear();
    const ProgramState st = w.start();
    // 0 shows that the failed start had already written the converted form. The marker of the
    // earlier form is gone, and the account still has to come out at its base value.
    EXPECT_EQ(st.iLand, 0);
    EXPECT_EQ(st.settings.Budget, M(800000));  // read as a number text now
    EXPECT_EQ(st.session.OnlineKonto, M(149300 - 5 * 44300));
    EXPECT_EQ(st.session.TelKonto, M(246000));
    EXPECT_NEAR(st.session.OnlineZeit, 1 + 5.5 / 24, 1e-9);
}

TEST(Startup, RolloverOnTheFirstStartInANewMonth) {
    World w;
    w.data.write("Quentaro.49", kScript49);
    // The June account holds 30 online and 40 telephone. Their sum of 70 is what the close has to
    // enter as the year value for June.
    w.data.write("Quentaro.INI", "[Anzeige]\r\niLand=0\r\n[KontoStand]\r\nLastVisit=" +
                                     NumberTextDays(FromCivil(1996, 6, 15, 20, 0, 0)) +
                                     "\r\nQuentaro= 30\r\nTelKonto= 40\r\nOnlineZeit= .5\r\n");
    ASSERT_TRUE(CreateLog(w.data / "QUENTARO.LOG", FromCivil(1996, 5, 1)));
    ASSERT_EQ(
        WriteLogRecord(w.data / "QUENTARO.LOG", FromCivil(1996, 6, 10, 20, 0, 0),
                       FromCivil(1996, 6, 10, 20, 30, 0), M(4800), M(14750), "", FromCivil(1996, 6, 10)),
        LogWriteResult::Written);
    // The command line names a job so that the order of rollover and launch can be observed
    // through onStart.
    w.commandLine = "Ravemo32 2";

    // A start-up that ends before the rollover leaves the month to the next start.
    const std::string before = w.data.read("Quentaro.INI");
    // Country 1 in a script named .49 ends the start while the tariff is read. The rollover is due
    // already, so an unchanged file proves that it had not begun.
    w.data.write("Quentaro.49", "[Allgemein]\r\niLand=1\r\n");
    EXPECT_EQ(w.fatal(), "Ländercode in QUENTARO.49 paßt nicht zum Filenamen");
    EXPECT_EQ(w.data.read("Quentaro.INI"), before);
    w.data.write("Quentaro.49", kScript49);

    bool closedBeforeJob = false;
    w.jobs.onStart = [&] {
        // The year value and the archive must both be on the disk at the time of the launch.
        // Checked after the start, they would say nothing about the order.
        closedBeforeJob = ReadProfileString(w.ini(), "JahresWerte", "Jun", "") == "70" &&
                          FileExists(w.data / "QUENTARO.ALT");
    };
    const ProgramState st = w.start();

    EXPECT_TRUE(closedBeforeJob);  // the rollover runs before the job is launched
    EXPECT_EQ(st.session.OnlineKonto, M(149250 - 5 * 44250));
    EXPECT_EQ(st.session.TelKonto, M(246000));
    EXPECT_EQ(st.session.OnlineZeit, 0);
    EXPECT_NE(w.data.read("QUENTARO.ALT").find("10.06.96 20:00:00"), std::string::npos);
    // The reset account and this start are in the file at once, so a crash cannot carry June's
    // costs into July.
    EXPECT_EQ(w.read("KontoStand", "Quentaro"), "-7.2");
    EXPECT_EQ(w.read("KontoStand", "TelKonto"), "24.6");
    EXPECT_EQ(w.read("KontoStand", "OnlineZeit"), "0");
    EXPECT_EQ(w.read("KontoStand", "LastVisit"), NumberTextDays(w.clock.now()).substr(1));

    // In the same month nothing is closed again.
    World same;
    same.data.write("Quentaro.49", kScript49);
    // The first moment of July is the edge of the current month: the account of 30 is kept and no
    // archive appears.
    same.data.write("Quentaro.INI", "[Anzeige]\r\niLand=0\r\n[KontoStand]\r\nLastVisit= " +
                                        NumberTextDays(FromCivil(1996, 7, 1)).substr(1) +
                                        "\r\nQuentaro= 30\r\n");
    EXPECT_EQ(same.start().session.OnlineKonto, M(300000));
    EXPECT_FALSE(FileExists(same.data / "QUENTARO.ALT"));
}

// The copies a run that died in the middle of a replacement leaves; only ours, and only while
// no other meter can be writing.
TEST(Startup, RemovesLeftOverTemporaryFilesOfItsOwn) {
    // The names to be removed are a dot, a file name of the program in any letter case, another
    // dot and exactly six letters or digits.
    const char* const ours[] = {".Quentaro.INI.a1B2c3", ".QUENTARO.LOG.Zz9yX8", ".quentaro.alt.000000",
                                ".Quentaro.INI.neu.qQ1wW2", ".QUENTARO.LXT.k3Jd9A"};
    // Each of these misses the pattern in one point: five characters, seven, a hyphen among the
    // six, the tariff script's name, no leading dot, a foreign file name.
    const char* const others[] = {".Quentaro.INI.a1B2c", ".Quentaro.INI.a1B2c34", ".Quentaro.INI.a1B2c-",
                                  ".QUENTARO.49.a1B2c3", "Quentaro.INI.a1B2c3",   ".notes.txt.a1B2c3"};
    for (const bool locked : {true, false}) {
        World w;
        // With locked false the start-up cannot tell whether another run is in the middle of a
        // write, so it has to leave even its own leftovers.
        w.instance.locked = locked;
        for (const char* name : ours) {
            w.data.write(name, "left over");
        }
        for (const char* name : others) {
            w.data.write(name, "someone else's");
        }
        // The link's name fits the pattern, ending in six letters and digits, but it is not a
        // regular file. It has to stay in both rounds, and so does the file it points to.
        std::filesystem::create_symlink(w.data / "victim", w.data / ".QUENTARO.ALT.link00");
        w.data.write("victim", "precious");
        w.start();
        for (const char* name : ours) {
            EXPECT_EQ(std::filesystem::exists(w.data / name), !locked) << name;
        }
        for (const char* name : others) {
            EXPECT_TRUE(std::filesystem::exists(w.data / name)) << name;
        }
        EXPECT_TRUE(std::filesystem::is_symlink(w.data / ".QUENTARO.ALT.link00"));
        EXPECT_EQ(w.data.read("victim"), "precious");
    }
}

TEST(Startup, RolloverCutShortAfterTheCloseFinishesItsCompaction) {
    // The state a crash leaves between the settings replacement of a rollover and the log's
    // compaction: July is closed, the log still holds every session.
    World w;
    w.data.write("Quentaro.49", kScript49);
    // LastVisit is in the current month, so no new rollover is due; the entry ProtokollKuerzenAb
    // alone asks for the rest of the work. It gives the date from which log records are kept.
    w.data.write("Quentaro.INI", "[Anzeige]\r\niLand=0\r\n[KontoStand]\r\nLastVisit=" +
                                     NumberTextDays(FromCivil(1996, 7, 1)) + "\r\nQuentaro= 30\r\n" +
                                     "[JahresWerte]\r\nJun=70\r\n[Laufzustand]\r\nProtokollKuerzenAb=" +
                                     NumberTextDays(FromCivil(1996, 5, 1)) + "\r\n");
    w.data.write("QUENTARO.ALT", "archive\r\n");
    ASSERT_TRUE(CreateLog(w.data / "QUENTARO.LOG", FromCivil(1996, 3, 1)));
    // One session on each side of 1 May: the one of 30 April has to go, the one of 2 May has to
    // stay.
    for (const OleDate start : {FromCivil(1996, 4, 30, 12, 0, 0), FromCivil(1996, 5, 2, 12, 0, 0)}) {
        ASSERT_EQ(
            WriteLogRecord(w.data / "QUENTARO.LOG", start, start + Seconds(60), M(1200), M(500), "", start),
            LogWriteResult::Written);
    }
    const ProgramState st = w.start();
    const LogContents log = ReadLog(w.data / "QUENTARO.LOG");
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].StartTime, FromCivil(1996, 5, 2, 12, 0, 0));
    // The entry is removed once the log is shortened, so the next start does not do it again.
    EXPECT_EQ(w.read("Laufzustand", "ProtokollKuerzenAb"), "<missing>");
    // Nothing else is closed again.
    EXPECT_EQ(w.data.read("QUENTARO.ALT"), "archive\r\n");
    EXPECT_EQ(w.read("JahresWerte", "Jun"), "70");
    EXPECT_EQ(st.session.OnlineKonto, M(300000));
}

TEST(Startup, UncleanEndIsToldOnceWithTheLastSave) {
    World w;
    w.data.write("Quentaro.49", kScript49);
    // A session save time other than 0 at the start means that the last run did not reach its
    // program end.
    w.data.write("Quentaro.INI", "[Anzeige]\r\niLand=0\r\n[Laufzustand]\r\nSitzungGesichert=" +
                                     NumberTextDays(FromCivil(1996, 7, 23, 21, 14, 5)) + "\r\n");
    w.start();
    ASSERT_EQ(w.messages.messages.size(), 1u);
    const std::string& text = w.messages.messages[0].text;
    EXPECT_NE(text.find("ohne sein Programmende"), std::string::npos) << text;
    EXPECT_NE(text.find("am 23.07.96 um 21:14:05"), std::string::npos) << text;
    // The note is set back to 0 during this start. That is why the second start below has nothing
    // to tell, although no program end came between the two.
    EXPECT_EQ(w.read("Laufzustand", "SitzungGesichert"), "0");

    w.messages.messages.clear();
    w.start();
    EXPECT_TRUE(w.messages.messages.empty());
}

// A settings file of a run killed in the middle of a session: the account holds the session up
// to a minute after its start, and the note says so.
std::string KilledRunIni(OleDate start, OleDate heldTo, const char* heldZet, const char* heldTel) {
    return "[Anzeige]\r\niLand=0\r\n[KontoStand]\r\nLastVisit=" + NumberTextDays(FromCivil(1996, 7, 23)) +
           "\r\nQuentaro=10\r\nTelKonto=5\r\nOnlineZeit=" + NumberTextDays(Seconds(3600)) +
           "\r\n[Laufzustand]\r\nSitzungGesichert=" + NumberTextDays(heldTo) +
           "\r\nSitzungBeginn=" + NumberTextDays(start) + "\r\nSitzungOnline=" + heldZet +
           "\r\nSitzungTelefon=" + heldTel + "\r\n";
}

TEST(Startup, UncleanEndAddsWhatTheLogHoldsBeyondTheAccountOnce) {
    World w;
    w.data.write("Quentaro.49", kScript49);
    const OleDate start = FromCivil(1996, 7, 23, 21, 0, 0);
    w.data.write("Quentaro.INI", KilledRunIni(start, start + Seconds(60), "0.5", "0.12"));
    // The log took the save after it, five minutes in: the kill came before the account's write.
    ASSERT_TRUE(CreateLog(w.data / "QUENTARO.LOG", start));
    // The log has the session at 300 seconds with 0.48 telephone and 2.00 online; the account had
    // it at 60 seconds with 0.12 and 0.50.
    ASSERT_EQ(WriteLogRecord(w.data / "QUENTARO.LOG", start, start + Seconds(300), M(4800), M(20000), "", start),
              LogWriteResult::Written);

    const ProgramState st = w.start();
    // Only the difference is added: 2.00 - 0.50 = 1.50 online makes 11.50, 0.48 - 0.12 = 0.36
    // telephone makes 5.36, and 300 - 60 = 240 seconds go to the online time. Adding the whole
    // record would count the first minute twice.
    EXPECT_EQ(st.session.OnlineKonto, M(100000 + 15000));
    EXPECT_EQ(st.session.TelKonto, M(50000 + 3600));
    EXPECT_EQ(DurationSeconds(st.session.OnlineZeit), 3600 + 240);
    EXPECT_EQ(w.read("KontoStand", "Quentaro"), "11.5");
    EXPECT_EQ(w.read("KontoStand", "TelKonto"), "5.36");
    EXPECT_EQ(w.read("Laufzustand", "SitzungGesichert"), "0");
    ASSERT_EQ(w.messages.messages.size(), 1u);
    const std::string& text = w.messages.messages[0].text;
    EXPECT_NE(text.find("im Protokoll bis zum 23.07.96 um 21:05:00, im Kontostand erst bis zum 23.07.96 um "
                        "21:01:00. Aus dem Protokoll nachgebucht: 1,50 DM Online-Kosten, 0,36 DM "
                        "Telefonkosten, 00:04:00 Online-Zeit."),
              std::string::npos)
        << text;

    w.messages.messages.clear();
    // The log still holds the same record, so the account would grow again if the note of the
    // session had not been cleared.
    const ProgramState again = w.start();
    EXPECT_EQ(again.session.OnlineKonto, M(115000)) << "added once";
    EXPECT_TRUE(w.messages.messages.empty());
}

TEST(Startup, UncleanEndWithNothingMoreInTheLogSaysWhatTheAccountHolds) {
    const OleDate start = FromCivil(1996, 7, 23, 21, 0, 0);
    struct Case {
        const char* what;
        OleDate heldTo;
        OleDate loggedStart;  // 0: the log has no record
        const char* told;
    };
    // In the first case the record's costs equal what the account already holds, in the second the
    // log is empty, and in the third the save time equals the session's start, which means that
    // nothing was saved. The account stays at 10.00 in each; what differs is the text.
    const Case cases[] = {
        {"the log as far as the account", start + Seconds(60), start,
         "bis zur letzten Sicherung am 23.07.96 um 21:01:00 in Protokoll und Kontostand gebucht."},
        {"the log behind the account", start + Seconds(60), 0,
         "bis zur letzten Sicherung am 23.07.96 um 21:01:00 im Kontostand gebucht."},
        {"killed before the first save", start, 0,
         "Von der damals laufenden Sitzung (Beginn am 23.07.96 um 21:00:00) ist nichts gespeichert."},
    };
    for (const Case& c : cases) {
        World w;
        w.data.write("Quentaro.49", kScript49);
        w.data.write("Quentaro.INI", KilledRunIni(start, c.heldTo, "0.5", "0.12"));
        ASSERT_TRUE(CreateLog(w.data / "QUENTARO.LOG", start));
        // A zero date stands for a log without a session, so no record is written.
        if (c.loggedStart > 0) {
            ASSERT_EQ(WriteLogRecord(w.data / "QUENTARO.LOG", c.loggedStart, c.heldTo, M(1200), M(5000), "", start),
                      LogWriteResult::Written);
        }
        const ProgramState st = w.start();
        EXPECT_EQ(st.session.OnlineKonto, M(100000)) << c.what;
        ASSERT_EQ(w.messages.messages.size(), 1u) << c.what;
        EXPECT_NE(w.messages.messages[0].text.find(c.told), std::string::npos)
            << c.what << ": " << w.messages.messages[0].text;
    }
}

TEST(Startup, ScriptWithAMinuteWithoutABandStopsTheStart) {
    World w;
    // Both ends of a band belong to it. One ends at 12:00 and the next begins at 12:02, which
    // leaves the single minute 12:01 uncovered, and the message names it as a range from 12:01 to
    // 12:01.
    w.data.write("Quentaro.49",
                 "[Allgemein]\r\niLand=49\r\nKostenTakt=0.2\r\nReduziert=3\r\n"
                 "[Tarife]\r\nTag=00:00-12:00|12:02-23:59/00:00-23:59\r\n"
                 "[TarifZonen]\r\nNah=60\r\n");
    EXPECT_EQ(w.fatal(), "Fehler in QUENTARO.49 Tarife\nOhne Tarif: 12:01–12:01 an Werktagen");
    // The start ended before it noted its own time in the settings file.
    EXPECT_FALSE(w.ini().read("KontoStand", "LastVisit").has_value());
}

TEST(Startup, AValueNotReadToItsEndStopsTheStartWithTheValueOnASecondLine) {
    World script;
    script.data.write("Quentaro.49", "[Allgemein]\r\niLand=49\r\nKostenTakt=0,12\r\n[Tarife]\r\n"
                                     "Tag=00:00-23:59/00:00-23:59\r\n[TarifZonen]\r\nNah=60\r\n");
    // The first line names the place and the second quotes the entry as typed, with the same
    // number written with a point as the example.
    EXPECT_EQ(script.fatal(),
              "Fehler in QUENTARO.49 Abschnitt : Allgemein, Parameter : KostenTakt\n"
              "KostenTakt=0,12: Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 0.12");

    World ini;
    ini.data.write("Quentaro.49", kScript49);
    ini.data.write("Quentaro.INI", "[Anzeige]\r\niLand=0\r\n[Tarife]\r\nTelTarif=24,60\r\n");
    // In a settings error the quoted entry follows the fixed closing text, so the first line is
    // the same as for any other value that cannot be converted.
    EXPECT_EQ(ini.fatal(), std::string("Fehler in Quentaro.INI Abschnitt : TarifeNo : 1 : Wert kann nicht "
                                       "umgewandelt werden (TelTarif)") +
                               kTail + "\nTelTarif=24,60: Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 24.6");
    EXPECT_EQ(ini.read("KontoStand", "LastVisit"), "<missing>");
}

TEST(Startup, AFileTheMonthsCloseCannotWriteIsNamedWithTheSystemsReason) {
    World w;
    w.data.write("Quentaro.49", kScript49);
    // A LastVisit in June makes the close due; the read-only archive below then stops it.
    w.data.write("Quentaro.INI", "[Anzeige]\r\niLand=0\r\n[KontoStand]\r\nLastVisit=" +
                                     NumberTextDays(FromCivil(1996, 6, 10)) + "\r\n");
    ASSERT_TRUE(CreateLog(w.data / "QUENTARO.LOG", FromCivil(1996, 6, 1)));
    const auto archive = w.data.write("QUENTARO.ALT", "archive\r\n");
    std::filesystem::permissions(archive, std::filesystem::perms::owner_read);
    const std::string fatal = w.fatal();
    // The beginning and the end are checked apart: the reason comes before the closing text, the
    // full path and the system's reason follow on the last line.
    EXPECT_EQ(fatal.rfind("Fehler in Quentaro.INI Abschnitt : TarifeNo : 6 : Die Archivdatei QUENTARO.ALT kann "
                          "nicht geschrieben werden Stimmen",
                          0),
              0u)
        << fatal;
    EXPECT_TRUE(fatal.ends_with("\n" + archive.string() +
                                ": keine Schreibrechte. Bitte die Rechte der Datei und ihres Ordners prüfen "
                                "(z. B. chmod u+rw)."))
        << fatal;
    EXPECT_EQ(w.data.read("QUENTARO.ALT"), "archive\r\n");
}

TEST(Startup, AutoAktivWithThePortHeld) {
    World w;
    w.data.write("Quentaro.49", kScript49);
    w.data.write("Quentaro.INI",
                 "[Anzeige]\r\niLand=0\r\n[Tarife]\r\nStartMode= 1\r\nComPort= 1\r\n"
                 "[ComPorts]\r\nCOM2=/dev/ttyUSB0\r\n");
    w.ports.busy.insert("/dev/ttyUSB0");
    const ProgramState st = w.start();
    ASSERT_EQ(w.messages.messages.size(), 1u);
    EXPECT_EQ(w.messages.messages[0].text,
              "Der COM-Port : 2 ist zur Zeit belegt, es wird auf AutoPassiv umgeschaltet.\r\n"
              "Nach beenden des entsprechenden Programms kann durch Klick auf den Uhr-Button wieder auf "
              "AutoAktiv geschaltet werden.");
    EXPECT_EQ(w.messages.messages[0].icon, MessageIcon::Exclamation);
    // The switch to passive affects the mode of this run. The configured start mode stays
    // AutoAktiv.
    EXPECT_EQ(st.settings.ActiveMode, 2);
    EXPECT_EQ(st.settings.startMode, StartMode::AutoAktiv);
    EXPECT_EQ(SessionCaption(st.look.sessionState), "passiv");
    EXPECT_EQ(SessionColour(st.look.sessionState), colors::kCyan);
    EXPECT_TRUE(st.look.ComModeVisible);
    EXPECT_FALSE(st.ComTimerEnabled);
    EXPECT_EQ(st.settings.ComPortDevices.at(1), "/dev/ttyUSB0");

    w.ports.busy.clear();
    w.messages.messages.clear();
    // The same file with the port free gives mode 1 and a running timer, so the fallback of the
    // run before was not stored.
    const ProgramState freePort = w.start();
    EXPECT_TRUE(w.messages.messages.empty());
    EXPECT_EQ(freePort.settings.ActiveMode, 1);
    EXPECT_EQ(SessionCaption(freePort.look.sessionState), "AUS");
    EXPECT_TRUE(freePort.ComTimerEnabled);
}

TEST(Startup, JobLaunch) {
    World w;
    w.data.write("Quentaro.49", kScript49);
    w.data.write("Quentaro.INI", "[Anzeige]\r\niLand=0\r\nSyncroEnd=-1\r\n");
    w.commandLine = "/L Ravemo32 2";
    const ProgramState st = w.start();
    // The launcher gets the command with its argument, without the switch that stood before it.
    EXPECT_EQ(w.jobs.started, std::vector<std::string>{"Ravemo32 2"});
    EXPECT_EQ(st.JobProcessId, 4711);
    EXPECT_EQ(st.JobStartTicks, 99u);
    EXPECT_TRUE(st.WatchJob);
    EXPECT_TRUE(st.ComTimerEnabled);  // the job watch rides on the polling timer in Manuell too
    EXPECT_EQ(w.data.read("QUENTARO.TRC"), "Start FormLoad\r\nEnde FormLoad\r\n");

    World failing;
    failing.data.write("Quentaro.49", kScript49);
    failing.commandLine = "/S:49 Ravemo33 2";
    failing.jobs.result = {{}, JobStartFailure::ProgramNotFound, 2};
    // The command stands where a section name would, directly followed by the error number; the
    // missing blank before "No" belongs to the text.
    EXPECT_EQ(failing.fatal(),
              std::string("Fehler in Quentaro.INI Abschnitt : Laden : Ravemo33 2No : 7 : Befehl kann nicht "
                          "gestartet werden (Das Programm des Auftrags wurde nicht gefunden)") +
                  kTail);
    EXPECT_EQ(failing.fatalTitle, "Quentaro");
}

TEST(Startup, EndsBeforeReadingAnything) {
    struct Case {
        const char* name;
        bool secondInstance;
        const char* winIni;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"second instance", true, "",
         "Quentaro kann nur einmal geladen werden. \r\nBitte das aktive Quentaro beenden und Quentaro erneut "
         "starten. \r\nDieser Aufruf von Quentaro wird beendet.",
         "Quentaro : Mehrfachaufruf"},
        {"same separators", false, "[intl]\r\nsDecimal=.\r\nsThousand=.\r\n",
         "Die Werte für sDecimal, sThousand oder sShortDate, sDate in Win.INI sind widersprüchlich und "
         "können zu "
         "Konflikten führen, bitte korrigieren",
         "Quentaro"},
    };
    for (const Case& c : cases) {
        World w;
        w.instance.running = c.secondInstance;
        // In the second case the decimal and the thousands separator are the same character, so a
        // number text would have no clear meaning.
        w.config.write("win.ini", c.winIni);
        // A job is named so that the check below can show that it was not launched.
        w.commandLine = "/L Ravemo32";
        EXPECT_EQ(w.fatal(), c.text) << c.name;
        EXPECT_EQ(w.fatalTitle, c.title) << c.name;
        // The folder began empty and has to stay so: neither a settings file nor a log may be
        // created before these two checks have passed.
        EXPECT_TRUE(std::filesystem::is_empty(w.data.path())) << c.name;
        EXPECT_TRUE(w.jobs.started.empty()) << c.name;
    }
}

TEST(Startup, SettingsFileOfAnotherCountry) {
    World w;
    w.data.write("Quentaro.49", kScript49);
    // Country 43 is neither 0, the mark of the current form, nor the current country 49. The day
    // number 35000 lies in October 1995, so a rollover would be due, but the start has to end
    // before it touches the file.
    const std::string file = "[Anzeige]\r\niLand=43\r\n[KontoStand]\r\nLastVisit= 35000\r\n";
    w.data.write("Quentaro.INI", file);
    EXPECT_EQ(
        w.fatal(),
        "Die Länderkennung 'iLand' aus Quentaro.INI stimmt nicht mit der aktuellen aus WIN.INI überein, "
        "bitte Quentaro.INI löschen und Quentaro erneut starten");
    EXPECT_EQ(w.data.read("Quentaro.INI"), file);
    EXPECT_FALSE(FileExists(w.data / "QUENTARO.LOG"));
}

TEST(Startup, SettingsErrorNamesTheSection) {
    struct Case {
        const char* file;
        const char* prefix;
    };
    // Number 1 is a text that does not convert, number 2 a value outside its range. A faulty year
    // value is reported under Tarife, with its own section named in the brackets. A ZetFrei of
    // 40000 is refused, whereas a tariff zone too large is drawn back into the list.
    const Case cases[] = {
        {"[Anzeige]\r\nStayOnTop=ja\r\n", "AnzeigeNo : 1 : Wert kann nicht umgewandelt werden (StayOnTop)"},
        {"[Anzeige]\r\nWindowState=3\r\n",
         "AnzeigeNo : 2 : Wert außerhalb des zulässigen Bereichs (WindowState)"},
        {"[Anzeige]\r\niLand=49\r\n[KontoStand]\r\nQuentaro=viel\r\n",
         "KontoStandNo : 1 : Wert kann nicht umgewandelt werden (Quentaro)"},
        {"[Anzeige]\r\niLand=49\r\n[KontoStand]\r\nOnlineStunden=spät\r\n",
         "KontoStandNo : 1 : Wert kann nicht umgewandelt werden (OnlineStunden)"},
        {"[Anzeige]\r\niLand=49\r\n[Tarife]\r\nKostenTakt=0.12.3\r\n",
         "TarifeNo : 1 : Wert kann nicht umgewandelt werden (KostenTakt)"},
        {"[Anzeige]\r\niLand=49\r\n[JahresWerte]\r\nOkt=?\r\n",
         "TarifeNo : 1 : Wert kann nicht umgewandelt werden (JahresWerte Okt)"},
        {"[Tarife]\r\nZetFrei=40000\r\n", "TarifeNo : 2 : Wert außerhalb des zulässigen Bereichs (ZetFrei)"},
    };
    for (const Case& c : cases) {
        World w;
        w.data.write("Quentaro.49", kScript49);
        w.data.write("Quentaro.INI", c.file);
        EXPECT_EQ(w.fatal(), std::string("Fehler in Quentaro.INI Abschnitt : ") + c.prefix + kTail) << c.file;
        // Nothing of a start-up that failed reaches the file, not even half a conversion.
        EXPECT_EQ(w.data.read("Quentaro.INI"), c.file);
    }
}

TEST(Startup, BaseAccountBeyondTheRangeOfMoneyIsASettingsError) {
    // The base value of a new month multiplies the hourly rate by the free hours; fees typed
    // into the file by hand can take it beyond what an amount can hold.
    World w;
    w.data.write("Quentaro.49", kScript49);
    // The rate alone still fits: 9 x 10^14 units are 9 x 10^18 raw, just below the limit of 64
    // bits at about 9.22 x 10^18. Multiplied by 30000 hours it is far beyond, so the product has
    // to be checked and not just the value read.
    const std::string file = "[Tarife]\r\nZetStunde= 900000000000000\r\nZetFrei= 30000\r\n";
    w.data.write("Quentaro.INI", file);
    EXPECT_EQ(w.fatal(), std::string("Fehler in Quentaro.INI Abschnitt : TarifeNo : 2 : Wert außerhalb des "
                                     "zulässigen Bereichs (ZetStunde)") +
                             kTail);
}

TEST(Startup, EveryDamagedLogIsKeptAndNamedOnce) {
    World w;
    w.data.write("Quentaro.49", kScript49);
    // Two lengths and two letters, so that each kept copy can be told from the other.
    const std::string oldLog(70, 'x');
    const std::string secondLog(40, 'y');
    w.data.write("QUENTARO.LOG", oldLog);
    w.start();
    // The damaged log is kept byte for byte under a new name, and a fresh one of a single record's
    // length takes its place.
    EXPECT_EQ(w.data.read("Quentaro.L1x"), oldLog);
    EXPECT_EQ(w.data.read("QUENTARO.LOG").size(), kLogRecordSize);
    ASSERT_EQ(w.messages.messages.size(), 1u);
    EXPECT_NE(w.messages.messages[0].text.find((w.data / "Quentaro.L1x").string()), std::string::npos)
        << w.messages.messages[0].text;

    // A second damaged log goes to the next free name, and the start goes on.
    w.data.write("QUENTARO.LOG", secondLog);
    w.messages.messages.clear();
    w.start();
    // The copy from the first start is untouched: the number in the name goes up instead of
    // overwriting it.
    EXPECT_EQ(w.data.read("Quentaro.L1x"), oldLog);
    EXPECT_EQ(w.data.read("Quentaro.L2x"), secondLog);
    EXPECT_EQ(w.data.read("QUENTARO.LOG").size(), kLogRecordSize);
    ASSERT_EQ(w.messages.messages.size(), 1u);
    EXPECT_NE(w.messages.messages[0].text.find((w.data / "Quentaro.L2x").string()), std::string::npos);

    // The new log is whole: the next start says nothing more.
    w.messages.messages.clear();
    w.start();
    EXPECT_TRUE(w.messages.messages.empty());
}

TEST(Startup, SettingsFileAndDataDirectoryFromTheCommandLine) {
    World w;
    std::filesystem::create_directories(w.config / "dev");
    w.config.write("dev/QUENTARO.49", kScript49);
    // Both settings files are valid and differ in Massimo, which tells which of them was read.
    w.data.write("Quentaro.INI", "[Anzeige]\r\niLand=0\r\nMassimo=1\r\n");
    w.data.write("net.ini", "[Anzeige]\r\niLand=0\r\nMassimo=2\r\n");
    // The name is given in capitals while the file is in small letters: it is found all the same,
    // and the label NET is the name as typed without its extension.
    w.commandLine = "/I:NET.INI /T";
    const ProgramState st = w.start();
    EXPECT_TRUE(w.messages.messages.empty());
    EXPECT_EQ(st.Massimo, 2);
    EXPECT_EQ(st.settings.ServiceLabel, "NET");
    EXPECT_EQ(st.look.ServiceLabelCaption, "NET");
    EXPECT_EQ(st.settings.ProgramDir, w.config / "dev" / "");
    EXPECT_EQ(st.settings.HelpFile, w.data / "QUENTARO.HLP");  // formed before the switches
    EXPECT_EQ(st.zoneList.size(), 3u);                         // the script of the development directory
    // The log follows the development folder, whereas the settings file named by /I: was taken
    // from the data folder.
    EXPECT_TRUE(FileExists(w.config / "dev" / "QUENTARO.LOG"));
    EXPECT_FALSE(FileExists(w.data / "QUENTARO.LOG"));
}

TEST(Startup, FirstTrialWithTheDevelopmentSwitchCreatesItsFolder) {
    World w;
    // The dev folder does not exist yet in this World, unlike in the test above that creates it
    // beforehand.
    w.commandLine = "/T";
    const ProgramState st = w.start();
    EXPECT_EQ(st.settings.ProgramDir, w.config / "dev" / "");
    EXPECT_TRUE(FileExists(w.config / "dev" / "QUENTARO.LOG"));

    World blocked;
    // A plain file of that name makes it impossible to create the folder, and the start has to end
    // with a message instead of going on without one.
    blocked.config.write("dev", "a file in the way");
    blocked.commandLine = "/T";
    EXPECT_NE(blocked.fatal().find("kann nicht angelegt werden"), std::string::npos);
}

}  // namespace
}  // namespace quentaro
