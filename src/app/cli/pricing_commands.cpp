// SPDX-License-Identifier: GPL-3.0-or-later
// The pricing commands of the companion: price, band, day, easter, check-script.
#include <QCoreApplication>

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/cli/cli_arguments.hpp"
#include "app/cli/cli_text.hpp"
#include "app/cli/command_table.hpp"
#include "app/cli/json_writer.hpp"
#include "app/cli/path_argument.hpp"
#include "core/fatal_error.hpp"
#include "core/local_timeline.hpp"
#include "regional/formats.hpp"
#include "platform/data_dir.hpp"
#include "settings/profile_file.hpp"
#include "settings/settings_error.hpp"
#include "settings/settings_keys.hpp"
#include "tariff/band_coverage.hpp"
#include "tariff/builtin_tariff.hpp"
#include "tariff/day_classification.hpp"
#include "tariff/find_band.hpp"
#include "tariff/interval_cost.hpp"
#include "tariff/load_tariff.hpp"
#include "tariff/tariff_script.hpp"

namespace quentaro::cli {

namespace {

// Answers questions about telephone and online costs from a tariff, each command as one JSON
// document or as German text on c.out. A Run function parses its arguments, gets its tables,
// computes, and only then writes; its own checks throw before the first output. price, band and
// day load their tariff through LoadFor and so agree on which one applies to a date, while
// check-script loads the named file through CheckScript and easter needs no tariff.
// AddPricingCommands ties the Run functions to their names, options and argument counts.
QString Option(const CommandContext& c, const char* name) {
    return c.parser.value(QString::fromUtf8(name));
}
// Asks whether the option was given, not whether its value is empty, so an option with an empty
// value still counts as given and does not fall back to the default.
bool Has(const CommandContext& c, const char* name) {
    return c.parser.isSet(QString::fromUtf8(name));
}

// A text marked in this file's context where it is written, in the interface's language.
std::string Say(const char* source) {
    // The source arrives here as a variable, which Qt's text extraction cannot see. The caller
    // therefore has to wrap the literal in QT_TRANSLATE_NOOP with the same context
    // "PricingCommands"; under another context the lookup finds no translation and the German
    // source is shown.
    return QCoreApplication::translate("PricingCommands", source).toStdString();
}

// Filled by LoadScript or LoadFor. kostenTakt is the tariff's own unit price and only a default:
// RunPrice puts an option or the settings file before it.
struct LoadedTariff {
    TariffTables tables;
    ZoneList zones;
    Money kostenTakt;
    std::string source;  // how the human output names the tariff
};

// The country code a script's file name ends in: QUENTARO.49 is 49.
int16_t CountryOfScript(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // The last dot counts, so a name such as QUENTARO.OLD.49 still gives 49.
    const size_t dot = name.rfind('.');
    int country = 0;
    if (dot != std::string::npos) {
        const char* first = name.data() + dot + 1;
        const char* last = name.data() + name.size();
        const auto [ptr, ec] = std::from_chars(first, last, country);
        // The whole extension has to be a number: "49a" stops at the a with ptr short of last, and
        // an empty extension is an error. The bounds are those of int16_t, so the cast at the end
        // loses nothing; 40000 parses as an int but is refused here.
        if (ec != std::errc() || ptr != last || country < -32768 || country > 32767) {
            country = 0;
        }
    }
    // 0 stands for every failure above and for a missing dot, so a name that really ends in .0 is
    // refused as well.
    if (country == 0) {
        throw InputRefused(
            Filled(QCoreApplication::translate("PricingCommands",
                                               "Der Dateiname »%1« nennt keinen Ländercode; ein Tarifskript "
                                               "heißt wie QUENTARO.49 nach seinem Land."),
                   {name}));
    }
    return static_cast<int16_t>(country);
}

LoadedTariff LoadScript(const std::filesystem::path& file, OleDate date) {
    // The name is judged before the file is touched, so a badly named file gets the message about
    // its name even when it does not exist.
    const int16_t country = CountryOfScript(file);
    std::error_code ec;
    // With the error_code overload a failed query returns false instead of throwing, so it ends in
    // the same refusal as a missing file. A folder is refused here too.
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw InputRefused(
            Filled(QCoreApplication::translate("PricingCommands", "Die Datei »%1« gibt es nicht."),
                   {file.string()}));
    }
    // The temporary stream only tests that the file can be opened and is closed again at once.
    // Without it an unreadable script would go on to ProfileFile and the iLand check, and the user
    // would not get this message.
    if (!std::ifstream(file).is_open()) {
        throw InputRefused(Filled(
            QCoreApplication::translate("PricingCommands", "Die Datei »%1« kann nicht gelesen werden."),
            {file.string()}));
    }
    const ProfileFile script(file);
    const std::string name = file.filename().string();
    // The meter reads a missing iLand as 0 and reports a country that does not match the file
    // name; for an empty or cut-off script that points the wrong way.
    const std::optional<std::string> iLand = script.read("Allgemein", "iLand");
    // A missing key and an empty value are treated alike. The message names the country from the
    // file name as the value to enter, for example iLand=49 for QUENTARO.49.
    if (!iLand || iLand->empty()) {
        throw InputRefused(
            Filled(QCoreApplication::translate(
                       "PricingCommands", "In %1 fehlt der Ländercode: Abschnitt [Allgemein], iLand=%2."),
                   {name, std::to_string(country)}));
    }
    LoadedTariff t;
    t.source = Filled(QCoreApplication::translate("PricingCommands", "Tarifskript %1"), {name});
    LoadTariffScript(t.tables, t.zones, t.kostenTakt, script, country, name, date);
    return t;
}

// The tariff the meter prices with: the script of --script, the built-in tariff with --builtin,
// else the tariff script of the meter's data folder for the country of the regional settings
// (or its QUENTARO.49), else the built-in tariff in force on the date. A script gets the days of
// the date's year.
LoadedTariff LoadFor(const CommandContext& c, OleDate date) {
    if (Has(c, "script") && Has(c, "builtin")) {
        throw UsageError(Filled(QCoreApplication::translate(
            "PricingCommands", "--script und --builtin schließen einander aus.")));
    }
    if (Has(c, "script")) {
        return LoadScript(PathArgument(Option(c, "script")), date);
    }
    const int16_t country = c.env.regional.CountryCode;
    // The data folder is searched only when there is a folder and a country code to build the file
    // name from, and --builtin skips the search. In the other cases control falls through to the
    // built-in tariff.
    if (!Has(c, "builtin") && !c.env.dataDir.empty() && country != 0) {
        const ScriptChoice choice =
            ChooseTariffScript(c.env.dataDir, "QUENTARO." + ScriptExtension(country), country);
        // Country 0 in the choice means that no script is taken. A chosen script goes through
        // LoadScript like one given with --script, so a damaged one ends the command with a
        // message instead of silently giving way to the built-in tariff.
        if (choice.country != 0) {
            return LoadScript(ResolveNoCase(c.env.dataDir, choice.file), date);
        }
    }
    LoadedTariff t;
    LoadBuiltinTariff(t.tables, t.zones, t.kostenTakt, date);
    t.source = Filled(QCoreApplication::translate("PricingCommands", "eingebauter Tarif vom %1"),
                      {FormatShortDate(date, c.env.regional)});
    return t;
}

// KostenTakt and ZetStunde as the meter would take them: the user's settings file, else the
// tariff's unit price and the default hourly rate of the country.
struct Fees {
    Money kostenTakt;
    Money zetStunde;
};

Fees SettingsFees(const CliEnvironment& env, Money tariffKostenTakt) {
    const RegionalSettings& rs = env.regional;
    // The defaults are set first, so they are the result without a settings file and the fallback
    // values handed to ReadMoney below.
    Fees fees{tariffKostenTakt, DefaultMoney(Setting::ZetStunde, rs.CountryCode)};
    if (env.settingsFile.empty()) {
        return fees;
    }
    const ProfileFile ini(env.settingsFile);
    try {
        const int16_t iLand = ReadInt16(ini, Setting::iLand);
        // A file of another country is refused rather than read, since its amounts would be mixed
        // with a foreign tariff: iLand 49 under country 43 throws. An iLand of 0 or below passes
        // this test.
        if (iLand > 0 && iLand != rs.CountryCode) {
            throw InputRefused(
                Filled(QCoreApplication::translate(
                           "PricingCommands",
                           "Quentaro.INI gehört zum Ländercode %1, die Ländereinstellung ist %2; bitte "
                           "--kosten-takt und --zet-stunde angeben."),
                       {std::to_string(iLand), std::to_string(rs.CountryCode)}));
        }
        // Any iLand other than 0 marks the file as the earlier form, also a negative one that
        // passed the test above. The form has to be known before the amounts are read, because
        // ReadMoney needs it to read them.
        const FileForm form = iLand != 0 ? FileForm::Earlier : FileForm::Current;
        fees.kostenTakt = ReadMoney(ini, Setting::KostenTakt, fees.kostenTakt, form, rs);
        fees.zetStunde = ReadMoney(ini, Setting::ZetStunde, fees.zetStunde, form, rs);
    } catch (const SettingsError& e) {
        // A settings value that cannot be read ends the command. Going on with the defaults would
        // print a price that does not follow from the user's settings.
        throw FatalError(e.message("Tarife"));
    }
    return fees;
}

DayType DayTypeFor(const CommandContext& c, const LoadedTariff& t, OleDate moment) {
    // The option wins over the calendar: ClassifyDay and the holidays of the tariff are then not
    // consulted at all.
    return Has(c, "day-type") ? ParseDayType(Option(c, "day-type")) : ClassifyDay(t.tables, moment);
}

// Four decimals keep small unit prices apart that a currency format with two would round together:
// 0.0621 and 0.0583 would both show as 0.06.
std::string Decimals(Money m, const RegionalSettings& rs) {
    return FormatPattern(m, "#0.0000", rs);
}

std::string FloatText(float f) {
    char text[32];
    const auto [ptr, ec] = std::to_chars(text, text + sizeof text, f);
    return ec == std::errc() ? std::string(text, ptr) : "0";
}

// Takes minutes since midnight: 1439 is 23 times 60 plus 59 and gives 23:59. twoDigits writes
// exactly two characters and works for 0 to 99 only, so the minute must not be negative.
std::string Minute(int16_t minute) {
    const auto twoDigits = [](int n) {
        return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
    };
    return twoDigits(minute / 60) + ":" + twoDigits(minute % 60);
}

// Both ends are shown as stored, with nothing added to the last one: 540 and 1079 give
// 09:00-17:59.
std::string RangeText(const MinuteRange& r) {
    return Minute(r.first) + "-" + Minute(r.last);
}

// 3653 days are ten years of 365 days and three leap days, the most that ten calendar years
// contain, so a span of exactly ten years still passes. In seconds that is 315619200.
constexpr int64_t kMaxPricedSeconds = int64_t{3653} * 86400;

// RunDay indexes this with Weekday, so the order must stay with Sunday at 0. The names are only
// marked here and translated by Say when printed, since a static initialiser runs before a
// translator can be installed.
const char* const kWeekdays[] = {
    QT_TRANSLATE_NOOP("PricingCommands", "Sonntag"),    QT_TRANSLATE_NOOP("PricingCommands", "Montag"),
    QT_TRANSLATE_NOOP("PricingCommands", "Dienstag"),   QT_TRANSLATE_NOOP("PricingCommands", "Mittwoch"),
    QT_TRANSLATE_NOOP("PricingCommands", "Donnerstag"), QT_TRANSLATE_NOOP("PricingCommands", "Freitag"),
    QT_TRANSLATE_NOOP("PricingCommands", "Samstag")};

// price VON BIS
int RunPrice(CommandContext& c) {
    // The interval on the real timeline: across a change of the clock its length is the real one,
    // and each of its seconds is priced by the band of its own local time.
    const int64_t realFrom =
        ParseRealMoment(c.arguments[0], Say(QT_TRANSLATE_NOOP("PricingCommands", "VON")), c.env.regional);
    const int64_t realTo =
        ParseRealMoment(c.arguments[1], Say(QT_TRANSLATE_NOOP("PricingCommands", "BIS")), c.env.regional);
    // The local times serve to choose the tariff, to classify the day and to show the interval.
    // The length must not be taken from them, because their difference is wrong across a change of
    // the clock.
    const OleDate from = LocalTimeOf(static_cast<double>(realFrom));
    const OleDate to = LocalTimeOf(static_cast<double>(realTo));
    // The bounds 0 to 10 only keep the number small enough for the cast. Whether the tariff has
    // that zone can be tested only after it is loaded, further down.
    const auto zone = static_cast<int16_t>(
        Has(c, "zone")
            ? ParseWhole(Option(c, "zone"), Say(QT_TRANSLATE_NOOP("PricingCommands", "Die Zone")), 0, 10)
            : 0);
    const auto telDelay = static_cast<int16_t>(
        Has(c, "tel-delay") ? ParseWhole(Option(c, "tel-delay"), "--tel-delay", 0, 32767) : 0);
    const auto zetDelay = static_cast<int16_t>(
        Has(c, "zet-delay") ? ParseWhole(Option(c, "zet-delay"), "--zet-delay", 0, 32767) : 0);
    // Optionals keep "not given" apart from an amount of 0, so --zet-stunde 0 prices the online
    // time at nothing instead of taking the rate from the settings.
    std::optional<Money> kostenTakt;
    std::optional<Money> zetStunde;
    if (Has(c, "kosten-takt")) {
        kostenTakt = ParseAmount(Option(c, "kosten-takt"), "--kosten-takt");
    }
    if (Has(c, "zet-stunde")) {
        zetStunde = ParseAmount(Option(c, "zet-stunde"), "--zet-stunde");
    }
    // Counted on the real timeline. On the night the clocks go back, 01:58+02:00 to 02:01+01:00 is
    // 63 minutes, so 3780 seconds, although the local clock moves on by only three. Equal moments
    // give 0 and are allowed.
    const int64_t length = realTo - realFrom;
    if (length < 0) {
        throw InputRefused(
            Filled(QCoreApplication::translate("PricingCommands", "Das Ende %1 liegt vor dem Anfang %2."),
                   {IsoMoment(to), IsoMoment(from)}));
    }
    // Every step of the walk is listed; ten years are already some ten thousand of them.
    if (length > kMaxPricedSeconds) {
        throw InputRefused(
            Say(QT_TRANSLATE_NOOP("PricingCommands", "Der Zeitraum ist länger als zehn Jahre.")));
    }

    // The start alone chooses the tariff, also for an interval that runs past midnight or New
    // Year.
    const LoadedTariff t = LoadFor(c, from);
    // The zone is used below as an index into t.zones, so this test must stay before it. A tariff
    // with four zones accepts 0 to 3 and refuses 4.
    if (zone >= static_cast<int>(t.zones.size())) {
        throw InputRefused(Filled(
            QCoreApplication::translate(
                "PricingCommands", "Die Zone %1 gibt es in diesem Tarif nicht; er hat die Zonen 0 bis %2."),
            {std::to_string(zone), std::to_string(t.zones.size() - 1)}));
    }
    const DayType dayType = DayTypeFor(c, t, from);
    // The settings file is read only when a fee is missing. With both options given, a file of
    // another country is never opened, which is what the refusal in SettingsFees tells the user to
    // do. With just one option the file is still read and can still be refused.
    if (!kostenTakt || !zetStunde) {
        const Fees fees = SettingsFees(c.env, t.kostenTakt);
        // value_or lets an amount from the command line win over the settings. After this block
        // both optionals are set, which the dereferences below rely on.
        kostenTakt = kostenTakt.value_or(fees.kostenTakt);
        zetStunde = zetStunde.value_or(fees.zetStunde);
    }
    const PricingParams params{*kostenTakt, *zetStunde, telDelay, zetDelay};
    // Gets the real start and the real length cut into local stretches, so that each part is
    // looked up at its own local time. Keep asks for the single segments, which both forms of the
    // output list.
    const IntervalCostResult r = IntervalCostOnTimeline(t.tables, params, LocalStretches(realFrom, length),
                                                        dayType, zone, SegmentRecord::Keep);

    if (c.json) {
        std::vector<std::string> segments;
        for (const CostSegment& s : r.segments) {
            // Amounts go out as text, not as JSON numbers, so that a reader does not turn them
            // into binary floating point. Moments use the ISO form and do not depend on the
            // regional settings.
            segments.push_back(JsonObject()
                                   .integer("band", s.band)
                                   .text("name", BandName(t.tables, s.band))
                                   .text("start", IsoMoment(s.start))
                                   .integer("seconds", s.seconds)
                                   .text("amount", s.amount.toPlainText())
                                   .str());
        }
        // kosten_takt and zet_stunde are the fees really used, after options, settings and
        // defaults were combined, so the reader can tell what the totals rest on. The segments are
        // already finished JSON and go in with raw, since text would quote them.
        c.out << JsonObject::Document()
                     .text("telephone", r.telephone.toPlainText())
                     .text("online", r.online.toPlainText())
                     .integer("units", r.units)
                     .integer("telephone_seconds", r.telephoneSeconds)
                     .integer("billed_online_seconds", r.billedOnlineSeconds)
                     .integer("day_type", ToInt(dayType))
                     .integer("zone", zone)
                     .text("kosten_takt", params.KostenTakt.toPlainText())
                     .text("zet_stunde", params.ZetStunde.toPlainText())
                     .raw("segments", JsonArray(segments))
                     .str()
              << "\n";
        return kExitDone;
    }
    const RegionalSettings& rs = c.env.regional;
    c.out << Filled(QCoreApplication::translate("PricingCommands", "Zeitraum:  %1 bis %2, %3"),
                    {FormatGeneralDate(from, rs), FormatGeneralDate(to, rs), DayTypeName(dayType)})
          << "\n"
          << Filled(QCoreApplication::translate("PricingCommands", "Tarif:     %1, Zone %2 %3"),
                    {t.source, std::to_string(zone), t.zones[zone]})
          << "\n";
    for (const CostSegment& s : r.segments) {
        c.out << "  " << FormatGeneralDate(s.start, rs) << "  " << BandName(t.tables, s.band) << ": "
              << s.seconds << " s, " << Decimals(s.amount, rs) << "\n";
    }
    // Only exactly one unit takes the singular; 0 takes the plural like 2. Both sentences are
    // written out in full, so that a translation can change more than the noun. In the online line
    // the minutes come from a whole-number division: 180 seconds show as 3.
    c.out << Filled(r.units == 1 ? QCoreApplication::translate("PricingCommands",
                                                               "Telefon:   %1 s, %2 Einheit zu %3 = %4")
                                 : QCoreApplication::translate("PricingCommands",
                                                               "Telefon:   %1 s, %2 Einheiten zu %3 = %4"),
                    {std::to_string(r.telephoneSeconds), std::to_string(r.units),
                     Decimals(params.KostenTakt, rs), FormatCurrency(r.telephone, rs)})
          << "\n"
          << Filled(QCoreApplication::translate(
                        "PricingCommands", "Online:    %1 s abgerechnet (%2 Minuten) zu %3 je Stunde = %4"),
                    {std::to_string(r.billedOnlineSeconds), std::to_string(r.billedOnlineSeconds / 60),
                     Decimals(params.ZetStunde, rs), FormatCurrency(r.online, rs)})
          << "\n";
    return kExitDone;
}

// band ZEITPUNKT
int RunBand(CommandContext& c) {
    // A moment with its offset from UTC is looked up at its local time, as price walks it.
    const OleDate moment = LocalTimeOf(static_cast<double>(ParseRealMoment(
        c.arguments[0], Say(QT_TRANSLATE_NOOP("PricingCommands", "ZEITPUNKT")), c.env.regional)));
    const LoadedTariff t = LoadFor(c, moment);
    // With --day-type the user can ask which band would hold at this time on another kind of day;
    // the moment itself still chooses the tariff.
    const DayType dayType = DayTypeFor(c, t, moment);
    const BandLookup found = FindBand(t.tables, moment, dayType);
    if (c.json) {
        c.out << JsonObject::Document()
                     .integer("band", found.band)
                     .text("name", BandName(t.tables, found.band))
                     .text("end", IsoMoment(found.end))
                     .integer("day_type", ToInt(dayType))
                     .str()
              << "\n";
        return kExitDone;
    }
    c.out << Filled(QCoreApplication::translate("PricingCommands", "%1 (Tarif %2, %3) bis %4"),
                    {BandName(t.tables, found.band), std::to_string(found.band), DayTypeName(dayType),
                     FormatGeneralDate(found.end, c.env.regional)})
          << "\n";
    return kExitDone;
}

// day DATUM
int RunDay(CommandContext& c) {
    const OleDate date =
        ParseDate(c.arguments[0], Say(QT_TRANSLATE_NOOP("PricingCommands", "DATUM")), c.env.regional);
    const LoadedTariff t = LoadFor(c, date);
    // This command has no --day-type, so it asks ClassifyDay directly instead of going through
    // DayTypeFor.
    const DayType dayType = ClassifyDay(t.tables, date);
    if (c.json) {
        c.out << JsonObject::Document().integer("day_type", ToInt(dayType)).str() << "\n";
        return kExitDone;
    }
    // The weekday comes from the calendar and the day type from the tariff, so the two can differ:
    // a Thursday may be shown as a holiday.
    c.out << Say(kWeekdays[Weekday(date)]) << ", " << FormatShortDate(date, c.env.regional) << ": "
          << DayTypeName(dayType) << " (" << ToInt(dayType) << ")\n";
    return kExitDone;
}

// easter JAHR
int RunEaster(CommandContext& c) {
    const auto year = static_cast<int>(
        ParseWhole(c.arguments[0], Say(QT_TRANSLATE_NOOP("PricingCommands", "Das Jahr")), 0, 9999));
    // ParseWhole above accepts 0 to 9999 on purpose wider than this, so that 1800 gets the message
    // about the range of the rule and only something that is no such number gets the general one.
    // EasterSunday is called only for years from 1900 to 2099.
    if (year < 1900 || year > 2099) {
        throw InputRefused(Say(QT_TRANSLATE_NOOP(
            "PricingCommands", "Die Osterregel des Tarifs gilt für die Jahre 1900 bis 2099.")));
    }
    const std::string date = IsoDate(EasterSunday(year));
    c.out << (c.json ? JsonObject::Document().text("easter", date).str() : date) << "\n";
    return kExitDone;
}

// Takes the value of DayTypeCount, which is used here as the number of the rule and not as a
// count. Rules 1 to 3 each add to the one before; rule 4 is the one that also doubles the price
// columns. Any other value still gets a text, so the output has no hole.
std::string RuleText(int16_t rule) {
    switch (rule) {
        case 0:
            return Say(QT_TRANSLATE_NOOP("PricingCommands", "jeder Tag ist ein Werktag"));
        case 1:
            return Say(QT_TRANSLATE_NOOP("PricingCommands", "Sonntage sind Sa/So-Tage"));
        case 2:
            return Say(QT_TRANSLATE_NOOP("PricingCommands", "Samstage und Sonntage sind Sa/So-Tage"));
        case 3:
            return Say(
                QT_TRANSLATE_NOOP("PricingCommands", "Samstage, Sonntage und Feiertage sind Sa/So-Tage"));
        case 4:
            return Say(QT_TRANSLATE_NOOP("PricingCommands", "Feiertage und Sondertage haben eigene Preise"));
        default:
            return Say(QT_TRANSLATE_NOOP("PricingCommands", "keine gültige Regel"));
    }
}

// Stops at the first empty slot, so the ranges have to be filled from the front; one behind a gap
// would not be listed. A band without times in this day group gives an empty list.
std::vector<std::string> Ranges(const std::array<std::optional<MinuteRange>, kMaxRanges>& group) {
    std::vector<std::string> texts;
    for (const auto& r : group) {
        if (!r) {
            break;
        }
        texts.push_back(RangeText(*r));
    }
    return texts;
}

// The separator goes only between parts: "a" and "b" with ", " give "a, b". The text in none
// replaces an empty list only; an empty string among the parts is kept.
std::string Joined(const std::vector<std::string>& parts, const char* separator, const std::string& none) {
    if (parts.empty()) {
        return none;
    }
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : separator) + parts[i];
    }
    return text;
}

