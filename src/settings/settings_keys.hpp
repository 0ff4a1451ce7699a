// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of the settings file's keys, and the reads and writes that it drives.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "regional/regional_settings.hpp"
#include "settings/profile_file.hpp"

namespace quentaro {

inline constexpr std::string_view kSectionAnzeige = "Anzeige";
inline constexpr std::string_view kSectionKontoStand = "KontoStand";
inline constexpr std::string_view kSectionTarife = "Tarife";
inline constexpr std::string_view kSectionJahresWerte = "JahresWerte";
inline constexpr std::string_view kSectionJahresVolumen = "JahresVolumen";  // the closed periods' volumes in bytes
inline constexpr std::string_view kSectionOLRAuftrag = "OLRAuftrag";  // files of the earlier form only
inline constexpr std::string_view kSectionComPorts = "ComPorts";      // COM2=/dev/ttyUSB0
// What a run leaves unfinished for the next start: a log compaction, a session without its end.
inline constexpr std::string_view kSectionLaufzustand = "Laufzustand";
inline constexpr std::string_view kSectionBudgetwarnungen = "Budgetwarnungen";  // the budget alerts
inline constexpr std::string_view kSectionAbrechnung = "Abrechnung";  // the billing period
inline constexpr std::string_view kSectionDatentarif = "Datentarif";  // the volume plan of a metered link

// Every key of the settings file. [Anzeige] and [Tarife] stand in the order in which the
// program end writes them.
enum class Setting : uint8_t {
    iLand,
    Top,
    Left,
    WindowState,
    StayOnTop,
    SyncroEnd,
    AutoSaveInterval,
    Massimo,
    ZetTarif,
    ZetStunde,
    ZetFrei,
    TelTarif,
    KostenTakt,
    TarifZone,
    StartMode,
    ComPort,
    TelDelay,
    ZetDelay,
    Speed,
    LastVisit,
    Quentaro,
    Budget,
    TelKonto,
    OnlineZeit,
    OnlineTage,
    OnlineStunden,
    PanelIcon,
    AlertThresholds,
    AlertMonth,
    AlertsFired,
    BillingDay,
    PlanIncludedMb,
    PlanCounts,
    PlanKiloBytes,
    PlanBlockMb,
    PlanBlockPrice,
    LimitDisconnect,
    Language,
    TariffChoice,
};
inline constexpr size_t kSettingCount = static_cast<size_t>(Setting::TariffChoice) + 1;

enum class KeyType : uint8_t {
    Integer,
    Boolean,    // "-1" or "0"
    Money,      // NumberText; earlier form: the regional currency text
    UnitPrice,  // Money whose earlier-form default is written with "#0.0000"
    Date,       // OleDate as NumberText; earlier form: a regional date and time text
    Duration,   // OleDate duration as NumberText
    DateText,   // earlier form only: the whole days of a duration as a regional short date
    TimeText,   // earlier form only: the time part of a duration as a regional time
    Text,       // a plain text, its default in defaultText
};

// Where a key's default comes from.
enum class DefaultKind : uint8_t {
    Fixed,               // defaultValue itself (Money keys: raw, value x 10000)
    TimesCountryFactor,  // defaultValue (raw Money) times the factor of the country code
    Now,                 // the moment of the read
    TariffUnitPrice,     // the unit price of the tariff just loaded
};

// How the program end writes a key.
enum class EndForm : uint8_t {
    NotAtEnd,       // written elsewhere (the account by SaveAccount, Speed by the estimator) or never
    Integer,        // plain integer text: "0", "16", "-1"
    NumberTextInt,  // a blank before a non-negative integer: " 5"
    Boolean,        // "-1" or "0"
    NumberText,     // Money as NumberText
};

struct SettingsKey {
    Setting id;
    std::string_view section;
    std::string_view key;
    KeyType type;
    DefaultKind defaultKind;
    int64_t defaultValue;
    EndForm endForm;
    std::string_view defaultText = {};  // the default of a Text key
};

extern const std::array<SettingsKey, kSettingCount> kSettingsKeys;

inline const SettingsKey& KeyOf(Setting s) {
    return kSettingsKeys[static_cast<size_t>(s)];
}

// The two forms of the settings file, told by [Anzeige] iLand: 0 (or missing) is the current
// form, a positive country code the earlier form written with the regional formats.
enum class FileForm : uint8_t { Current, Earlier };

// Default of the format test of iLand, and of the account test that tells a new file (no key).
inline constexpr int32_t kILandAccountTestDefault = -99;

// The factor of the built-in fee defaults: 41 gives 1.1, 43 gives 10, 49 gives 1.5, else 1.
// Exact: the amount times the factor rounded half to even to four decimals.
Money TimesCountryFactor(Money amount, int16_t countryCode);

// The country code whose fees are the built-in defaults.
inline constexpr int16_t kGermany = 49;

// The default of an integer key held in 16 bits.
inline int16_t DefaultInt16(Setting s) {
    return static_cast<int16_t>(KeyOf(s).defaultValue);
}

// The default of a Money key for the country (keys of DefaultKind Fixed or TimesCountryFactor).
Money DefaultMoney(Setting s, int16_t countryCode);

// Integer keys, read as the profile integer read (missing: the default; otherwise the whole
// number, a fraction after it dropped: "2,5" is 2; clamped to int32). A text that is no whole
// number raises SettingsError(Conversion) with the value and the form expected as its problem.
int32_t ReadInteger(const ProfileReader& ini, Setting s);
int32_t ReadInteger(const ProfileReader& ini, Setting s, int32_t defaultValue);
// The same for a setting held in 16 bits; a value beyond them raises SettingsError(OutOfRange).
int16_t ReadInt16(const ProfileReader& ini, Setting s);

// Text keys: the value as written, or the key's defaultText.
std::string ReadTextSetting(const ProfileReader& ini, Setting s);

// Boolean keys (default "0"): a text that is no boolean raises SettingsError(Conversion).
bool ReadBoolean(const ProfileReader& ini, Setting s, const RegionalSettings& rs);

// Money keys by the form of the file, defaulting to the given value; a text that does not
// convert (in the current form: that is not one number with a point, as "24,60" is not) or a
// number beyond Money raises SettingsError(Conversion).
Money ReadMoney(const ProfileReader& ini, Setting s, Money defaultValue, FileForm form,
                const RegionalSettings& rs);
// Moments and durations by the form of the file, defaulting to the given value; a text that
// does not convert raises SettingsError(Conversion) as for money.
OleDate ReadDate(const ProfileReader& ini, Setting s, OleDate defaultValue, FileForm form,
                 const RegionalSettings& rs);
// The online time of the month as an earlier-form file keeps it: the whole days in
// OnlineTage (a short date) and the rest in OnlineStunden (a time). A duration written as a
// date lies in the first weeks after 30 December 1899, which a two-digit year cannot tell; the
// day and month decide.
OleDate ReadEarlierOnlineTime(const ProfileReader& ini, const RegionalSettings& rs);

// The program end's text of a key of [Anzeige] or [Tarife] (EndForm not NotAtEnd).
std::string EndText(const SettingsKey& key, int64_t value);
std::string EndText(const SettingsKey& key, Money value);

// The [ComPorts] section: port index -> device, for the port probe.
std::map<int, std::string> ReadComPortOverrides(const ProfileReader& ini);

}  // namespace quentaro
