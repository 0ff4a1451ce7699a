// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/month_rollover.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/atomic_file.hpp"
#include "records/billing_period.hpp"
#include "records/session_extras.hpp"
#include "settings/account.hpp"
#include "regional/number_text.hpp"
#include "support/regional.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

using test::TempDir;

// Checks what closing a billing period does to the accounts, the settings file, the session log
// and its archive. The tests write a log with LogWith, set the accounts in a SessionVariables, run
// MonthRollover in a temporary directory and compare files and memory afterwards. LastVisit picks
// the period that closes, the time passed in picks the one that opens. Sessions from before the
// period preceding the closed one leave the log, but the archive receives them first. The fees
// here explain the expected sums: 9.95 + 24.60 = 34.55 for an unused period, and 9.95 - 5 x 2.95 =
// -4.80 as the restarted online account.
AppSettings Fees() {
    AppSettings s;
    s.ZetTarif = Money::FromRaw(99500);   // 9.95
    s.TelTarif = Money::FromRaw(246000);  // 24.60
    s.ZetStunde = Money::FromRaw(29500);  // 2.95
    s.ZetFrei = 5;
    return s;
}

std::string Bytes(const LogBytes& b) {
    return std::string(b.begin(), b.end());
}

// Builds a whole log image in memory: one header, then a ten-minute session for each start, in the
// order given. The costs are the same in every record, so tests tell sessions apart by their start
// alone.
std::string LogWith(const std::vector<OleDate>& starts, std::string_view tag = "") {
    LogHeader h;
    h.Stamp = 35000.25;
    // The header occupies the first place, so an empty log says 2 and one with eight sessions says
    // 10. The rollover lowers this number when it drops sessions, and the tests check it against
    // the sessions kept.
    h.NextRecord = Money::FromUnits(2 + static_cast<int64_t>(starts.size()));
    std::string bytes = Bytes(EncodeLogHeader(h));
    for (OleDate s : starts) {
        bytes += Bytes(EncodeLogRecord(
            {s, s + Seconds(600), Money::FromRaw(1200), Money::FromRaw(4917), KennungBytes(tag)}));
    }
    return bytes;
}

// Months without a key stay out of the map. Comparing the result with an expected map therefore
// also proves that no other month was written, which a check of single keys would not show.
std::map<std::string, std::string> YearValues(const ProfileFile& ini) {
    std::map<std::string, std::string> values;
    for (int m = 1; m <= 12; ++m) {
        if (auto v = ini.read("JahresWerte", MonthKey(m))) {
            values[MonthKey(m)] = *v;
        }
    }
    return values;
}

TEST(MonthKey, NamesEveryMonthAndWrapsRoundTheYear) {
    // The expected names are UTF-8, as MonthKey returns them, although the settings file stores
    // the same key in Windows-1252. The literal is split by hex escapes, so an editor that changes
    // the source encoding cannot alter it.
    const char* keys[] = {"Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun",
                          "Jul", "Aug", "Sep",        "Okt", "Nov", "Dez"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(MonthKey(m), keys[m - 1]);
    }
    // Numbers outside 1 to 12 are taken modulo twelve, also below zero: 13 - 12 = 1 and -11 + 12 =
    // 1 both give January, and 0 + 12 gives December. Code that steps over the turn of the year
    // can rely on this.
    EXPECT_EQ(MonthKey(13), "Jan");
    EXPECT_EQ(MonthKey(0), "Dez");
    EXPECT_EQ(MonthKey(-11), "Jan");
}

