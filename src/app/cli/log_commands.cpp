// SPDX-License-Identifier: GPL-3.0-or-later
// The log commands of the companion: log, sums, export, status. None of them writes a file.
#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/cli/cli_arguments.hpp"
#include "app/cli/cli_text.hpp"
#include "app/cli/command_table.hpp"
#include "app/cli/iso_text.hpp"
#include "app/cli/json_writer.hpp"
#include "app/cli/path_argument.hpp"
#include "app/cli/session_extra_fields.hpp"
#include "core/ansi_text.hpp"
#include "core/fatal_error.hpp"
#include "platform/data_dir.hpp"
#include "records/account_status.hpp"
#include "records/billing_period.hpp"
#include "records/budget_alerts.hpp"
#include "records/log_line.hpp"
#include "records/log_sums.hpp"
#include "records/month_rollover.hpp"
#include "records/session_log.hpp"
#include "regional/formats.hpp"
#include "regional/month_names.hpp"
#include "settings/profile_file.hpp"
#include "settings/settings_error.hpp"
#include "settings/settings_keys.hpp"
#include "state/program_state.hpp"
#include "state/settings_fields.hpp"

namespace quentaro::cli {

namespace {

// Reads the stored sessions or the settings file and prints them on c.out as plain text, CSV or
// JSON. The log, sums and export commands share ReadTheLog, which takes the directory from DataDir
// and loads the log before any output starts. For log and export the lines then collect in a chunk
// string: FlushFull writes it out once it is large enough, and a last Flush must write the rest.
// The status command has its own path, from ReadAccount through BuildStatus to StatusJson or
// StatusText. AddLogCommands enters the four run functions in the command table.
QString Option(const CommandContext& c, const char* name) {
    return c.parser.value(QString::fromUtf8(name));
}
bool Has(const CommandContext& c, const char* name) {
    return c.parser.isSet(QString::fromUtf8(name));
}

// A text marked in this file's context where it is written, in the interface's language.
std::string Say(const char* source) {
    // Qt hands back the source text when no installed translation has it, so the German wording is
    // the fallback.
    return QCoreApplication::translate("LogCommands", source).toStdString();
}

// The texts are only marked for translation here. These constants are built before main installs a
// language, so translating them at this point would freeze them in German.
const OptionSpec kDirOption{"dir", QT_TRANSLATE_NOOP("Commands", "VERZEICHNIS"),
                            QT_TRANSLATE_NOOP("Commands", "Datenverzeichnis (Vorgabe: das von Quentaro 95)")};
const OptionSpec kIniOption{
    "ini", QT_TRANSLATE_NOOP("Commands", "DATEI"),
    QT_TRANSLATE_NOOP("Commands", "Einstellungsdatei (Vorgabe: Quentaro.INI im Datenverzeichnis)")};

// The data directory: --dir, else the folder of the user's settings file, where the meter keeps
// its log too.
std::filesystem::path DataDir(const CommandContext& c) {
    std::filesystem::path dir;
    if (Has(c, "dir")) {
        dir = PathArgument(Option(c, "dir"));
    } else if (!c.env.settingsFile.empty()) {
        dir = c.env.settingsFile.parent_path();
    } else {
        throw InputRefused(
            Say(QT_TRANSLATE_NOOP("LogCommands",
                                  "Kein Datenverzeichnis von Quentaro 95 gefunden (es gibt noch keine "
                                  "Quentaro.INI); --dir VERZEICHNIS nennt es.")));
    }
    // With an error code the file system calls do not throw. A path that cannot be examined, for
    // instance for lack of rights, makes exists return false and is refused like a missing one.
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
        throw InputRefused(
            Filled(QCoreApplication::translate("LogCommands", "Das Verzeichnis »%1« gibt es nicht."),
                   {dir.string()}));
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        throw InputRefused(
            Filled(QCoreApplication::translate("LogCommands", "»%1« ist kein Ordner."), {dir.string()}));
    }
    return dir;
}

// The log of the data directory; a missing one is refused, since it most likely means a wrong
// directory.
LogContents ReadTheLog(const CommandContext& c) {
    const std::filesystem::path path = LogFilesIn(DataDir(c)).log;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        throw InputRefused(Filled(
            QCoreApplication::translate("LogCommands", "Im Verzeichnis »%1« gibt es keine QUENTARO.LOG."),
            {path.parent_path().string()}));
    }
    LogContents log = ReadLog(path);
    // An existing file can still fail to open. That case gets its own message, so that it is not
    // taken for a log without sessions.
    if (!log.opened) {
        throw InputRefused(
            Filled(QCoreApplication::translate("LogCommands", "Die Datei »%1« kann nicht gelesen werden."),
                   {path.string()}));
    }
    return log;
}

