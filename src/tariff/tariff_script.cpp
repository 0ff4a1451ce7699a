// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/tariff_script.hpp"

#include <charconv>
#include <limits>
#include <vector>

#include "core/ansi_text.hpp"
#include "core/fatal_error.hpp"
#include "core/translate.hpp"
#include "regional/number_text.hpp"
#include "tariff/day_classification.hpp"

namespace quentaro {

namespace {

// Turns a country's tariff script into tariff tables, a zone list and a unit price, or stops at
// the first fault with an exception. LoadTariffScript runs the steps in a fixed order: country
// code, unit price, day rule, bands, special days, zones. The value parsers return nothing on a
// fault and hand back the reason as text, which the loader joins to the key and value before it
// throws. Bands are read before zones because their number fixes how many prices a zone has to
// list.
constexpr size_t kValueLength = 254;     // longest band or zone value
constexpr size_t kNameListLength = 254;  // band or zone names, each with one separator
constexpr size_t kDayListLength = 511;   // holiday or special-day keys, each with one separator
constexpr size_t kKostenTaktLength = 9;

constexpr std::string_view kBlanks = " \t";

// The result is a view into the argument, so the text behind it must outlive it. A text of blanks
// and tabs alone gives an empty view.
std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) {
        return {};
    }
    return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "hh:mm" with two digits each, as minutes of the day.
std::optional<int16_t> ParseMinute(std::string_view t) {
    // The form is strict: "9:00" is refused for its length and "24:00" for its hour, so the
    // highest result is 1439 for 23:59. "09:30" gives 9 * 60 + 30 = 570.
    if (t.size() != 5 || !IsDigit(t[0]) || !IsDigit(t[1]) || t[2] != ':' || !IsDigit(t[3]) ||
        !IsDigit(t[4])) {
        return std::nullopt;
    }
    const int hour = (t[0] - '0') * 10 + (t[1] - '0');
    const int minute = (t[3] - '0') * 10 + (t[4] - '0');
    if (hour > 23 || minute > 59) {
        return std::nullopt;
    }
    return static_cast<int16_t>(hour * 60 + minute);
}

// Callers that don't need the reason pass a null pointer, and the text is dropped.
void Explain(std::string* problem, std::string text) {
    if (problem != nullptr) {
        *problem = std::move(text);
    }
}

// The text of a value in front of a "; comment", trimmed.
std::string_view WithoutComment(std::string_view value) {
    // Without a semicolon find returns npos, and substr then takes the whole value.
    return Trim(value.substr(0, value.find(';')));
}

// Why a time of a range is none: "»25:99« ist keine Uhrzeit (...)".
std::string NoTime(std::string_view t) {
    return Arg(Tr("TariffScript", "»%1« ist keine Uhrzeit: hh:mm von 00:00 bis 23:59 erwartet"), {t});
}

// The seconds per unit of a price field ("11.5", "90 ; comment") as float32; empty, with the
// reason, when the field is no positive number with a point or too large for a float.
std::optional<float> SecondsPerUnit(std::string_view field, std::string* problem) {
    const std::string_view text = WithoutComment(field);
    if (!IsWholeNumberText(text)) {
        Explain(problem, Arg(Tr("TariffScript",
                                "»%1«: Sekunden je Einheit als Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 11.5"),
                             {Trim(field)}));
        return std::nullopt;
    }
    std::string_view number = text;
    // std::from_chars does not accept a leading plus sign, so it is removed before the conversion.
    if (number.front() == '+') {
        number.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Below the smallest float it is 0, which no price may be; above the largest it is too large.
        const bool belowOne = number.substr(0, number.find('.')).find_first_not_of("0-") == std::string_view::npos;
        Explain(problem, belowOne ? Arg(Tr("TariffScript", "»%1«: Sekunden je Einheit müssen größer als 0 sein"), {text})
                                  : Arg(Tr("TariffScript", "»%1«: Zahl zu groß"), {text}));
        return std::nullopt;
    }
    // The end pointer has to reach the end of the text, otherwise a number followed by other
    // characters would pass with only its front part read. The price later serves as a divisor,
    // which is why 0 is refused here as well.
    if (ec != std::errc() || ptr != number.data() + number.size() || !(value > 0.0f)) {
        Explain(problem, Arg(Tr("TariffScript", "»%1«: Sekunden je Einheit müssen größer als 0 sein"), {text}));
        return std::nullopt;
    }
    return value;
}

// The message names the file, section and key; problem, on a line of its own, the value and
// what was expected ("KostenTakt=0,12: Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 0.12").
[[noreturn]] void Fail(const std::string& file, std::string_view section, std::string_view key,
                       const std::string& problem = {}) {
    throw FatalError(Arg(Tr("TariffScript", "Fehler in %1 Abschnitt : %2, Parameter : %3"), {file, section, key}) +
                     (problem.empty() ? "" : "\n" + problem));
}

std::string KeyValue(std::string_view key, std::string_view value) {
    return std::string(key) + "=" + std::string(value);
}

// The key names of a section, refused (with the count key) beyond the format's limits.
std::vector<std::string> TakeKeys(const ProfileReader& script, const std::string& file,
                                  std::string_view section, std::string_view countKey, size_t maxCount,
                                  size_t maxLength) {
    // The length counts one separator per name, so names of 4 and 6 characters make 5 + 7 = 12.
    // The limit on the number of names is what lets the callers write into fixed-size arrays by
    // index without a further check.
    std::vector<std::string> names = script.keys(section);
    size_t length = 0;
    for (const std::string& name : names) {
        length += Utf8Length(name) + 1;
    }
    if (names.size() > maxCount) {
        Fail(file, section, countKey,
             Arg(Tr("TariffScript", "%1 Einträge in [%2], höchstens %3 erlaubt"),
                 {std::to_string(names.size()), section, std::to_string(maxCount)}));
    }
    if (length > maxLength) {
        Fail(file, section, countKey,
             Arg(Tr("TariffScript",
                    "Die Namen in [%1] sind zusammen zu lang: %2 Zeichen mit Trennzeichen, höchstens %3 erlaubt"),
                 {section, std::to_string(length), std::to_string(maxLength)}));
    }
    return names;
}

// A whole number of [Allgemein], 0 when missing; example is shown with a value that is none.
int16_t ReadInt16(const ProfileReader& script, const std::string& file, std::string_view key,
                  std::string_view example) {
    const std::string value = ReadProfileString(script, "Allgemein", key, "0");
    std::string_view text = WithoutComment(value);
    if (text.empty()) {
        return 0;
    }
    // The sign is taken off by hand because std::from_chars knows only the minus. The magnitude is
    // read as 32 bits, wide enough to hold 32768, which is allowed only with a minus: "-32768"
    // passes and "32768" is too large.
    const bool negative = text.front() == '-';
    if (text.front() == '+' || negative) {
        text.remove_prefix(1);
    }
    int32_t magnitude = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && ptr == text.data() + text.size() &&
         magnitude > std::numeric_limits<int16_t>::max() + (negative ? 1 : 0))) {
        Fail(file, "Allgemein", key, Arg(Tr("TariffScript", "%1: Zahl zu groß"), {KeyValue(key, value)}));
    }
    // A second sign is refused here: in "+-5" the rest "-5" would still convert. For a lone "-"
    // the rest is empty, so the error code has to be tested before front() is called.
    if (ec != std::errc() || ptr != text.data() + text.size() || text.front() == '+' || text.front() == '-') {
        Fail(file, "Allgemein", key,
             Arg(Tr("TariffScript", "%1: ganze Zahl erwartet, z. B. %2"), {KeyValue(key, value), example}));
    }
    return static_cast<int16_t>(negative ? -magnitude : magnitude);
}

