// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_table.hpp"
#include "companion_run.hpp"
#include "support/fake_clock.hpp"
#include "support/temp_dir.hpp"
#include "support/time_zone.hpp"

namespace quentaro::cli {
namespace {

// Drives the command-line companion through RunCompanion and checks the Outcome it returns: exit
// status, standard output and standard error. The tests cover pricing a call, looking up a band or
// a day type, Easter, checking a tariff script, and refusals. A test shapes the surroundings
// first, by writing files into dir, changing env or fixing the time zone, and then calls run,
// which hands over env and clock as they stand at that moment. GoogleTest builds a new fixture for
// each test, so changes to env do not carry over into the next one; within one test they stay
// until they are overwritten.
class Companion : public ::testing::Test {
  protected:
    // The arguments start with the command itself, without a program name in front. Changes to env
    // must be made before the call to have an effect on it.
    Outcome run(const std::vector<std::string>& args) { return RunCompanion(args, env, clock); }
    std::string exampleScript() const { return std::string(QUENTARO_DATA) + "/examples/QUENTARO.49"; }

    test::TempDir dir;
    // The clock stands in 1996, the year check-script reports on below when it is given no --year.
    test::FakeClock clock{FromCivil(1996, 7, 24, 10, 0, 0)};
    CliEnvironment env;  // German regional settings, no settings file
};

TEST_F(Companion, PriceTakesTheRealIntervalAcrossAChangeOfTheClock) {
    // Times without an offset are read as local time, so the expected values hold only in a zone
    // that changes its clock on 2026-03-29 and 2026-10-25.
    const test::ScopedTimeZone berlin("Europe/Berlin");
    struct Case {
        const char* from;
        const char* to;
        int status;
        const char* expected;  // in the JSON answer, or in the message of a refusal
    };
    // The first case runs from 23:58 to 01:18 UTC, 80 minutes or 4800 s, although the clock face
    // shows only 20. In the second, the 4800 s split into 120 s before 02:00, 3600 s in the first
    // 02:00 hour and 1080 s in the repeated one. In March the clock face shows 80 minutes but 1200
    // s pass. A time inside the March gap is refused when bare and accepted with an offset:
    // 02:30+02:00 is 00:30 UTC. 02:10+01:00 to 02:50+02:00 looks forward but ends 20 minutes
    // before it starts.
    const Case cases[] = {
        {"2026-10-25T01:58:00+02:00", "2026-10-25T02:18:00+01:00", 0,
         "\"telephone_seconds\": 4800, \"billed_online_seconds\": 4860"},
        // Each of the 80 minutes by its own band: the moonlight band to 02:00, then the leisure
        // band, also in the second 02:00 to 02:18.
        {"2026-10-24T23:58:00Z", "2026-10-25T01:18:00Z", 0,
         "\"start\": \"2026-10-25 02:00:00\", \"seconds\": 1080"},
        // A local time that exists twice is its first occurrence, in summer time.
        {"2026-10-25 01:58:00", "2026-10-25 02:18:00", 0, "\"telephone_seconds\": 1200"},
        {"2026-10-25 02:30:00", "2026-10-25T02:30:00+01:00", 0, "\"telephone_seconds\": 3600"},
        {"2026-03-29 01:50:00", "2026-03-29 03:10:00", 0, "\"telephone_seconds\": 1200"},
        {"2026-03-29 02:30:00", "2026-03-29 03:30:00", kExitRefused, "gibt es in der Ortszeit nicht"},
        {"2026-03-29T02:30:00+02:00", "2026-03-29 03:30:00", 0, "\"telephone_seconds\": 3600"},
        {"2026-10-25T02:10:00+01:00", "2026-10-25T02:50:00+02:00", kExitRefused, "liegt vor dem Anfang"},
        {"2026-10-25T01:58:00+2:00", "2026-10-25 03:00:00", kExitUsage, "Abstand zu UTC"},
        {"2026-10-25T01:58:00+24:00", "2026-10-25 03:00:00", kExitUsage, "Abstand zu UTC"},
    };
    for (const Case& c : cases) {
        const Outcome o = run({"price", c.from, c.to, "--json"});
        EXPECT_EQ(o.status, c.status) << c.from << " " << o.err;
        // Answers go to standard output and refusals to standard error, so the status expected
        // decides which text is searched.
        const std::string& text = c.status == 0 ? o.out : o.err;
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.from << " " << c.to << ": " << text;
    }
}

TEST_F(Companion, PriceGivesTheWalkAsJson) {
    const Outcome o =
        run({"price", "1996-07-24 10:00:00", "1996-07-24T10:30:00", "--zet-stunde", "2.95", "--json"});
    EXPECT_EQ(o.status, 0) << o.err;
    // The whole line is compared, so key order and the four decimals are part of what is fixed
    // here. 1800 s cost 2.4000, which is 20 units of 0.12. Online time is billed as 31 minutes,
    // because a full 30 minutes already opens the next one: 31 * 2.95 / 60 = 1.5242.
    EXPECT_EQ(
        o.out,
        "{\"schema\": 1, \"telephone\": \"2.4000\", \"online\": \"1.5242\", \"units\": 20, "
        "\"telephone_seconds\": 1800, "
        "\"billed_online_seconds\": 1860, \"day_type\": 0, \"zone\": 0, \"kosten_takt\": \"0.1200\", "
        "\"zet_stunde\": \"2.9500\", \"segments\": [{\"band\": 0, \"name\": \"Vormittagstarif\", \"start\": "
        "\"1996-07-24 10:00:00\", \"seconds\": 1800, \"amount\": \"2.4000\"}]}\n");

    // The telephone starts 20 s late, at 11:50:20, which leaves 580 s before noon and 600 s after
    // it, 1180 s together. The online delay is taken off separately: 1200 - 25 = 1175 s, billed as
    // 20 full minutes. Units are rounded up once over the sum of both bands, not per band, hence
    // 43.
    const Outcome noon = run({"price", "1996-07-24 11:50:00", "1996-07-24 12:10:00", "--zone", "1",
                              "--tel-delay", "20", "--zet-delay", "25", "--json"});
    // Nothing is charged during the telephone delay: 2.6769 + 2.4000 is 42.31 units.
    EXPECT_NE(noon.out.find("\"units\": 43, \"telephone_seconds\": 1180, \"billed_online_seconds\": 1200"),
              std::string::npos)
        << noon.out;
    EXPECT_NE(
        noon.out.find("{\"band\": 0, \"name\": \"Vormittagstarif\", \"start\": \"1996-07-24 11:50:20\", "
                      "\"seconds\": 580, \"amount\": \"2.6769\"}, {\"band\": 1, \"name\": \"Nachmittagstarif\", "
                      "\"start\": \"1996-07-24 12:00:00\", \"seconds\": 600"),
        std::string::npos)
        << noon.out;
}

TEST_F(Companion, PriceChargesNothingDuringTheTelephoneDelay) {
    // The call is charged from 21:00: three minutes of the moonlight band, one unit.
    const Outcome o = run({"price", "2026-10-23 20:58:00", "2026-10-23 21:03:00", "--tel-delay", "120"});
    EXPECT_EQ(o.status, 0) << o.err;
    // The 180 s come to 0.0900, three quarters of a unit of 0.12. The band line shows that raw
    // amount, while the total is rounded up to a whole unit and so reads 0,12 DM.
    EXPECT_NE(o.out.find("  23.10.26 21:00:00  Mondscheintarif: 180 s, 0,0900\n"
                         "Telefon:   180 s, 1 Einheit zu 0,1200 = 0,12 DM\n"),
              std::string::npos)
        << o.out;
}

// price, band and day take the tariff the meter takes: the script in its data folder for the
// country of the regional settings, else its QUENTARO.49; --builtin asks for the built-in one.
TEST_F(Companion, ThePricingCommandsUseTheTariffOfTheDataFolder) {
    // The % stands for the country code and is replaced for each file. The unit price of 0.1
    // differs from the built-in 0.12, so the price shows which tariff was used. The script has no
    // holiday section, which makes 27 May 1996, a Monday, a working day under it.
    const std::string script =
        "[Allgemein]\niLand=%\nKostenTakt=0.1\n[Tarife]\nImmer=00:00-23:59/00:00-23:59\n[TarifZonen]\nNah=60\n";
    // Works on a copy so that the template keeps its % for the next case. Without a % in the
    // template, find would return npos and replace would throw.
    const auto scriptOf = [&](const std::string& country) {
        std::string text = script;
        text.replace(text.find('%'), 1, country);
        return text;
    };
    env.dataDir = dir.path();
    const std::string from = "1996-05-27 10:00:00";
    const std::string to = "1996-05-27 10:01:00";
    struct Case {
        const char* file;
        int16_t country;
        std::vector<std::string> args;
        const char* expected;
    };
    // The first case has an empty folder and falls back to the built-in tariff. For country 41 the
    // script ending in .41 is taken, here with a lower-case name, and without one QUENTARO.49
    // serves instead. The end minute of a range belongs to the band, so 00:00-23:59 lasts until
    // 00:00 of the next day.
    const Case cases[] = {
        {nullptr, 49, {"price", from, to, "--json"}, "\"kosten_takt\": \"0.1200\""},
        {"QUENTARO.49", 49, {"price", from, to, "--json"}, "\"kosten_takt\": \"0.1000\""},
        {"QUENTARO.49", 49, {"price", from, to}, "Tarif:     Tarifskript QUENTARO.49, Zone 0 Nah\n"},
        {"quentaro.41", 41, {"price", from, to, "--json"}, "\"kosten_takt\": \"0.1000\""},
        {"QUENTARO.49", 41, {"price", from, to, "--json"}, "\"kosten_takt\": \"0.1000\""},
        {"QUENTARO.49", 49, {"price", from, to, "--builtin", "--json"}, "\"kosten_takt\": \"0.1200\""},
        {"QUENTARO.49", 49, {"band", from}, "Immer (Tarif 0, Werktag) bis 28.05.96 00:00:00\n"},
        {"QUENTARO.49", 49, {"band", from, "--builtin"}, "Freizeittarif (Tarif 2, Sa/So) bis 27.05.96 21:00:00"},
        // Whit Monday is a holiday of the built-in calendar only.
        {"QUENTARO.49", 49, {"day", "1996-05-27"}, "Werktag (0)"},
        {"QUENTARO.49", 49, {"day", "1996-05-27", "--builtin"}, "Sa/So (-1)"},
    };
    for (const Case& c : cases) {
        // Empties the folder first. Otherwise the quentaro.41 of one case would still be there in
        // the next, which expects country 41 to fall back to QUENTARO.49.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            std::filesystem::remove(entry.path());
        }
        if (c.file != nullptr) {
            // "QUENTARO." has nine characters, so substr(9) leaves the country code, such as 41.
            // It has to go into iLand as well, because a script whose code differs from its file
            // name is refused.
            dir.write(c.file, scriptOf(std::string(c.file).substr(9)));
        }
        env.regional.CountryCode = c.country;
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, 0) << c.args[0] << " " << o.err;
        EXPECT_NE(o.out.find(c.expected), std::string::npos) << c.args[0] << " " << c.country << ": " << o.out;
    }
}