// Only the first count entries are in use; the rest of the fixed array must not be shown as dates.
// count has to lie between 0 and kMaxSpecialDays.
std::vector<OleDate> Days(const std::array<OleDate, kMaxSpecialDays>& days, int16_t count) {
    return {days.begin(), days.begin() + count};
}

// What check-script found in a script: the tables as loaded for the year's days, and the
// minutes that no band covers.
struct ScriptCheck {
    int year = 0;
    Money kostenTakt;
    TariffTables tables;
    std::vector<UncoveredRange> gaps;

    // The price columns of a zone: one per band, twice with the own prices of rule 4.
    int columns() const { return tables.BandCount * (tables.DayTypeCount == 4 ? 2 : 1); }
};

ScriptCheck CheckScript(const std::filesystem::path& file, int year) {
    // 1 January stands for the whole year: the date tells the loader for which year to work out
    // the holidays and special days.
    LoadedTariff t = LoadScript(file, FromCivil(year, 1, 1));
    // The meter classifies the day right after loading, which reports a bad day rule.
    ClassifyDay(t.tables, FromCivil(year, 1, 1));
    // The tables are moved out of t, so from here on only check.tables may be read. That is why
    // the gaps are computed in a separate step after the move.
    ScriptCheck check{year, t.kostenTakt, std::move(t.tables), {}};
    check.gaps = UncoveredMinutes(check.tables);
    return check;
}

