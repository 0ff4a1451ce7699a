// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_keys.hpp"

#include <cmath>
#include <limits>

#include "core/translate.hpp"
#include "platform/com_port.hpp"
#include "regional/formats.hpp"
#include "regional/number_text.hpp"
#include "settings/settings_error.hpp"

namespace quentaro {

// The table, one row per key: id, section, key, type, where the default comes from, the default,
// and the form the program end writes.
constexpr std::array<SettingsKey, kSettingCount> MakeTable() {
    using enum Setting;
    using enum KeyType;
    using enum DefaultKind;
    using F = EndForm;
    // clang-format off
    return {{
        {iLand,            kSectionAnzeige,    "iLand",            Integer,   Fixed,              0,      F::Integer},
        {Top,              kSectionAnzeige,    "Top",              Integer,   Fixed,              16,     F::Integer},
        {Left,             kSectionAnzeige,    "Left",             Integer,   Fixed,              1,      F::Integer},
        {WindowState,      kSectionAnzeige,    "WindowState",      Integer,   Fixed,              0,      F::Integer},
        {StayOnTop,        kSectionAnzeige,    "StayOnTop",        Boolean,   Fixed,              0,      F::Boolean},
        {SyncroEnd,        kSectionAnzeige,    "SyncroEnd",        Boolean,   Fixed,              0,      F::Boolean},
        {AutoSaveInterval, kSectionAnzeige,    "AutoSaveInterval", Integer,   Fixed,              5,      F::Integer},
        {Massimo,          kSectionAnzeige,    "Massimo",          Integer,   Fixed,              0,      F::Integer},
        {ZetTarif,         kSectionTarife,     "ZetTarif",         Money,     TimesCountryFactor, 99500,  F::NumberText},
        {ZetStunde,        kSectionTarife,     "ZetStunde",        Money,     TimesCountryFactor, 29500,  F::NumberText},
        {ZetFrei,          kSectionTarife,     "ZetFrei",          Integer,   Fixed,              5,      F::NumberTextInt},
        {TelTarif,         kSectionTarife,     "TelTarif",         Money,     TimesCountryFactor, 164000, F::NumberText},
        {KostenTakt,       kSectionTarife,     "KostenTakt",       UnitPrice, TariffUnitPrice,    0,      F::NumberText},
        {TarifZone,        kSectionTarife,     "TarifZone",        Integer,   Fixed,              0,      F::NumberTextInt},
        {StartMode,        kSectionTarife,     "StartMode",        Integer,   Fixed,              0,      F::NumberTextInt},
        {ComPort,          kSectionTarife,     "ComPort",          Integer,   Fixed,              1,      F::NumberTextInt},
        {TelDelay,         kSectionTarife,     "TelDelay",         Integer,   Fixed,              20,     F::NumberTextInt},
        {ZetDelay,         kSectionTarife,     "ZetDelay",         Integer,   Fixed,              25,     F::NumberTextInt},
        {Speed,            kSectionTarife,     "Speed",            Integer,   Fixed,              1500,   F::NotAtEnd},
        {LastVisit,        kSectionKontoStand, "LastVisit",        Date,      Now,                0,      F::NotAtEnd},
        {Quentaro,         kSectionKontoStand, "Quentaro",         Money,     Fixed,              0,      F::NotAtEnd},
        {Budget,           kSectionKontoStand, "Budget",           Money,     TimesCountryFactor, 700000, F::NotAtEnd},
        {TelKonto,         kSectionKontoStand, "TelKonto",         Money,     Fixed,              0,      F::NotAtEnd},
        {OnlineZeit,       kSectionKontoStand, "OnlineZeit",       Duration,  Fixed,              0,      F::NotAtEnd},
        {OnlineTage,       kSectionKontoStand, "OnlineTage",       DateText,  Fixed,              0,      F::NotAtEnd},
        {OnlineStunden,    kSectionKontoStand, "OnlineStunden",    TimeText,  Fixed,              0,      F::NotAtEnd},
        // The icon in the desktop's panel; 0 turns it off.
        {PanelIcon,        kSectionAnzeige,    "Panelsymbol",      Boolean,   Fixed,              1,      F::NotAtEnd},
        // The shares of the budget, in percent, at which the meter warns once a month.
        {AlertThresholds,  kSectionBudgetwarnungen, "Schwellen",   Text,      Fixed,              0,      F::NotAtEnd, "80,100"},
        // The month (year x 100 + month) whose alerts Gemeldet lists, and the alerts already sent.
        {AlertMonth,       kSectionBudgetwarnungen, "Monat",       Integer,   Fixed,              0,      F::NotAtEnd},
        {AlertsFired,      kSectionBudgetwarnungen, "Gemeldet",    Text,      Fixed,              0,      F::NotAtEnd, ""},
        // The day of the month on which a billing period starts (1-31; past a month's end: its last day).
        {BillingDay,       kSectionAbrechnung, "Stichtag",         Integer,   Fixed,              1,      F::NotAtEnd},
        // The volume plan: MB included per period (0: no plan), what the provider counts
        // ("beide" or "empfangen"), bytes per kB (1000 or 1024), and the blocks past the volume
        // (size in MB, price per started block; a size with price 0 is a throttled link).
        {PlanIncludedMb,   kSectionDatentarif, "Inklusive",        Integer,   Fixed,              0,      F::NotAtEnd},
        {PlanCounts,       kSectionDatentarif, "Zaehlen",          Text,      Fixed,              0,      F::NotAtEnd, "beide"},
        {PlanKiloBytes,    kSectionDatentarif, "Einheit",          Integer,   Fixed,              1000,   F::NotAtEnd},
        {PlanBlockMb,      kSectionDatentarif, "Blockgroesse",     Integer,   Fixed,              0,      F::NotAtEnd},
        {PlanBlockPrice,   kSectionDatentarif, "Blockpreis",       Money,     Fixed,              0,      F::NotAtEnd},
        // 1: at the budget or the plan's limit the meter ends the link after a countdown.
        {LimitDisconnect,  kSectionBudgetwarnungen, "Trennen",     Integer,   Fixed,              0,      F::NotAtEnd},
        // The interface's language: "de", "en", or empty for the desktop's.
        {Language,         kSectionAnzeige,    "Sprache",          Text,      Fixed,              0,      F::NotAtEnd, ""},
        // "intern": every start takes the built-in tariff table, as with /S; empty: the country's script.
        {TariffChoice,     kSectionTarife,     "Tarif",            Text,      Fixed,              0,      F::NotAtEnd, ""},
    }};
    // clang-format on
}

// Constexpr, so that the order check below can run at compile time.
constexpr std::array<SettingsKey, kSettingCount> kTable = MakeTable();

// The table is indexed by the enumeration.
constexpr bool TableInOrder() {
    for (size_t i = 0; i < kTable.size(); ++i) {
        // With the rows of Top and Left swapped, index 1 would hold id 2 and the build would stop
        // here, before a lookup by index could return another setting's row.
        if (static_cast<size_t>(kTable[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(TableInOrder());

// The initializer is a constant expression, so the array is filled before any dynamic
// initialization and other static objects may use it.
const std::array<SettingsKey, kSettingCount> kSettingsKeys = kTable;

namespace {

// The key name becomes the detail of the error, as in "Wert kann nicht umgewandelt werden
// (StayOnTop)". Since this never returns, callers may dereference their optional right after the
// check.
[[noreturn]] void Fail(SettingsErrorKind kind, const SettingsKey& key) {
    throw SettingsError(kind, std::string(key.key));
}

// The default applies only when the section or key is missing: a key that is present with nothing
// after the "=" gives an empty text, which the caller's parser then has to judge. Stored and
// default texts alike are cut at 79 characters.
std::string ReadText(const ProfileReader& ini, const SettingsKey& key, std::string_view defaultText) {
    return ReadProfileString(ini, key.section, key.key, defaultText);
}

std::string KeyValue(const SettingsKey& key, std::string_view value) {
    return std::string(key.key) + "=" + std::string(value);
}

// An integer key holds a whole number; a fraction after it ("2,5", "2.5") is dropped as the
// profile integer read drops it. Blanks around it and an empty value (read as 0) are fine.
bool IsWholeNumberWithFraction(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return true;
    }
    text = text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
    size_t i = text.front() == '+' || text.front() == '-' ? 1 : 0;
    const size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    if (i == digits) {
        return false;
    }
    if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
    }
    return i == text.size();
}

// A number text of the current form is the whole value: "24,60" would read as 24 and
// "20.12.2026" as a day of 1900. An empty value reads as 0.
void RequireNumberText(const SettingsKey& key, std::string_view text, std::string_view example) {
    if (text.find_first_not_of(" \t") != std::string_view::npos && !IsWholeNumberText(text)) {
        throw SettingsError(SettingsErrorKind::Conversion, std::string(key.key),
                            Arg(Tr("SettingsKeys", "%1: Zahl mit Punkt als Dezimalzeichen erwartet, z. B. %2"),
                                {KeyValue(key, text), example}));
    }
}

// The time part of a regional time (or date and time) text as a fraction of a day.
OleDate TimeOfDay(OleDate t) {
    // 2.25 gives 0.25, and a time without a day stays as it is. An infinite input would give NaN,
    // so the caller checks for a finite value first.
    return t - std::floor(t);
}

}  // namespace

// Scales by a whole-number ratio rather than a floating-point factor, so 1.1 stays exactly 11/10.
// A country code without a case of its own leaves the amount as it is.
Money TimesCountryFactor(Money amount, int16_t countryCode) {
    int64_t num = 1;
    int64_t den = 1;
    switch (countryCode) {
        case 41:
            num = 11;
            den = 10;
            break;
        case 43:
            num = 10;
            break;
        case 49:
            num = 3;
            den = 2;
            break;
        default:
            break;
    }
    // The raw amount counts in steps of 1/kScale, hence kScale in the denominator. The default
    // 99500 of ZetTarif with code 49 is 99500 * 3 / 2, a raw amount of 149250. The product is
    // formed in 128 bits so that a large amount cannot overflow before the division.
    return Money::FromRatio(static_cast<__int128>(amount.raw()) * num,
                            static_cast<__int128>(den) * Money::kScale);
}

// Only rows marked TimesCountryFactor are scaled. KostenTakt is marked TariffUnitPrice and has 0
// in the table, so this gives zero for it; its real default has to come from the caller through
// ReadMoney.
Money DefaultMoney(Setting s, int16_t countryCode) {
    const SettingsKey& key = KeyOf(s);
    const Money base = Money::FromRaw(key.defaultValue);
    return key.defaultKind == DefaultKind::TimesCountryFactor ? TimesCountryFactor(base, countryCode) : base;
}

int32_t ReadInteger(const ProfileReader& ini, Setting s) {
    return ReadInteger(ini, s, static_cast<int32_t>(KeyOf(s).defaultValue));
}

int32_t ReadInteger(const ProfileReader& ini, Setting s, int32_t defaultValue) {
    const SettingsKey& key = KeyOf(s);
    const std::optional<std::string> value = ini.read(key.section, key.key);
    if (value && !IsWholeNumberWithFraction(*value)) {
        throw SettingsError(SettingsErrorKind::Conversion, std::string(key.key),
                            Arg(Tr("SettingsKeys", "%1: ganze Zahl erwartet, z. B. %2"),
                                {KeyValue(key, *value), std::to_string(key.defaultValue)}));
    }
    return ReadProfileInt(ini, key.section, key.key, defaultValue);
}

int16_t ReadInt16(const ProfileReader& ini, Setting s) {
    // The profile read clamps to 32 bits, so an overlong number such as 99999999999 arrives as
    // 2147483647 and is still caught by the range check. It is reported instead of being replaced
    // by the default.
    const int32_t v = ReadInteger(ini, s);
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) {
        Fail(SettingsErrorKind::OutOfRange, KeyOf(s));
    }
    return static_cast<int16_t>(v);
}

std::string ReadTextSetting(const ProfileReader& ini, Setting s) {
    const SettingsKey& key = KeyOf(s);
    return ReadText(ini, key, key.defaultText);
}

bool ReadBoolean(const ProfileReader& ini, Setting s, const RegionalSettings& rs) {
    const SettingsKey& key = KeyOf(s);
    // The default is spelled "-1" or "0", the same texts that EndText writes for a Boolean.
    const std::optional<bool> v =
        ParseRegionalBool(ReadText(ini, key, key.defaultValue != 0 ? "-1" : "0"), rs);
    if (!v) {
        Fail(SettingsErrorKind::Conversion, key);
    }
    return *v;
}

Money ReadMoney(const ProfileReader& ini, Setting s, Money defaultValue, FileForm form,
                const RegionalSettings& rs) {
    const SettingsKey& key = KeyOf(s);
    std::optional<Money> v;
    if (form == FileForm::Current) {
        const std::string text = ReadText(ini, key, NumberText(defaultValue));
        RequireNumberText(key, text, "24.6");
        v = ParseNumberMoney(text);
    } else {
        const std::string defaultText = key.type == KeyType::UnitPrice
                                            ? FormatPattern(defaultValue, "#0.0000", rs)
                                            : FormatCurrency(defaultValue, rs);
        v = ParseRegionalMoney(ReadText(ini, key, defaultText), rs);
    }
    if (!v) {
        Fail(SettingsErrorKind::Conversion, key);
    }
    return *v;
}

OleDate ReadDate(const ProfileReader& ini, Setting s, OleDate defaultValue, FileForm form,
                 const RegionalSettings& rs) {
    const SettingsKey& key = KeyOf(s);
    std::optional<OleDate> v;
    if (form == FileForm::Current) {
        const std::string text = ReadText(ini, key, NumberTextDays(defaultValue));
        RequireNumberText(key, text, key.type == KeyType::Duration ? ".25" : "46376.5");
        v = ParseNumberDays(text);
    } else {
        v = ParseRegionalDateTime(ReadText(ini, key, FormatGeneralDate(defaultValue, rs)), rs);
    }
    if (!v) {
        Fail(SettingsErrorKind::Conversion, key);
    }
    return *v;
}

// Rebuilds a duration from two keys, one holding the days as a short date and the other the rest
// as a time of day. With both keys missing, the defaults are day 0 and midnight, which give a
// duration of zero.
OleDate ReadEarlierOnlineTime(const ProfileReader& ini, const RegionalSettings& rs) {
    const SettingsKey& daysKey = KeyOf(Setting::OnlineTage);
    const SettingsKey& timeKey = KeyOf(Setting::OnlineStunden);
    const std::optional<OleDate> days =
        ParseRegionalDateTime(ReadText(ini, daysKey, FormatShortDate(0, rs)), rs);
    // A text that parses may still be no calendar date, so both failures are reported against the
    // days key.
    const std::optional<CivilTime> civil = days ? ToCivil(*days) : std::nullopt;
    if (!civil) {
        Fail(SettingsErrorKind::Conversion, daysKey);
    }
    const std::optional<OleDate> time =
        ParseRegionalDateTime(ReadText(ini, timeKey, FormatLongTime(0, rs)), rs);
    if (!time || !std::isfinite(*time)) {
        Fail(SettingsErrorKind::Conversion, timeKey);
    }
    // 30 and 31 December are the days 0 and 1 of 1899; every other day and month is read in 1900.
    const bool lastDaysOf1899 = civil->month == 12 && civil->day >= 30;
    // The year in the text is ignored, since a short date may carry only two digits of it. 5
    // January becomes 5 January 1900, which is day 6; with the time 06:00 the result is 6.25.
    const OleDate wholeDays = FromCivil(lastDaysOf1899 ? 1899 : 1900, civil->month, civil->day);
    return wholeDays + TimeOfDay(*time);
}

// The row's form decides the text, not the type of the value: a whole number in a NumberText row
// is first made an amount of that many units. Rows marked NotAtEnd still get a plain decimal
// number if asked for.
std::string EndText(const SettingsKey& key, int64_t value) {
    switch (key.endForm) {
        case EndForm::NumberTextInt:
            return NumberTextInt(value);
        case EndForm::Boolean:
            return value != 0 ? "-1" : "0";
        case EndForm::NumberText:
            return NumberText(Money::FromUnits(value));
        case EndForm::Integer:
        case EndForm::NotAtEnd:
            break;
    }
    return std::to_string(value);
}

std::string EndText(const SettingsKey& key, Money value) {
    if (key.endForm == EndForm::NumberText) {
        return NumberText(value);
    }
    // The other forms hold whole numbers, so the fraction is dropped towards zero before the
    // integer overload picks the form.
    return EndText(key, value.raw() / Money::kScale);
}

// Maps port indexes to the texts set for them. Names that ComPortIndexFromKey does not recognize
// are skipped without an error.
std::map<int, std::string> ReadComPortOverrides(const ProfileReader& ini) {
    std::map<int, std::string> overrides;
    for (const std::string& name : ini.keys(kSectionComPorts)) {
        if (const std::optional<int> index = ComPortIndexFromKey(name)) {
            // Should two names give the same index, the later one in the file wins. A key with an
            // empty value still makes an entry, so callers can tell it from a port that is not
            // listed.
            overrides[*index] = ReadProfileString(ini, kSectionComPorts, name, "");
        }
    }
    return overrides;
}

}  // namespace quentaro