std::string TagText(const std::array<char, 3>& k) {
    // Three ASCII bytes are valid UTF-8 as they stand and are copied with their padding blanks. A
    // single byte from 0x80 up sends the whole tag through KennungText instead.
    const bool ascii = static_cast<unsigned char>(k[0]) < 0x80 && static_cast<unsigned char>(k[1]) < 0x80 &&
                       static_cast<unsigned char>(k[2]) < 0x80;
    return ascii ? std::string(k.data(), k.size()) : KennungText(k);
}

// The tag as the JSON output gives it: without the blanks that pad it to three characters, so
// that the blank tag is "".
std::string JsonTag(const std::array<char, 3>& k) {
    std::string tag = TagText(k);
    // For "AB " the last non-blank is at 1, so the text is cut from 2 on. A tag of blanks alone
    // gives npos, and npos + 1 wraps to 0, which erases everything.
    tag.erase(tag.find_last_not_of(' ') + 1);
    return tag;
}

// Copies a literal to p and returns the end.
template <size_t N>
char* Put(char* p, const char (&literal)[N]) {
    // N counts the literal's closing zero byte, which is left out, so the text at p is not
    // terminated. No bound is checked: the caller's buffer must have room for the literal.
    return std::copy(literal, literal + N - 1, p);
}

// From FROM 00:00:00 to TO 23:59:59, as the viewer's sums count.
bool InRange(const LogRecord& r, OleDate from, OleDate to) {
    return StartsInDayRange(r.StartTime, from, to);
}

std::string SkippedNote(const LogContents& log) {
    return Filled(log.skipped == 1
                      ? QCoreApplication::translate("LogCommands", "(%1 beschädigter Eintrag übersprungen)")
                      : QCoreApplication::translate("LogCommands", "(%1 beschädigte Einträge übersprungen)"),
                  {std::to_string(log.skipped)});
}

// Listings go out in pieces of this size, so that no listing is held whole in memory.
constexpr size_t kChunk = 1 << 16;

void FlushFull(std::ostream& out, std::string& chunk) {
    // The size is tested after a record has been added, so a piece may exceed kChunk by part of
    // one record: 65,530 bytes plus a line of 100 go out together as 65,630.
    if (chunk.size() >= kChunk) {
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        chunk.clear();
    }
}

void Flush(std::ostream& out, std::string& chunk) {
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    chunk.clear();
}

// The "records" member and the rest of a listing's JSON object, whose first members are already
// in chunk: every record that keep accepts, in pieces.
template <typename Keep>
void StreamJsonRecords(std::ostream& out, std::string& chunk, const LogContents& log, Keep keep) {
    // The text begins with a comma, so chunk must hold an object that has at least one member and
    // has lost its closing brace. Both callers start from JsonObject::Document, whose "schema"
    // member guarantees the first.
    chunk += ", \"records\": [";
    bool first = true;
    for (const LogRecord& r : log.records) {
        if (!keep(r)) {
            continue;
        }
        const SessionExtraFields extra = ExtraFieldsOf(log, r);
        char item[256];
        // The comma goes before a record, not after it, so the last one leaves none behind. The
        // flag is needed because the first accepted record need not be the first of the log. New
        // literals must fit into item, as Put does not check its size.
        char* p = first ? Put(item, "{\"start\": \"") : Put(item, ", {\"start\": \"");
        first = false;
        p = Put(PutIsoMoment(p, r.StartTime), "\", \"end\": \"");
        p = Put(PutIsoMoment(p, r.EndTime), "\", \"seconds\": ");
        // A 64-bit number takes at most 20 characters with its sign, so 24 are enough. The
        // function writes no closing zero; its ptr marks where the next literal goes.
        p = Put(std::to_chars(p, p + 24, extra.seconds).ptr, ", \"telephone\": \"");
        p = Put(PutPlainAmount(p, r.TelKosten), "\", \"online\": \"");
        p = Put(PutPlainAmount(p, r.ZetKosten), "\", \"tag\": ");
        chunk.append(item, p);
        // The tag goes straight to chunk and not into item, because escaping can make it longer
        // than its three bytes.
        AppendJsonString(chunk, JsonTag(r.Kennung));
        chunk += ", \"received_bytes\": ";
        chunk += JsonCount(extra.received);
        chunk += ", \"sent_bytes\": ";
        chunk += JsonCount(extra.sent);
        chunk += '}';
        FlushFull(out, chunk);
    }
    // This counts the damaged entries of the whole log, whatever range keep selects.
    chunk += "], \"skipped\": ";
    chunk += std::to_string(log.skipped);
    chunk += "}\n";
    Flush(out, chunk);
}

