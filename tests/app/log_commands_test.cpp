// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_table.hpp"
#include "companion_run.hpp"
#include "records/session_log.hpp"
#include "regional/number_text.hpp"
#include "settings/profile_file.hpp"
#include "support/fake_clock.hpp"
#include "support/regional.hpp"
#include "support/temp_dir.hpp"

namespace quentaro::cli {
namespace {

// Runs the companion's commands that read a data folder (log, sums, export and status) and
// compares their text, CSV and JSON with exact expectations. The fixture creates a log with three
// sessions in July 1996, and run() adds the folder to the arguments unless a test brings its own.
// Tests then add sessions, side file entries or settings before running a command again, so the
// order of steps within a test matters. The clock stands at 25 July 1996, 10:00, which decides the
// month, the day count and the projections of status.
class LogCommands : public ::testing::Test {
  protected:
    // The three sessions differ on purpose: 600 s with a blank tag, 30 s with the tag NET, which
    // counts as shorter than a minute, and 61 s from 23:59:59, which ends on the next day at
    // 00:01:00. The log must be created before the first write.
    void SetUp() override {
        const auto log = dir / "QUENTARO.LOG";
        ASSERT_TRUE(CreateLog(log, FromCivil(1996, 7, 1)));
        write(FromCivil(1996, 7, 2, 20, 0, 0), 600, "");
        write(FromCivil(1996, 7, 3, 21, 0, 0), 30, "NET");
        write(FromCivil(1996, 7, 24, 23, 59, 59), 61, "");
    }
    // Raw amounts are ten-thousandths: telephone 1200 is 0.1200 and online 738 is 0.0738. The
    // regional text rounds them to 0,12 and 0,07.
    void write(OleDate start, double seconds, const char* tag) {
        ASSERT_EQ(WriteLogRecord(dir / "QUENTARO.LOG", start, start + Seconds(seconds), Money::FromRaw(1200),
                                 Money::FromRaw(738), tag, start),
                  LogWriteResult::Written);
    }
    // With withDir false the arguments go through unchanged, for tests that leave out --dir or
    // give a folder of their own.
    Outcome run(std::vector<std::string> args, bool withDir = true) {
        if (withDir) {
            args.push_back("--dir");
            args.push_back(dir.path().string());
        }
        return RunCompanion(args, env, clock);
    }
    // Every file of the data directory with its bytes, to show that nothing was written.
    std::map<std::string, std::string> files() const {
        // Keyed by name, so the unspecified order of the directory iterator plays no part, and a
        // file added or removed shows up as well as a changed one.
        std::map<std::string, std::string> m;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            m[e.path().filename().string()] = dir.read(e.path().filename().string());
        }
        return m;
    }

