// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/tariff_script.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/fatal_error.hpp"
#include "support/temp_dir.hpp"
#include "tariff/builtin_tariff.hpp"
#include "tariff/day_classification.hpp"
#include "tariff/find_band.hpp"
#include "tariff/interval_cost.hpp"
#include "tariff/load_tariff.hpp"

namespace quentaro {
namespace {

// Runs script texts through LoadTariffScript and compares the tables, zone list and unit price, or
// the text of the FatalError, with what is expected. Most tests change one section of a
// ScriptText, join it with text() and hand it to the fixture's load(), which goes through a real
// file in a temporary directory; failure() does the same and returns the message. The last two
// tests call ParseBandValue and ParseSpecialDay directly, without a file. Holidays in a script
// carry no year, so the loading date decides it, and the dates expected here lie in 1996.
const OleDate kToday = FromCivil(1996, 7, 24, 10, 0, 0);

// A small valid script; each test replaces the section it is about.
struct ScriptText {
    // iLand has to equal the country that load() passes by default, or loading ends at the country
    // check before any other section matters.
    std::string allgemein = "iLand=41\nKostenTakt=0.10\nReduziert=3\n";
    // Times before the slash hold for workdays, those after it for reduced days. Two bands mean
    // that each line in zonen needs two prices.
    std::string tarife = "Tag=06:00-21:59/08:00-19:59\nNacht=22:00-05:59/20:00-07:59\n";
    std::string feiertage = "Neujahr=01.01\n";
    // Empty by default, so its header stands in the text without entries, which the loader
    // accepts.
    std::string sondertage;
    std::string zonen = "Nah=60|120\nFern=20|40\n";

