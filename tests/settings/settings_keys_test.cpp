// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_keys.hpp"

#include <gtest/gtest.h>

#include <set>

#include "settings/account.hpp"
#include "settings/settings_error.hpp"
#include "support/regional.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

using test::GermanSettings;
using test::TempDir;

// Exercises the reading and writing of single settings in a profile file: fee defaults by country,
// strict number, Boolean, money and date reads, and the saved account. Tests that need a file
// write one into their own TempDir and read it through a ProfileFile, and some rewrite a key with
// ini.write and read the same object again. Expected amounts are built by M from raw
// ten-thousandths, so 24.6 is M(246000). Refused texts arrive as SettingsError, and ErrorOf turns
// the exception into its kind for comparison.
Money M(int64_t raw) {
    return Money::FromRaw(raw);
}

// Runs f and hands back the kind of the SettingsError it throws. An exception of another type is
// not caught here and passes on to the test.
template <typename F>
SettingsErrorKind ErrorOf(F&& f) {
    try {
        f();
    } catch (const SettingsError& e) {
        return e.kind();
    }
    // The value returned after this is often the very kind the caller expects, so the recorded
    // failure is what makes a read that did not throw fail the test.
    ADD_FAILURE() << "no settings error";
    return SettingsErrorKind::Conversion;
}

TEST(SettingsKeys, EveryKeyIsSpelledOnce) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const SettingsKey& k : kSettingsKeys) {
        // The second member of insert's result is false for a pair already seen. Section and key
        // count together, so the same key name may stand in two sections.
        EXPECT_TRUE(seen.insert({std::string(k.section), std::string(k.key)}).second) << k.key;
    }
}

TEST(SettingsKeys, FeeDefaultsFollowTheCountryFactor) {
    struct Case {
        int16_t country;
        int64_t telTarif, zetTarif, zetStunde, budget;
    };
    // Rows 1 and 0 hold the plain amounts. Country 49 multiplies them by 1.5, 41 by 1.1 and 43 by
    // 10: TelTarif 164000 becomes 246000, 180400 and 1640000.
    const Case cases[] = {
        {49, 246000, 149250, 44250, 1050000},   {41, 180400, 109450, 32450, 770000},
        {43, 1640000, 995000, 295000, 7000000}, {1, 164000, 99500, 29500, 700000},
        {0, 164000, 99500, 29500, 700000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultMoney(Setting::TelTarif, c.country), M(c.telTarif)) << c.country;
        EXPECT_EQ(DefaultMoney(Setting::ZetTarif, c.country), M(c.zetTarif)) << c.country;
        EXPECT_EQ(DefaultMoney(Setting::ZetStunde, c.country), M(c.zetStunde)) << c.country;
        EXPECT_EQ(DefaultMoney(Setting::Budget, c.country), M(c.budget)) << c.country;
    }
    // A setting that is no fee defaults to zero, whatever the country.
    EXPECT_EQ(DefaultMoney(Setting::Quentaro, 49), Money());
}