    test::TempDir dir;
    test::FakeClock clock{FromCivil(1996, 7, 25, 10, 0, 0)};
    CliEnvironment env;  // German regional settings, no settings file
};

TEST_F(LogCommands, LogListsEveryRecord) {
    const Outcome o = run({"log"});
    EXPECT_EQ(o.status, 0) << o.err;
    // The online cost comes before the telephone cost. The tag column is three characters wide, so
    // a blank tag leaves spaces at the end of the line. The end has no date: 00:01:00 in the last
    // line is on 25 July.
    EXPECT_EQ(o.out,
              "02.07.96 20:00:00 - 20:10:00   0,07 DM / 0,12 DM    \n"
              "03.07.96 21:00:00 - 21:00:30   0,07 DM / 0,12 DM NET\n"
              "24.07.96 23:59:59 - 00:01:00   0,07 DM / 0,12 DM    \n");
    const Outcome json = run({"log", "--json"});
    // The JSON carries the amounts with four decimals as strings, the blank tag as an empty string
    // and the unknown volume as null.
    EXPECT_TRUE(json.out.starts_with(
        "{\"schema\": 1, \"records\": [{\"start\": \"1996-07-02 20:00:00\", \"end\": "
        "\"1996-07-02 20:10:00\", \"seconds\": 600, \"telephone\": \"0.1200\", \"online\": "
        "\"0.0738\", \"tag\": \"\", \"received_bytes\": null, \"sent_bytes\": null}, "))
        << json.out;
    EXPECT_NE(json.out.find("\"tag\": \"NET\""), std::string::npos) << json.out;
    EXPECT_TRUE(json.out.ends_with(
        "\"tag\": \"\", \"received_bytes\": null, \"sent_bytes\": null}], \"skipped\": 0}\n"))
        << json.out;
}

TEST_F(LogCommands, LogNotesDamagedRecords) {
    std::string bytes = dir.read("QUENTARO.LOG");
    std::fill_n(bytes.begin() + 35, 8, '\xFF');  // the first session's start becomes NaN
    // The file keeps its length, so the header and the other two records stay where they were and
    // remain readable.
    dir.write("QUENTARO.LOG", bytes);
    const Outcome o = run({"log"});
    // A damaged record is no failure of the command: it is left out and counted in the last line.
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(o.out.starts_with("03.07.96")) << o.out;
    EXPECT_TRUE(o.out.ends_with("(1 beschädigter Eintrag übersprungen)\n")) << o.out;
}

TEST_F(LogCommands, SumsPrintsTheLinesOfTheViewer) {
    // The range leaves out the session of 2 July. What remains is the blank tag's 61 s, summed
    // under ZET and not short, and the 30 s of NET, which are short.
    const Outcome o = run({"sums", "1996-07-03", "1996-07-24"});
    EXPECT_EQ(o.status, 0) << o.err;
    // The total adds the exact amounts and rounds once: 2 x 0.0738 = 0.1476 gives 0,15 DM,
    // although the two lines above show 0,07 DM each.
    EXPECT_EQ(o.out,
              " \n"
              "Anzahl-Einträge/davon < 1 Min   Online Telefon (o.Monat)\n"
              " \n"
              "Summe ZET   1 / 0   0,07 DM   0,12 DM\n"
              "Summe NET   1 / 1   0,07 DM   0,12 DM\n"
              "---  03.07.96 - 24.07.96---\n"
              "GesamtSumme    2 / 1   0,15 DM   0,24 DM\n");
    EXPECT_EQ(run({"sums", "1996-08-01", "1996-08-31"}).out, "Keine Einträge gefunden\n");
    const Outcome json = run({"sums", "1996-07-01", "1996-07-02", "--json"});
    // In the sums an unknown volume counts as 0 bytes, where the listing of the same session has
    // null.
    EXPECT_EQ(json.out,
              "{\"schema\": 1, \"from\": \"1996-07-01\", \"to\": \"1996-07-02\", \"found\": true, \"rows\": "
              "[{\"tag\": \"\", "
              "\"count\": 1, \"short\": 0, \"online\": \"0.0738\", \"telephone\": \"0.1200\", "
              "\"received_bytes\": 0, \"sent_bytes\": 0}], \"total\": "
              "{\"tag\": "
              "\"\", \"count\": 1, \"short\": 0, \"online\": \"0.0738\", \"telephone\": \"0.1200\", "
              "\"received_bytes\": 0, \"sent_bytes\": 0}}\n");
}

// Days and moments come in the ISO form or in the regional short form; a day that is none in
// either form is refused with both forms named.
TEST_F(LogCommands, DatesInTheRegionalShortFormAsWellAsIso) {
    const Outcome iso = run({"sums", "1996-07-03", "1996-07-24"});
    EXPECT_EQ(run({"sums", "03.07.96", "24.07.96"}).out, iso.out);
    // The two forms may be mixed in one call, and the regional one needs no leading zeros.
    EXPECT_EQ(run({"sums", "3.7.96", "1996-07-24"}).out, iso.out);
    EXPECT_EQ(run({"export", "--from", "24.07.96", "--to", "24.07.96"}).out,
              run({"export", "--from", "1996-07-24", "--to", "1996-07-24"}).out);
    // In turn: a day the month does not have, a missing year, a part too many, foreign separators
    // and order, a time where a day is asked for, and an ISO date without its leading zero.
    for (const char* refused : {"31.02.96", "24.07", "24.07.96.1", "07/24/96", "24.07.96 10:00", "1996-7-24"}) {
        const Outcome o = run({"sums", refused, "1996-07-24"});
        EXPECT_EQ(o.status, kExitUsage) << refused;
        EXPECT_NE(o.err.find("JJJJ-MM-TT oder 01.10.26"), std::string::npos) << refused << ": " << o.err;
    }
    // In the order and century of the settings: a Swiss year has four digits.
    env.regional = test::SwissSettings();
    // Only the first 40 bytes are compared. They end within the heading, before the dates and
    // amounts that Swiss settings write differently, and still tell a table from the line for an
    // empty range or the empty output of an error.
    EXPECT_EQ(run({"sums", "03.07.1996", "24.07.1996"}).out.substr(0, 40), iso.out.substr(0, 40));
}

TEST_F(LogCommands, TheSideFileAddsBytesAndTheRealLength) {
    // An autumn session: 80 real minutes from 01:58 summer time, its end stamp 02:18 winter time.
    const OleDate autumn = FromCivil(1996, 10, 27, 1, 58, 0);
    ASSERT_EQ(WriteLogRecord(dir / "QUENTARO.LOG", autumn, FromCivil(1996, 10, 27, 2, 18, 0),
                             Money::FromRaw(38400), Money::FromRaw(59700), "", autumn),
              LogWriteResult::Written);
    // The entry is found by the session's start, so it must be the same moment as in the log. 4800
    // s are the 80 real minutes, whereas the two stamps are only 20 minutes apart.
    ASSERT_TRUE(WriteSessionExtras(dir / "QUENTARO.LXT", autumn, {4800.0, 123456789, 4321, std::nullopt}));
    // A session of 30 s stamped as 90 s: the stored real length decides that it is short.
    const OleDate stepped = FromCivil(1996, 10, 28, 9, 0, 0);
    ASSERT_EQ(WriteLogRecord(dir / "QUENTARO.LOG", stepped, stepped + Seconds(90), Money::FromRaw(1200),
                             Money::FromRaw(738), "", stepped),
              LogWriteResult::Written);
    // Only the real length is known here; the volume stays empty.
    ASSERT_TRUE(WriteSessionExtras(dir / "QUENTARO.LXT", stepped, {30.0, std::nullopt, std::nullopt, std::nullopt}));

    // The seconds column follows the side file, not the stamps: 4800 instead of 1200, and 30
    // instead of 90. The unknown volume of the second session gives two empty fields.
    EXPECT_EQ(run({"export", "--from", "1996-10-01"}).out,
              "start,end,seconds,online,telephone,tag,received_bytes,sent_bytes\r\n"
              "1996-10-27 01:58:00,1996-10-27 02:18:00,4800,5.9700,3.8400,\"   \",123456789,4321\r\n"
              "1996-10-28 09:00:00,1996-10-28 09:01:30,30,0.0738,0.1200,\"   \",,\r\n");
    const Outcome json = run({"log", "--json"});
    EXPECT_NE(
        json.out.find(
            "\"end\": \"1996-10-27 02:18:00\", \"seconds\": 4800, \"telephone\": \"3.8400\", "
            "\"online\": \"5.9700\", \"tag\": \"\", \"received_bytes\": 123456789, \"sent_bytes\": 4321}"),
        std::string::npos)
        << json.out;
    const Outcome sums = run({"sums", "1996-10-27", "1996-10-28", "--json"});
    // Online 5.9700 + 0.0738 = 6.0438, telephone 3.8400 + 0.1200 = 3.9600. One session is short
    // because of its stored 30 s, and its missing volume adds nothing to the bytes.
    EXPECT_NE(sums.out.find("\"total\": {\"tag\": \"\", \"count\": 2, \"short\": 1, \"online\": \"6.0438\", "
                            "\"telephone\": \"3.9600\", \"received_bytes\": 123456789, \"sent_bytes\": 4321}"),
              std::string::npos)
        << sums.out;
    // The viewer's sums end each line with the volume once a session of the range has bytes.
    const Outcome text = run({"sums", "1996-10-27", "1996-10-28"});
    EXPECT_NE(text.out.find("Online Telefon (o.Monat) Volumen\n"), std::string::npos) << text.out;
    // 123456789 + 4321 = 123461110 bytes, shown as 123,5 MB with a megabyte of 1000000 bytes.
    EXPECT_NE(text.out.find("GesamtSumme    2 / 1   6,04 DM   3,96 DM   123,5 MB\n"), std::string::npos) << text.out;
    // Without the side file the end before the start still is no short session: it cost something.
    std::filesystem::remove(dir / "QUENTARO.LXT");
    EXPECT_NE(run({"sums", "1996-10-27", "1996-10-27", "--json"}).out.find("\"count\": 1, \"short\": 0"),
              std::string::npos);
}

TEST_F(LogCommands, ExportWritesCsv) {
    // Lines end in CR LF. The blank tag is quoted so that its three spaces are kept, and the two
    // commas at the end hold the empty volume fields. The session across midnight has the next day
    // in its end.
    EXPECT_EQ(run({"export", "--from", "1996-07-03"}).out,
              "start,end,seconds,online,telephone,tag,received_bytes,sent_bytes\r\n"
              "1996-07-03 21:00:00,1996-07-03 21:00:30,30,0.0738,0.1200,NET,,\r\n"
              "1996-07-24 23:59:59,1996-07-25 00:01:00,61,0.0738,0.1200,\"   \",,\r\n");
    const Outcome upTo = run({"export", "--to", "1996-07-02"});
    // The heading and the one session of 2 July, as the upper bound includes its day.
    EXPECT_EQ(std::count(upTo.out.begin(), upTo.out.end(), '\n'), 2) << upTo.out;

    // A start within the last second of the day, listed as 23:59:59, belongs to that day.
    write(FromCivil(1996, 7, 24, 23, 59, 59) + Seconds(0.4), 30, "NET");
    const Outcome lastDay = run({"export", "--from", "1996-07-24", "--to", "1996-07-24"});
    // The heading and two sessions, the fixture's at 23:59:59 and the one 0.4 s later.
    EXPECT_EQ(std::count(lastDay.out.begin(), lastDay.out.end(), '\n'), 3) << lastDay.out;
    const Outcome all = run({"export"});
    // The heading, the fixture's three sessions and the added one.
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 5) << all.out;
}