// A band or zone value; one longer than the format allows is refused rather than cut.
std::string ReadValue(const ProfileReader& script, const std::string& file, std::string_view section,
                      const std::string& key) {
    // A missing key reads as an empty value. For a band that means no times at all; for a zone it
    // leaves one empty price field. The length limit counts the whole value, including a comment.
    std::string value = script.read(section, key).value_or("");
    if (Utf8Length(value) > kValueLength) {
        Fail(file, section, key,
             Arg(Tr("TariffScript", "%1: %2 Zeichen, höchstens %3 erlaubt"),
                 {key, std::to_string(Utf8Length(value)), std::to_string(kValueLength)}));
    }
    return value;
}

// The price of one charge unit: a number with a point, at most 9 characters, not negative; 0
// when missing.
Money ReadUnitPrice(const ProfileReader& script, const std::string& file) {
    const std::string value = ReadProfileString(script, "Allgemein", "KostenTakt", "0");
    const std::string_view text = WithoutComment(value);
    // Fail throws, so a call of this lambda does not come back. The checks below depend on that:
    // the price is dereferenced at the end without another test.
    const auto fail = [&](const std::string& why) {
        Fail(file, "Allgemein", "KostenTakt", KeyValue("KostenTakt", value) + ": " + why);
    };
    if (text.empty()) {
        return Money();
    }
    if (!IsWholeNumberText(text)) {
        fail(Tr("TariffScript", "Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 0.12"));
    }
    // The length is measured after the comment and the outer blanks are gone, so a long comment
    // does not count against the 9 characters.
    if (text.size() > kKostenTaktLength) {
        fail(Arg(Tr("TariffScript", "höchstens %1 Zeichen erwartet, z. B. 0.12"), {std::to_string(kKostenTaktLength)}));
    }
    const auto price = ParseNumberMoney(text);
    // The test for an empty result must come first, as the comparison dereferences it. A price of
    // exactly 0 passes.
    if (!price || *price < Money()) {
        fail(Tr("TariffScript", "Preis einer Einheit von 0 an erwartet, z. B. 0.12"));
    }
    return *price;
}