TEST_F(Companion, BandTakesOffsetsAsPriceDoes) {
    const test::ScopedTimeZone berlin("Europe/Berlin");
    // The last minutes of the moonlight band in summer time, and the second 02:30 of a Sunday.
    EXPECT_EQ(run({"band", "2026-10-25T01:58:00+02:00", "--json"}).out,
              "{\"schema\": 1, \"band\": 3, \"name\": \"Mondscheintarif\", \"end\": \"2026-10-25 02:00:00\", "
              "\"day_type\": -1}\n");
    // 01:30 UTC is 02:30 in winter time, half an hour after the repeated hour began, so the
    // moonlight band is already over.
    EXPECT_EQ(run({"band", "2026-10-25T01:30:00Z"}).out, "Freizeittarif (Tarif 2, Sa/So) bis 25.10.26 05:00:00\n");
    // A time the clock leaps over is refused with an example of the day asked about.
    const Outcome gap = run({"band", "2027-03-28 02:30:00"});
    EXPECT_EQ(gap.status, kExitRefused);
    // The example carries +01:00, the offset in force just before the clock leaps. With an offset
    // the time names one moment, so it can be accepted.
    EXPECT_NE(gap.err.find("etwa 2027-03-28T02:30:00+01:00."), std::string::npos) << gap.err;
    for (const char* command : {"price", "band"}) {
        const std::string help = run({command, "--help"}).out;
        EXPECT_NE(help.find("Abstand zu UTC wie 2026-10-25T01:58:00+02:00"), std::string::npos) << help;
        EXPECT_NE(help.find("--builtin"), std::string::npos) << help;
    }
}