// The comparison has to take year and month together. May 1995 to May 1996 is due although the
// month number is equal, and January 1997 to May 1996 is not although the number rises. A last
// visit that is not a number closes nothing.
TEST(RolloverDue, OnlyALaterCalendarMonth) {
    struct Case {
        OleDate last;
        OleDate now;
        bool due;
    };
    const Case cases[] = {
        {FromCivil(1996, 3, 15), FromCivil(1996, 4, 2), true},
        {FromCivil(1996, 3, 1), FromCivil(1996, 3, 31, 23, 59, 59), false},
        {FromCivil(1995, 5, 10), FromCivil(1996, 5, 10), true},
        {FromCivil(1996, 12, 31, 23, 59, 59), FromCivil(1997, 1, 1), true},
        // The clock set back by a year into a later month number closes nothing.
        {FromCivil(1997, 1, 20), FromCivil(1996, 5, 3), false},
        {FromCivil(1996, 4, 2), FromCivil(1996, 3, 15), false},
        {std::numeric_limits<double>::quiet_NaN(), FromCivil(1996, 4, 2), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RolloverDue(c.last, c.now), c.due) << c.last << " -> " << c.now;
    }
}

// The closed month gets the real total, and the months stepped over get the bare fees. Stepping
// goes by month number until the current month is reached: March 1995 to June 1996 fills April and
// May, while May 1995 to May 1996 fills none. The log keeps sessions from the first day of the
// month before the closed one: closing March 1996 cuts at 1 February, so starts[3] to starts[7]
// remain, five sessions.
TEST(MonthRollover, YearValuesAndTheSessionsKept) {
    // Sessions from March 1995 to November 1996, in the order they started.
    const std::vector<OleDate> starts = {
        FromCivil(1995, 3, 31, 23, 59, 59), FromCivil(1995, 4, 1, 0, 0, 0),
        FromCivil(1996, 1, 31, 23, 59, 59), FromCivil(1996, 2, 1, 0, 0, 0),
        FromCivil(1996, 3, 10, 8, 0, 0),    FromCivil(1996, 9, 30, 23, 0, 0),
        FromCivil(1996, 10, 1, 0, 0, 5),    FromCivil(1996, 11, 19, 21, 0, 0),
    };
    // Both texts begin with the blank that stands in for a plus sign, and trailing zeros are
    // dropped, so 44.60 is written as 44.6. The total takes 20.00 online, as this exceeds the fee
    // of 9.95, and 24.60 for the telephone, as 3.00 lies below that fee.
    const std::string fees = " 34.55";  // ZetTarif + TelTarif
    const std::string total = " 44.6";  // 20.00 online + 24.60 telephone (at least the fee)
    struct Case {
        const char* name;
        OleDate last;
        OleDate now;
        std::map<std::string, std::string> written;  // every other key keeps its old value
        // The first and last remaining session and the count together pin the result: the sessions
        // are in starting order, so a cut may take them from the front only.
        OleDate firstKept;
        size_t kept;
    };
    const Case cases[] = {
        {"15 March to 2 April",
         FromCivil(1996, 3, 15),
         FromCivil(1996, 4, 2),
         {{"M\xC3\xA4r", total}},
         starts[3],
         5},
        {"20 November 1996 to 3 February 1997",
         FromCivil(1996, 11, 20),
         FromCivil(1997, 2, 3),
         {{"Dez", fees}, {"Jan", fees}, {"Nov", total}},
         starts[6],
         2},
        {"10 May 1995 to 10 May 1996",
         FromCivil(1995, 5, 10),
         FromCivil(1996, 5, 10),
         {{"Mai", total}},
         starts[1],
         7},
        {"March 1995 to June 1996",
         FromCivil(1995, 3, 20),
         FromCivil(1996, 6, 1),
         {{"Apr", fees}, {"Mai", fees}, {"M\xC3\xA4r", total}},
         starts[0],
         8},
        {"December to January",
         FromCivil(1996, 12, 5),
         FromCivil(1997, 1, 2),
         {{"Dez", total}},
         starts[7],
         1},
        {"January to February: the cut-off is 1 December",
         FromCivil(1996, 1, 31),
         FromCivil(1996, 2, 1),
         {{"Jan", total}},
         starts[2],
         6},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("QUENTARO.LOG", LogWith(starts));
        ProfileFile ini(dir / "Quentaro.INI");
        for (int m = 1; m <= 12; ++m) {
            // Every month gets an old value first. A month that the rollover should leave alone
            // then has to show 1 again, and one it should write has to differ from it.
            ASSERT_TRUE(ini.write("JahresWerte", MonthKey(m), " 1"));
        }
        SessionVariables session;
        session.LastVisit = c.last;
        session.OnlineKonto = Money::FromUnits(20);
        session.TelKonto = Money::FromUnits(3);  // below the telephone fee
        session.OnlineZeit = 0.5;
        MonthRollover(LogFilesIn(dir.path()), ini, Fees(), session, c.now);

        std::map<std::string, std::string> expected;
        for (int m = 1; m <= 12; ++m) {
            expected[MonthKey(m)] = "1";
        }
        for (const auto& [key, value] : c.written) {
            expected[key] = value.substr(1);  // the profile read trims the sign blank
        }
        EXPECT_EQ(YearValues(ini), expected) << c.name;

        EXPECT_EQ(session.OnlineKonto, Money::FromRaw(-48000)) << c.name;  // 9.95 - 5 x 2.95
        // The telephone account restarts at its fee, 24.60, whereas the online account restarts
        // below its fee by the value of the free hours. Both are set in memory by the rollover
        // itself.
        EXPECT_EQ(session.TelKonto, Money::FromRaw(246000)) << c.name;
        EXPECT_EQ(session.OnlineZeit, 0) << c.name;

        const LogContents log = ReadLog(dir / "QUENTARO.LOG");
        ASSERT_EQ(log.records.size(), c.kept) << c.name;
        if (c.kept > 0) {
            EXPECT_EQ(log.records.front().StartTime, c.firstKept) << c.name;
            EXPECT_EQ(log.records.back().StartTime, starts.back()) << c.name;
        }
        // Dropping sessions shortens the count in the header and not the file. Kept records move
        // to the front, and with five of eight kept the header says 7 while the file still has 35
        // x 9 = 315 bytes. A reader must go by the header, as the bytes behind the last counted
        // record are leftovers.
        EXPECT_EQ(log.header.NextRecord, Money::FromUnits(2 + static_cast<int64_t>(c.kept))) << c.name;
        EXPECT_EQ(log.header.Stamp, 35000.25) << c.name;
        EXPECT_EQ(dir.read("QUENTARO.LOG").size(), 35 * (1 + starts.size()))
            << c.name << ": keeps its length";
        const std::string archive = dir.read("QUENTARO.ALT");
        // One line for each session the log held before the cut, including those the log then
        // drops. No volume line is added here, as the session carries no traffic and the settings
        // have no plan.
        EXPECT_EQ(std::count(archive.begin(), archive.end(), '\n'), static_cast<long>(starts.size()))
            << c.name;
    }
}