// Dates are appended at count, which is not reset here, so the caller has to pass an empty list
// with a count of 0. TakeKeys has by then limited the number of keys to the size of the array.
void ReadDays(const ProfileReader& script, const std::string& file, std::string_view section,
              std::string_view countKey, int year, std::array<OleDate, kMaxSpecialDays>& days,
              int16_t& count) {
    const std::vector<std::string> keys =
        TakeKeys(script, file, section, countKey, kMaxSpecialDays, kDayListLength);
    for (const std::string& key : keys) {
        const std::string value = ReadProfileString(script, section, key, "");
        std::string problem;
        const auto day = ParseSpecialDay(value, year, &problem);
        if (!day) {
            Fail(file, section, key, KeyValue(key, value) + ": " + problem);
        }
        days[count++] = *day;
    }
}

}  // namespace

// Reads a band's ranges into two groups, weekdays first and, after a "/", Saturdays, Sundays and
// holidays. "22:00-05:59/00:00-23:59" gives 1320..1439 and 0..359 in group 0 and 0..1439 in group
// 1. An empty value is valid and leaves both groups empty. The position moves on by one range of
// 11 characters and then by one separator.
std::optional<BandRangeList> ParseBandValue(std::string_view value, std::string* problem) {
    BandRangeList ranges{};
    int group = 0;
    int slot = 0;
    size_t pos = 0;
    // Slots fill from the front without gaps, which the band lookup relies on when it stops at the
    // first empty one. A false result makes the caller give up the whole value, so a range stored
    // only in part is never returned.
    const auto store = [&](int16_t first, int16_t last) {
        if (slot >= kMaxRanges) {
            return false;
        }
        ranges[group][slot++] = MinuteRange{first, last};
        return true;
    };
    const auto rangeForm = [](std::string_view shown) {
        return Arg(Tr("TariffScript", "»%1«: Zeitraum hh:mm-hh:mm erwartet, z. B. 09:00-11:59"), {shown});
    };
    while (pos < value.size()) {
        // A time that is none is named first: it is what the user has to mend.
        for (const size_t at : {pos, pos + 6}) {
            // The two times of a range start 6 characters apart, the length of "hh:mm-". The test
            // against the size is needed because substr throws for a start beyond the end, which
            // happens when the value breaks off after the first time.
            const std::string_view t = at < value.size() ? value.substr(at, 5) : std::string_view();
            if (t.size() == 5 && t[2] == ':' && !ParseMinute(t)) {
                Explain(problem, NoTime(t));
                return std::nullopt;
            }
        }
        // A range takes exactly 11 characters. With fewer left, the substr for the second time
        // could start beyond the end.
        if (value.size() - pos < 11) {
            Explain(problem, rangeForm(value.substr(pos)));
            return std::nullopt;
        }
        const auto first = ParseMinute(value.substr(pos, 5));
        const auto last = ParseMinute(value.substr(pos + 6, 5));
        if (!first || !last) {
            Explain(problem, rangeForm(value.substr(pos, 11)));
            return std::nullopt;
        }
        // A range past midnight is kept as its part up to 23:59 and its part from 00:00.
        const bool pastMidnight = *last < *first;
        // Both ends are inclusive. "22:00-06:00" becomes 1320..1439 and 0..360, so 06:00 itself
        // still belongs to the band, and the range uses two slots. Equal times stand for a single
        // minute and are not split.
        if (!store(*first, pastMidnight ? int16_t{23 * 60 + 59} : *last) ||
            (pastMidnight && !store(0, *last))) {
            Explain(problem,
                    group == 0
                        ? Tr("TariffScript", "mehr als 3 Zeiträume an Werktagen (einer über Mitternacht zählt doppelt)")
                        : Tr("TariffScript",
                             "mehr als 3 Zeiträume an Sa/So und Feiertagen (einer über Mitternacht zählt doppelt)"));
            return std::nullopt;
        }
        pos += 11;
        if (pos == value.size()) {
            break;
        }
        const char next = value[pos];
        // A "/" counts as a separator only while the first group is being read; a second one falls
        // through to the error below. The slot starts again at 0 so that the second group has its
        // full number of ranges.
        if (next == '|' || (next == '/' && group == 0)) {
            if (next == '/') {
                group = 1;
                slot = 0;
            }
            ++pos;
            if (pos == value.size()) {
                Explain(problem, Arg(Tr("TariffScript", "nach »%1« fehlt ein Zeitraum"), {std::string(1, next)}));
                return std::nullopt;  // a separator promises another range
            }
            continue;
        }
        // Only a comment may follow the last range.
        const std::string_view rest = Trim(value.substr(pos));
        // Blanks or a comment end the value. A separator with a blank in front of it also arrives
        // here and is refused, because separators are recognised only directly after a range.
        if (rest.empty() || rest.front() == ';') {
            break;
        }
        Explain(problem, next == '/' ? Tr("TariffScript", "nur ein »/« erlaubt, vor den Zeiten für Sa/So und Feiertage")
                                     : Arg(Tr("TariffScript",
                                              "»%1« nach dem Zeitraum: nur »|«, »/« oder ein Kommentar nach »;« "
                                              "erlaubt, ohne Leerzeichen davor"),
                                           {rest}));
        return std::nullopt;
    }
    return ranges;
}