TEST(SettingsKeys, IntegerAndBooleanReads) {
    TempDir dir;
    ProfileFile ini(dir.write("Quentaro.INI",
                              "[Anzeige]\r\nAutoSaveInterval=2,5\r\nMassimo=abc\r\nStayOnTop=-1\r\n"
                              "SyncroEnd=True\r\nWindowState=70000\r\n[tarife]\r\nzetfrei= 7\r\n"));
    // The comma is taken as a decimal sign here as well as the point, and 2,5 gives 2.
    EXPECT_EQ(ReadInteger(ini, Setting::AutoSaveInterval), 2);
    // A fraction is dropped as the profile read drops it; a text that is no number is refused
    // rather than read as 0, and the message shows it.
    try {
        ReadInteger(ini, Setting::Massimo);
        ADD_FAILURE() << "Massimo=abc read";
    } catch (const SettingsError& e) {
        EXPECT_EQ(e.kind(), SettingsErrorKind::Conversion);
        // The first 45 characters end just after "No ", and the section name runs straight into
        // it. What lies between this start and the last line is left unchecked.
        EXPECT_EQ(e.message("Anzeige").substr(0, 45), "Fehler in Quentaro.INI Abschnitt : AnzeigeNo ");
        EXPECT_TRUE(e.message("Anzeige").ends_with("\nMassimo=abc: ganze Zahl erwartet, z. B. 0"))
            << e.message("Anzeige");
    }
    // One leading number is not enough: trailing words, a second separator, a doubled sign and
    // hexadecimal are refused, although 2,5 alone is accepted.
    for (const char* text : {"20 Sekunden", "2,5,0", "--2", "0x10", "zwanzig"}) {
        ASSERT_TRUE(ini.write("Tarife", "TelDelay", text));
        EXPECT_EQ(ErrorOf([&] { ReadInteger(ini, Setting::TelDelay); }), SettingsErrorKind::Conversion) << text;
    }
    // A sign and outer blanks are allowed, 2.9 is cut to 2 rather than rounded, and an empty value
    // counts as 0. The first entry names std::pair so that the bare braces after it have a type.
    for (const auto& [text, value] : {std::pair{"-3", -3}, {"+4", 4}, {" 2.9 ", 2}, {"", 0}}) {
        ASSERT_TRUE(ini.write("Tarife", "TelDelay", text));
        EXPECT_EQ(ReadInteger(ini, Setting::TelDelay), value) << text;
    }
    // Top and iLand are not in the file: the first falls back to its built-in default, the second
    // to the default passed by the caller.
    EXPECT_EQ(ReadInteger(ini, Setting::Top), 16);
    EXPECT_EQ(ReadInteger(ini, Setting::iLand, kILandAccountTestDefault), -99);
    // The file spells it [tarife] and zetfrei, so section and key are found whatever their case.
    EXPECT_EQ(ReadInt16(ini, Setting::ZetFrei), 7);
    // 70000 is a proper number but exceeds 32767, which is why the kind is OutOfRange and not
    // Conversion.
    EXPECT_EQ(ErrorOf([&] { ReadInt16(ini, Setting::WindowState); }), SettingsErrorKind::OutOfRange);

    const RegionalSettings rs = GermanSettings();
    EXPECT_TRUE(ReadBoolean(ini, Setting::StayOnTop, rs));
    EXPECT_TRUE(ReadBoolean(ini, Setting::SyncroEnd, rs));

    struct Case {
        const char* text;
        std::optional<bool> value;
    };
    // No value means a Conversion error. An empty text is refused here, while the integer read
    // takes it as 0.
    const Case cases[] = {
        {"0", false}, {"1", true}, {"False", false}, {"ja", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases) {
        ASSERT_TRUE(ini.write("Anzeige", "StayOnTop", c.text));
        if (c.value) {
            EXPECT_EQ(ReadBoolean(ini, Setting::StayOnTop, rs), *c.value) << c.text;
        } else {
            EXPECT_EQ(ErrorOf([&] { ReadBoolean(ini, Setting::StayOnTop, rs); }),
                      SettingsErrorKind::Conversion)
                << c.text;
        }
    }
}

TEST(SettingsKeys, MoneyAndDateReadsByForm) {
    TempDir dir;
    ProfileFile ini(dir.write("Quentaro.INI",
                              "[KontoStand]\nQuentaro= 24.6\nTelKonto=12,50\nBudget=99999999999999999999\n"
                              "LastVisit= 35270.5\n"));
    const RegionalSettings rs = GermanSettings();
    const FileForm cur = FileForm::Current;
    EXPECT_EQ(ReadMoney(ini, Setting::Quentaro, M(0), cur, rs), M(246000));
    // A comma would have been read as the end of the number: 12 in place of 12.50.
    try {
        ReadMoney(ini, Setting::TelKonto, M(0), cur, rs);
        ADD_FAILURE() << "TelKonto=12,50 read";
    } catch (const SettingsError& e) {
        EXPECT_EQ(e.kind(), SettingsErrorKind::Conversion);
        EXPECT_EQ(e.problem(), "TelKonto=12,50: Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 24.6");
    }
    // ZetTarif is missing from the file, and in the current form the value passed in comes back
    // unrounded.
    EXPECT_EQ(ReadMoney(ini, Setting::ZetTarif, M(149250), cur, rs), M(149250));
    // Twenty digits do not fit a 64-bit raw amount. Unlike the 16-bit read, this is reported as
    // Conversion.
    EXPECT_EQ(ErrorOf([&] { ReadMoney(ini, Setting::Budget, M(0), cur, rs); }),
              SettingsErrorKind::Conversion);
    // The current form stores a date as a day number with the time as its fraction: 35270.5 is
    // noon on 24 July 1996.
    EXPECT_EQ(ReadDate(ini, Setting::LastVisit, 1.0, cur, rs), 35270.5);
    EXPECT_EQ(ReadDate(ini, Setting::OnlineZeit, 0.25, cur, rs), 0.25);
    // A date typed by hand would be a day of 1900 and close the month at the next start.
    ASSERT_TRUE(ini.write("KontoStand", "LastVisit", "20.12.2026"));
    EXPECT_EQ(ErrorOf([&] { ReadDate(ini, Setting::LastVisit, 1.0, cur, rs); }), SettingsErrorKind::Conversion);

    ProfileFile old(
        dir.write("old.ini",
                  "[KontoStand]\nQuentaro=1.234,50 DM\nTelKonto=zwölf\nLastVisit=24.07.96 14:02:10\n"
                  "[Tarife]\n"));
    const FileForm earlier = FileForm::Earlier;
    // The earlier form is regional text: the point groups thousands, the comma is the decimal sign
    // and DM is dropped, so 1234.50 gives raw 12345000.
    EXPECT_EQ(ReadMoney(old, Setting::Quentaro, M(0), earlier, rs), M(12345000));
    EXPECT_EQ(ErrorOf([&] { ReadMoney(old, Setting::TelKonto, M(0), earlier, rs); }),
              SettingsErrorKind::Conversion);
    // Missing keys take the value in memory through its regional text: the currency format
    // rounds to the currency's digits, the unit price keeps four.
    EXPECT_EQ(ReadMoney(old, Setting::ZetTarif, M(149250), earlier, rs), M(149300));
    // ZetTarif's 14.925 above went through a text with two decimals, 14.93, and came back as
    // 149300. This unit price of 0.1234 survives whole.
    EXPECT_EQ(ReadMoney(old, Setting::KostenTakt, M(1234), earlier, rs), M(1234));
    EXPECT_EQ(ReadDate(old, Setting::LastVisit, 0, earlier, rs), FromCivil(1996, 7, 24, 14, 2, 10));
}

TEST(SettingsKeys, EarlierOnlineTimeIsDaysAndTime) {
    struct Case {
        const char* lines;
        OleDate value;
    };
    // The days count from 30.12.1899, which is day 0. So 99 means 1899 and 00 means 1900 here:
    // 03.01.00 is day 4, and 06:00 adds 0.25. Missing keys give 0.
    const Case cases[] = {
        {"", 0},
        {"OnlineTage=30.12.99\nOnlineStunden=03:00:00\n", 0.125},
        {"OnlineTage=31.12.99\nOnlineStunden=12:00:00\n", 1.5},
        {"OnlineTage=03.01.00\nOnlineStunden=06:00:00\n", 4.25},
        {"OnlineTage=31.12.1899\nOnlineStunden=18:00\n", 1.75},
    };
    const RegionalSettings rs = GermanSettings();
    for (const Case& c : cases) {
        TempDir dir;
        ProfileFile ini(dir.write("old.ini", std::string("[KontoStand]\n") + c.lines));
        EXPECT_NEAR(ReadEarlierOnlineTime(ini, rs), c.value, 1e-9) << c.lines;
    }
    TempDir dir;
    // A missing day counts as 0, but one that cannot be read is an error.
    ProfileFile bad(dir.write("bad.ini", "[KontoStand]\nOnlineTage=irgendwann\n"));
    EXPECT_EQ(ErrorOf([&] { ReadEarlierOnlineTime(bad, rs); }), SettingsErrorKind::Conversion);
}

TEST(SettingsKeys, SaveAccountWritesTheFourValuesInOrder) {
    TempDir dir;
    ProfileFile ini(dir / "Quentaro.INI");
    // The three amounts share one type, so distinct values are used to expose any swap. A positive
    // number is written with a leading blank, a negative one with its minus, and no zero stands
    // before the point.
    ASSERT_TRUE(SaveAccount(ini, M(-48000), M(1050000), M(1200), 0.5));
    EXPECT_EQ(dir.read("Quentaro.INI"),
              "[KontoStand]\r\nQuentaro=-4.8\r\nBudget= 105\r\nTelKonto= .12\r\nOnlineZeit= .5\r\n");

    // The parent folder does not exist, and the failed write is reported by the return value
    // instead of an exception.
    ProfileFile nowhere(dir / "missing" / "Quentaro.INI");
    EXPECT_FALSE(SaveAccount(nowhere, M(0), M(0), M(0), 0));
}

TEST(SettingsKeys, ComPortOverrides) {
    TempDir dir;
    ProfileFile ini(dir.write("Quentaro.INI", "[ComPorts]\nCOM2=/dev/ttyUSB0\ncom4=ttyACM1\nModem=/dev/x\n"));
    // The map counts ports from 0, so COM2 is entry 1 and com4 is entry 3. Values are kept as
    // written, even without /dev/, and a key that is no COM number is skipped.
    const std::map<int, std::string> expected{{1, "/dev/ttyUSB0"}, {3, "ttyACM1"}};
    EXPECT_EQ(ReadComPortOverrides(ini), expected);
}

TEST(DataPlanCounts, OnlyTheWordEmpfangenCountsTheReceivedBytesAlone) {
    for (const char* word : {"empfangen", "Empfangen", " EMPFANGEN "}) {
        EXPECT_TRUE(CountsReceivedOnly(word)) << word;
    }
    // The whole text must be the word: neither a list containing it nor a shortened form counts.
    for (const char* word : {"beide", "", "empfangen,gesendet", "empfang"}) {
        EXPECT_FALSE(CountsReceivedOnly(word)) << word;
    }
}

}  // namespace
}  // namespace quentaro