// log
int RunLog(CommandContext& c) {
    const LogContents log = ReadTheLog(c);
    std::string chunk;
    // The 512 bytes beyond kChunk leave room for the record that takes the text over the limit, so
    // that the buffer seldom has to grow.
    chunk.reserve(kChunk + 512);
    if (c.json) {
        chunk = JsonObject::Document().str();
        chunk.pop_back();  // the closing brace; the records follow
        StreamJsonRecords(c.out, chunk, log, [](const LogRecord&) { return true; });
        return kExitDone;
    }
    const LogLineFormatter formatter(c.env.regional);
    for (const LogRecord& r : log.records) {
        formatter.append(chunk, r);
        chunk += '\n';
        FlushFull(c.out, chunk);
    }
    // The note stands after the last session and appears only when something was skipped. With
    // JSON the count is there in each case, as the member "skipped".
    if (log.skipped > 0) {
        chunk += SkippedNote(log) + "\n";
    }
    Flush(c.out, chunk);
    return kExitDone;
}

std::string RowJson(const SumRow& row) {
    // Amounts are written as JSON strings, since a reader that parses numbers as binary floating
    // point could round them. Counts and bytes are numbers; the casts bring the byte sums to the
    // type that integer takes.
    return JsonObject()
        .text("tag", JsonTag(row.Kennung))
        .integer("count", row.Count)
        .integer("short", row.ShortCount)
        .text("online", row.ZetKosten.toPlainText())
        .text("telephone", row.TelKosten.toPlainText())
        .integer("received_bytes", static_cast<int64_t>(row.Received))
        .integer("sent_bytes", static_cast<int64_t>(row.Sent))
        .str();
}

// sums FROM TO
int RunSums(CommandContext& c) {
    // Both days are parsed before the log is read, so a mistyped date is refused without touching
    // the data directory.
    const OleDate from =
        ParseDate(c.arguments[0], Say(QT_TRANSLATE_NOOP("LogCommands", "VON")), c.env.regional);
    const OleDate to =
        ParseDate(c.arguments[1], Say(QT_TRANSLATE_NOOP("LogCommands", "BIS")), c.env.regional);
    const LogContents log = ReadTheLog(c);
    if (c.json) {
        const LogSums sums = SumLogRange(log, from, to);
        std::vector<std::string> rows;
        // The rows in use are numbered from 1 to n, and row 0 stands apart with a flag of its own.
        // It is added last: with n = 2 and row 0 in use, the array holds rows 1, 2, 0. With n = 0
        // and the flag unset it is [].
        for (int k = 1; k <= sums.n; ++k) {
            rows.push_back(RowJson(sums.rows[k]));
        }
        if (sums.rowZeroUsed) {
            rows.push_back(RowJson(sums.rows[0]));
        }
        c.out << JsonObject::Document()
                     .text("from", IsoDate(from))
                     .text("to", IsoDate(to))
                     .boolean("found", sums.found)
                     .raw("rows", JsonArray(rows))
                     .raw("total", RowJson(sums.total))
                     .str()
              << "\n";
        return kExitDone;
    }
    // The loop refers to a member of the temporary result, and that keeps the whole result alive
    // until the loop ends. A function returning a reference into the temporary would not do so.
    for (const std::string& line : ShowSums(log, from, to, c.env.regional).appended) {
        c.out << line << "\n";
    }
    return kExitDone;
}