std::string ScriptCheckJson(const ScriptCheck& check) {
    const TariffTables& tables = check.tables;
    std::vector<std::string> bands;
    for (int16_t b = 0; b < tables.BandCount; ++b) {
        std::vector<std::string> workday;
        std::vector<std::string> reduced;
        // The second index of BandTimes is the day group: 0 for workdays and special days, 1 for
        // weekends and holidays, as the heading in ScriptCheckText names them. Each range is
        // quoted by JsonString first, because JsonArray receives finished JSON values.
        for (const std::string& r : Ranges(tables.BandTimes[b][0])) {
            workday.push_back(JsonString(r));
        }
        for (const std::string& r : Ranges(tables.BandTimes[b][1])) {
            reduced.push_back(JsonString(r));
        }
        bands.push_back(JsonObject()
                            .integer("band", b)
                            .text("name", tables.BandNames[b])
                            .raw("workday", JsonArray(workday))
                            .raw("reduced", JsonArray(reduced))
                            .str());
    }
    std::vector<std::string> zones;
    for (int16_t z = 0; z < tables.ZoneCount; ++z) {
        std::vector<std::string> prices;
        // With three bands there are three columns, and under rule 4 six: 0 to 2 in the order of
        // the bands, then 3 to 5 for special days and holidays in the same order.
        for (int col = 0; col < check.columns(); ++col) {
            prices.push_back(FloatText(tables.SecondsPerUnit[z][col]));
        }
        zones.push_back(JsonObject()
                            .integer("zone", z)
                            .text("name", tables.ZoneNames[z])
                            .raw("seconds_per_unit", JsonArray(prices))
                            .str());
    }
    const auto dates = [](const std::vector<OleDate>& days) {
        std::vector<std::string> texts;
        for (const OleDate d : days) {
            texts.push_back(JsonString(IsoDate(d)));
        }
        return JsonArray(texts);
    };
    return JsonObject::Document()
               .text("file", tables.ScriptFile)
               .integer("country", tables.ScriptCountry)
               .integer("year", check.year)
               .text("kosten_takt", check.kostenTakt.toPlainText())
               .integer("rule", tables.DayTypeCount)
               .raw("bands", JsonArray(bands))
               .raw("zones", JsonArray(zones))
               .raw("holidays", dates(Days(tables.Feiertage, tables.FeiertagCount)))
               .raw("special_days", dates(Days(tables.Sondertage, tables.SondertagCount)))
               // A script with gaps is refused before any answer; the members stay for schema 1.
               .raw("gaps", JsonArray({}))
               .boolean("covered", true)
               .str() +
           "\n";
}

