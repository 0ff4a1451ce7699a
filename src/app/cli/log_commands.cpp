// The log commands of the companion: log, sums, export, status. None of them writes a file.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/cli/cli_arguments.hpp"
#include "app/cli/command_table.hpp"
#include "app/cli/iso_text.hpp"
#include "app/cli/json_writer.hpp"
#include "app/cli/path_argument.hpp"
#include "app/cli/session_extra_fields.hpp"
#include "core/ansi_text.hpp"
#include "core/fatal_error.hpp"
#include "platform/data_dir.hpp"
#include "records/account_status.hpp"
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

QString Option(const CommandContext& c, const char* name) {
    return c.parser.value(QString::fromUtf8(name));
}
bool Has(const CommandContext& c, const char* name) {
    return c.parser.isSet(QString::fromUtf8(name));
}

const OptionSpec kDirOption{"dir", "VERZEICHNIS", "Datenverzeichnis (Vorgabe: das von Quentaro 95)"};
const OptionSpec kIniOption{"ini", "DATEI", "Einstellungsdatei (Vorgabe: Quentaro.INI im Datenverzeichnis)"};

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
            "Kein Datenverzeichnis von Quentaro 95 gefunden (es gibt noch keine Quentaro.INI); "
            "--dir VERZEICHNIS nennt es.");
    }
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
        throw InputRefused("Das Verzeichnis »" + dir.string() + "« gibt es nicht.");
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        throw InputRefused("»" + dir.string() + "« ist kein Ordner.");
    }
    return dir;
}

// The log of the data directory; a missing one is refused, since it most likely means a wrong
// directory.
LogContents ReadTheLog(const CommandContext& c) {
    const std::filesystem::path path = LogFilesIn(DataDir(c)).log;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        throw InputRefused("Im Verzeichnis »" + path.parent_path().string() +
                           "« gibt es keine QUENTARO.LOG.");
    }
    LogContents log = ReadLog(path);
    if (!log.opened) {
        throw InputRefused("Die Datei »" + path.string() + "« kann nicht gelesen werden.");
    }
    return log;
}

std::string TagText(const std::array<char, 3>& k) {
    const bool ascii = static_cast<unsigned char>(k[0]) < 0x80 && static_cast<unsigned char>(k[1]) < 0x80 &&
                       static_cast<unsigned char>(k[2]) < 0x80;
    return ascii ? std::string(k.data(), k.size()) : KennungText(k);
}

// The tag as the JSON output gives it: without the blanks that pad it to three characters, so
// that the blank tag is "".
std::string JsonTag(const std::array<char, 3>& k) {
    std::string tag = TagText(k);
    tag.erase(tag.find_last_not_of(' ') + 1);
    return tag;
}

// Copies a literal to p and returns the end.
template <size_t N>
char* Put(char* p, const char (&literal)[N]) {
    return std::copy(literal, literal + N - 1, p);
}

// From FROM 00:00:00 to TO 23:59:59, as the viewer's sums count.
bool InRange(const LogRecord& r, OleDate from, OleDate to) {
    return StartsInDayRange(r.StartTime, from, to);
}

std::string SkippedNote(const LogContents& log) {
    return "(" + std::to_string(log.skipped) +
           (log.skipped == 1 ? " beschädigter Eintrag" : " beschädigte Einträge") + " übersprungen)";
}

// Listings go out in pieces of this size, so that no listing is held whole in memory.
constexpr size_t kChunk = 1 << 16;

