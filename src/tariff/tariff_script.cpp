/*
 * Turns the sections of a tariff script into tariff tables and stops with a FatalError at the
 * first value it refuses. LoadTariffScript collects everything in a local table and hands it to
 * the caller after the last check, so a refused script leaves the caller's tables, zone list and
 * unit price unchanged. Bands and day rule are read before the zones, because together they fix
 * how many prices each zone must list. ParseBandValue and ParseSpecialDay report bad text by an
 * empty result, which the loader turns into an error naming section and key.
 */
#include "tariff/tariff_script.hpp"

#include <charconv>
#include <limits>
#include <vector>

#include "core/ansi_text.hpp"
#include "core/fatal_error.hpp"
#include "regional/number_text.hpp"
#include "tariff/day_classification.hpp"

namespace quentaro {

namespace {

// Values are cut to this length before parsing, while a list of names beyond its own limit is
// refused.
constexpr size_t kValueLength = 254;     // longest band or zone value
constexpr size_t kNameListLength = 254;  // band or zone names, each with one separator
constexpr size_t kDayListLength = 511;   // holiday or special-day keys, each with one separator
constexpr size_t kKostenTaktLength = 9;

constexpr std::string_view kBlanks = " \t";

// The result is a view into the caller's text, which must outlive it; text of blanks alone gives
// an empty view.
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
    if (t.size() != 5 || !IsDigit(t[0]) || !IsDigit(t[1]) || t[2] != ':' || !IsDigit(t[3]) ||
        !IsDigit(t[4])) {
        return std::nullopt;
    }
    const int hour = (t[0] - '0') * 10 + (t[1] - '0');
    const int minute = (t[3] - '0') * 10 + (t[4] - '0');
    // 24:00 is refused, so a range reaches the end of the day with 23:59, minute 1439.
    if (hour > 23 || minute > 59) {
        return std::nullopt;
    }
    return static_cast<int16_t>(hour * 60 + minute);
}

// The leading decimal number of a price field ("11.5", "90 ; comment") as float32: 0 when the
// field starts with no number, empty when the number is too large for a float.
std::optional<float> LeadingFloat(std::string_view field) {
    field = Trim(field);
    size_t end = 0;
    if (end < field.size() && (field[end] == '+' || field[end] == '-')) {
        ++end;
    }
    const size_t digitsStart = end;
    while (end < field.size() && IsDigit(field[end])) {
        ++end;
    }
    bool anyDigit = end > digitsStart;
    if (end < field.size() && field[end] == '.') {
        ++end;
        while (end < field.size() && IsDigit(field[end])) {
            ++end;
            anyDigit = true;
        }
    }
    // A blank field, a lone sign or a lone point ends here as 0, which the loader then refuses as
    // a price.
    if (!anyDigit) {
        return 0.0f;
    }
    std::string_view number = field.substr(0, end);
    // from_chars accepts a leading minus but no plus.
    if (number.front() == '+') {
        number.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a float (no digit but 0 before the point) reads as 0; too large is a fault.
        const std::string_view whole = field.substr(digitsStart, end - digitsStart);
        // from_chars reports both extremes with the same code, so the digits before the point
        // decide: a 1 with fifty zeros after it is too large, while 0. with fifty zeros and a 1
        // reads as 0.
        const bool belowOne =
            whole.substr(0, whole.find('.')).find_first_not_of('0') == std::string_view::npos;
        return belowOne ? std::optional<float>(0.0f) : std::nullopt;
    }
    if (ec != std::errc() || ptr != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

[[noreturn]] void Fail(const std::string& file, std::string_view section, std::string_view key) {
    throw FatalError("Fehler in " + file + " Abschnitt : " + std::string(section) +
                     ", Parameter : " + std::string(key));
}

// The key names of a section, refused (with the count key) beyond the format's limits.
std::vector<std::string> TakeKeys(const ProfileReader& script, const std::string& file,
                                  std::string_view section, std::string_view countKey, size_t maxCount,
                                  size_t maxLength) {
    // The order of this list matters to the callers: a name's position becomes its band or zone
    // number.
    std::vector<std::string> names = script.keys(section);
    size_t length = 0;
    for (const std::string& name : names) {
        // The added 1 stands for the separator, so three names of length 5 count as 18.
        length += Utf8Length(name) + 1;
    }
    if (names.size() > maxCount || length > maxLength) {
        Fail(file, section, countKey);
    }
    return names;
}

int16_t ReadInt16(const ProfileReader& script, const std::string& file, std::string_view key) {
    // Read as 32 bits first, so that 40000 is refused instead of wrapping to a negative number. A
    // missing key gives 0.
    const int32_t value = ReadProfileInt(script, "Allgemein", key, 0);
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
        Fail(file, "Allgemein", key);
    }
    return static_cast<int16_t>(value);
}

// Appends from count on, so count must be 0 on entry for the limit in TakeKeys to keep the writes
// inside the array. The keys serve to find the values and to name a bad one in the error; the
// dates come from the values.
void ReadDays(const ProfileReader& script, const std::string& file, std::string_view section,
              std::string_view countKey, int year, std::array<OleDate, kMaxSpecialDays>& days,
              int16_t& count) {
    const std::vector<std::string> keys =
        TakeKeys(script, file, section, countKey, kMaxSpecialDays, kDayListLength);
    for (const std::string& key : keys) {
        const auto day = ParseSpecialDay(ReadProfileString(script, section, key, ""), year);
        if (!day) {
            Fail(file, section, key);
        }
        days[count++] = *day;
    }
}

}  // namespace

// Ranges before a '/' go to day group 0, those after it to group 1, both ends inclusive.
// "08:00-18:00/22:00-06:00" gives group 0 the minutes 480 to 1080 and group 1 the two ranges 1320
// to 1439 and 0 to 360.
std::optional<BandRangeList> ParseBandValue(std::string_view value) {
    BandRangeList ranges{};
    int group = 0;
    int slot = 0;
    size_t pos = 0;
    const auto store = [&](int16_t first, int16_t last) {
        // A range past midnight takes two slots and so counts twice against kMaxRanges, which
        // applies to each day group separately.
        if (slot >= kMaxRanges) {
            return false;
        }
        ranges[group][slot++] = MinuteRange{first, last};
        return true;
    };
    // An empty value skips the loop and is accepted as a band without any range.
    while (pos < value.size()) {
        // A range takes 11 characters: two times of 5 and the one between them.
        if (value.size() - pos < 11) {
            return std::nullopt;
        }
        const auto first = ParseMinute(value.substr(pos, 5));
        const auto last = ParseMinute(value.substr(pos + 6, 5));
        if (!first || !last) {
            return std::nullopt;
        }
        // A range past midnight is kept as its part up to 23:59 and its part from 00:00.
        const bool pastMidnight = *last < *first;
        if (!store(*first, pastMidnight ? int16_t{23 * 60 + 59} : *last) ||
            (pastMidnight && !store(0, *last))) {
            return std::nullopt;
        }
        pos += 11;
        if (pos == value.size()) {
            break;
        }
        const char next = value[pos];
        // A second '/' does not match here; it falls through to the comment test and is refused.
        if (next == '|' || (next == '/' && group == 0)) {
            if (next == '/') {
                group = 1;
                slot = 0;
            }
            ++pos;
            if (pos == value.size()) {
                return std::nullopt;  // a separator promises another range
            }
            continue;
        }
        // Only a comment may follow the last range.
        const std::string_view rest = Trim(value.substr(pos));
        if (rest.empty() || rest.front() == ';') {
            break;
        }
        return std::nullopt;
    }
    return ranges;
}

std::optional<OleDate> ParseSpecialDay(std::string_view value, int year) {
    const size_t comment = value.find(';');
    const std::string_view text = Trim(comment == std::string_view::npos ? value : value.substr(0, comment));
    if (text.substr(0, 6) == "OSTERN") {
        std::string_view offset = Trim(text.substr(6));
        bool negative = false;
        // The sign is taken off by hand because blanks may stand between it and the digits:
        // "OSTERN - 2" gives -2. OSTERN alone leaves the offset at 0.
        if (!offset.empty() && (offset.front() == '+' || offset.front() == '-')) {
            negative = offset.front() == '-';
            offset = Trim(offset.substr(1));
        }
        int days = 0;
        if (!offset.empty()) {
            const auto [ptr, ec] = std::from_chars(offset.data(), offset.data() + offset.size(), days);
            if (ec != std::errc() || ptr != offset.data() + offset.size() || days > 32767) {
                return std::nullopt;
            }
        }
        return EasterSunday(year, negative ? -days : days);
    }
    // DD.MM: the day before the point, the month in the last two characters.
    const size_t point = text.find('.');
    // The size test demands exactly two characters after the point: "1.05" and "01.05" pass, "1.5"
    // does not.
    if (point == std::string_view::npos || point == 0 || point > 2 || text.size() != point + 3) {
        return std::nullopt;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (i != point && !IsDigit(text[i])) {
            return std::nullopt;
        }
    }
    const int day = point == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    const int month = (text[point + 1] - '0') * 10 + (text[point + 2] - '0');
    return FromCivil(year, month, day);
}

void LoadTariffScript(TariffTables& tables, ZoneList& zoneList, Money& kostenTakt,
                      const ProfileReader& script, int16_t scriptCountry, const std::string& scriptFile,
                      OleDate today) {
    // Of this date just the year is used. The day lists are worked out for that year, so
    // classifying days of another year needs a new load.
    const auto todayCivil = ToCivil(today);
    if (!todayCivil) {
        throw FatalError("Ungültiges Datum für die Tarifberechnung");
    }
    const std::string& file = scriptFile;
    TariffTables t;
    t.ScriptCountry = scriptCountry;
    t.ScriptFile = scriptFile;

    // A script without the key reads as 0 and stops here, since LoadTariff comes this way only
    // with a ScriptCountry other than 0.
    if (ReadInt16(script, file, "iLand") != scriptCountry) {
        throw FatalError("Ländercode in " + file + " paßt nicht zum Filenamen");
    }
    const std::string unitPrice =
        Utf8Left(ReadProfileString(script, "Allgemein", "KostenTakt", "0"), kKostenTaktLength);
    const auto price = ParseNumberMoney(unitPrice);
    // A price of 0, which a missing key also gives, is accepted; IntervalCost then charges no
    // units.
    if (!price || *price < Money()) {
        Fail(file, "Allgemein", "KostenTakt");
    }
    t.DayTypeCount = ReadInt16(script, file, "Reduziert");

    const std::vector<std::string> bands =
        TakeKeys(script, file, "Tarife", "Anzahl Tarife", kMaxBands, kNameListLength);
    if (bands.empty()) {
        Fail(file, "Tarife", "Anzahl Tarife");
    }
    t.BandCount = static_cast<int16_t>(bands.size());
    for (size_t band = 0; band < bands.size(); ++band) {
        t.BandNames[band] = bands[band];
        // The band's name is also the key of its value, and its index here is the number that the
        // band lookup returns.
        const auto ranges =
            ParseBandValue(Utf8Left(script.read("Tarife", bands[band]).value_or(""), kValueLength));
        if (!ranges) {
            Fail(file, "Tarife", bands[band]);
        }
        t.BandTimes[band] = *ranges;
    }

    ReadDays(script, file, "Feiertage", "Anzahl Feiertage", todayCivil->year, t.Feiertage, t.FeiertagCount);
    ReadDays(script, file, "Sondertage", "Anzahl Sondertage", todayCivil->year, t.Sondertage,
             t.SondertagCount);

    const std::vector<std::string> zones =
        TakeKeys(script, file, "TarifZonen", "Anzahl Parameter", kMaxZones, kNameListLength);
    if (zones.empty()) {
        Fail(file, "TarifZonen", "Anzahl Parameter");
    }
    t.ZoneCount = static_cast<int16_t>(zones.size());
    // Day rule 4 asks for two prices per band, so 5 bands need 10 fields in every zone, against 5
    // under the other rules. Further fields are ignored.
    const int columns = t.BandCount * (t.DayTypeCount == 4 ? 2 : 1);
    for (size_t zone = 0; zone < zones.size(); ++zone) {
        t.ZoneNames[zone] = zones[zone];
        // The fields below are views into this string, so it has to stay alive and unchanged until
        // their prices are read.
        const std::string value = Utf8Left(script.read("TarifZonen", zones[zone]).value_or(""), kValueLength);
        std::vector<std::string_view> fields;
        for (size_t begin = 0;;) {
            const size_t bar = value.find('|', begin);
            // Without another bar the length is npos and the field takes the rest of the value. A
            // bar at the very end therefore adds one empty field.
            fields.push_back(
                std::string_view(value).substr(begin, bar == std::string::npos ? bar : bar - begin));
            if (bar == std::string::npos) {
                break;
            }
            begin = bar + 1;
        }
        // The first test keeps the writes below inside the price row, the second keeps the reads
        // inside fields.
        if (columns > kMaxColumns || static_cast<int>(fields.size()) < columns) {
            Fail(file, "TarifZonen", zones[zone]);
        }
        for (int column = 0; column < columns; ++column) {
            const auto seconds = LeadingFloat(fields[column]);
            // The cost calculation divides by this number of seconds, so 0 and negative prices
            // cannot be let through.
            if (!seconds || !(*seconds > 0.0f)) {
                Fail(file, "TarifZonen", zones[zone]);
            }
            t.SecondsPerUnit[zone][column] = *seconds;
        }
    }

    tables = std::move(t);
    // Unlike the built-in tariff, a script replaces the names of a list that is already filled.
    zoneList.assign(zones.begin(), zones.end());
    kostenTakt = *price;
}

}  // namespace quentaro