// The form for a spreadsheet of the user's region: fields by ";", decimal commas and the
// regional short dates, every decimal the amount has, a German header. An amount with its comma
// is quoted, so that an import splitting at commas as well keeps it whole.
TEST_F(LogCommands, RegionalExportIsWhatAGermanSpreadsheetReads) {
    // The tag contains the separator of the regional form, so it has to be quoted there to remain
    // one field.
    write(FromCivil(1996, 7, 25, 9, 0, 0), 1860, "A;B");
    EXPECT_EQ(run({"export", "--from", "03.07.96", "--regional"}).out,
              "Beginn;Ende;Sekunden;Online;Telefon;Kennung;Empfangene Bytes;Gesendete Bytes\r\n"
              "03.07.96 21:00:00;03.07.96 21:00:30;30;\"0,0738\";\"0,12\";NET;;\r\n"
              "24.07.96 23:59:59;25.07.96 00:01:00;61;\"0,0738\";\"0,12\";\"   \";;\r\n"
              "25.07.96 09:00:00;25.07.96 09:31:00;1860;\"0,0738\";\"0,12\";\"A;B\";;\r\n");
    // The machine form stays the default.
    EXPECT_TRUE(run({"export"}).out.starts_with("start,end,seconds,"));
    env.regional = test::SwissSettings();
    const Outcome swiss = run({"export", "--from", "1996-07-25", "--regional"});
    // With a decimal point the amounts need no quotes, and the year has four digits. Both follow
    // from the settings, not from the option.
    EXPECT_NE(swiss.out.find("\r\n25.07.1996 09:00:00;25.07.1996 09:31:00;1860;0.0738;0.12;"), std::string::npos)
        << swiss.out;
    // The two options ask for different forms of output, so together they are a usage error that
    // names --regional.
    const Outcome json = run({"export", "--regional", "--json"});
    EXPECT_EQ(json.status, kExitUsage);
    EXPECT_NE(json.err.find("--regional"), std::string::npos) << json.err;
}