std::string ScriptCheckText(const ScriptCheck& check, const RegionalSettings& rs) {
    const TariffTables& tables = check.tables;
    std::ostringstream out;
    out << Filled(QCoreApplication::translate("PricingCommands",
                                              "Tarifskript %1, Ländercode %2, Tage des Jahres %3"),
                  {tables.ScriptFile, std::to_string(tables.ScriptCountry), std::to_string(check.year)})
        << "\n"
        << Filled(QCoreApplication::translate("PricingCommands", "Einheitenpreis: %1"),
                  {Decimals(check.kostenTakt, rs)})
        << "\n"
        << Filled(QCoreApplication::translate("PricingCommands", "Tagesregel:     %1, %2"),
                  {std::to_string(tables.DayTypeCount), RuleText(tables.DayTypeCount)})
        << "\n"
        << Say(QT_TRANSLATE_NOOP("PricingCommands", "Tarife (Werktag und Spezial / Sa/So und Feiertag):"))
        << "\n";
    for (int16_t b = 0; b < tables.BandCount; ++b) {
        out << "  " << b << " " << tables.BandNames[b] << ": "
            << Joined(Ranges(tables.BandTimes[b][0]), ", ", "-") << " / "
            << Joined(Ranges(tables.BandTimes[b][1]), ", ", "-") << "\n";
    }
    // The heading has to follow the same test for rule 4 as columns(), or it would not describe
    // the number of prices in the rows below.
    out << (tables.DayTypeCount == 4
                ? Say(QT_TRANSLATE_NOOP(
                      "PricingCommands",
                      "Zonen (Sekunden je Einheit, in der Folge der Tarife, dann für Spezial und "
                      "Feiertag):"))
                : Say(QT_TRANSLATE_NOOP("PricingCommands",
                                        "Zonen (Sekunden je Einheit, in der Folge der Tarife):")))
        << "\n";
    for (int16_t z = 0; z < tables.ZoneCount; ++z) {
        std::vector<std::string> prices;
        for (int col = 0; col < check.columns(); ++col) {
            // Formatted with the regional settings for people to read, where the JSON form uses
            // FloatText to stay independent of them.
            prices.push_back(FormatGeneralNumber(tables.SecondsPerUnit[z][col], rs));
        }
        out << "  " << z << " " << tables.ZoneNames[z] << ": " << Joined(prices, " | ", "-") << "\n";
    }
    const auto dates = [&](const std::vector<OleDate>& days) {
        std::vector<std::string> texts;
        for (const OleDate d : days) {
            texts.push_back(FormatShortDate(d, rs));
        }
        return Joined(texts, ", ", Say(QT_TRANSLATE_NOOP("PricingCommands", "keine")));
    };
    out << Filled(QCoreApplication::translate("PricingCommands", "Feiertage:      %1"),
                  {dates(Days(tables.Feiertage, tables.FeiertagCount))})
        << "\n"
        << Filled(QCoreApplication::translate("PricingCommands", "Sondertage:     %1"),
                  {dates(Days(tables.Sondertage, tables.SondertagCount))})
        << "\n";
    // Holds only because RunCheckScript throws on any gap before it calls this function. Another
    // caller would have to test check.gaps first; the same goes for the fixed "covered" in
    // ScriptCheckJson.
    out << Say(QT_TRANSLATE_NOOP("PricingCommands", "Jede Minute beider Tagesgruppen hat einen Tarif."))
        << "\n";
    return out.str();
}