void FlushFull(std::ostream& out, std::string& chunk) {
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
    chunk += ", \"records\": [";
    bool first = true;
    for (const LogRecord& r : log.records) {
        if (!keep(r)) {
            continue;
        }
        const SessionExtraFields extra = ExtraFieldsOf(log, r);
        char item[256];
        char* p = first ? Put(item, "{\"start\": \"") : Put(item, ", {\"start\": \"");
        first = false;
        p = Put(PutIsoMoment(p, r.StartTime), "\", \"end\": \"");
        p = Put(PutIsoMoment(p, r.EndTime), "\", \"seconds\": ");
        p = Put(std::to_chars(p, p + 24, extra.seconds).ptr, ", \"telephone\": \"");
        p = Put(PutPlainAmount(p, r.TelKosten), "\", \"online\": \"");
        p = Put(PutPlainAmount(p, r.ZetKosten), "\", \"tag\": ");
        chunk.append(item, p);
        AppendJsonString(chunk, JsonTag(r.Kennung));
        chunk += ", \"received_bytes\": ";
        chunk += JsonCount(extra.received);
        chunk += ", \"sent_bytes\": ";
        chunk += JsonCount(extra.sent);
        chunk += '}';
        FlushFull(out, chunk);
    }
    chunk += "], \"skipped\": ";
    chunk += std::to_string(log.skipped);
    chunk += "}\n";
    Flush(out, chunk);
}

// log
int RunLog(CommandContext& c) {
    const LogContents log = ReadTheLog(c);
    std::string chunk;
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
    if (log.skipped > 0) {
        chunk += SkippedNote(log) + "\n";
    }
    Flush(c.out, chunk);
    return kExitDone;
}

std::string RowJson(const SumRow& row) {
    return JsonObject()
        .text("tag", JsonTag(row.Kennung))
        .integer("count", row.Count)
        .integer("short", row.ShortCount)
        .text("online", row.ZetKosten.toPlainText())
        .text("telephone", row.TelKosten.toPlainText())
        .str();
}

// sums FROM TO
int RunSums(CommandContext& c) {
    const OleDate from = ParseDate(c.arguments[0], "VON");
    const OleDate to = ParseDate(c.arguments[1], "BIS");
    const LogContents log = ReadTheLog(c);
    if (c.json) {
        const LogSums sums = SumLogRange(log, from, to);
        std::vector<std::string> rows;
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
    for (const std::string& line : ShowSums(log, from, to, c.env.regional).appended) {
        c.out << line << "\n";
    }
    return kExitDone;
}

// A CSV field (RFC 4180): quoted when it holds a separator, a quote, a line break or blanks at
// its edges, which spreadsheets would otherwise drop.
void AppendCsvField(std::string& out, const std::string& text) {
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) {
        out += text;
        return;
    }
    out += '"';
    for (const char ch : text) {
        if (ch == '"') {
            out += '"';
        }
        out += ch;
    }
    out += '"';
}

