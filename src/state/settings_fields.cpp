// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/settings_fields.hpp"

#include <limits>

#include "settings/account.hpp"
#include "settings/settings_error.hpp"

namespace quentaro {

namespace {

// Ties the keys of the settings file to fields of ProgramState through one table and moves values
// both ways by the field's C++ type. A row yields a FieldRef pointing into the state passed to it;
// std::visit then picks the Reader overload for loading or the Writer overload for the text saved
// at program end. ReadSettings runs the rows of one step, and ReadAccountAndFees puts two steps
// together with the values that have no row. Fields must hold their defaults before a read, so
// SetCountryDefaults has to come first. Rows must stand in the order of the Setting enumeration,
// because FieldOf uses the enumeration value as the index.
constexpr std::array<SettingField, kSettingCount> MakeFields() {
    using enum Setting;
    using enum ReadStep;
    using P = ProgramState;
    // clang-format off
    return {{
        {iLand,            Elsewhere, [](P&) -> FieldRef { return {}; },                               false},
        {Top,              Display,   [](P& p) -> FieldRef { return &p.placement.top; },                true},
        {Left,             Display,   [](P& p) -> FieldRef { return &p.placement.left; },               true},
        {WindowState,      Display,   [](P& p) -> FieldRef { return &p.placement.windowState; },        false},
        {StayOnTop,        Display,   [](P& p) -> FieldRef { return &p.StayOnTop; },                    false},
        {SyncroEnd,        Display,   [](P& p) -> FieldRef { return &p.SyncroEnd; },                    false},
        {AutoSaveInterval, Display,   [](P& p) -> FieldRef { return MinutesAsSeconds{&p.session.AutoSaveSeconds}; }, false},
        {Massimo,          Display,   [](P& p) -> FieldRef { return &p.Massimo; },                      false},
        {ZetTarif,         Fees,      [](P& p) -> FieldRef { return &p.settings.ZetTarif; },            false},
        {ZetStunde,        Fees,      [](P& p) -> FieldRef { return &p.settings.ZetStunde; },           false},
        {ZetFrei,          Fees,      [](P& p) -> FieldRef { return &p.settings.ZetFrei; },             false},
        {TelTarif,         Fees,      [](P& p) -> FieldRef { return &p.settings.TelTarif; },            false},
        {KostenTakt,       Fees,      [](P& p) -> FieldRef { return &p.settings.KostenTakt; },          false},
        {TarifZone,        Elsewhere, [](P& p) -> FieldRef { return &p.session.TarifZone; },            false},
        {StartMode,        Timing,    [](P& p) -> FieldRef { return &p.settings.startMode; },           false},
        {ComPort,          Timing,    [](P& p) -> FieldRef { return &p.settings.ComPort; },             false},
        {TelDelay,         Timing,    [](P& p) -> FieldRef { return &p.settings.TelDelay; },            false},
        {ZetDelay,         Timing,    [](P& p) -> FieldRef { return &p.settings.ZetDelay; },            false},
        {Speed,            Elsewhere, [](P& p) -> FieldRef { return &p.settings.Speed; },               false},
        {LastVisit,        Account,   [](P& p) -> FieldRef { return &p.session.LastVisit; },            false},
        {Quentaro,         Account,   [](P& p) -> FieldRef { return &p.session.OnlineKonto; },          false},
        {Budget,           Account,   [](P& p) -> FieldRef { return &p.settings.Budget; },              false},
        {TelKonto,         Account,   [](P& p) -> FieldRef { return &p.session.TelKonto; },             false},
        {OnlineZeit,       Account,   [](P& p) -> FieldRef { return &p.session.OnlineZeit; },           false},
        {OnlineTage,       Elsewhere, [](P&) -> FieldRef { return {}; },                               false},
        {OnlineStunden,    Elsewhere, [](P&) -> FieldRef { return {}; },                               false},
        {PanelIcon,        Display,   [](P& p) -> FieldRef { return &p.settings.PanelIcon; },           false},
        // The budget alerts read the settings file themselves at every check.
        {AlertThresholds,  Elsewhere, [](P&) -> FieldRef { return {}; },                               false},
        {AlertMonth,       Elsewhere, [](P&) -> FieldRef { return {}; },                               false},
        {AlertsFired,      Elsewhere, [](P&) -> FieldRef { return {}; },                               false},
        // The billing day belongs to the account: the start-up and the companion's status read it with it.
        {BillingDay,       Account,   [](P& p) -> FieldRef { return &p.settings.BillingDay; },          false},
        // The volume plan is the account's too; what the provider counts is a word, read with it
        // by ReadAccountAndFees. The language is read where it is used.
        {PlanIncludedMb,   Account,   [](P& p) -> FieldRef { return &p.settings.PlanIncludedMb; },      false},
        {PlanCounts,       Elsewhere, [](P&) -> FieldRef { return {}; },                               false},
        {PlanKiloBytes,    Account,   [](P& p) -> FieldRef { return &p.settings.PlanKiloBytes; },       false},
        {PlanBlockMb,      Account,   [](P& p) -> FieldRef { return &p.settings.PlanBlockMb; },         false},
        {PlanBlockPrice,   Account,   [](P& p) -> FieldRef { return &p.settings.PlanBlockPrice; },      false},
        {LimitDisconnect,  Display,   [](P& p) -> FieldRef { return &p.settings.LimitDisconnect; },     false},
        {Language,         Elsewhere, [](P&) -> FieldRef { return {}; },                               false},
        // Read by the start-up before it loads the tariff.
        {TariffChoice,     Elsewhere, [](P&) -> FieldRef { return {}; },                               false},
    }};
    // clang-format on
}

// A constexpr copy, so that the order of the rows can be tested during compilation; kSettingFields
// is the copy other files see.
constexpr std::array<SettingField, kSettingCount> kFields = MakeFields();

// The fields are indexed by the enumeration, as the keys are.
constexpr bool FieldsInOrder() {
    // A row that is missing also fails here: the array fills up with zeroed rows at its end, whose
    // id 0 does not match their index.
    for (size_t i = 0; i < kFields.size(); ++i) {
        if (static_cast<size_t>(kFields[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(FieldsInOrder());

// The error carries the key's name only; the section reaches the caller through the label that
// ReadSettings sets before the visit.
[[noreturn]] void OutOfRange(const SettingsKey& key) {
    throw SettingsError(SettingsErrorKind::OutOfRange, std::string(key.key));
}

// Reads a key into its field by the field's type; the field's value is the default.
struct Reader {
    // References only, so a Reader must not outlive the call that built it; ReadSettings makes a
    // new one for each row.
    const ProfileReader& ini;
    const SettingsKey& key;
    FileForm form;
    const RegionalSettings& rs;

    // Needed because std::visit demands an overload for every alternative of FieldRef. Rows
    // without a field leave the state untouched.
    void operator()(std::monostate) const {}
    void operator()(MinutesAsSeconds f) const {
        const int32_t minutes = ReadInteger(ini, key.id);
        // The product is formed in 64 bits, so that the range check sees the true value before it
        // is narrowed. 5 minutes become 300 and 0 becomes -1; 546 minutes give 32760 and still
        // fit, while 547 give 32820 and raise the error with the field unchanged.
        const int64_t seconds = minutes == 0 ? -1 : int64_t{minutes} * 60;
        if (seconds < std::numeric_limits<int16_t>::min() || seconds > std::numeric_limits<int16_t>::max()) {
            OutOfRange(key);
        }
        *f.seconds = static_cast<int16_t>(seconds);
    }
    void operator()(int16_t* v) const { *v = ReadInt16(ini, key.id); }
    void operator()(int32_t* v) const { *v = ReadInteger(ini, key.id); }
    void operator()(bool* v) const { *v = ReadBoolean(ini, key.id, rs); }
    // The field's present value goes in as the default, so whatever the caller put there
    // beforehand matters.
    void operator()(Money* v) const { *v = ReadMoney(ini, key.id, *v, form, rs); }
    void operator()(OleDate* v) const {
        // The earlier form keeps the month's online time in two keys of its own.
        *v = key.type == KeyType::Duration && form == FileForm::Earlier ? ReadEarlierOnlineTime(ini, rs)
                                                                        : ReadDate(ini, key.id, *v, form, rs);
    }
    void operator()(StartMode* v) const { *v = static_cast<StartMode>(ReadInt16(ini, key.id)); }
};

}  // namespace

// The overload is chosen by the type of the field, so a new alternative in FieldRef needs an
// operator here as well as in Reader. Numbers, flags and the start mode are widened to int64_t to
// share one form of EndText; money is passed as it is.
std::string EndTextOf(const SettingsKey& key, const FieldRef& field) {
    struct Writer {
        const SettingsKey& key;
        // A key without a field of its own writes its default: iLand's 0 marks the current form.
        std::string operator()(std::monostate) const { return EndText(key, key.defaultValue); }
        std::string operator()(MinutesAsSeconds f) const {
            // Reverses the reading: -1 goes back to 0, and 300 to 5. The division drops a
            // remainder, so 90 seconds would be written as 1 minute; values that came from the
            // file are whole minutes.
            return EndText(key, int64_t{*f.seconds == -1 ? 0 : *f.seconds / 60});
        }
        std::string operator()(const Money* m) const { return EndText(key, *m); }
        // The moment or duration held in the state is not written here: the text comes from the
        // key's default. The pointer only selects this overload.
        std::string operator()(const OleDate*) const { return EndText(key, key.defaultValue); }
        std::string operator()(const StartMode* m) const {
            // Goes through int16_t, the same width in which Reader takes the mode from the file,
            // so the number survives a round trip.
            return EndText(key, int64_t{static_cast<int16_t>(*m)});
        }
        std::string operator()(const bool* b) const { return EndText(key, int64_t{*b}); }
        std::string operator()(const int16_t* v) const { return EndText(key, int64_t{*v}); }
        std::string operator()(const int32_t* v) const { return EndText(key, int64_t{*v}); }
    };
    return std::visit(Writer{key}, field);
}

// Defined from a constant expression, so the table is ready before any dynamic initialisation that
// might use it.
const std::array<SettingField, kSettingCount> kSettingFields = kFields;

// Must run before the Account and Fees steps are read, since those take the fields' values as
// defaults; run afterwards it would overwrite what the file said. KostenTakt and ZetFrei are not
// set here, so their defaults have to come from elsewhere.
void SetCountryDefaults(AppSettings& settings, int16_t countryCode) {
    settings.TelTarif = DefaultMoney(Setting::TelTarif, countryCode);
    settings.ZetTarif = DefaultMoney(Setting::ZetTarif, countryCode);
    settings.ZetStunde = DefaultMoney(Setting::ZetStunde, countryCode);
    settings.Budget = DefaultMoney(Setting::Budget, countryCode);
}

// There is no rollback: when a key raises an error, the fields of the rows before it already hold
// their new values and the later ones still hold their defaults.
void ReadSettings(const ProfileReader& ini, ReadStep step, FileForm form, ProgramState& state,
                  std::string& label) {
    for (const SettingField& row : kSettingFields) {
        if (row.step != step) {
            continue;
        }
        const SettingsKey& key = KeyOf(row.id);
        // Set before the read, because an exception leaves the loop at once and the caller then
        // needs the section of the key that failed.
        label = std::string(key.section);
        // The regional settings must already be in the state, as the conversions of flags, money
        // and dates use them. No row points at them, so they stay the same during the loop.
        std::visit(Reader{ini, key, form, state.settings.regional}, row.field(state));
    }
}

// The account comes first and the fees last, so label ends on the section of the last fee key. The
// three reads in between do not touch label: it still names the section of the last Account row
// while they run.
void ReadAccountAndFees(const ProfileReader& ini, FileForm form, ProgramState& state, std::string& label) {
    ReadSettings(ini, ReadStep::Account, form, state, label);
    // PlanCounts has no field in the table, so the loop above cannot fill this flag; the word is
    // turned into it here.
    state.settings.PlanReceivedOnly = CountsReceivedOnly(ReadTextSetting(ini, Setting::PlanCounts));
    state.session.PeriodTraffic = ReadPeriodTraffic(ini);
    state.session.PeriodVolumeCost = ReadPeriodVolumeCost(ini);
    ReadSettings(ini, ReadStep::Fees, form, state, label);
}

}  // namespace quentaro