// check-script DATEI
int RunCheckScript(CommandContext& c) {
    // Turns the argument back into its original bytes, so a script whose name is not valid UTF-8
    // can be opened.
    const std::filesystem::path file = PathArgument(c.arguments[0]);
    const auto today = ToCivil(c.env.clock->now());
    // The option comes first, then the current year of the clock; 1996 is used only when ToCivil
    // gives no date for the clock's moment.
    const int year =
        Has(c, "year")
            ? static_cast<int>(ParseWhole(Option(c, "year"),
                                          Say(QT_TRANSLATE_NOOP("PricingCommands", "Das Jahr")), 100, 9998))
            : (today ? today->year : 1996);
    const ScriptCheck check = CheckScript(file, year);
    if (!check.gaps.empty()) {
        // The meter refuses such a script at its start with this message: one answer, the refusal.
        throw FatalError(Filled(QCoreApplication::translate("PricingCommands", "Fehler in %1 Tarife"),
                                {check.tables.ScriptFile}) +
                         "\n" + UncoveredMinutesText(check.gaps, check.tables.DayTypeCount));
    }
    c.out << (c.json ? ScriptCheckJson(check) : ScriptCheckText(check, c.env.regional));
    return kExitDone;
}

// Without either option the companion prices as the meter does: with the tariff script of the
// data folder when there is one.
const OptionSpec kScriptOption{
    "script", QT_TRANSLATE_NOOP("Commands", "DATEI"),
    QT_TRANSLATE_NOOP("Commands", "dieses Tarifskript statt des Tarifs im Datenordner")};