TEST_F(Companion, PriceInGermanUsesTheRegionalFormats) {
    const Outcome de = run({"price", "1996-07-24 10:00:00", "1996-07-24 10:30:00", "--zet-stunde", "2.95"});
    EXPECT_EQ(de.status, 0);
    EXPECT_NE(de.out.find("24.07.96 10:00:00"), std::string::npos) << de.out;
    EXPECT_NE(de.out.find("20 Einheiten zu 0,1200 = 2,40 DM"), std::string::npos) << de.out;
    // The amount of 1.5242 is rounded to two decimals here; the JSON answer keeps four.
    EXPECT_NE(de.out.find("= 1,52 DM"), std::string::npos) << de.out;

    // Only the output follows these settings. The second run passes the same arguments as the
    // first, and its amount changes from 2,40 DM to 2.40 Fr.
    env.regional.DecimalSep = ".";
    env.regional.ThousandSep = "'";
    env.regional.CurrencySymbol = "Fr.";
    const Outcome ch = run({"price", "1996-07-24 10:00:00", "1996-07-24 10:30:00", "--zet-stunde", "2.95"});
    EXPECT_NE(ch.out.find("= 2.40 Fr."), std::string::npos) << ch.out;
}

TEST_F(Companion, TheFeesComeFromTheSettingsFileWhenThereIsOne) {
    const Outcome builtin = run({"price", "1996-07-24 10:00:00", "1996-07-24 10:01:00", "--json"});
    EXPECT_NE(builtin.out.find("\"kosten_takt\": \"0.1200\", \"zet_stunde\": \"4.4250\""), std::string::npos)
        << builtin.out;

    // Blanks after the equals sign and a number without a leading zero are accepted: " .13" is
    // read as 0.1300.
    env.settingsFile = dir.write("Quentaro.INI", "[Tarife]\nKostenTakt= .13\nZetStunde= 2.95\n");
    const Outcome own = run({"price", "1996-07-24 10:00:00", "1996-07-24 10:01:00", "--json"});
    EXPECT_NE(own.out.find("\"kosten_takt\": \"0.1300\", \"zet_stunde\": \"2.9500\""), std::string::npos)
        << own.out;
    // An option wins over the file.
    const Outcome given =
        run({"price", "1996-07-24 10:00:00", "1996-07-24 10:01:00", "--kosten-takt", "0,23", "--json"});
    EXPECT_NE(given.out.find("\"kosten_takt\": \"0.2300\", \"zet_stunde\": \"2.9500\""), std::string::npos)
        << given.out;

    // A fee the file cannot give is the meter's settings error.
    env.settingsFile = dir.write("Quentaro.INI", "[Anzeige]\niLand=49\n[Tarife]\nZetStunde=viel\n");
    const Outcome bad = run({"price", "1996-07-24 10:00:00", "1996-07-24 10:01:00"});
    EXPECT_EQ(bad.status, 1);
    // rfind with position 0 matches only at the start of the text, so the message must begin like
    // this while the rest of it stays open.
    EXPECT_EQ(bad.err.rfind("Fehler in Quentaro.INI Abschnitt : TarifeNo : 1 : ", 0), 0u) << bad.err;
    EXPECT_TRUE(bad.out.empty());
}

