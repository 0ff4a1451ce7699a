// SPDX-License-Identifier: GPL-3.0-or-later
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/cli/command_table.hpp"
#include "companion_run.hpp"
#include "records/log_record.hpp"
#include "records/session_log.hpp"
#include "regional/number_text.hpp"
#include "settings/profile_file.hpp"
#include "support/fake_clock.hpp"
#include "support/temp_dir.hpp"

namespace quentaro::cli {
namespace {

// Checks the JSON that the companion's commands print, as a program reading it would see it. The
// fixture fills a temporary folder with a log of three sessions and a settings file, and the tests
// run commands against it at a fixed time. The output goes through Qt's parser and is compared by
// key, while exact spelling and the order of the keys are checked on the raw text. Failures are
// covered as well: the same object form on standard error, or a line of text without --json. One
// test bypasses the usual runner to measure the size of the single writes.
std::string Joined(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) {
        line += a + " ";
    }
    return line;
}

// The single JSON object of a text, or an empty object with a test failure.
QJsonObject ParsedObject(const std::string& text, const std::string& what) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << what << ": " << text;
    EXPECT_TRUE(doc.isObject()) << what << ": " << text;
    // find gives the first line break, so comparing it with the last position proves that the
    // object stands on one line with a single break at its end. An empty text fails at ends_with,
    // before size() - 1 could wrap.
    EXPECT_TRUE(text.ends_with("}\n") && text.find('\n') == text.size() - 1) << what << ": " << text;
    // The checks above don't stop the test. For a text that is no object this gives an empty one,
    // so a caller's lookups find undefined values.
    return doc.object();
}

// An output that keeps what it is given and the size of the largest single write.
class WriteSizes : public std::streambuf {
  public:
    std::string text;
    std::streamsize largest = 0;

  protected:
    // Strings put into the stream arrive here in one call each, so n is the size of a single
    // write. A return value below n would tell the stream that the write failed.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        largest = std::max(largest, n);
        text.append(s, static_cast<size_t>(n));
        return n;
    }
    // No buffer is ever set with setp, so a single character put into the stream lands here and
    // counts as a write of one byte. Returning the character, not eof, reports success.
    int_type overflow(int_type c) override {
        largest = std::max<std::streamsize>(largest, 1);
        text += traits_type::to_char_type(c);
        return c;
    }
};

class JsonContract : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto log = dir / "QUENTARO.LOG";
        ASSERT_TRUE(CreateLog(log, FromCivil(1996, 7, 1)));
        write(FromCivil(1996, 7, 2, 20, 0, 0), 600, "");
        write(FromCivil(1996, 7, 3, 21, 0, 0), 30, "NET");
        write(FromCivil(1996, 7, 24, 23, 0, 0), 61, "");
        ProfileFile ini(dir / "Quentaro.INI");
        ASSERT_TRUE(ini.write("KontoStand", "LastVisit", NumberTextDays(FromCivil(1996, 7, 24, 8, 0, 0))));
        ASSERT_TRUE(ini.write("Anzeige", "iLand", "0"));
    }
    // The raw amounts are ten-thousandths: 1200 is a telephone cost of 0.1200 and 738 an online
    // cost of 0.0738. The log has to exist first, since the result must be Written.
    void write(OleDate start, double seconds, const char* tag) {
        ASSERT_EQ(WriteLogRecord(dir / "QUENTARO.LOG", start, start + Seconds(seconds), Money::FromRaw(1200),
                                 Money::FromRaw(738), tag, start),
                  LogWriteResult::Written);
    }
    Outcome run(const std::vector<std::string>& args) { return RunCompanion(args, env, clock); }
    std::string data() const { return dir.path().string(); }
    std::string exampleScript() const { return std::string(QUENTARO_DATA) + "/examples/QUENTARO.49"; }
    // The failed status is only noted, so a refused command adds the parse failures of its empty
    // output and ends as an empty array.
    QJsonArray records(const std::vector<std::string>& args) {
        const Outcome o = run(args);
        EXPECT_EQ(o.status, 0) << Joined(args) << o.err;
        return ParsedObject(o.out, Joined(args))[QStringLiteral("records")].toArray();
    }

    test::TempDir dir;
    test::FakeClock clock{FromCivil(1996, 7, 25, 10, 0, 0)};
    CliEnvironment env;  // German regional settings, no settings file of the user
};