// A CSV field (RFC 4180): quoted when it holds a separator, a quote, a line break or blanks at
// its edges, which spreadsheets would otherwise drop.
// A field that holds a comma is quoted under any separator: a spreadsheet's import that splits at
// commas besides semicolons (LibreOffice's default) would cut "0,59" in two.
void AppendCsvField(std::string& out, const std::string& text, char separator = ',') {
    // The test for an empty text must come before front and back, which need at least one
    // character; an empty field stays unquoted. A tag padded with a blank, such as "AB ", is
    // quoted because of its edge.
    const bool quote = text.find_first_of(std::string{separator, ',', '"', '\r', '\n'}) != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) {
        out += text;
        return;
    }
    out += '"';
    for (const char ch : text) {
        // A quote inside a quoted field is doubled, so that a reader does not take it for the end
        // of the field: A"B becomes "A""B".
        if (ch == '"') {
            out += '"';
        }
        out += ch;
    }
    out += '"';
}

// An amount as a spreadsheet of the user's region reads it: the regional decimal separator, no
// grouping, no currency symbol, every decimal the amount has but at least the currency's
// ("0,59", "1,5242").
std::string RegionalAmount(Money amount, const RegionalSettings& rs) {
    char plain[48];
    std::string text(plain, PutPlainAmount(plain, amount));
    const size_t point = text.find('.');
    if (point == std::string::npos) {
        return text;
    }
    // Zeros are cut from the end, but not below this length. With two currency decimals, "0.5900"
    // has its point at 1 and keep is 4, which leaves "0.59"; "1.5242" ends in no zero and stays
    // whole.
    const size_t keep = point + 1 + static_cast<size_t>(CurrencyDecimals(rs));
    size_t end = text.size();
    while (end > keep && text[end - 1] == '0') {
        --end;
    }
    text.resize(end);
    // This happens for a currency without decimals: "12.0000" is cut to "12." and then loses the
    // point too. Such an amount needs no regional separator.
    if (text.back() == '.') {
        text.pop_back();
        return text;
    }
    // The separator is exchanged last, because the steps above look for the plain point.
    return text.substr(0, point) + rs.DecimalSep + text.substr(point + 1);
}

// A moment in the regional short date and the long time ("24.07.96 10:00:00").
std::string RegionalMoment(OleDate d, const RegionalSettings& rs) {
    return FormatShortDate(d, rs) + " " + FormatLongTime(d, rs);
}

// The sessions for a spreadsheet of the user's region: fields by ";", amounts and moments in the
// regional forms, the header in the interface's words.
void ExportRegional(CommandContext& c, const LogContents& log, const std::function<bool(const LogRecord&)>& keep) {
    const RegionalSettings& rs = c.env.regional;
    // Each name on its own, so that no translation can move a separator.
    static const char* const kHeader[] = {QT_TRANSLATE_NOOP("LogCommands", "Beginn"),
                                          QT_TRANSLATE_NOOP("LogCommands", "Ende"),
                                          QT_TRANSLATE_NOOP("LogCommands", "Sekunden"),
                                          QT_TRANSLATE_NOOP("LogCommands", "Online"),
                                          QT_TRANSLATE_NOOP("LogCommands", "Telefon"),
                                          QT_TRANSLATE_NOOP("LogCommands", "Kennung"),
                                          QT_TRANSLATE_NOOP("LogCommands", "Empfangene Bytes"),
                                          QT_TRANSLATE_NOOP("LogCommands", "Gesendete Bytes")};
    std::string chunk;
    for (const char* name : kHeader) {
        if (!chunk.empty()) {
            chunk += ';';
        }
        // A translated name that holds a semicolon or a comma is quoted here, so the header keeps
        // its eight columns in any language.
        AppendCsvField(chunk, Say(name), ';');
    }
    chunk += "\r\n";
    for (const LogRecord& r : log.records) {
        if (!keep(r)) {
            continue;
        }
        const SessionExtraFields extra = ExtraFieldsOf(log, r);
        AppendCsvField(chunk, RegionalMoment(r.StartTime, rs), ';');
        chunk += ';';
        AppendCsvField(chunk, RegionalMoment(r.EndTime, rs), ';');
        chunk += ';';
        chunk += std::to_string(extra.seconds);
        chunk += ';';
        // Online comes before telephone to match kHeader, while StreamJsonRecords writes telephone
        // first, where the member names tell them apart. An amount with a decimal comma is quoted,
        // for example "0,59" with its quotes.
        AppendCsvField(chunk, RegionalAmount(r.ZetKosten, rs), ';');
        chunk += ';';
        AppendCsvField(chunk, RegionalAmount(r.TelKosten, rs), ';');
        chunk += ';';
        // Unlike the JSON output, both CSV forms keep the blanks that pad the tag.
        AppendCsvField(chunk, TagText(r.Kennung), ';');
        chunk += ';';
        chunk += extra.received;
        chunk += ';';
        chunk += extra.sent;
        chunk += "\r\n";
        FlushFull(c.out, chunk);
    }
    Flush(c.out, chunk);
}