TEST_F(Companion, BandDayAndEaster) {
    // The band runs across midnight, so its end carries the date of the following day, while
    // day_type is that of the moment asked about.
    EXPECT_EQ(run({"band", "1996-07-24 23:30:00", "--json"}).out,
              "{\"schema\": 1, \"band\": 3, \"name\": \"Mondscheintarif\", \"end\": \"1996-07-25 02:00:00\", "
              "\"day_type\": 0}\n");
    // --day-type overrides the calendar: this day is a Wednesday, yet it is looked up as Sa/So.
    EXPECT_EQ(run({"band", "1996-07-24 03:00:00", "--day-type", "-1"}).out,
              "Freizeittarif (Tarif 2, Sa/So) bis 24.07.96 05:00:00\n");
    // Whit Monday falls 50 days after Easter Sunday: 7 April 1996 plus 50 days is 27 May.
    EXPECT_EQ(run({"day", "1996-05-27", "--json"}).out, "{\"schema\": 1, \"day_type\": -1}\n");
    EXPECT_EQ(run({"day", "1996-07-24 12:00:00"}).out, "Mittwoch, 24.07.96: Werktag (0)\n");
    EXPECT_EQ(run({"easter", "1996"}).out, "1996-04-07\n");
    EXPECT_EQ(run({"easter", "2049", "--json"}).out, "{\"schema\": 1, \"easter\": \"2049-04-18\"}\n");
}