// The first five commands work without a data folder; log, sums, export and status are given the
// one of the fixture. A success must leave standard error empty.
TEST_F(JsonContract, EveryCommandGivesOneObjectWithTheSchema) {
    const std::vector<std::vector<std::string>> commands = {
        {"price", "1996-07-24 10:00:00", "1996-07-24 10:30:00", "--json"},
        {"band", "1996-07-24 23:30:00", "--json"},
        {"day", "1996-05-27", "--json"},
        {"easter", "2049", "--json"},
        {"check-script", exampleScript(), "--year", "1997", "--json"},
        {"log", "--dir", data(), "--json"},
        {"sums", "1996-07-01", "1996-07-31", "--dir", data(), "--json"},
        {"export", "--dir", data(), "--json"},
        {"status", "--dir", data(), "--json"},
    };
    for (const std::vector<std::string>& args : commands) {
        const Outcome o = run(args);
        EXPECT_EQ(o.status, 0) << Joined(args) << o.err;
        EXPECT_EQ(o.err, "") << Joined(args);
        const QJsonObject object = ParsedObject(o.out, Joined(args));
        // A parsed QJsonObject no longer shows the order in which its keys were written, so that
        // schema comes first can only be seen in the raw text.
        EXPECT_TRUE(o.out.starts_with("{\"schema\": 1, ")) << o.out;
        EXPECT_EQ(object[QStringLiteral("schema")].toInt(), 1) << o.out;
    }
}

TEST_F(JsonContract, LogAndExportListTheSameRecords) {
    const QJsonArray log = records({"log", "--dir", data(), "--json"});
    const QJsonArray all = records({"export", "--dir", data(), "--json"});
    // An assertion, because the lines below index the first two records.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(all, log);
    const QJsonObject first = log[0].toObject();
    // keys() comes sorted, so the order of writing does not matter here, but a field added,
    // dropped or renamed does.
    EXPECT_EQ(first.keys().join(QLatin1Char(' ')),
              QStringLiteral("end online received_bytes seconds sent_bytes start tag telephone"));
    EXPECT_EQ(first[QStringLiteral("start")].toString(), QStringLiteral("1996-07-02 20:00:00"));
    EXPECT_EQ(first[QStringLiteral("seconds")].toInt(), 600);
    EXPECT_EQ(first[QStringLiteral("online")].toString(), QStringLiteral("0.0738"));
    // The blank tag is "", a tag of its own keeps its letters.
    EXPECT_EQ(first[QStringLiteral("tag")], QJsonValue(QString()));
    EXPECT_EQ(log[1].toObject()[QStringLiteral("tag")].toString(), QStringLiteral("NET"));
    // isNull holds for a null that was written and not for a missing key. No side file exists
    // here, so the volume is unknown, which is not the same as 0.
    EXPECT_TRUE(first[QStringLiteral("received_bytes")].isNull());

    // The bounds keep the CSV's days and are named in the answer.
    const Outcome bounded =
        run({"export", "--from", "1996-07-03", "--to", "1996-07-03", "--dir", data(), "--json"});
    const QJsonObject o = ParsedObject(bounded.out, "export --from --to");
    EXPECT_EQ(o[QStringLiteral("from")].toString(), QStringLiteral("1996-07-03"));
    EXPECT_EQ(o[QStringLiteral("to")].toString(), QStringLiteral("1996-07-03"));
    // Both bounds belong to the range: from 3 July to 3 July keeps the session that starts on that
    // day at 21:00.
    EXPECT_EQ(o[QStringLiteral("records")].toArray(), QJsonArray{log[1]});
    EXPECT_TRUE(ParsedObject(run({"export", "--dir", data(), "--json"}).out, "export")[QStringLiteral("from")]
                    .isNull());

    // An empty range is an empty array, and the sums' blank tag is "" too.
    EXPECT_TRUE(records({"export", "--from", "1997-01-01", "--dir", data(), "--json"}).isEmpty());
    const QJsonObject sums =
        ParsedObject(run({"sums", "1996-07-02", "1996-07-02", "--dir", data(), "--json"}).out, "sums");
    EXPECT_EQ(sums[QStringLiteral("total")].toObject()[QStringLiteral("tag")], QJsonValue(QString()));
}