// A period runs from the billing day to the day before the next one and takes the name of the
// month it starts in, so 14 January 1997 with billing day 15 belongs to December. A billing day
// the month does not have falls on its last day: with day 31 a period starts on 28 February 1997
// or 29 February 1996.
TEST(MonthRollover, TheBillingDayClosesThePeriodNamedByTheMonthItStartsIn) {
    struct Case {
        const char* why;
        int billingDay;
        OleDate last;
        OleDate now;
        std::map<std::string, std::string> written;  // [JahresWerte] and [JahresVolumen] alike
        OleDate keepFrom;                            // the first day of the period before the closed one
    };
    const std::string fees = "34.55";
    const std::string total = "44.6";
    const Case cases[] = {
        {"day 1 is the calendar month", 1, FromCivil(1997, 1, 20), FromCivil(1997, 2, 1), {{"Jan", total}},
         FromCivil(1996, 12, 1)},
        {"day 15, closed on the 15th", 15, FromCivil(1997, 2, 14, 23, 0, 0), FromCivil(1997, 2, 15),
         {{"Jan", total}}, FromCivil(1996, 12, 15)},
        {"day 15, a period skipped", 15, FromCivil(1997, 1, 20), FromCivil(1997, 3, 16),
         {{"Jan", total}, {"Feb", fees}}, FromCivil(1996, 12, 15)},
        {"day 31 in February: the period of January ends on the 27th", 31, FromCivil(1997, 2, 27),
         FromCivil(1997, 2, 28), {{"Jan", total}}, FromCivil(1996, 12, 31)},
        {"day 31 in a leap year: on the 29th", 31, FromCivil(1996, 2, 28), FromCivil(1996, 2, 29),
         {{"Jan", total}}, FromCivil(1995, 12, 31)},
        {"day 15 across the year", 15, FromCivil(1997, 1, 14), FromCivil(1997, 1, 15), {{"Dez", total}},
         FromCivil(1996, 11, 15)},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const OleDate kept = c.keepFrom + Seconds(3600);
        // Three sessions surround the cut: one an hour before keepFrom, which must go, one an hour
        // after it and one at the last visit, which must both stay. A cut that is a day off in
        // either direction changes the result.
        dir.write("QUENTARO.LOG", LogWith({c.keepFrom - Seconds(3600), kept, c.last}));
        ProfileFile ini(dir / "Quentaro.INI");
        AppSettings s = Fees();
        s.BillingDay = static_cast<int16_t>(c.billingDay);
        // A plan is what makes the volume part of the rollover visible: the traffic of the closed
        // period goes to its own yearly section, and a period stepped over gets a volume of 0
        // there.
        s.PlanIncludedMb = 10;
        SessionVariables session;
        session.LastVisit = c.last;
        session.OnlineKonto = Money::FromUnits(20);
        session.TelKonto = Money::FromUnits(3);
        session.PeriodTraffic = {9'000'000, 3'000'000};
        MonthRollover(LogFilesIn(dir.path()), ini, s, session, c.now);

        std::map<std::string, std::string> volumes;
        for (int m = 1; m <= 12; ++m) {
            if (auto v = ini.read("JahresVolumen", MonthKey(m))) {
                volumes[MonthKey(m)] = *v;
            }
        }
        std::map<std::string, std::string> expectedVolumes;
        for (const auto& [key, value] : c.written) {
            // The volume is the sum of both directions, 9000000 + 3000000 = 12000000, and belongs
            // to the period that really closed. Periods recorded with the bare fees were never
            // used, so they get 0.
            expectedVolumes[key] = value == total ? "12000000" : "0";
        }
        EXPECT_EQ(YearValues(ini), c.written) << c.why;
        EXPECT_EQ(volumes, expectedVolumes) << c.why;
        // The new period starts at 0, in memory and in the file.
        EXPECT_EQ(session.PeriodTraffic, LinkCounters{}) << c.why;
        EXPECT_EQ(ReadPeriodTraffic(ini), LinkCounters{}) << c.why;
        // The settings must name the new period here, so that budget warnings are counted for the
        // period that has just begun and not for the closed one.
        EXPECT_EQ(ini.read("Budgetwarnungen", "Monat"), std::to_string(PeriodOf(c.now, c.billingDay)->key()))
            << c.why;
        const LogContents log = ReadLog(dir / "QUENTARO.LOG");
        ASSERT_EQ(log.records.size(), 2u) << c.why;
        EXPECT_EQ(log.records.front().StartTime, kept) << c.why;
        const std::string archive = dir.read("QUENTARO.ALT");
        // The volume line comes after the session lines and names the dates of the closed period,
        // not those of the new one. Its megabytes are decimal, so 12000000 bytes read 12,0 MB.
        EXPECT_TRUE(archive.ends_with("Datenvolumen " + PeriodDates(*PeriodOf(c.last, c.billingDay), s.regional) +
                                      ": 12000000 Bytes (12,0 MB)\r\n"))
            << c.why << ": " << archive;
    }

    // A meter that never counted bytes and has no plan: the file gains no keys of a volume,
    // and the archive no line of one.
    TempDir dir;
    // Two months pass here, January closing and February being stepped over, so the absence of
    // volume keys is checked for both kinds of period. The fee for February shows that the
    // rollover did run.
    dir.write("QUENTARO.LOG", LogWith({FromCivil(1997, 1, 20)}));
    ProfileFile ini(dir / "Quentaro.INI");
    SessionVariables session;
    session.LastVisit = FromCivil(1997, 1, 20);
    MonthRollover(LogFilesIn(dir.path()), ini, Fees(), session, FromCivil(1997, 3, 2));
    EXPECT_EQ(ini.read("JahresWerte", "Feb"), "34.55");
    EXPECT_FALSE(ini.read("JahresVolumen", "Jan"));
    EXPECT_FALSE(ini.read("JahresVolumen", "Feb"));
    EXPECT_FALSE(ini.read("KontoStand", "VolumenEmpfangen"));
    EXPECT_FALSE(ini.read("KontoStand", "Volumenkosten"));
    EXPECT_EQ(dir.read("QUENTARO.ALT").find("Datenvolumen"), std::string::npos);
    EXPECT_EQ(dir.read("QUENTARO.ALT").find("Zusatzvolumen"), std::string::npos);
}