// Accepts a fixed date or a distance from Easter Sunday and gives the date in the asked year.
// "OSTERN-2" is two days before Easter Sunday, "OSTERN" alone is the Sunday itself, and an
// unsigned distance counts forward. The word must be in capitals, while blanks around the sign are
// allowed.
std::optional<OleDate> ParseSpecialDay(std::string_view value, int year, std::string* problem) {
    const std::string_view text = WithoutComment(value);
    const std::string forms =
        Tr("TariffScript", "Datum TT.MM oder OSTERN mit Abstand in Tagen erwartet, z. B. 24.12 oder OSTERN-2");
    if (text.substr(0, 6) == "OSTERN") {
        std::string_view offset = Trim(text.substr(6));
        bool negative = false;
        if (!offset.empty() && (offset.front() == '+' || offset.front() == '-')) {
            negative = offset.front() == '-';
            offset = Trim(offset.substr(1));
        }
        int days = 0;
        if (!offset.empty()) {
            const auto [ptr, ec] = std::from_chars(offset.data(), offset.data() + offset.size(), days);
            const bool whole = ptr == offset.data() + offset.size();
            if (ec != std::errc() || !whole || days > 32767) {
                // For a number out of range, std::from_chars still moves its pointer past the
                // digits. A distance of digits alone is therefore reported as too large, whereas
                // "12x" stops early and gets the hint about the expected forms.
                Explain(problem, whole && ec != std::errc::invalid_argument ? Tr("TariffScript", "Zahl zu groß") : forms);
                return std::nullopt;
            }
        }
        return EasterSunday(year, negative ? -days : days);
    }
    // DD.MM: the day before the point, the month in the last two characters.
    const size_t point = text.find('.');
    // One or two digits for the day and exactly two for the month: "1.05" has its point at 1 and
    // size 4 and passes, "24.1" with its point at 2 and size 4 does not.
    bool form = point != std::string_view::npos && point != 0 && point <= 2 && text.size() == point + 3;
    for (size_t i = 0; form && i < text.size(); ++i) {
        form = i == point || IsDigit(text[i]);
    }
    if (!form) {
        Explain(problem, forms);
        return std::nullopt;
    }
    const int day = point == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    const int month = (text[point + 1] - '0') * 10 + (text[point + 2] - '0');
    // A holiday is a day of every year: the 29th of February is none.
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it serves as an index into the table of days; the order of the
    // conditions keeps the access in bounds.
    if (month < 1 || month > 12 || day < 1 || day > kDays[static_cast<size_t>(month - 1)]) {
        Explain(problem,
                Arg(day == 29 && month == 2
                        ? Tr("TariffScript",
                             "den %1. gibt es nicht in jedem Jahr; Tag und Monat eines Datums erwartet, z. B. 24.12")
                        : Tr("TariffScript", "den %1. gibt es nicht; Tag und Monat eines Datums erwartet, z. B. 24.12"),
                    {text}));
        return std::nullopt;
    }
    return FromCivil(year, month, day);
}