// export [--from D] [--to D]
int RunExport(CommandContext& c) {
    // Without a bound: the first and the last day a readable record can have.
    const OleDate from = Has(c, "from") ? ParseDate(Option(c, "from"), "--from") : FromCivil(100, 1, 1);
    const OleDate to = Has(c, "to") ? ParseDate(Option(c, "to"), "--to") : FromCivil(9999, 12, 31);
    const LogContents log = ReadTheLog(c);
    // Without a bound every readable record lies in the range.
    const bool bounded = Has(c, "from") || Has(c, "to");
    std::string chunk;
    chunk.reserve(kChunk + 512);
    if (c.json) {
        JsonObject head = JsonObject::Document();
        head.raw("from", Has(c, "from") ? JsonString(IsoDate(from)) : "null");
        head.raw("to", Has(c, "to") ? JsonString(IsoDate(to)) : "null");
        chunk = head.str();
        chunk.pop_back();  // the closing brace; the records follow
        StreamJsonRecords(c.out, chunk, log,
                          [&](const LogRecord& r) { return !bounded || InRange(r, from, to); });
        return kExitDone;
    }
    chunk = "start,end,seconds,online,telephone,tag,received_bytes,sent_bytes\r\n";
    for (const LogRecord& r : log.records) {
        if (bounded && !InRange(r, from, to)) {
            continue;
        }
        const SessionExtraFields extra = ExtraFieldsOf(log, r);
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
    const std::filesystem::path dir = DataDir(c);
    std::filesystem::path file;
    Account a;
    if (Has(c, "ini")) {
        file = PathArgument(Option(c, "ini"));
        if (!file.has_parent_path()) {
            file = ResolveNoCase(dir, file.string());
        }
        // A settings file of its own gives its sessions the tag of its first three characters.
        a.settings.ServiceLabel = Utf8Left(file.stem().string(), 3);
    } else if (!Has(c, "dir") && !c.env.settingsFile.empty()) {
        file = c.env.settingsFile;
    } else {
        file = ResolveNoCase(dir, kSettingsFileName);
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw InputRefused("Die Einstellungsdatei »" + file.string() + "« gibt es nicht.");
    }
    const ProfileFile ini(file);
    a.settings.IniFile = file;
    const RegionalSettings& rs = c.env.regional;
    a.settings.regional = rs;
    const OleDate now = c.env.clock->now();
    std::string section = "Anzeige";
    try {
        const int16_t iLand = ReadInt16(ini, Setting::iLand);
        if (iLand > 0 && iLand != rs.CountryCode) {
            throw InputRefused(file.filename().string() + " gehört zum Ländercode " + std::to_string(iLand) +
                               ", die Ländereinstellung ist " + std::to_string(rs.CountryCode) + ".");
        }
        SetCountryDefaults(a.settings, rs.CountryCode);
        a.session.LastVisit = now;
        ReadAccountAndFees(ini, FormOf(iLand), a, section);
    } catch (const SettingsError& e) {
        throw FatalError(e.message(section));
    }
    return a;
}

// What status reports: the month of the account, its sums and their projection to its end.
struct StatusReport {
    int year = 0;
    int month = 0;
    int day = 0;          // the day of the month the budget usage is counted to
    bool closed = false;  // the month is over; the meter's next start closes it
    std::string tag;
    MonthProjection projection;
    OleDate onlineTime = 0;
    Money budget;
    Money usage;
    std::set<std::string> alertsFired;  // the budget alerts the meter sent in the month: "80", "Hochrechnung"
};

StatusReport BuildStatus(const Account& a, OleDate now) {
    const AppSettings& s = a.settings;
    const SessionVariables& v = a.session;
    StatusReport r;
    // Until the meter's next start closes it, the account belongs to the month of its last start.
    r.closed = RolloverDue(v.LastVisit, now);
    const auto month = ToCivil(r.closed ? v.LastVisit : now);
    if (!month) {
        throw InputRefused("Das Datum des letzten Starts in der Einstellungsdatei ist kein Datum.");
    }
    r.year = month->year;
    r.month = month->month;
    const OleDate at = r.closed ? FromCivil(month->year, month->month + 1, 1) : now;
    r.day = r.closed ? DaysInMonth(month->year, month->month) : month->day;
    r.projection = ProjectMonth(s, v, at);
    r.usage = BudgetUsage(v.OnlineKonto, v.TelKonto, s.ZetTarif, s.TelTarif, r.day);
    r.budget = s.Budget;
    r.onlineTime = v.OnlineZeit;
    r.tag = s.ServiceLabel.empty() ? std::string("ZET") : s.ServiceLabel;
    r.alertsFired = ReadFiredAlerts(ProfileFile(s.IniFile), r.closed ? at - Seconds(1) : at).ids;
    return r;
}

// The share of the budget used, when there is a budget.
std::optional<double> BudgetShare(const StatusReport& r) {
    if (r.budget <= Money()) {
        return std::nullopt;
    }
    return r.usage.toDouble() / r.budget.toDouble();
}

std::string StatusJson(const StatusReport& r) {
    const MonthProjection& m = r.projection;
    char monthText[16];
    std::snprintf(monthText, sizeof monthText, "%04d-%02d", r.year, r.month);
    JsonObject o = JsonObject::Document();
    o.text("month", monthText)
        .boolean("month_closed", r.closed)
        .text("tag", r.tag)
        .text("online", m.online.toPlainText())
        .text("telephone", m.telephone.toPlainText())
        .integer("online_seconds", DurationSeconds(r.onlineTime))
        .text("budget", r.budget.toPlainText())
        .text("budget_usage", r.usage.toPlainText());
    if (const std::optional<double> p = BudgetShare(r)) {
        o.integer("budget_percent", std::llround(*p * 100));
    } else {
        o.raw("budget_percent", "null");
    }
    o.text("projected_online", m.projectedOnline.toPlainText())
        .text("projected_telephone", m.projectedTelephone.toPlainText())
        .text("projected_total", m.projectedTotal.toPlainText());
    std::vector<std::string> fired;
    for (const std::string& id : r.alertsFired) {
        fired.push_back(JsonString(id));
    }
    o.raw("alerts_fired", JsonArray(fired));
    return o.str() + "\n";
}

std::string StatusText(const StatusReport& r, const RegionalSettings& rs) {
    const MonthProjection& m = r.projection;
    const std::optional<double> p = BudgetShare(r);
    std::string text = "Kontostand " + r.tag + ", " + std::string(MonthLongName(r.month)) + " " +
                       std::to_string(r.year) +
                       (r.closed ? " (abgeschlossen beim nächsten Start von Quentaro 95)" : "") + "\n";
    text += "Online:        " + FormatCurrency(m.online, rs) + "\n";
    text += "Telefon:       " + FormatCurrency(m.telephone, rs) + "\n";
    text += "Zusammen:      " + FormatCurrency(m.total, rs) + "\n";
    text += "Online-Zeit:   " + FormatPattern(DatePart(r.onlineTime), "#0 ", rs) +
            FormatDuration(r.onlineTime, rs) + "\n";
    text += "Budget:        " + FormatCurrency(r.budget, rs) + ", verbraucht " + FormatCurrency(r.usage, rs) +
            " = " + (p ? FormatPattern(*p, "##0%", rs) : std::string("---%")) + " am " +
            std::to_string(r.day) + ". Tag\n";
    text += "Hochrechnung:  " + FormatCurrency(m.projectedTotal, rs) + " für den ganzen Monat (Online " +
            FormatCurrency(m.projectedOnline, rs) + ", Telefon " + FormatCurrency(m.projectedTelephone, rs) +
            ")\n";
    return text;
}

// status
int RunStatus(CommandContext& c) {
    const StatusReport report = BuildStatus(ReadAccount(c), c.env.clock->now());
    c.out << (c.json ? StatusJson(report) : StatusText(report, c.env.regional));
    return kExitDone;
}

}  // namespace