    // Each section string has to end with a newline; otherwise the next header would be glued to
    // the last entry and no longer stand on its own line.
    std::string text() const {
        return "[Allgemein]\n" + allgemein + "[Tarife]\n" + tarife + "[Feiertage]\n" + feiertage +
               "[Sondertage]\n" + sondertage + "[TarifZonen]\n" + zonen;
    }
};

// Holds the three outputs that LoadTariffScript fills through references, so that a test can take
// them as one value.
struct Loaded {
    TariffTables tables;
    ZoneList zones;
    Money kostenTakt;
};

class TariffScript : public ::testing::Test {
  protected:
    // The name serves twice: as the file written to the directory and as the script name that
    // appears in error messages. A FatalError passes through to the caller.
    Loaded load(const std::string& text, int16_t country = 41, const char* name = "QUENTARO.41") {
        const ProfileFile script(dir.write(name, text));
        Loaded l;
        LoadTariffScript(l.tables, l.zones, l.kostenTakt, script, country, name, kToday);
        return l;
    }
    // The message of the failure that loading the text ends with.
    std::string failure(const std::string& text, int16_t country = 41) {
        // Only FatalError is turned into text; another exception type leaves the function and
        // fails the test.
        try {
            load(text, country);
        } catch (const FatalError& e) {
            return e.what();
        }
        // A load that succeeds against expectation returns this word, so the comparison with the
        // expected message fails visibly.
        return "loaded";
    }
    // Several tests load repeatedly under one file name and depend on write() replacing the
    // earlier content.
    test::TempDir dir;
};

TEST_F(TariffScript, TheExampleScriptPricesLikeTheBuiltinTariffOfJanuary1996) {
    const ProfileFile script(std::string(QUENTARO_DATA) + "/examples/QUENTARO.49");
    Loaded s;
    // Both loads get the same date, so that holidays resolve to the same year and the built-in
    // tariff is the one of 1996.
    LoadTariffScript(s.tables, s.zones, s.kostenTakt, script, 49, "QUENTARO.49", FromCivil(1996, 1, 1));
    Loaded b;
    LoadBuiltinTariff(b.tables, b.zones, b.kostenTakt, FromCivil(1996, 1, 1));

    EXPECT_EQ(s.kostenTakt, b.kostenTakt);
    EXPECT_EQ(s.zones, b.zones);
    EXPECT_EQ(s.tables.SecondsPerUnit, b.tables.SecondsPerUnit);
    EXPECT_EQ(s.tables.BandNames, b.tables.BandNames);
    EXPECT_EQ(s.tables.BandCount, 5);
    EXPECT_EQ(s.tables.DayTypeCount, 3);
    // The same band at every minute of an ordinary and of a reduced day.
    for (const DayType dayType : {DayType::Werktag, DayType::SaSo}) {
        // The running minute goes beyond 59 and FromCivil carries it into the hours: 605 stands
        // for 10:05. The 30 seconds put the moment in the middle of the minute, away from its
        // edges.
        for (int minute = 0; minute < 24 * 60; ++minute) {
            const OleDate moment = FromCivil(1996, 7, 24, 0, minute, 30);
            // ASSERT ends the test at the first minute that differs instead of reporting up to
            // 1440 of them for each day type.
            ASSERT_EQ(FindBand(s.tables, moment, dayType).band, FindBand(b.tables, moment, dayType).band)
                << minute;
        }
    }
    // The same costs for sessions of every band and across band changes.
    const PricingParams p{s.kostenTakt, Money::FromRaw(29500), 20, 25};
    struct Session {
        int fromHour, fromMinute, minutes;
        DayType dayType;
    };
    // The second session runs from 11:50 to 12:10 and so crosses the band change at noon; the last
    // one starts at 23:00 and ends at 00:30 on the next day.
    const Session sessions[] = {{10, 0, 30, DayType::Werktag},  {11, 50, 20, DayType::Werktag},
                                {20, 30, 60, DayType::Werktag}, {3, 10, 45, DayType::Werktag},
                                {1, 0, 300, DayType::Werktag},  {8, 0, 600, DayType::SaSo},
                                {23, 0, 90, DayType::SaSo}};
    for (const Session& session : sessions) {
        const OleDate from = FromCivil(1996, 7, 24, session.fromHour, session.fromMinute);
        // Start minute plus duration may exceed an hour or the day: 23:00 with 90 minutes is
        // passed as hour 23, minute 90.
        const OleDate to = FromCivil(1996, 7, 24, session.fromHour, session.fromMinute + session.minutes);
        // Zones are compared by index, which is meaningful because the zone lists were compared
        // above.
        for (int16_t zone = 0; zone < 4; ++zone) {
            const IntervalCostResult sc = IntervalCost(s.tables, p, from, to, session.dayType, zone);
            const IntervalCostResult bc = IntervalCost(b.tables, p, from, to, session.dayType, zone);
            EXPECT_EQ(sc.telephone, bc.telephone)
                << session.fromHour << ":" << session.fromMinute << " " << zone;
            EXPECT_EQ(sc.online, bc.online);
        }
    }
    // The script lists only three holidays, resolved for the year of loading.
    EXPECT_EQ(s.tables.FeiertagCount, 3);
    // Good Friday, two days before Easter Sunday, 7 April 1996.
    EXPECT_EQ(s.tables.Feiertage[1], FromCivil(1996, 4, 5));
    // Easter Monday is listed in the script. With day rule 3 a holiday is classed with the
    // weekend, so the result is SaSo and not Feiertag.
    EXPECT_EQ(ClassifyDay(s.tables, FromCivil(1996, 4, 8)), DayType::SaSo);
    // Whit Monday is a holiday but not among the three in the script, so this Monday counts as a
    // workday.
    EXPECT_EQ(ClassifyDay(s.tables, FromCivil(1996, 5, 27)), DayType::Werktag);
}

TEST_F(TariffScript, ReadsEverySectionIntoTheTables) {
    ScriptText st;
    // Covers a trailing comment, blanks around the equals sign, Easter with and without an offset,
    // and a day of one digit. The entries are deliberately not in date order, since the tables
    // keep the order of the script.
    st.feiertage =
        "Heiligabend=24.12 ; with a comment\nPfingsten=OSTERN+50\nKarfreitag = OSTERN-2\nOstern=OSTERN\n"
        "Mai=01.05\nKurz=1.05\n";
    st.sondertage = "Markt=16.07\n";
    const Loaded l = load(st.text());
    // Money's raw value counts ten-thousandths, so 0.10 becomes 1000.
    EXPECT_EQ(l.kostenTakt.raw(), 1000);
    EXPECT_EQ(l.tables.ScriptCountry, 41);
    EXPECT_EQ(l.tables.ScriptFile, "QUENTARO.41");
    EXPECT_EQ(l.tables.BandCount, 2);
    EXPECT_EQ(BandName(l.tables, 1), "Nacht");
    // The indices are band, day group and slot. A range over midnight takes two slots: 22:00-05:59
    // becomes 1320 to 1439 and 0 to 359, with both end minutes included.
    EXPECT_EQ(l.tables.BandTimes[1][0][0], (MinuteRange{22 * 60, 23 * 60 + 59}));
    EXPECT_EQ(l.tables.BandTimes[1][0][1], (MinuteRange{0, 5 * 60 + 59}));
    EXPECT_EQ(l.zones, (ZoneList{"Nah", "Fern"}));
    EXPECT_EQ(l.tables.ZoneCount, 2);
    EXPECT_EQ(l.tables.ZoneNames[1], "Fern");
    // The arguments run zone, day type, band: zone 1 is Fern and band 1 is Nacht, hence the second
    // number of "Fern=20|40".
    EXPECT_EQ(UnitSeconds(l.tables, 1, DayType::Werktag, 1), 40.0f);
    // Easter is 7 April, so OSTERN+50 is 27 May and OSTERN-2 is 5 April. 1 May stands twice
    // because two entries name it and duplicates are kept.
    const OleDate expected[] = {FromCivil(1996, 12, 24), FromCivil(1996, 5, 27), FromCivil(1996, 4, 5),
                                FromCivil(1996, 4, 7),   FromCivil(1996, 5, 1),  FromCivil(1996, 5, 1)};
    // The loop below reads six entries, so a wrong count has to stop the test here.
    ASSERT_EQ(l.tables.FeiertagCount, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(l.tables.Feiertage[i], expected[i]) << i;
    }
    ASSERT_EQ(l.tables.SondertagCount, 1);
    EXPECT_EQ(l.tables.Sondertage[0], FromCivil(1996, 7, 16));
}

TEST_F(TariffScript, TheUnitPriceIsANumberWithAPointOfAtMostNineCharacters) {
    struct Case {
        const char* line;
        int64_t raw;
    };
    // A missing or empty price is 0 and no error. "0.1234567" has exactly nine characters, the
    // most allowed, and 1234.567 ten-thousandths round to 1235. The two ties show rounding to
    // even: 0.5 becomes 0 and 1.5 becomes 2.
    const Case cases[] = {
        {"", 0},
        {"KostenTakt=\n", 0},
        {"KostenTakt=0.12\n", 1200},
        {"KostenTakt=.23 ; DM\n", 2300},
        {"KostenTakt=0.1234567\n", 1235},
        {"KostenTakt=0.00005\n", 0},  // a tie, to the even neighbour
        {"KostenTakt=0.00015\n", 2},
    };
    for (const Case& c : cases) {
        ScriptText st;
        // Replaces the whole section, so iLand has to be written again; Reduziert is left out,
        // which the loader accepts.
        st.allgemein = std::string("iLand=41\n") + c.line;
        EXPECT_EQ(load(st.text()).kostenTakt.raw(), c.raw) << c.line;
    }
}

TEST_F(TariffScript, WithDayRuleFourEachZoneHoldsTheSpecialDayColumnsBehind) {
    ScriptText st;
    st.allgemein = "iLand=41\nKostenTakt=0.10\nReduziert=4\n";
    // Three bands under day rule 4 need six prices a zone: columns 0 to 2 for workdays and
    // weekends, 3 to 5 for holidays and special days. Band C has no times for reduced days but
    // still takes its columns.
    st.tarife = "A=00:00-07:59/00:00-11:59\nB=08:00-15:59/12:00-23:59\nC=16:00-23:59\n";
    st.zonen = "Nah=10|20|30|40|50|60|70\n";  // the seventh number is ignored
    const Loaded l = load(st.text());
    EXPECT_EQ(UnitSeconds(l.tables, 0, DayType::Werktag, 0), 10.0f);
    // Band 0 on a special day is column 0 + 3, the fourth number.
    EXPECT_EQ(UnitSeconds(l.tables, 0, DayType::Spezial, 0), 40.0f);
    // Band 2 on a holiday is column 2 + 3, the sixth number. Holidays and special days share these
    // columns.
    EXPECT_EQ(UnitSeconds(l.tables, 2, DayType::Feiertag, 0), 60.0f);
    // The weekend reads the front columns like a workday; only its band times differ.
    EXPECT_EQ(UnitSeconds(l.tables, 1, DayType::SaSo, 0), 20.0f);
    // The cell behind the sixth price keeps its initial 0, which shows that the extra number was
    // not stored.
    EXPECT_EQ(l.tables.SecondsPerUnit[0][6], 0.0f);
}

TEST_F(TariffScript, AHolidayWithoutCommentIsReadFromItsOwnText) {
    ScriptText st;
    // The second entry is much shorter than the first, so text left over from the longer line
    // would spoil its date.
    st.feiertage = "Lang=24.12 ; a long comment that fills the line\nKurz=01.05\n";
    const Loaded l = load(st.text());
    EXPECT_EQ(l.tables.Feiertage[1], FromCivil(1996, 5, 1));
}

TEST_F(TariffScript, TheZoneListIsReplacedByTheScriptZones) {
    const ProfileFile script(dir.write("QUENTARO.41", ScriptText().text()));
    TariffTables tables;
    // Starts with foreign names on purpose: load() begins with an empty list, where appending and
    // replacing would look the same.
    ZoneList zones{"City", "Region 50"};
    Money kostenTakt;
    LoadTariffScript(tables, zones, kostenTakt, script, 41, "QUENTARO.41", kToday);
    EXPECT_EQ(zones, (ZoneList{"Nah", "Fern"}));
}

TEST_F(TariffScript, WindowsTextAndLetterCaseOfNamesAreHonoured) {
    // Lines end in CR LF, and section and key names differ in letter case from the usual spelling.
    // The byte E4 is ä in the Windows code page and has to arrive as the UTF-8 pair C3 A4. The
    // sections for holidays and special days are absent altogether, as are the unit price and the
    // day rule, and loading still succeeds.
    const std::string text =
        "[ALLGEMEIN]\r\niland=41\r\n[tarife]\r\nTag=00:00-23:59/00:00-23:59\r\n"
        "[TarifZonen]\r\nL\xe4ndle=60\r\n";
    const Loaded l = load(text);
    EXPECT_EQ(l.zones, (ZoneList{"L\xc3\xa4ndle"}));
    EXPECT_EQ(l.kostenTakt, Money());
}

TEST_F(TariffScript, LoadTariffReadsTheScriptOfANonZeroCountry) {
    const ProfileFile script(dir.write("QUENTARO.41", ScriptText().text()));
    AppSettings settings;
    // A country other than 0 makes LoadTariff take the script instead of the built-in tariff.
    settings.ScriptCountry = 41;
    settings.ScriptFile = "QUENTARO.41";
    TariffTables tables;
    ZoneList zones;
    LoadTariff(tables, zones, settings, &script, kToday);
    // LoadTariff has no output of its own for the unit price; it stores it in the settings.
    EXPECT_EQ(settings.KostenTakt.raw(), 1000);
    EXPECT_EQ(tables.ScriptFile, "QUENTARO.41");
    EXPECT_EQ(zones.size(), 2u);
}

TEST_F(TariffScript, EveryFaultNamesItsSectionAndKey) {
    const std::string prefix = "Fehler in QUENTARO.41 Abschnitt : ";
    std::string manyBands;
    // Twelve bands are one more than the tables hold; the same goes for the 22 days and the twelve
    // zones below.
    for (int i = 0; i < 12; ++i) {
        manyBands += "B" + std::to_string(i) + "=00:00-23:59/00:00-23:59\n";
    }
    std::string manyDays;
    for (int i = 0; i < 22; ++i) {
        manyDays += "T" + std::to_string(i) + "=01.01\n";
    }
    std::string manyZones;
    for (int i = 0; i < 12; ++i) {
        manyZones += "Z" + std::to_string(i) + "=60|60\n";
    }
    // With its letter in front each name has 251 characters; two names with one separator each
    // make the 504 of the message, beyond the 254 allowed.
    const std::string longName(250, 'x');
    struct Case {
        const char* what;
        // Points to the member of ScriptText that the case replaces, which lets one table cover
        // all sections.
        std::string ScriptText::*section;
        std::string value;
        std::string message;  // the first line, as the meter has always shown it
        std::string problem;  // the second line: the value and what was expected
    };
    // The other sections stay valid, so each message can only come from the replaced one. Numbers
    // that do not fit their type (70000, 40000) are reported differently from a Reduziert that
    // fits but is out of range (5). Of the four ranges, 21:00-04:59 counts twice, which makes 1 +
    // 2 + 1 = 4 slots where three exist. The long band value counts its comment too: 11 characters
    // of time, a blank, a semicolon and 250 letters are 263.
    const Case cases[] = {
        {"iLand", &ScriptText::allgemein, "iLand=70000\n", prefix + "Allgemein, Parameter : iLand",
         "iLand=70000: Zahl zu groß"},
        {"iLand not whole", &ScriptText::allgemein, "iLand=41x\n", prefix + "Allgemein, Parameter : iLand",
         "iLand=41x: ganze Zahl erwartet, z. B. 41"},
        {"unit price with a comma", &ScriptText::allgemein, "iLand=41\nKostenTakt=0,12\n",
         prefix + "Allgemein, Parameter : KostenTakt",
         "KostenTakt=0,12: Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 0.12"},
        {"unit price with a word", &ScriptText::allgemein, "iLand=41\nKostenTakt=Pfennig\n",
         prefix + "Allgemein, Parameter : KostenTakt",
         "KostenTakt=Pfennig: Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 0.12"},
        {"unit price too long", &ScriptText::allgemein, "iLand=41\nKostenTakt=0.1234567891\n",
         prefix + "Allgemein, Parameter : KostenTakt",
         "KostenTakt=0.1234567891: höchstens 9 Zeichen erwartet, z. B. 0.12"},
        {"negative unit price", &ScriptText::allgemein, "iLand=41\nKostenTakt=-0.12\n",
         prefix + "Allgemein, Parameter : KostenTakt",
         "KostenTakt=-0.12: Preis einer Einheit von 0 an erwartet, z. B. 0.12"},
        {"Reduziert", &ScriptText::allgemein, "iLand=41\nReduziert=40000\n",
         prefix + "Allgemein, Parameter : Reduziert", "Reduziert=40000: Zahl zu groß"},
        {"Reduziert out of range", &ScriptText::allgemein, "iLand=41\nReduziert=5\n",
         "Fehler in QUENTARO.41 Reduziert/Feiertage", "Reduziert=5: Tagesregel 0 bis 4 erwartet"},
        {"no band", &ScriptText::tarife, "", prefix + "Tarife, Parameter : Anzahl Tarife",
         "Der Abschnitt [Tarife] nennt keinen Tarif"},
        {"twelve bands", &ScriptText::tarife, manyBands, prefix + "Tarife, Parameter : Anzahl Tarife",
         "12 Einträge in [Tarife], höchstens 11 erlaubt"},
        {"band names too long", &ScriptText::tarife,
         "A" + longName + "=00:00-11:59\nB" + longName + "=12:00-23:59\n",
         prefix + "Tarife, Parameter : Anzahl Tarife",
         "Die Namen in [Tarife] sind zusammen zu lang: 504 Zeichen mit Trennzeichen, höchstens 254 erlaubt"},
        {"band value too long", &ScriptText::tarife, "Tag=00:00-23:59 ;" + std::string(250, 'x') + "\n",
         prefix + "Tarife, Parameter : Tag", "Tag: 263 Zeichen, höchstens 254 erlaubt"},
        {"four ranges", &ScriptText::tarife, "Tag=06:00-21:59\nFrei=05:00-06:59|21:00-04:59|12:00-12:59\n",
         prefix + "Tarife, Parameter : Frei",
         "Frei=05:00-06:59|21:00-04:59|12:00-12:59: mehr als 3 Zeiträume an Werktagen (einer über "
         "Mitternacht zählt doppelt)"},
        {"bad minute", &ScriptText::tarife, "Tag=06:00-21:60\n", prefix + "Tarife, Parameter : Tag",
         "Tag=06:00-21:60: »21:60« ist keine Uhrzeit: hh:mm von 00:00 bis 23:59 erwartet"},
        {"a time alone", &ScriptText::tarife, "Vormittagstarif=25:99\n",
         prefix + "Tarife, Parameter : Vormittagstarif",
         "Vormittagstarif=25:99: »25:99« ist keine Uhrzeit: hh:mm von 00:00 bis 23:59 erwartet"},
        {"half a range", &ScriptText::tarife, "Tag=06:00-21\n", prefix + "Tarife, Parameter : Tag",
         "Tag=06:00-21: »06:00-21«: Zeitraum hh:mm-hh:mm erwartet, z. B. 09:00-11:59"},
        {"twenty-two holidays", &ScriptText::feiertage, manyDays,
         prefix + "Feiertage, Parameter : Anzahl Feiertage", "22 Einträge in [Feiertage], höchstens 21 erlaubt"},
        {"bad holiday", &ScriptText::feiertage, "Neujahr=01.01\nOstern=Ostern\n",
         prefix + "Feiertage, Parameter : Ostern",
         "Ostern=Ostern: Datum TT.MM oder OSTERN mit Abstand in Tagen erwartet, z. B. 24.12 oder OSTERN-2"},
        {"holiday out of range", &ScriptText::feiertage, "Tag1=32.13\n", prefix + "Feiertage, Parameter : Tag1",
         "Tag1=32.13: den 32.13. gibt es nicht; Tag und Monat eines Datums erwartet, z. B. 24.12"},
        {"holiday not in every year", &ScriptText::feiertage, "Schalttag=29.02\n",
         prefix + "Feiertage, Parameter : Schalttag",
         "Schalttag=29.02: den 29.02. gibt es nicht in jedem Jahr; Tag und Monat eines Datums erwartet, z. B. "
         "24.12"},
        {"bad special day", &ScriptText::sondertage, "Markt=16.7.\n", prefix + "Sondertage, Parameter : Markt",
         "Markt=16.7.: Datum TT.MM oder OSTERN mit Abstand in Tagen erwartet, z. B. 24.12 oder OSTERN-2"},
        {"twenty-two special days", &ScriptText::sondertage, manyDays,
         prefix + "Sondertage, Parameter : Anzahl Sondertage", "22 Einträge in [Sondertage], höchstens 21 erlaubt"},
        {"no zone", &ScriptText::zonen, "", prefix + "TarifZonen, Parameter : Anzahl Parameter",
         "Der Abschnitt [TarifZonen] nennt keine Zone"},
        {"twelve zones", &ScriptText::zonen, manyZones, prefix + "TarifZonen, Parameter : Anzahl Parameter",
         "12 Einträge in [TarifZonen], höchstens 11 erlaubt"},
        {"too few prices", &ScriptText::zonen, "Nah=60|120\nFern=20\n", prefix + "TarifZonen, Parameter : Fern",
         "Fern=20: 2 Preise erwartet (Sekunden je Einheit, einer je Tarif), 1 gefunden"},
        {"price with a comma", &ScriptText::zonen, "Nah=60|11,5\n", prefix + "TarifZonen, Parameter : Nah",
         "Nah=60|11,5: »11,5«: Sekunden je Einheit als Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 11.5"},
        {"price 0", &ScriptText::zonen, "Nah=60|0\n", prefix + "TarifZonen, Parameter : Nah",
         "Nah=60|0: »0«: Sekunden je Einheit müssen größer als 0 sein"},
        {"empty price", &ScriptText::zonen, "Nah=|60\n", prefix + "TarifZonen, Parameter : Nah",
         "Nah=|60: »«: Sekunden je Einheit als Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 11.5"},
        {"negative price", &ScriptText::zonen, "Nah=60|-60\n", prefix + "TarifZonen, Parameter : Nah",
         "Nah=60|-60: »-60«: Sekunden je Einheit müssen größer als 0 sein"},
        {"price too large for a float", &ScriptText::zonen, "Nah=60|1" + std::string(40, '0') + "\n",
         prefix + "TarifZonen, Parameter : Nah",
         "Nah=60|1" + std::string(40, '0') + ": »1" + std::string(40, '0') + "«: Zahl zu groß"},
        {"price below a float", &ScriptText::zonen, "Nah=60|0." + std::string(50, '0') + "1\n",
         prefix + "TarifZonen, Parameter : Nah",
         "Nah=60|0." + std::string(50, '0') + "1: »0." + std::string(50, '0') +
             "1«: Sekunden je Einheit müssen größer als 0 sein"},
    };
    for (const Case& c : cases) {
        ScriptText st;
        // Overwrites the section completely; cases on later keys of [Allgemein] therefore repeat
        // iLand=41, or the country check would answer first.
        st.*c.section = c.value;
        EXPECT_EQ(failure(st.text()), c.message + "\n" + c.problem) << c.what;
    }
}

TEST_F(TariffScript, TwelvePriceColumnsAreRefusedAtTheFirstZone) {
    // Six bands under day rule 4 need 6 * 2 = 12 columns, one more than a zone has. The band count
    // is allowed and the zone gives exactly twelve prices, so the width is the only fault.
    ScriptText st;
    st.allgemein = "iLand=41\nReduziert=4\n";
    // Drops the default bands before the loop appends its own.
    st.tarife = "";
    for (int i = 0; i < 6; ++i) {
        // Builds one-hour bands that do not overlap, from B0=00:00-00:59 to B5=05:00-05:59.
        st.tarife +=
            "B" + std::to_string(i) + "=0" + std::to_string(i) + ":00-0" + std::to_string(i) + ":59\n";
    }
    st.zonen = "Nah=1|2|3|4|5|6|7|8|9|10|11|12\n";
    EXPECT_EQ(failure(st.text()),
              "Fehler in QUENTARO.41 Abschnitt : TarifZonen, Parameter : Nah\n12 Preisspalten, höchstens 11 erlaubt");
}

TEST_F(TariffScript, TheCountryIsCheckedBeforeAnythingElse) {
    // Three faults at once: a foreign country, a negative price and no band. Only the first may be
    // reported.
    ScriptText st;
    st.allgemein = "iLand=1\nKostenTakt=-5\n";
    st.tarife = "";
    EXPECT_EQ(failure(st.text()), "Ländercode in QUENTARO.41 paßt nicht zum Filenamen");
    // A missing file reads as a script without an iLand.
    const ProfileFile missing(dir / "QUENTARO.33");
    // failure() would write the file first, so the load is spelled out here for a file that does
    // not exist.
    Loaded l;
    try {
        LoadTariffScript(l.tables, l.zones, l.kostenTakt, missing, 33, "QUENTARO.33", kToday);
        // Without this line a load that throws nothing would let the test pass.
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Ländercode in QUENTARO.33 paßt nicht zum Filenamen");
    }
}

TEST(BandValue, RangesSlotsAndDayGroups) {
    using R = MinuteRange;
    struct Case {
        const char* value;
        std::vector<R> workday;
        std::vector<R> reduced;
    };
    // Ranges are first and last minute of the day, both included: 21:00-04:59 gives 1260 to 1439
    // and 0 to 299. Without a slash the reduced group stays empty, a tilde may stand for the
    // hyphen, and an empty value is valid with no range at all.
    const Case cases[] = {
        {"21:00-04:59", {R{1260, 1439}, R{0, 299}}, {}},
        {"05:00-08:59|18:00-20:59/02:00-20:59", {R{300, 539}, R{1080, 1259}}, {R{120, 1259}}},
        {"21:00-01:59/21:00-01:59", {R{1260, 1439}, R{0, 119}}, {R{1260, 1439}, R{0, 119}}},
        {"09:00~11:59 ; Vormittag", {R{540, 719}}, {}},
        {"09:00-11:59;x", {R{540, 719}}, {}},
        {"00:00-23:59", {R{0, 1439}}, {}},
        {"", {}, {}},
        // More than one range after the "/": read like the ranges before it.
        {"09:00-11:59/10:00-10:59|12:00-12:59", {R{540, 719}}, {R{600, 659}, R{720, 779}}},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseBandValue(c.value);
        ASSERT_TRUE(parsed.has_value()) << c.value;
        // Group 0 holds the times before the slash, group 1 those after it.
        for (int group = 0; group < 2; ++group) {
            const std::vector<R>& expected = group == 0 ? c.workday : c.reduced;
            for (size_t slot = 0; slot < 3; ++slot) {
                const auto& got = (*parsed)[group][slot];
                if (slot < expected.size()) {
                    EXPECT_EQ(got, expected[slot]) << c.value << " " << group << "/" << slot;
                } else {
                    // An unused slot has to be empty and not zero, since 0 to 0 would be a real
                    // range of one minute at midnight.
                    EXPECT_FALSE(got.has_value()) << c.value << " " << group << "/" << slot;
                }
            }
        }
    }
    // Hours and minutes need two digits, blanks around the bar are refused, and neither a bar nor
    // a slash may stand without a range on each side. The first value has only three ranges, but
    // the one over midnight needs two slots.
    for (const char* bad : {"05:00-06:59|21:00-04:59|12:00-12:59", "09:00-11:59/10:00-10:59/12:00-12:59",
                            "9:00-11:59", "09:00-11:5", "24:00-01:00", "09:60-10:00", "09:00-11:59x",
                            "09:00-11:59 | 12:00-13:00", "09:00-11:59|", "09:00-11:59/", "/02:00-20:59",
                            "09.00-11.59", "a", "01:00-01:59|02:00-02:59|03:00-03:59|04:00-04:59"}) {
        EXPECT_FALSE(ParseBandValue(bad).has_value()) << bad;
    }
}

TEST(SpecialDay, FixedAndEasterDates) {
    struct Case {
        const char* value;
        OleDate expected;
    };
    // Blanks around the sign of an Easter offset are allowed, and a day may have one digit.
    const Case cases[] = {
        {"24.12 ; with a comment", FromCivil(1996, 12, 24)},
        {"OSTERN+50", FromCivil(1996, 5, 27)},
        {"OSTERN", FromCivil(1996, 4, 7)},
        {"OSTERN-2 ; Karfreitag", FromCivil(1996, 4, 5)},
        {"OSTERN + 1", FromCivil(1996, 4, 8)},
        {"5.05", FromCivil(1996, 5, 5)},
    };
    for (const Case& c : cases) {
        // The year is an argument here, where the loader derives it from the loading date.
        const auto day = ParseSpecialDay(c.value, 1996);
        ASSERT_TRUE(day.has_value()) << c.value;
        EXPECT_EQ(*day, c.expected) << c.value;
    }
    // Unlike section names, OSTERN has to be in capitals. The month needs two digits, so "24.1"
    // fails although "5.05" is valid, and a day that the month lacks, such as 31.04, is refused
    // too.
    for (const char* bad : {"", "Ostern", "OSTERN+x", "OSTERN+99999", "24.12.", "2412", "24.1", "124.12",
                            "ab.cd", "; nur ein Kommentar", "31.04", "00.01", "32.13", "01.00"}) {
        EXPECT_FALSE(ParseSpecialDay(bad, 1996).has_value()) << bad;
    }
}

}  // namespace
}  // namespace quentaro