// The closed period's blocks past the included volume are billed on top of the online fee: the
// year value counts them even where the free hours were not used up, the archive says how much
// of the sessions' online cost they are, and the new period starts without them.
TEST(MonthRollover, TheYearValueCountsTheBlocksOnTopOfTheFee) {
    struct Case {
        const char* why;
        Money online;  // the closed period's online account, the blocks in it
        Money blocks;
        const char* year;
    };
    const Case cases[] = {
        {"free hours unused: the fee and the blocks", Money::FromRaw(-28000), Money::FromUnits(2), "36.55"},
        {"free hours used up: the account as it is", Money::FromUnits(15), Money::FromUnits(2), "39.6"},
        {"no blocks: the fee alone", Money::FromRaw(-28000), Money(), "34.55"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("QUENTARO.LOG", LogWith({FromCivil(1997, 1, 20)}));
        ProfileFile ini(dir / "Quentaro.INI");
        AppSettings s = Fees();
        s.PlanIncludedMb = 10;
        s.PlanBlockMb = 5;
        s.PlanBlockPrice = Money::FromUnits(1);
        SessionVariables session;
        session.LastVisit = FromCivil(1997, 1, 20);
        session.OnlineKonto = c.online;
        session.TelKonto = s.TelTarif;
        // With 10 MB included and blocks of 5 MB, 20 MB of traffic makes two blocks of 1.00 each.
        // The last case has the same traffic but no cost noted, and expects none: the rollover
        // bills the amount held in the session and does not work it out from the traffic.
        session.PeriodTraffic = {20'000'000, 0};
        session.PeriodVolumeCost = c.blocks;
        MonthRollover(LogFilesIn(dir.path()), ini, s, session, FromCivil(1997, 2, 2));
        EXPECT_EQ(ini.read("JahresWerte", "Jan"), c.year) << c.why;
        EXPECT_EQ(session.PeriodVolumeCost, Money()) << c.why;
        EXPECT_EQ(ReadPeriodVolumeCost(ini), Money()) << c.why;
        EXPECT_EQ(ini.read("KontoStand", "Volumenkosten"), "0") << c.why;
        const std::string archive = dir.read("QUENTARO.ALT");
        // The leading line break requires the entry to start a line of its own after the sessions.
        // The entry must appear exactly when blocks were billed, hence the comparison of two truth
        // values below.
        const bool named = archive.find("\r\nZusatzvolumen 01.01.97 - 31.01.97: 2,00 ") != std::string::npos;
        EXPECT_EQ(named, c.blocks != Money()) << c.why << ": " << archive;
    }
}

TEST(MonthRollover, ArchiveIsWindowsTextOfEveryRecord) {
    TempDir dir;
    const std::vector<OleDate> starts = {FromCivil(1996, 1, 5, 10, 0, 0), FromCivil(1996, 3, 2, 21, 15, 30)};
    // The tag goes into the log from UTF-8 and must come out of the archive as one Windows-1252
    // byte, FC. The cost of 0.4917 is rounded to 0,49 there, and the end of a session is given by
    // its time alone.
    dir.write("QUENTARO.LOG", LogWith(starts, "M\xC3\xBC"));
    ProfileFile ini(dir / "Quentaro.INI");
    SessionVariables session;
    session.LastVisit = FromCivil(1996, 3, 15);
    MonthRollover(LogFilesIn(dir.path()), ini, Fees(), session, FromCivil(1996, 4, 2));
    EXPECT_EQ(dir.read("QUENTARO.ALT"),
              "05.01.96 10:00:00 - 10:10:00   0,49 DM / 0,12 DM M\xFC \r\n"
              "02.03.96 21:15:30 - 21:25:30   0,49 DM / 0,12 DM M\xFC \r\n");

    // The first session lies before 1 February: dropped. The second moved to the front; the
    // third record's place keeps its old bytes, beyond the count.
    const std::string log = dir.read("QUENTARO.LOG");
    EXPECT_EQ(log.size(), 3 * 35u);
    EXPECT_EQ(log.substr(35, 35), log.substr(70, 35));
    const LogContents contents = ReadLog(dir / "QUENTARO.LOG");
    ASSERT_EQ(contents.records.size(), 1u);
    EXPECT_EQ(contents.records[0].StartTime, starts[1]);
}

TEST(MonthRollover, LogStatesAtTheRollover) {
    const AppSettings fees = Fees();
    struct Case {
        const char* name;
        std::optional<std::string> log;  // nothing: no log file
        // The text "two lines" is a marker for the check below, not a content: it asks for a count
        // of line ends instead of an exact comparison.
        std::string archiveAfter;        // "old" when it must stay untouched
        size_t keptAfter;
    };
    const std::string allOld = LogWith({FromCivil(1995, 1, 1), FromCivil(1995, 6, 1)});
    const Case cases[] = {
        {"no log", std::nullopt, "old", 0},
        {"empty file", std::string(), "old", 0},
        {"no session yet", LogWith({}), "", 0},
        {"every session older than the cut-off", allOld, "two lines", 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.log) {
            dir.write("QUENTARO.LOG", *c.log);
        }
        dir.write("QUENTARO.ALT", "old");
        ProfileFile ini(dir / "Quentaro.INI");
        SessionVariables session;
        session.LastVisit = FromCivil(1996, 3, 15);
        session.OnlineKonto = Money::FromUnits(50);
        MonthRollover(LogFilesIn(dir.path()), ini, fees, session, FromCivil(1996, 4, 2));
        EXPECT_EQ(ini.read("JahresWerte", "M\xC3\xA4r"), "74.6") << c.name;
        EXPECT_NE(dir.read("Quentaro.INI").find("M\xE4r= 74.6"), std::string::npos)
            << c.name << ": the key in Windows-1252, the value with its sign blank";
        EXPECT_EQ(session.TelKonto, fees.TelTarif) << c.name;
        const std::string archive = dir.read("QUENTARO.ALT");
        if (c.archiveAfter == "two lines") {
            EXPECT_EQ(std::count(archive.begin(), archive.end(), '\n'), 2) << c.name;
        } else {
            EXPECT_EQ(archive, c.archiveAfter) << c.name;
        }
        if (c.log) {
            EXPECT_EQ(ReadLog(dir / "QUENTARO.LOG").records.size(), c.keptAfter) << c.name;
            EXPECT_EQ(dir.read("QUENTARO.LOG").size(), c.log->size()) << c.name;
        }
    }
}

TEST(MonthRollover, KeepsASessionListedAtTheCutOff) {
    // Stamped a fraction before midnight, listed as 01.02.96 00:00:00: the log keeps it.
    TempDir dir;
    // The cut-off of 1 February is compared with starts rounded to whole seconds, as the list
    // shows them. The first start rounds down to 23:59:59 on 31 January and goes, the second
    // rounds up to midnight and stays. A comparison of the raw values would drop both.
    const std::vector<OleDate> starts = {FromCivil(1996, 1, 31, 23, 59, 59) + Seconds(0.4),
                                         FromCivil(1996, 1, 31, 23, 59, 59) + Seconds(0.6)};
    dir.write("QUENTARO.LOG", LogWith(starts));
    ProfileFile ini(dir / "Quentaro.INI");
    SessionVariables session;
    session.LastVisit = FromCivil(1996, 3, 15);
    MonthRollover(LogFilesIn(dir.path()), ini, Fees(), session, FromCivil(1996, 4, 2));
    const LogContents log = ReadLog(dir / "QUENTARO.LOG");
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].StartTime, starts[1]);
}