// The null value name makes this a plain switch, unlike --script, which takes a file. Nothing in
// the two options excludes the other; LoadFor refuses them together.
const OptionSpec kBuiltinOption{
    "builtin", nullptr,
    QT_TRANSLATE_NOOP("Commands", "eingebauter Tarif statt des Tarifskripts im Datenordner")};
// What --help of price and band says of the moments.
const char* const kMomentDetails = QT_TRANSLATE_NOOP(
    "Commands",
    "Zeitpunkte in Ortszeit als JJJJ-MM-TT HH:MM:SS (ein T darf für das Leerzeichen stehen) oder mit\n"
    "Abstand zu UTC wie 2026-10-25T01:58:00+02:00 oder 2026-10-24T23:58:00Z; so ist auch die Stunde\n"
    "eindeutig, die beim Zurückstellen der Uhr zweimal vorkommt (ohne Abstand gilt die erste).\n");
// Shared by price and band. The values listed in the text have to match those ParseDayType
// accepts.
const OptionSpec kDayTypeOption{
    "day-type", "T",
    QT_TRANSLATE_NOOP("Commands",
                      "Tagesart 0 Werktag, -1 Sa/So, 2 Spezial, 3 Feiertag (Vorgabe: die des Tages)")};

}  // namespace

// The texts are stored as marked source strings in the context "Commands", not the
// "PricingCommands" that Say uses, so they must be looked up under that name. The two numbers
// before each Run function are its argument counts: RunPrice reads arguments[0] and arguments[1]
// without a test of its own and needs 2, the others read arguments[0] and need 1.
void AddPricingCommands(CommandTable& table) {
    table.push_back(
        {"price",
         QT_TRANSLATE_NOOP(
             "Commands",
             "VON BIS [--zone N] [--day-type T] [--tel-delay S] [--zet-delay S] [--zet-stunde X] "
             "[--kosten-takt X] [--script DATEI | --builtin]"),
         QT_TRANSLATE_NOOP("Commands", "Telefon- und Online-Kosten eines Zeitraums"),
         {{"zone", "N", QT_TRANSLATE_NOOP("Commands", "Zone, die Stelle in der Zonenliste (Vorgabe 0)")},
          kDayTypeOption,
          {"tel-delay", "S",
           QT_TRANSLATE_NOOP("Commands", "Verzögerung der Telefonkosten in Sekunden (Vorgabe 0)")},
          {"zet-delay", "S",
           QT_TRANSLATE_NOOP("Commands", "Verzögerung der Online-Kosten in Sekunden (Vorgabe 0)")},
          {"zet-stunde", "X",
           QT_TRANSLATE_NOOP("Commands", "Stundenpreis des Online-Dienstes (Vorgabe: aus Quentaro.INI)")},
          {"kosten-takt", "X",
           QT_TRANSLATE_NOOP("Commands",
                             "Preis einer Einheit (Vorgabe: aus Quentaro.INI, sonst der des Tarifs)")},
          kScriptOption,
          kBuiltinOption},
         2,
         2,
         RunPrice,
         kMomentDetails});
    table.push_back({"band",
                     QT_TRANSLATE_NOOP("Commands", "ZEITPUNKT [--day-type T] [--script DATEI | --builtin]"),
                     QT_TRANSLATE_NOOP("Commands", "Tarif zu einem Zeitpunkt und sein Ende"),
                     {kDayTypeOption, kScriptOption, kBuiltinOption},
                     1,
                     1,
                     RunBand,
                     kMomentDetails});
    table.push_back({"day",
                     QT_TRANSLATE_NOOP("Commands", "DATUM [--script DATEI | --builtin]"),
                     QT_TRANSLATE_NOOP("Commands", "Tagesart eines Datums"),
                     {kScriptOption, kBuiltinOption},
                     1,
                     1,
                     RunDay});
    table.push_back({"easter",
                     QT_TRANSLATE_NOOP("Commands", "JAHR"),
                     QT_TRANSLATE_NOOP("Commands", "Ostersonntag eines Jahres"),
                     {},
                     1,
                     1,
                     RunEaster});
    // The script is an argument here and not an option, so neither --script nor --builtin is
    // offered and the data folder is not searched.
    table.push_back(
        {"check-script",
         QT_TRANSLATE_NOOP("Commands", "DATEI [--year J]"),
         QT_TRANSLATE_NOOP("Commands", "Tarifskript laden wie Quentaro 95, zeigen und auf Lücken prüfen"),
         {{"year", QT_TRANSLATE_NOOP("Commands", "J"),
           QT_TRANSLATE_NOOP("Commands", "Jahr der Feiertage und Sondertage (Vorgabe: das laufende)")}},
         1,
         1,
         RunCheckScript});
}

}  // namespace quentaro::cli