// Everything is read into local tables and handed over at the end, so a FatalError leaves the
// caller's tables, zones and unit price as they were. From the date only the year is used, to
// place the special days.
void LoadTariffScript(TariffTables& tables, ZoneList& zoneList, Money& kostenTakt,
                      const ProfileReader& script, int16_t scriptCountry, const std::string& scriptFile,
                      OleDate today) {
    const auto todayCivil = ToCivil(today);
    if (!todayCivil) {
        throw FatalError(Tr("TariffScript", "Ungültiges Datum für die Tarifberechnung"));
    }
    const std::string& file = scriptFile;
    TariffTables t;
    t.ScriptCountry = scriptCountry;
    t.ScriptFile = scriptFile;

    // The script has to name the country it is loaded for. A reader without keys gives 0 here and
    // so fails for any country other than 0.
    if (ReadInt16(script, file, "iLand", std::to_string(scriptCountry)) != scriptCountry) {
        throw FatalError(Arg(Tr("TariffScript", "Ländercode in %1 paßt nicht zum Filenamen"), {file}));
    }
    const Money price = ReadUnitPrice(script, file);
    t.DayTypeCount = ReadInt16(script, file, "Reduziert", "3");
    if (t.DayTypeCount < 0 || t.DayTypeCount > 4) {
        // The message the first day classification would give, but before any day is classified.
        throw FatalError(Arg(Tr("TariffScript", "Fehler in %1 Reduziert/Feiertage"), {file}) + "\n" +
                         Arg(Tr("TariffScript", "%1: Tagesregel 0 bis 4 erwartet"),
                             {KeyValue("Reduziert", ReadProfileString(script, "Allgemein", "Reduziert", ""))}));
    }

    // The order of the keys numbers the bands: the first key is band 0, and its name, its times
    // and its price column all follow from that index.
    const std::vector<std::string> bands =
        TakeKeys(script, file, "Tarife", "Anzahl Tarife", kMaxBands, kNameListLength);
    if (bands.empty()) {
        Fail(file, "Tarife", "Anzahl Tarife", Tr("TariffScript", "Der Abschnitt [Tarife] nennt keinen Tarif"));
    }
    t.BandCount = static_cast<int16_t>(bands.size());
    for (size_t band = 0; band < bands.size(); ++band) {
        t.BandNames[band] = bands[band];
        const std::string value = ReadValue(script, file, "Tarife", bands[band]);
        std::string problem;
        const auto ranges = ParseBandValue(value, &problem);
        if (!ranges) {
            Fail(file, "Tarife", bands[band], KeyValue(bands[band], value) + ": " + problem);
        }
        t.BandTimes[band] = *ranges;
    }

    // The year is stored beside the lists because their dates hold for that year alone.
    t.SpecialDaysYear = todayCivil->year;
    ReadDays(script, file, "Feiertage", "Anzahl Feiertage", todayCivil->year, t.Feiertage, t.FeiertagCount);
    ReadDays(script, file, "Sondertage", "Anzahl Sondertage", todayCivil->year, t.Sondertage,
             t.SondertagCount);

    const std::vector<std::string> zones =
        TakeKeys(script, file, "TarifZonen", "Anzahl Parameter", kMaxZones, kNameListLength);
    if (zones.empty()) {
        Fail(file, "TarifZonen", "Anzahl Parameter", Tr("TariffScript", "Der Abschnitt [TarifZonen] nennt keine Zone"));
    }
    t.ZoneCount = static_cast<int16_t>(zones.size());
    // Day rule 4 has a second set of prices for the special and holiday rates, placed after the
    // first. Five bands then need 10 columns: 0 to 4 for the normal rates and 5 to 9 for the
    // others.
    const int columns = t.BandCount * (t.DayTypeCount == 4 ? 2 : 1);
    for (size_t zone = 0; zone < zones.size(); ++zone) {
        t.ZoneNames[zone] = zones[zone];
        const std::string value = ReadValue(script, file, "TarifZonen", zones[zone]);
        std::vector<std::string_view> fields;
        // Splits at each bar and yields at least one field. Two bars in a row or one at the end
        // give an empty field, which is refused as a price if its column is needed. The fields are
        // views into value, so value must stay unchanged while they are in use.
        for (size_t begin = 0;;) {
            const size_t bar = value.find('|', begin);
            fields.push_back(
                std::string_view(value).substr(begin, bar == std::string::npos ? bar : bar - begin));
            if (bar == std::string::npos) {
                break;
            }
            begin = bar + 1;
        }
        // This has to come before the prices are stored, since the column is an index into a row
        // of fixed size. It stands inside the loop so that the message can name a zone.
        if (columns > kMaxColumns) {
            Fail(file, "TarifZonen", zones[zone],
                 Arg(Tr("TariffScript", "%1 Preisspalten, höchstens %2 erlaubt"),
                     {std::to_string(columns), std::to_string(kMaxColumns)}));
        }
        // Only too few fields are a fault. Extra ones are left unread, so their content is not
        // checked.
        if (static_cast<int>(fields.size()) < columns) {
            Fail(file, "TarifZonen", zones[zone],
                 Arg(t.DayTypeCount == 4
                         ? Tr("TariffScript",
                              "%1: %2 Preise erwartet (Sekunden je Einheit, einer je Tarif, dann einer je Tarif für "
                              "Spezial und Feiertag), %3 gefunden")
                         : Tr("TariffScript", "%1: %2 Preise erwartet (Sekunden je Einheit, einer je Tarif), %3 gefunden"),
                     {KeyValue(zones[zone], value), std::to_string(columns), std::to_string(fields.size())}));
        }
        for (int column = 0; column < columns; ++column) {
            std::string problem;
            const auto seconds = SecondsPerUnit(fields[column], &problem);
            if (!seconds) {
                Fail(file, "TarifZonen", zones[zone], KeyValue(zones[zone], value) + ": " + problem);
            }
            t.SecondsPerUnit[zone][column] = *seconds;
        }
    }

    // No fault of the script can occur from here on. The zone list gets the same names in the same
    // order as the rows of the price table, so an index means the same zone in both.
    tables = std::move(t);
    zoneList.assign(zones.begin(), zones.end());
    kostenTakt = price;
}

}  // namespace quentaro