TEST_F(JsonContract, LongListingsGoOutInPieces) {
    // Five thousand sessions more, appended to the log behind a header that counts them.
    std::string bytes = dir.read("QUENTARO.LOG");
    // The header is decoded, given the new count and written back over its old bytes. Its length
    // stays the same, so the records behind it do not move.
    LogHeader header = DecodeLogHeader(bytes.data());
    for (int i = 0; i < 5000; ++i) {
        // A step of 0.01 day is 864 s and a session lasts 432 s, so the sessions do not overlap.
        // They begin on 1 August, after the fixture's last one, which keeps the log in order of
        // time.
        const OleDate start = FromCivil(1996, 8, 1) + i * 0.01;
        // The telephone cost grows by one raw unit per record, and blank and NET tags take turns.
        const LogBytes record = EncodeLogRecord({start, start + Seconds(432), Money::FromRaw(1200 + i),
                                                 Money::FromRaw(738), KennungBytes(i % 2 == 0 ? "" : "NET")});
        bytes.append(record.data(), record.size());
    }
    // The record number is held as a Money value, so 5000 more records are 5000 whole units, not
    // 5000 raw ones.
    header.NextRecord = header.NextRecord + Money::FromUnits(5000);
    const LogBytes head = EncodeLogHeader(header);
    bytes.replace(0, head.size(), head.data(), head.size());
    dir.write("QUENTARO.LOG", bytes);
    const std::vector<std::vector<std::string>> listings = {
        {"log", "--dir", data(), "--json"},
        {"export", "--dir", data(), "--json"},
        {"export", "--dir", data()},
    };
    for (const std::vector<std::string>& args : listings) {
        WriteSizes sizes;
        std::ostream out(&sizes);
        std::ostringstream err;
        // RunCli is called directly to get at the stream, so the clock that run() hands over as an
        // argument must be set in the environment here.
        env.clock = &clock;
        ASSERT_EQ(RunCli(AllCommands(), ArgumentList(args), env, out, err), kExitDone) << err.str();
        // 4 << 16 is 262144 bytes: the listing must be longer than four pieces of 64 KiB, or the
        // limit on a single write would prove little.
        EXPECT_GT(sizes.text.size(), size_t{4} << 16) << Joined(args);
        // A piece may exceed 64 KiB by up to 512 bytes, which leaves room for the entry that fills
        // it: 65536 + 512 = 66048.
        EXPECT_LE(sizes.largest, (1 << 16) + 512) << Joined(args);
        if (args.back() == "--json") {
            // The 5000 appended sessions and the fixture's three.
            EXPECT_EQ(ParsedObject(sizes.text, Joined(args))[QStringLiteral("records")].toArray().size(),
                      5003);
        }
    }
}

TEST_F(JsonContract, ErrorsAreAnObjectOnStandardError) {
    const std::string from = "1996-07-24 10:00:00";
    const std::string to = "1996-07-24 10:30:00";
    const std::string file = dir.write("notes.txt", "x").string();
    const std::string empty = dir.write("QUENTARO.41", "").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;  // a part of the error text
    };
    // A call that is wrong in its form ends with kExitUsage, a well-formed one whose year, folder
    // or script can't be used with kExitRefused. One row puts --json before the moments, as its
    // place must not matter.
    const Case cases[] = {
        {{"frob", "--json"}, kExitUsage, "Unbekannter Befehl »frob«"},
        {{"price", from, "--json"}, kExitUsage, "Es fehlen Argumente."},
        {{"price", from, to, "--bogus", "--json"}, kExitUsage, "Unbekannte Option »--bogus«"},
        {{"price", "--json", "1996-07-24 10:00", to}, kExitUsage, "ist kein Zeitpunkt"},
        {{"easter", "2100", "--json"}, kExitRefused, "1900 bis 2099"},
        {{"log", "--dir", file, "--json"}, kExitRefused, "ist kein Ordner"},
        {{"export", "--dir", data() + "/nowhere", "--json"}, kExitRefused, "gibt es nicht"},
        {{"check-script", empty, "--json"}, kExitRefused, "fehlt der Ländercode"},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, c.status) << Joined(c.args);
        EXPECT_EQ(o.out, "") << Joined(c.args);
        const QJsonObject error = ParsedObject(o.err, Joined(c.args));
        EXPECT_EQ(error[QStringLiteral("schema")].toInt(), 1) << o.err;
        // The object repeats the exit status, so a reader of standard error alone can tell the two
        // kinds of failure apart.
        EXPECT_EQ(error[QStringLiteral("status")].toInt(), c.status) << o.err;
        EXPECT_TRUE(error[QStringLiteral("error")].toString().contains(QString::fromUtf8(c.message)))
            << o.err;
        // A usage error names the command's form, as the text does.
        EXPECT_EQ(error.contains(QStringLiteral("usage")), c.status == kExitUsage && c.args[0] != "frob")
            << o.err;
    }
    // Without --json the same failure is a line of text.
    EXPECT_EQ(run({"easter", "2100"}).err, "Die Osterregel des Tarifs gilt für die Jahre 1900 bis 2099.\n");
}

TEST_F(JsonContract, MessagesNameWhatIsWrong) {
    const std::string file = dir.write("notes.txt", "x").string();
    EXPECT_EQ(run({"log", "--dir", file}).err, "»" + file + "« ist kein Ordner.\n");
    // An existing file outside the test's folder; the path is named in full, as it was given.
    EXPECT_EQ(run({"status", "--dir", "/etc/passwd"}).err, "»/etc/passwd« ist kein Ordner.\n");
    // An empty script, or one cut off before its country code, lacks the iLand the meter checks.
    for (const char* text : {"", "\n", "[Allgemein]\nKostenTakt=0.1\n", "[Allgemein]\niLand=\n"}) {
        // The same file is overwritten in each round. The 41 that the message asks for is the
        // ending of the script's name.
        const std::string script = dir.write("QUENTARO.41", text).string();
        const Outcome o = run({"check-script", script});
        EXPECT_EQ(o.status, kExitRefused) << text;
        EXPECT_EQ(o.err, "In QUENTARO.41 fehlt der Ländercode: Abschnitt [Allgemein], iLand=41.\n") << text;
    }
}

}  // namespace
}  // namespace quentaro::cli