void AddLogCommands(CommandTable& table) {
    table.push_back({"log",
                     "[--dir VERZEICHNIS]",
                     "alle Sitzungen der Protokolldatei QUENTARO.LOG",
                     {kDirOption},
                     0,
                     0,
                     RunLog});
    table.push_back({"sums",
                     "VON BIS [--dir VERZEICHNIS]",
                     "Summen der Sitzungen vom Tag VON bis zum Tag BIS, wie »Summen« sie anfügt",
                     {kDirOption},
                     2,
                     2,
                     RunSums});
    table.push_back({"export",
                     "[--from DATUM] [--to DATUM] [--dir VERZEICHNIS]",
                     "die Sitzungen als CSV für Tabellenkalkulationen (mit --json als JSON)",
                     {{"from", "DATUM", "erster Tag (Vorgabe: die erste Sitzung)"},
                      {"to", "DATUM", "letzter Tag (Vorgabe: die letzte Sitzung)"},
                      kDirOption},
                     0,
                     0,
                     RunExport});
    table.push_back({"status",
                     "[--dir VERZEICHNIS] [--ini DATEI]",
                     "Kontostand des Monats mit Budget und Hochrechnung",
                     {kDirOption, kIniOption},
                     0,
                     0,
                     RunStatus});
}

}  // namespace quentaro::cli
