// SPDX-License-Identifier: GPL-3.0-or-later
// The companion as a process: its language follows the user's, or [Anzeige] Sprache of the data
// folder's settings file; German under C and de_DE is the text the in-process tests pin down.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_table.hpp"
#include "companion_run.hpp"
#include "core/clock.hpp"
#include "records/session_log.hpp"
#include "support/fake_clock.hpp"
#include "support/temp_dir.hpp"

#ifndef QUENTARO_CLI_PROGRAM
#error "QUENTARO_CLI_PROGRAM must name the companion's executable"
#endif

namespace quentaro::cli {
namespace {

class CompanionLanguage : public ::testing::Test {
  protected:
    // The data folder the companion finds through XDG_DATA_HOME; HOME points here too, so that
    // no file of the real user is read.
    std::filesystem::path dataDir() const { return home / "xdg" / "Quentaro"; }

    void writeSettings(const std::string& sprache) const {
        std::filesystem::create_directories(dataDir());
        home.write("xdg/Quentaro/Quentaro.INI", "[Anzeige]\r\nSprache=" + sprache + "\r\n");
    }

    // The run under LANG=lang, with none of the other variables of the language set.
    Outcome run(const std::vector<std::string>& args, const std::string& lang) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            env.remove(QString::fromLatin1(name));
        }
        env.insert(QStringLiteral("LANG"), QString::fromStdString(lang));
        env.insert(QStringLiteral("HOME"), QString::fromStdString(home.path().string()));
        env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((home.path() / "xdg").string()));
        QProcess process;
        process.setProcessEnvironment(env);
        QStringList arguments;
        for (const std::string& a : args) {
            arguments << QString::fromStdString(a);
        }
        process.start(QStringLiteral(QUENTARO_CLI_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForFinished(20000)) << "quentaro did not end";
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    test::TempDir home;
};

const std::vector<std::string> kPriceHelp = {"price", "--help"};
const std::vector<std::string> kRefusal = {"easter", "2100"};
const std::vector<std::string> kBadMoment = {"band", "1996-07-24 25:00:00"};

TEST_F(CompanionLanguage, EnglishForAnEnglishUserGermanUnderCAndGerman) {
    const struct {
        const char* lang;
        std::vector<std::string> args;
        int status;
        const char* out;  // what the output starts with
        const char* err;
    } cases[] = {
        {"en_US.UTF-8", {"--help"}, 0, "Usage: quentaro COMMAND [ARGUMENTS] [--json]\n", ""},
        {"en_US.UTF-8", kPriceHelp, 0,
         "Usage: quentaro price FROM TO [--zone N] [--day-type T] [--tel-delay S] [--zet-delay S] "
         "[--zet-stunde X] [--kosten-takt X] [--script FILE | --builtin]\nTelephone and online costs of a "
         "period.\n\n"
         "Options:\n  --zone N            zone, the place in the zone list (default 0)\n",
         ""},
        {"en_US.UTF-8", kRefusal, 1, "", "The tariff's Easter rule holds for the years 1900 to 2099.\n"},
        {"en_US.UTF-8", kBadMoment, 2, "",
         "quentaro band: MOMENT \"1996-07-24 25:00:00\" is not a moment of the form YYYY-MM-DD HH:MM:SS or "},
        {"fr_FR.UTF-8", kRefusal, 1, "", "The tariff's Easter rule holds for the years 1900 to 2099.\n"},
        {"C", {"--help"}, 0, "Aufruf: quentaro BEFEHL [ARGUMENTE] [--json]\n", ""},
        {"de_DE.UTF-8", kPriceHelp, 0, "Aufruf: quentaro price VON BIS [--zone N]", ""},
        {"C", kRefusal, 1, "", "Die Osterregel des Tarifs gilt für die Jahre 1900 bis 2099.\n"},
        {"de_DE.UTF-8", kBadMoment, 2, "",
         "quentaro band: ZEITPUNKT »1996-07-24 25:00:00« ist kein Zeitpunkt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.args.front() + " " + c.args.back());
        const Outcome o = run(c.args, c.lang);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.out.substr(0, std::string(c.out).size()), c.out) << o.out;
        EXPECT_EQ(o.err.substr(0, std::string(c.err).size()), c.err) << o.err;
        if (*c.out == '\0') {
            EXPECT_EQ(o.out, "");
        }
    }
}

// German is the texts' own language: the process says exactly what the companion says without
// any catalog, and in English no German line is left.
TEST_F(CompanionLanguage, GermanIsTheUntranslatedTextAndEnglishLeavesNoGerman) {
    const test::FakeClock clock(FromCivil(2026, 10, 1, 12, 0, 0));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, kPriceHelp, std::vector<std::string>{"export", "--help"}}) {
        SCOPED_TRACE(args.front() + " " + args.back());
        const Outcome inProcess = RunCompanion(args, CliEnvironment{}, clock);
        for (const char* lang : {"C", "de_DE.UTF-8"}) {
            EXPECT_EQ(run(args, lang).out, inProcess.out) << lang;
        }
        const std::string english = run(args, "en_US.UTF-8").out;
        for (const char* german :
             {"Aufruf", "Befehl", "Vorgabe", "Optionen", "Zeitraum", "Sitzungen", "ä", "ö", "ü", "»"}) {
            EXPECT_EQ(english.find(german), std::string::npos) << german << " in\n" << english;
        }
    }
}