// export [--from D] [--to D] [--regional]
int RunExport(CommandContext& c) {
    // The two options exclude each other, and this is settled before a date is parsed or the log
    // is read.
    if (c.json && Has(c, "regional")) {
        throw UsageError(
            Say(QT_TRANSLATE_NOOP("LogCommands", "--regional gilt für die CSV-Ausgabe, nicht für --json.")));
    }
    // Without a bound: the first and the last day a readable record can have.
    const OleDate from = Has(c, "from") ? ParseDate(Option(c, "from"), "--from", c.env.regional) : FromCivil(100, 1, 1);
    const OleDate to = Has(c, "to") ? ParseDate(Option(c, "to"), "--to", c.env.regional) : FromCivil(9999, 12, 31);
    const LogContents log = ReadTheLog(c);
    // Without a bound every readable record lies in the range.
    const bool bounded = Has(c, "from") || Has(c, "to");
    std::string chunk;
    chunk.reserve(kChunk + 512);
    if (c.json) {
        JsonObject head = JsonObject::Document();
        // A missing bound is given as null, so the default days that fill from and to never show
        // up in the output as if the user had asked for them.
        head.raw("from", Has(c, "from") ? JsonString(IsoDate(from)) : "null");
        head.raw("to", Has(c, "to") ? JsonString(IsoDate(to)) : "null");
        chunk = head.str();
        chunk.pop_back();  // the closing brace; the records follow
        // The condition refers to local variables of this function. That works because
        // StreamJsonRecords has finished with it before the function returns.
        StreamJsonRecords(c.out, chunk, log,
                          [&](const LogRecord& r) { return !bounded || InRange(r, from, to); });
        return kExitDone;
    }
    if (Has(c, "regional")) {
        ExportRegional(c, log, [&](const LogRecord& r) { return !bounded || InRange(r, from, to); });
        return kExitDone;
    }
    // These names are not translated, unlike the header of ExportRegional, so a script finds the
    // same columns in any interface language. Their order must match the order in which the loop
    // below writes the fields.
    chunk = "start,end,seconds,online,telephone,tag,received_bytes,sent_bytes\r\n";
    for (const LogRecord& r : log.records) {
        if (bounded && !InRange(r, from, to)) {
            continue;
        }
        const SessionExtraFields extra = ExtraFieldsOf(log, r);
        // The buffer takes the fields of fixed form, from the start to the telephone amount. The
        // tag is free text that may need quotes, so it goes through AppendCsvField after the
        // buffer has been appended.
        char row[160];
        char* p = PutIsoMoment(row, r.StartTime);
        *p++ = ',';
        p = PutIsoMoment(p, r.EndTime);
        *p++ = ',';
        p = std::to_chars(p, p + 24, extra.seconds).ptr;
        *p++ = ',';
        p = PutPlainAmount(p, r.ZetKosten);
        *p++ = ',';
        p = PutPlainAmount(p, r.TelKosten);
        *p++ = ',';
        chunk.append(row, p);
        AppendCsvField(chunk, TagText(r.Kennung));
        chunk += ',';
        chunk += extra.received;
        chunk += ',';
        chunk += extra.sent;
        chunk += "\r\n";
        FlushFull(c.out, chunk);
    }
    Flush(c.out, chunk);
    return kExitDone;
}

// The account of the settings file as the meter reads it at start-up, without writing anything.
using Account = ProgramState;