TEST_F(LogCommands, StatusShowsTheAccountAndTheProjection) {
    ProfileFile ini(dir / "Quentaro.INI");
    // Numbers in the settings file use a decimal point whatever the region, and may have a leading
    // blank or no zero before the point. OnlineZeit is in days: .5 is the 12 hours expected below.
    const std::map<std::string, std::string> konto = {
        {"LastVisit", NumberTextDays(FromCivil(1996, 7, 24, 8, 0, 0))},
        {"Quentaro", " 20.5"},
        {"Budget", " 105"},
        {"TelKonto", " 30"},
        {"OnlineZeit", " .5"},
    };
    for (const auto& [key, value] : konto) {
        ASSERT_TRUE(ini.write("KontoStand", key, value));
    }
    ASSERT_TRUE(ini.write("Anzeige", "iLand", "0"));
    ASSERT_TRUE(ini.write("Tarife", "ZetTarif", " 9.95"));
    ASSERT_TRUE(ini.write("Tarife", "TelTarif", " 24.6"));
    ASSERT_TRUE(ini.write("Tarife", "ZetStunde", " 2.95"));
    // Taken after the settings are written, so that a later difference can only come from a
    // command or from a change the test has not undone.
    const auto before = files();

    Outcome o = run({"status"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("Kontostand ZET, Juli 1996\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Online:        20,50 DM\nTelefon:       30,00 DM\nZusammen:      50,50 DM\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("Online-Zeit:   0 12:00:00\n"), std::string::npos) << o.out;
    // The bill so far, the fees in full: 20.50 + 30.00 = 50.50, 48 % of 105.
    EXPECT_NE(o.out.find("Budget:        105,00 DM, verbraucht 50,50 DM = 48% am 25. Tag\n"),
              std::string::npos)
        << o.out;

    o = run({"status", "--json"});
    // No billing day is set, so the period is the calendar month of the last visit.
    EXPECT_NE(o.out.find("\"month\": \"1996-07\", \"month_closed\": false, "
                         "\"period\": {\"from\": \"1996-07-01\", \"to\": \"1996-07-31\"}"),
              std::string::npos)
        << o.out;
    // Half a day of online time: 0.5 x 86400 s.
    EXPECT_NE(o.out.find("\"online_seconds\": 43200"), std::string::npos) << o.out;
    // 50.50 of 105 is 48.1 %, given as the whole number 48.
    EXPECT_NE(o.out.find("\"budget_usage\": \"50.5000\", \"budget_percent\": 48"), std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("\"alerts_fired\": []"), std::string::npos) << o.out;

    // In August the July account waits for the meter's next start to close it.
    clock.set(FromCivil(1996, 8, 2, 9, 0, 0));
    o = run({"status", "--json"});
    EXPECT_NE(o.out.find("\"month\": \"1996-07\", \"month_closed\": true"), std::string::npos) << o.out;
    // A closed month is not extrapolated: its projection is simply what was spent, 20.50 + 30.00.
    EXPECT_NE(o.out.find("\"projected_total\": \"50.5000\""), std::string::npos) << o.out;

    ASSERT_TRUE(ini.write("KontoStand", "Budget", " 0"));
    o = run({"status", "--json"});
    // Without a budget there is nothing to divide by, so the share is null and not 0.
    EXPECT_NE(o.out.find("\"budget_percent\": null"), std::string::npos) << o.out;
    // The budget goes back to its old text, since the comparison with the snapshot is byte for
    // byte.
    ASSERT_TRUE(ini.write("KontoStand", "Budget", " 105"));
    EXPECT_EQ(files(), before) << "the commands write nothing";

    // The alerts the meter sent, in the month shown (here the closed July).
    ASSERT_TRUE(ini.write({{"Budgetwarnungen", "Monat", "199607"}, {"Budgetwarnungen", "Gemeldet", "80"}}));
    o = run({"status", "--json"});
    // The clock is in August by now, but the stored month 199607 is the one shown, so its alert is
    // listed.
    EXPECT_NE(o.out.find("\"alerts_fired\": [\"80\"]"), std::string::npos) << o.out;
}

// Billing day 15 and a plan of 10 MB with blocks at 1,00: status names the period by its dates
// and shows its volume; without a plan the volume is only counted.
TEST_F(LogCommands, StatusShowsTheVolumeOfTheBillingPeriod) {
    ProfileFile ini(dir / "Quentaro.INI");
    ASSERT_TRUE(ini.write({{"Anzeige", "iLand", "0"},
                           {"KontoStand", "LastVisit", NumberTextDays(FromCivil(1996, 7, 20, 8, 0, 0))},
                           {"KontoStand", "Quentaro", " 11"},
                           {"KontoStand", "Budget", " 105"},
                           {"KontoStand", "VolumenEmpfangen", "11000000"},
                           {"KontoStand", "VolumenGesendet", "1000000"},
                           {"KontoStand", "Volumenkosten", " 1"},
                           {"Abrechnung", "Stichtag", "15"},
                           {"Datentarif", "Inklusive", "10"},
                           {"Datentarif", "Blockgroesse", "5"},
                           {"Datentarif", "Blockpreis", " 1"}}));
    Outcome o = run({"status", "--json"});
    EXPECT_EQ(o.status, 0) << o.err;
    // The period runs from billing day to the eve of the next one, here 31 days across the end of
    // July. It holds both the last visit and the clock's 25 July.
    EXPECT_NE(o.out.find("\"period\": {\"from\": \"1996-07-15\", \"to\": \"1996-08-14\"}"), std::string::npos)
        << o.out;
    // 25 July 10:00: 10 5/12 of 31 days have passed.
    EXPECT_NE(o.out.find("\"volume\": {\"used_bytes\": 12000000, \"included_bytes\": 10000000, "
                         "\"projected_bytes\": 35712000, \"cost\": \"1.0000\"}"),
              std::string::npos)
        << o.out;
    o = run({"status"});
    // The heading names the month in which the period begins and adds its dates.
    EXPECT_NE(o.out.find("Kontostand ZET, Juli 1996 (15.07.96 - 14.08.96)\n"), std::string::npos) << o.out;
    // Used are 11 + 1 = 12 MB of 10, so 120 %. The projection is 12000000 x 31 / (10 5/12) =
    // 35712000 bytes, shown as 35,7 MB.
    EXPECT_NE(o.out.find("Volumen:       12,0 MB von 10,0 MB (120%), Hochrechnung 35,7 MB, Zusatzvolumen "
                         "1,00 DM\n"),
              std::string::npos)
        << o.out;

    // Only the received bytes count now, so 12000000 becomes 11000000. With no included volume the
    // text line has no share, projection or extra cost.
    ASSERT_TRUE(ini.write({{"Datentarif", "Inklusive", "0"}, {"Datentarif", "Zaehlen", "empfangen"}}));
    o = run({"status", "--json"});
    EXPECT_NE(o.out.find("\"used_bytes\": 11000000, \"included_bytes\": 0"), std::string::npos) << o.out;
    EXPECT_NE(run({"status"}).out.find("Volumen:       11,0 MB\n"), std::string::npos);
}

// The block past the included volume is billed on top of the online fee: with the free hours
// unused (the online account below the fee) it still adds its price to the spending, the budget
// share and the projection; the same account without the block shows the fees alone.
TEST_F(LogCommands, StatusCountsTheBlocksOnTopOfTheUnusedFreeHours) {
    ProfileFile ini(dir / "Quentaro.INI");
    // 9,95 fee less 5 free hours at 2,95, plus a block at 1,00: -3,80.
    ASSERT_TRUE(ini.write({{"Anzeige", "iLand", "0"},
                           {"KontoStand", "LastVisit", NumberTextDays(FromCivil(1996, 7, 20, 8, 0, 0))},
                           {"KontoStand", "Quentaro", " -3.8"},
                           {"KontoStand", "TelKonto", " 24.6"},
                           {"KontoStand", "Budget", " 50"},
                           {"KontoStand", "VolumenEmpfangen", "12000000"},
                           {"KontoStand", "VolumenGesendet", "0"},
                           {"KontoStand", "Volumenkosten", " 1"},
                           {"Tarife", "ZetTarif", " 9.95"},
                           {"Tarife", "ZetStunde", " 2.95"},
                           {"Tarife", "TelTarif", " 24.6"},
                           {"Datentarif", "Inklusive", "10"},
                           {"Datentarif", "Blockgroesse", "5"},
                           {"Datentarif", "Blockpreis", " 1"}}));
    Outcome o = run({"status"});
    EXPECT_EQ(o.status, 0) << o.err;
    // Without the block the account stands at -3.80 - 1.00 = -4.80, below the fee, so the fee of
    // 9.95 counts, and the block comes on top: 10.95. Adding the block before comparing with the
    // fee would lose it in the unused free hours.
    EXPECT_NE(o.out.find("Online:        10,95 DM\nTelefon:       24,60 DM\nZusammen:      35,55 DM\n"),
              std::string::npos)
        << o.out;
    // 10.95 + 24.60 = 35.55, which is 71.1 % of the budget of 50.
    EXPECT_NE(o.out.find("verbraucht 35,55 DM = 71% am"), std::string::npos) << o.out;
    o = run({"status", "--json"});
    EXPECT_NE(o.out.find("\"online\": \"10.9500\""), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\"budget_usage\": \"35.5500\""), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\"cost\": \"1.0000\""), std::string::npos) << o.out;

    // The same account with 9 MB, inside the included 10: no block, so the account is lower by its
    // price of 1.00.
    ASSERT_TRUE(ini.write({{"KontoStand", "Quentaro", " -4.8"},
                           {"KontoStand", "VolumenEmpfangen", "9000000"},
                           {"KontoStand", "Volumenkosten", " 0"}}));
    o = run({"status"});
    // The online fee alone, 9.95 + 24.60 = 34.55.
    EXPECT_NE(o.out.find("Online:        9,95 DM\nTelefon:       24,60 DM\nZusammen:      34,55 DM\n"),
              std::string::npos)
        << o.out;
}

TEST_F(LogCommands, StatusOfAnotherSettingsFileCarriesItsTag) {
    ProfileFile ini(dir / "NETCOM.INI");
    ASSERT_TRUE(ini.write("KontoStand", "Quentaro", " 1"));
    // --ini gets the bare file name, which is looked up in the data folder given with --dir.
    const Outcome o = run({"status", "--ini", "NETCOM.INI"});
    EXPECT_EQ(o.status, 0) << o.err;
    // NETCOM.INI leads to the tag NET, where the default settings file gives ZET. It holds no last
    // visit, and the month shown is that of the clock.
    EXPECT_TRUE(o.out.starts_with("Kontostand NET, Juli 1996\n")) << o.out;
    const Outcome bad = run({"status", "--ini", "NIX.INI"});
    EXPECT_EQ(bad.status, kExitRefused);
    EXPECT_NE(bad.err.find("NIX.INI"), std::string::npos) << bad.err;
}

TEST_F(LogCommands, RefusesWithoutADataDirectoryOrLog) {
    // Neither the arguments nor the environment name a folder, so the error has to point to the
    // option.
    Outcome o = run({"log"}, false);
    EXPECT_EQ(o.status, kExitRefused);
    EXPECT_NE(o.err.find("--dir"), std::string::npos) << o.err;

    std::filesystem::remove(dir / "QUENTARO.LOG");
    o = run({"sums", "1996-07-01", "1996-07-31"});
    EXPECT_EQ(o.status, kExitRefused);
    EXPECT_NE(o.err.find("QUENTARO.LOG"), std::string::npos) << o.err;
    // Reading must not bring a missing log into being; an empty one would turn the refusal into a
    // range without entries.
    EXPECT_FALSE(std::filesystem::exists(dir / "QUENTARO.LOG"));

    o = run({"log", "--dir", (dir / "nowhere").string()}, false);
    EXPECT_EQ(o.status, kExitRefused);
}

TEST_F(LogCommands, AnOptionWithoutItsValueIsAUsageError) {
    // The parser would take the next option as the folder.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"status", "--dir", "--json"}, {"status", "--json", "--dir"},
          {"sums", "1996-07-01", "1996-07-31", "--dir", "--help"}}) {
        const Outcome o = run(args, false);
        EXPECT_EQ(o.status, kExitUsage) << args.back();
        // In the last row --help stands where the folder belongs, and it must not print the help
        // either.
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find("Der Option »--dir« fehlt ihr Wert (VERZEICHNIS)."), std::string::npos) << o.err;
        // The error is JSON whenever --json was typed, even in the place of the missing value as
        // in the first row. The last row has none and gets text.
        EXPECT_EQ(o.err.starts_with("{"), args[1] == "--json" || args[2] == "--json") << o.err;
    }
    // An option's value that only looks like one is given with "=".
    EXPECT_EQ(run({"log", "--dir=" + dir.path().string(), "--json"}, false).status, kExitDone);
}