// A day type is also taken by the name the answers give it in the interface's language.
TEST_F(CompanionLanguage, DayTypesByTheirShownNames) {
    const std::vector<std::string> price = {"price", "1996-07-24 10:00:00", "1996-07-24 10:30:00",
                                            "--builtin", "--day-type"};
    const struct {
        const char* lang;
        const char* name;
        int status;
        const char* shown;  // how the first line names the day type
    } cases[] = {
        {"en_US.UTF-8", "sat/sun", 0, ", Sat/Sun\n"},
        {"en_US.UTF-8", "Holiday", 0, ", holiday\n"},
        {"en_US.UTF-8", "feiertag", 0, ", holiday\n"},
        {"C", "feiertag", 0, ", Feiertag\n"},
        {"C", "holiday", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.name);
        std::vector<std::string> args = price;
        args.push_back(c.name);
        const Outcome o = run(args, c.lang);
        EXPECT_EQ(o.status, c.status) << o.err;
        const std::string first = o.out.substr(0, o.out.find('\n') + 1);
        EXPECT_TRUE(first.ends_with(c.shown)) << first;
    }
}

TEST_F(CompanionLanguage, TheSettingsFileOverridesTheEnvironment) {
    writeSettings("en");
    EXPECT_EQ(run(kRefusal, "de_DE.UTF-8").err,
              "The tariff's Easter rule holds for the years 1900 to 2099.\n");
    writeSettings(" DE ");
    EXPECT_EQ(run(kRefusal, "en_US.UTF-8").err,
              "Die Osterregel des Tarifs gilt für die Jahre 1900 bis 2099.\n");
    // A value that is no language leaves the choice to the environment.
    writeSettings("fr");
    EXPECT_EQ(run(kRefusal, "C").err, "Die Osterregel des Tarifs gilt für die Jahre 1900 bis 2099.\n");
}

// The error of --json is a text for people and follows the language; status and the member
// names are the same in every language.
TEST_F(CompanionLanguage, TheJsonErrorIsInTheLanguageItsMembersAreNot) {
    std::vector<std::string> args = kRefusal;
    args.push_back("--json");
    const Outcome english = run(args, "en_US.UTF-8");
    EXPECT_EQ(english.status, 1);
    EXPECT_NE(english.err.find("\"error\": \"The tariff's Easter rule holds for the years 1900 to 2099.\""),
              std::string::npos)
        << english.err;
    EXPECT_NE(english.err.find("\"status\": 1"), std::string::npos) << english.err;
    const Outcome german = run(args, "C");
    EXPECT_NE(german.err.find("\"error\": \"Die Osterregel des Tarifs gilt"), std::string::npos)
        << german.err;
}

// The spreadsheet header is in the interface's words, each name a field of its own.
TEST_F(CompanionLanguage, TheRegionalExportHeaderIsInTheLanguage) {
    std::filesystem::create_directories(dataDir());
    const OleDate start = FromCivil(1996, 7, 2, 20, 0, 0);
    ASSERT_TRUE(CreateLog(dataDir() / "QUENTARO.LOG", FromCivil(1996, 7, 1)));
    ASSERT_EQ(WriteLogRecord(dataDir() / "QUENTARO.LOG", start, start + 600.0 / 86400, Money::FromRaw(1200),
                             Money::FromRaw(738), "", start),
              LogWriteResult::Written);
    const std::vector<std::string> args = {"export", "--regional", "--dir", dataDir().string()};
    const std::string english = run(args, "en_US.UTF-8").out;
    EXPECT_EQ(english.substr(0, english.find('\n') + 1),
              "Start;End;Seconds;Online;Telephone;Tag;Bytes received;Bytes sent\r\n");
    const std::string german = run(args, "de_DE.UTF-8").out;
    EXPECT_EQ(german.substr(0, german.find('\n') + 1),
              "Beginn;Ende;Sekunden;Online;Telefon;Kennung;Empfangene Bytes;Gesendete Bytes\r\n");
}

}  // namespace
}  // namespace quentaro::cli