Account ReadAccount(const CommandContext& c) {
    // The directory is settled first in every case, so its checks also apply when --ini gives a
    // full path.
    const std::filesystem::path dir = DataDir(c);
    std::filesystem::path file;
    Account a;
    if (Has(c, "ini")) {
        file = PathArgument(Option(c, "ini"));
        // A bare name is looked up in the data directory, not in the current one: Anna.ini means
        // the file beside the log, and its sessions get the tag "Ann". A name with a folder, even
        // ./Anna.ini, is used as given.
        if (!file.has_parent_path()) {
            file = ResolveNoCase(dir, file.string());
        }
        // A settings file of its own gives its sessions the tag of its first three characters.
        a.settings.ServiceLabel = Utf8Left(file.stem().string(), 3);
    } else if (!Has(c, "dir") && !c.env.settingsFile.empty()) {
        // Without options the settings file is taken by its full path, so its name need not be
        // kSettingsFileName. With --dir it is the file of that name in the given directory.
        file = c.env.settingsFile;
    } else {
        file = ResolveNoCase(dir, kSettingsFileName);
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw InputRefused(
            Filled(QCoreApplication::translate("LogCommands", "Die Einstellungsdatei »%1« gibt es nicht."),
                   {file.string()}));
    }
    const ProfileFile ini(file);
    // BuildStatus opens the file again through this path to find the alerts already sent.
    a.settings.IniFile = file;
    const RegionalSettings& rs = c.env.regional;
    a.settings.regional = rs;
    const OleDate now = c.env.clock->now();
    // Declared outside the try block, so that the handler can name the section in its message. The
    // initial value serves for the read of iLand, before ReadAccountAndFees is given the variable.
    std::string section = "Anzeige";
    try {
        const int16_t iLand = ReadInt16(ini, Setting::iLand);
        // The file's country must match the regional settings in use: 49 in the file with a
        // CountryCode of 43 is refused. A value of 0 or less is accepted without comparison.
        if (iLand > 0 && iLand != rs.CountryCode) {
            throw InputRefused(
                Filled(QCoreApplication::translate(
                           "LogCommands", "%1 gehört zum Ländercode %2, die Ländereinstellung ist %3."),
                       {file.filename().string(), std::to_string(iLand), std::to_string(rs.CountryCode)}));
        }
        // The defaults and the date must be set before the account is read, or they would
        // overwrite the values that the file supplies.
        SetCountryDefaults(a.settings, rs.CountryCode);
        a.session.LastVisit = now;
        ReadAccountAndFees(ini, FormOf(iLand), a, section);
    } catch (const SettingsError& e) {
        throw FatalError(e.message(section));
    }
    return a;
}

// What status reports: the billing period of the account, its figures and their projection to its end.
struct StatusReport {
    bool closed = false;  // the period is over; the meter's next start closes it
    std::string tag;
    PeriodFigures figures;
    OleDate onlineTime = 0;
    std::set<std::string>
        alertsFired;  // the budget alerts the meter sent in the period: "80", "Hochrechnung"
};

StatusReport BuildStatus(const Account& a, OleDate now) {
    const AppSettings& s = a.settings;
    const SessionVariables& v = a.session;
    StatusReport r;
    // Until the meter's next start closes it, the account belongs to the period of its last start.
    const std::optional<BillingPeriod> last = PeriodOf(v.LastVisit, s.BillingDay);
    if (!last) {
        throw InputRefused(Say(QT_TRANSLATE_NOOP(
            "LogCommands", "Das Datum des letzten Starts in der Einstellungsdatei ist kein Datum.")));
    }
    // With calendar months, a last start on 28 July and today 3 August, the period is closed and
    // the report shows July. The figures then come from ClosedFiguresOf for that period, otherwise
    // from FiguresOf as of now.
    r.closed = PeriodRolloverDue(v.LastVisit, now, s.BillingDay);
    // The saved account holds the running session as far as the meter's last save booked it.
    r.figures = r.closed ? ClosedFiguresOf(s, v, *last) : FiguresOf(s, v, now);
    r.onlineTime = v.OnlineZeit;
    r.tag = s.ServiceLabel.empty() ? std::string("ZET") : s.ServiceLabel;
    // The alerts are looked up by the key of the reported period, so r.figures must be filled
    // before this line.
    r.alertsFired = ReadFiredAlerts(ProfileFile(s.IniFile), r.figures.period.key()).ids;
    return r;
}

std::string IsoDay(OleDate d) {
    std::string text;
    AppendIsoMoment(text, d);
    // The first ten characters of the moment are its date, as in 1996-07-24; the time behind them
    // is dropped.
    return text.substr(0, 10);
}