TEST(MonthRollover, SecondRolloverReplacesTheArchive) {
    TempDir dir;
    dir.write("QUENTARO.LOG", LogWith({FromCivil(1996, 2, 20), FromCivil(1996, 4, 20)}));
    ProfileFile ini(dir / "Quentaro.INI");
    SessionVariables session;
    session.LastVisit = FromCivil(1996, 3, 15);
    MonthRollover(LogFilesIn(dir.path()), ini, Fees(), session, FromCivil(1996, 4, 2));
    // The test moves the last visit on itself, so that the second call closes April. The first
    // call cut at 1 February and kept both sessions, so the second again archives two. An archive
    // that was appended to would hold four lines.
    session.LastVisit = FromCivil(1996, 4, 25);
    MonthRollover(LogFilesIn(dir.path()), ini, Fees(), session, FromCivil(1996, 5, 1));
    const std::string archive = dir.read("QUENTARO.ALT");
    EXPECT_EQ(std::count(archive.begin(), archive.end(), '\n'), 2);
    EXPECT_EQ(ReadLog(dir / "QUENTARO.LOG").records.size(), 1u);  // from 1 March on: 20 April only
}

// The side file is matched against the sessions left in the log, not against the cut-off date. The
// entry for 1 March shows the difference: it is later than the cut-off but has no session in the
// log, so it goes too.
TEST(MonthRollover, SideFileKeepsExactlyTheLinesOfTheKeptSessions) {
    // Dropped: 20 January; kept: 20 February and 20 March.
    const std::vector<OleDate> starts = {FromCivil(1996, 1, 20, 10, 0, 0), FromCivil(1996, 2, 20, 10, 0, 0),
                                         FromCivil(1996, 3, 20, 10, 0, 0)};
    SessionExtrasTable side;
    side[SessionKey(starts[0])] = {600.0, 10, 20, std::nullopt};
    side[SessionKey(starts[1])] = {601.5, std::nullopt, std::nullopt, std::nullopt};
    side[SessionKey(starts[2])] = {4800.0, 3000000, 400000, std::nullopt};
    side[SessionKey(FromCivil(1996, 3, 1))] = {60.0, 1, 2, std::nullopt};  // a session the log never held
    SessionExtrasTable kept = side;
    kept.erase(SessionKey(starts[0]));
    kept.erase(SessionKey(FromCivil(1996, 3, 1)));
    // The note carries the cut-off date while a compaction is under way. A start that finds it can
    // finish the work, even when the log was already cut and just the side file still has the old
    // entries.
    const std::string note =
        "[Laufzustand]\r\nProtokollKuerzenAb=" + NumberTextDays(FromCivil(1996, 2, 1)) + "\r\n";
    struct Case {
        const char* name;
        std::string log;
        std::string ini;
        bool rollover;  // else the start finishes the compaction the settings note
    };
    const Case cases[] = {
        {"the rollover", LogWith(starts), "", true},
        {"a crash between the log's compaction and the side file's", LogWith({starts[1], starts[2]}), note,
         false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("QUENTARO.LOG", c.log);
        dir.write("QUENTARO.LXT", FormatSessionExtras(side));
        dir.write("Quentaro.INI", c.ini);
        ProfileFile ini(dir / "Quentaro.INI");
        if (c.rollover) {
            SessionVariables session;
            session.LastVisit = FromCivil(1996, 3, 25);
            MonthRollover(LogFilesIn(dir.path()), ini, Fees(), session, FromCivil(1996, 4, 2));
            const std::string archive = dir.read("QUENTARO.ALT");
            EXPECT_EQ(std::count(archive.begin(), archive.end(), '\n'), 3) << "the archive has every session";
        } else {
            FinishLogCompaction(LogFilesIn(dir.path()), ini);
        }
        EXPECT_EQ(ReadLog(dir / "QUENTARO.LOG").records.size(), 2u) << c.name;
        EXPECT_EQ(ReadSessionExtras(dir / "QUENTARO.LXT"), kept) << c.name;
        EXPECT_FALSE(ini.read("Laufzustand", "ProtokollKuerzenAb")) << c.name;

        // Done again, as after a crash before the note was removed: nothing changes.
        const std::string log = dir.read("QUENTARO.LOG");
        const std::string extras = dir.read("QUENTARO.LXT");
        // The note is put back by hand to repeat the step. Finishing a compaction must be
        // repeatable, because a crash can come after both files are done and before the note is
        // gone.
        ASSERT_TRUE(ini.write("Laufzustand", "ProtokollKuerzenAb", NumberTextDays(FromCivil(1996, 2, 1))));
        FinishLogCompaction(LogFilesIn(dir.path()), ini);
        EXPECT_EQ(dir.read("QUENTARO.LOG"), log) << c.name;
        EXPECT_EQ(dir.read("QUENTARO.LXT"), extras) << c.name;
    }

    // Without a side file the rollover makes none.
    TempDir dir;
    dir.write("QUENTARO.LOG", LogWith(starts));
    ProfileFile ini(dir / "Quentaro.INI");
    SessionVariables session;
    session.LastVisit = FromCivil(1996, 3, 25);
    MonthRollover(LogFilesIn(dir.path()), ini, Fees(), session, FromCivil(1996, 4, 2));
    EXPECT_FALSE(FileExists(dir / "QUENTARO.LXT"));
}

// The archive has to be written before the log is cut, since the dropped sessions live on nowhere
// else. The session of March 1995 lies before the cut-off, so the unchanged log proves that no
// cutting had begun when the archive failed.
TEST(MonthRollover, ArchiveFailureLeavesTheLogAlone) {
    TempDir dir;
    const std::string before = LogWith({FromCivil(1995, 3, 2), FromCivil(1996, 3, 20)});
    dir.write("QUENTARO.LOG", before);
    std::filesystem::create_directory(dir / "QUENTARO.ALT");  // cannot be replaced by a file
    ProfileFile ini(dir / "Quentaro.INI");
    SessionVariables session;
    session.LastVisit = FromCivil(1996, 3, 15);
    try {
        MonthRollover(LogFilesIn(dir.path()), ini, Fees(), session, FromCivil(1996, 4, 2));
        ADD_FAILURE() << "no error";
    } catch (const LogFileError& e) {
        EXPECT_EQ(e.kind(), LogFailure::CannotWriteArchive);
    }
    EXPECT_EQ(dir.read("QUENTARO.LOG"), before);
}

}  // namespace
}  // namespace quentaro