TEST_F(Companion, AScriptPricesWithItsOwnHolidaysOfTheYear) {
    // Whit Monday is a holiday of the built-in calendar but not of the example script.
    EXPECT_EQ(run({"day", "1996-05-27", "--script", exampleScript(), "--json"}).out,
              "{\"schema\": 1, \"day_type\": 0}\n");
    // 28 March 1997 is a Friday, so the -1 can only come from the holidays of the script. It is
    // Good Friday, a day that moves with Easter and has to be worked out for the year asked about.
    EXPECT_EQ(run({"day", "1997-03-28", "--script", exampleScript(), "--json"}).out,
              "{\"schema\": 1, \"day_type\": -1}\n");
    const Outcome script =
        run({"price", "1996-01-02 20:30:00", "1996-01-02 21:30:00", "--script", exampleScript(), "--json"});
    const Outcome builtin = run({"price", "1996-01-02 20:30:00", "1996-01-02 21:30:00", "--json"});
    EXPECT_EQ(script.status, 0) << script.err;
    // The hour crosses the change of band at 21:00 on a working day. Comparing the full JSON means
    // that the example script and the built-in tariff must agree on names, fees and segments as
    // well as on the sum.
    EXPECT_EQ(script.out, builtin.out);
}

TEST_F(Companion, CheckScriptShowsWhatTheMeterReads) {
    const Outcome o = run({"check-script", exampleScript()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("Tage des Jahres 1996"), std::string::npos) << o.out;
    // The ranges before the slash apply to working days, those after it to Saturdays, Sundays and
    // holidays. A band may have several ranges on one side.
    EXPECT_NE(o.out.find("2 Freizeittarif: 05:00-08:59, 18:00-20:59 / 02:00-20:59"), std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("3 Fern: 11,5 | 12,5 | 20 | 25 | 120"), std::string::npos) << o.out;
    const Outcome y1997 = run({"check-script", exampleScript(), "--year", "1997"});
    // The two March dates are Good Friday and Easter Monday of 1997, so this list depends on
    // --year.
    EXPECT_NE(y1997.out.find("Feiertage:      01.01.97, 28.03.97, 31.03.97"), std::string::npos) << y1997.out;

    const Outcome json = run({"check-script", exampleScript(), "--year", "1997", "--json"});
    EXPECT_NE(json.out.find("\"holidays\": [\"1997-01-01\", \"1997-03-28\", \"1997-03-31\"]"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"covered\": true"), std::string::npos);
}

TEST_F(Companion, CheckScriptFindsTheGapTheMeterFindsLater) {
    // Working days are covered in full, but the part after the slash stops at 11:59, which leaves
    // 12:00 to 23:59 without a band. iLand matches the .41 of the file name, so the gap is the
    // error reported.
    const std::string script = dir.write("QUENTARO.41",
                                         "[Allgemein]\niLand=41\nKostenTakt=0.1\n[Tarife]\n"
                                         "Tag=00:00-23:59/00:00-11:59\n[TarifZonen]\nNah=60\n")
                                   .string();
    // One answer: the refusal, as the meter gives it at its start, and nothing on standard output.
    const Outcome o = run({"check-script", script});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "Fehler in QUENTARO.41 Tarife\nOhne Tarif: 12:00–23:59 an Sa/So- und Feiertagen\n");
    EXPECT_EQ(o.out, "");
    const Outcome json = run({"check-script", script, "--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out, "");
    // With --json the refusal is JSON too and still goes to standard error. The line break inside
    // the message is escaped, hence the doubled backslash here.
    EXPECT_NE(json.err.find("\"error\": \"Fehler in QUENTARO.41 Tarife\\nOhne Tarif: 12:00–23:59"),
              std::string::npos)
        << json.err;
    // Pricing into the gap ends the same way.
    const Outcome price =
        run({"price", "1996-07-27 11:00:00", "1996-07-27 13:00:00", "--day-type", "-1", "--script", script});
    EXPECT_EQ(price.status, 1);
    // The interval crosses 12:00, where the Sa/So side has no band. The comparison is exact:
    // pricing gives only the first line, without the list of uncovered times that check-script
    // adds.
    EXPECT_EQ(price.err, "Fehler in QUENTARO.41 Tarife\n");
}

TEST_F(Companion, BadScriptsGiveTheMetersMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The first script has no tariff sections at all and still gets the message about its country
    // code. Where a second line follows, it quotes the entry as written and says what was
    // expected. Hours need two digits, so 0:00 is refused as well as 25:99. A script takes only a
    // point as decimal sign, unlike --kosten-takt, which accepts 0,23.
    const Case cases[] = {
        {"[Allgemein]\niLand=49\n", "Ländercode in QUENTARO.41 paßt nicht zum Filenamen\n"},
        {"[Allgemein]\niLand=41\n[Tarife]\nTag=0:00-23:59\n[TarifZonen]\nNah=60\n",
         "Fehler in QUENTARO.41 Abschnitt : Tarife, Parameter : Tag\n"
         "Tag=0:00-23:59: »0:00-23:59«: Zeitraum hh:mm-hh:mm erwartet, z. B. 09:00-11:59\n"},
        {"[Allgemein]\niLand=41\n[Tarife]\nVormittagstarif=25:99\n[TarifZonen]\nNah=60\n",
         "Fehler in QUENTARO.41 Abschnitt : Tarife, Parameter : Vormittagstarif\n"
         "Vormittagstarif=25:99: »25:99« ist keine Uhrzeit: hh:mm von 00:00 bis 23:59 erwartet\n"},
        {"[Allgemein]\niLand=41\nKostenTakt=0,12\n[Tarife]\nTag=00:00-23:59/00:00-23:59\n[TarifZonen]\nNah=60\n",
         "Fehler in QUENTARO.41 Abschnitt : Allgemein, Parameter : KostenTakt\n"
         "KostenTakt=0,12: Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 0.12\n"},
        {"[Allgemein]\niLand=41\n[Tarife]\nTag=00:00-23:59/00:00-23:59\n[Feiertage]\nTag1=32.13\n"
         "[TarifZonen]\nNah=60\n",
         "Fehler in QUENTARO.41 Abschnitt : Feiertage, Parameter : Tag1\n"
         "Tag1=32.13: den 32.13. gibt es nicht; Tag und Monat eines Datums erwartet, z. B. 24.12\n"},
        {"[Allgemein]\niLand=41\nReduziert=7\n[Tarife]\nTag=00:00-23:59/00:00-23:59\n[TarifZonen]\nNah=60\n",
         "Fehler in QUENTARO.41 Reduziert/Feiertage\nReduziert=7: Tagesregel 0 bis 4 erwartet\n"},
    };
    for (const Case& c : cases) {
        // The file name stays the same for all cases, because its ending is checked against iLand
        // and appears in the messages.
        const std::string script = dir.write("QUENTARO.41", c.text).string();
        const Outcome o = run({"check-script", script});
        EXPECT_EQ(o.status, 1) << c.text;
        EXPECT_EQ(o.err, c.message) << c.text;
        EXPECT_EQ(o.out, "") << c.text;
    }
}

TEST_F(Companion, ExitStatusOfUsageAndRefusals) {
    const std::string from = "1996-07-24 10:00:00";
    const std::string to = "1996-07-24 10:30:00";
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 means the command line could not be understood, status 1 that it was understood but
    // cannot be answered. So --zone x gives 2 and --zone 4 gives 1; easter Ostern gives 2 and
    // easter 2100 gives 1. A date that does not exist, such as 30 February, counts as the first
    // kind. --script together with --builtin is also a usage error, since they name two different
    // tariffs.
    const Case cases[] = {
        {{}, 2},
        {{"frob"}, 2},
        {{"price", from}, 2},
        {{"price", from, to, "more"}, 2},
        {{"price", "1996-07-24 10:00", to}, 2},
        {{"price", "1996-02-30 10:00:00", to}, 2},
        {{"price", from, to, "--zone", "x"}, 2},
        {{"price", from, to, "--zone"}, 2},
        {{"price", from, to, "--day-type", "1"}, 2},
        {{"price", from, to, "--zet-stunde", "-1"}, 2},
        {{"price", from, to, "--bogus"}, 2},
        {{"price", from, to, "--zone", "4"}, 1},
        {{"price", to, from}, 1},
        {{"price", from, to, "--script", "/nowhere/QUENTARO.49"}, 1},
        {{"price", from, to, "--script", "tarif.txt"}, 1},
        {{"price", from, to, "--script", "QUENTARO.49", "--builtin"}, 2},
        {{"easter", "2100"}, 1},
        {{"easter", "Ostern"}, 2},
        {{"price", from, to}, 0},
        {{"price", from, to, "--day-type", "Feiertag", "--zone", "3"}, 0},
        {{"--help"}, 0},
        {{"check-script", "--help"}, 0},
        {{"--version"}, 0},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.args);
        std::string line;
        for (const std::string& a : c.args) {
            line += a + " ";
        }
        EXPECT_EQ(o.status, c.status) << line << "\n" << o.err;
        // Standard error must be empty exactly when the status is 0, so help and version may not
        // write there and a refusal may not be silent.
        EXPECT_EQ(o.err.empty(), c.status == 0) << line;
    }
    // Before 30 December 1899 the day numbers count the time of day away from zero; the order
    // of two moments is still the order of the clock.
    const Outcome early = run({"price", "1899-12-29 08:50:00", "1899-12-29 09:10:00", "--json"});
    EXPECT_EQ(early.status, 0) << early.err;
    EXPECT_NE(early.out.find("\"telephone_seconds\": 1200"), std::string::npos) << early.out;
    EXPECT_EQ(run({"price", "1899-12-29 09:10:00", "1899-12-29 08:50:00"}).status, 1);
    // The interval is ten years and a day and a half, just over the limit.
    EXPECT_EQ(run({"price", "1889-12-28 00:00:00", "1899-12-29 12:00:00"}).err,
              "Der Zeitraum ist länger als zehn Jahre.\n");
    EXPECT_EQ(run({"price", from, to, "--zone", "4"}).err,
              "Die Zone 4 gibt es in diesem Tarif nicht; er hat die Zonen 0 bis 3.\n");
    EXPECT_NE(run({"price", from, to, "--bogus"}).err.find("Unbekannte Option »--bogus«"), std::string::npos);
}

}  // namespace
}  // namespace quentaro::cli