TEST_F(LogCommands, HelpIsTextAlsoWithJson) {
    // No folder is given: the help must come before the command looks for its data.
    const Outcome o = run({"status", "--help", "--json"}, false);
    EXPECT_EQ(o.status, kExitDone);
    EXPECT_TRUE(o.out.starts_with("Aufruf: quentaro status")) << o.out;
    EXPECT_EQ(o.err, "");
}

TEST_F(LogCommands, AFolderWhoseNameIsNotUtf8IsFoundAndNamedByItsBytes) {
    // The bytes FF and FE occur in no valid UTF-8 text, so a detour through Unicode strings would
    // lose them and miss the folder.
    const std::string name = "Daten\xFF\xFE";
    const std::filesystem::path folder = dir.path() / name;
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(dir / "QUENTARO.LOG", folder / "QUENTARO.LOG");
    const Outcome o = run({"log", "--dir", folder.string()}, false);
    EXPECT_EQ(o.status, kExitDone) << o.err;
    EXPECT_NE(o.out.find("02.07.96"), std::string::npos) << o.out;

    const std::string missing = (dir.path() / "Fehlt\xFF").string();
    const Outcome text = run({"log", "--dir", missing}, false);
    // The text message repeats the name byte for byte.
    EXPECT_EQ(text.err, "Das Verzeichnis »" + missing + "« gibt es nicht.\n");
    // JSON holds text only: the byte that is no UTF-8 is written as \xFF.
    const Outcome json = run({"log", "--dir", missing, "--json"}, false);
    // The four backslashes of the literal are two in the output, which is how JSON escapes the
    // single one of \xFF.
    EXPECT_NE(json.err.find("Fehlt\\\\xFF« gibt es nicht."), std::string::npos) << json.err;
}

}  // namespace
}  // namespace quentaro::cli