std::string StatusJson(const StatusReport& r) {
    const PeriodFigures& f = r.figures;
    char monthText[16];
    // The text takes seven characters for a four-digit year, as in 1996-07. It only names the
    // period; since a period need not be a calendar month, "period" gives its exact first and last
    // day.
    std::snprintf(monthText, sizeof monthText, "%04d-%02d", f.period.year, f.period.month);
    JsonObject period;
    period.text("from", IsoDay(f.period.from)).text("to", IsoDay(f.period.lastDay()));
    JsonObject o = JsonObject::Document();
    o.text("month", monthText)
        .boolean("month_closed", r.closed)
        .raw("period", period.str())
        .text("tag", r.tag)
        .text("online", f.online.toPlainText())
        .text("telephone", f.telephone.toPlainText())
        .integer("online_seconds", DurationSeconds(r.onlineTime))
        .text("budget", f.budget.toPlainText())
        .text("budget_usage", f.spending.toPlainText());
    // SharePercent may have no result. The member is then null and not left out, so a reader can
    // rely on finding the key.
    if (const std::optional<int64_t> percent = SharePercent(f)) {
        o.integer("budget_percent", *percent);
    } else {
        o.raw("budget_percent", "null");
    }
    o.text("projected_online", f.projectedOnline.toPlainText())
        .text("projected_telephone", f.projectedTelephone.toPlainText())
        .text("projected_total", f.projected.toPlainText());
    std::vector<std::string> fired;
    // The set hands out its ids sorted and without duplicates, so the array has a stable order:
    // "80" comes before "Hochrechnung".
    for (const std::string& id : r.alertsFired) {
        fired.push_back(JsonString(id));
    }
    o.raw("alerts_fired", JsonArray(fired));
    JsonObject volume;
    volume.integer("used_bytes", static_cast<int64_t>(f.usedBytes))
        .integer("included_bytes", static_cast<int64_t>(f.includedBytes))
        .integer("projected_bytes", static_cast<int64_t>(f.projectedBytes))
        .text("cost", f.volumeCost.toPlainText());
    o.raw("volume", volume.str());
    return o.str() + "\n";
}

// The month names of the account's heading, in the interface's language.
const char* const kShownMonths[] = {
    QT_TRANSLATE_NOOP("LogCommands", "Januar"),    QT_TRANSLATE_NOOP("LogCommands", "Februar"),
    QT_TRANSLATE_NOOP("LogCommands", "März"),      QT_TRANSLATE_NOOP("LogCommands", "April"),
    QT_TRANSLATE_NOOP("LogCommands", "Mai"),       QT_TRANSLATE_NOOP("LogCommands", "Juni"),
    QT_TRANSLATE_NOOP("LogCommands", "Juli"),      QT_TRANSLATE_NOOP("LogCommands", "August"),
    QT_TRANSLATE_NOOP("LogCommands", "September"), QT_TRANSLATE_NOOP("LogCommands", "Oktober"),
    QT_TRANSLATE_NOOP("LogCommands", "November"),  QT_TRANSLATE_NOOP("LogCommands", "Dezember")};

std::string StatusText(const StatusReport& r, const RegionalSettings& rs) {
    const PeriodFigures& f = r.figures;
    std::string text =
        Filled(QCoreApplication::translate("LogCommands", "Kontostand %1, %2 %3"),
               {r.tag, Say(kShownMonths[MonthIndex(f.period.month)]), std::to_string(f.period.year)});
    // The dates are added only where the month's name alone would mislead, because the period does
    // not run from the first to the last day of a month.
    if (!f.period.isCalendarMonth()) {
        text += " (" + PeriodDates(f.period, rs) + ")";
    }
    if (r.closed) {
        // The blank before the bracket is part of the marked text, so a translation has to keep
        // it.
        text += Say(QT_TRANSLATE_NOOP("LogCommands", " (abgeschlossen beim nächsten Start von Quentaro 95)"));
    }
    text += "\n";
    // The labels carry their own padding: here and in the lines below the value starts after 15
    // characters. A translation must pad its labels alike, or the column breaks.
    text += Filled(QCoreApplication::translate("LogCommands", "Online:        %1"),
                   {FormatCurrency(f.online, rs)}) +
            "\n";
    text += Filled(QCoreApplication::translate("LogCommands", "Telefon:       %1"),
                   {FormatCurrency(f.telephone, rs)}) +
            "\n";
    text += Filled(QCoreApplication::translate("LogCommands", "Zusammen:      %1"),
                   {FormatCurrency(f.spending, rs)}) +
            "\n";
    // The whole days are printed in front of the duration: 1.5 days online start with "1 ", and
    // less than a day with "0 ".
    text += Filled(QCoreApplication::translate("LogCommands", "Online-Zeit:   %1"),
                   {FormatPattern(DatePart(r.onlineTime), "#0 ", rs) + FormatDuration(r.onlineTime, rs)}) +
            "\n";
    text +=
        Filled(QCoreApplication::translate("LogCommands", "Budget:        %1, verbraucht %2 = %3 am %4. Tag"),
               {FormatCurrency(f.budget, rs), FormatCurrency(f.spending, rs),
                FormatShare(f), std::to_string(f.day)}) +
        "\n";
    text += Filled(QCoreApplication::translate("LogCommands",
                                               "Hochrechnung:  %1 für den ganzen %2 (Online %3, Telefon %4)"),
                   {FormatCurrency(f.projected, rs), PeriodWord(f.period),
                    FormatCurrency(f.projectedOnline, rs), FormatCurrency(f.projectedTelephone, rs)}) +
            "\n";
    // With an included volume the line gives the details against it; without one it shows just the
    // bytes used. If both are 0 the line is left out, whereas StatusJson writes its "volume"
    // object in any case.
    if (f.includedBytes > 0) {
        // "Volumen: 8,2 MB von 10,0 MB (82%), Hochrechnung ..." under the same column.
        text += Filled(QCoreApplication::translate("LogCommands", "Volumen:       %1"), {VolumeDetails(f, rs)}) +
                "\n";
    } else if (f.usedBytes > 0) {
        text += Filled(QCoreApplication::translate("LogCommands", "Volumen:       %1"),
                       {VolumeText(f.usedBytes, f.bytesPerKilo, rs)}) +
                "\n";
    }
    return text;
}

// status
int RunStatus(CommandContext& c) {
    // The report is complete before anything is printed, so settings that are refused leave the
    // output empty.
    const StatusReport report = BuildStatus(ReadAccount(c), c.env.clock->now());
    c.out << (c.json ? StatusJson(report) : StatusText(report, c.env.regional));
    return kExitDone;
}

}  // namespace

void AddLogCommands(CommandTable& table) {
    table.push_back({"log",
                     QT_TRANSLATE_NOOP("Commands", "[--dir VERZEICHNIS]"),
                     QT_TRANSLATE_NOOP("Commands", "alle Sitzungen der Protokolldatei QUENTARO.LOG"),
                     {kDirOption},
                     0,
                     0,
                     RunLog});
    // The two numbers before the run function set how many plain arguments the command takes.
    // RunSums reads arguments[0] and arguments[1] without a check of its own and depends on the 2
    // here.
    table.push_back(
        {"sums",
         QT_TRANSLATE_NOOP("Commands", "VON BIS [--dir VERZEICHNIS]"),
         QT_TRANSLATE_NOOP("Commands",
                           "Summen der Sitzungen vom Tag VON bis zum Tag BIS, wie »Summen« sie anfügt"),
         {kDirOption},
         2,
         2,
         RunSums});
    // The option names must be spelled as RunExport asks for them through Has and Option. The
    // entry "regional" has nullptr where the others name a value: it is a switch, and only its
    // presence counts.
    table.push_back(
        {"export",
         QT_TRANSLATE_NOOP("Commands", "[--from DATUM] [--to DATUM] [--regional] [--dir VERZEICHNIS]"),
         QT_TRANSLATE_NOOP("Commands",
                           "die Sitzungen als CSV für Tabellenkalkulationen (mit --json als JSON)"),
         {{"from", QT_TRANSLATE_NOOP("Commands", "DATUM"),
           QT_TRANSLATE_NOOP("Commands", "erster Tag (Vorgabe: die erste Sitzung)")},
          {"to", QT_TRANSLATE_NOOP("Commands", "DATUM"),
           QT_TRANSLATE_NOOP("Commands", "letzter Tag (Vorgabe: die letzte Sitzung)")},
          {"regional", nullptr,
           QT_TRANSLATE_NOOP("Commands",
                             "Felder durch »;«, Beträge und Zeitpunkte in den Ländereinstellungen, für eine "
                             "Tabellenkalkulation mit diesen Einstellungen")},
          kDirOption},
         0,
         0,
         RunExport});
    // Of the four commands this one alone accepts --ini, which ReadAccount evaluates.
    table.push_back(
        {"status",
         QT_TRANSLATE_NOOP("Commands", "[--dir VERZEICHNIS] [--ini DATEI]"),
         QT_TRANSLATE_NOOP("Commands", "Kontostand des Abrechnungszeitraums mit Budget und Hochrechnung"),
         {kDirOption, kIniOption},
         0,
         0,
         RunStatus});
}

}  // namespace quentaro::cli
