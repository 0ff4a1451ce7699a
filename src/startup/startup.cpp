// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/startup.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "clock/mode_display.hpp"
#include "core/fatal_error.hpp"
#include "core/translate.hpp"
#include "platform/atomic_file.hpp"
#include "platform/com_port.hpp"
#include "platform/data_dir.hpp"
#include "platform/file_failure.hpp"
#include "records/billing_period.hpp"
#include "records/month_rollover.hpp"
#include "records/session_extras.hpp"
#include "records/session_log.hpp"
#include "records/session_recovery.hpp"
#include "regional/formats.hpp"
#include "regional/number_text.hpp"
#include "settings/account.hpp"
#include "settings/command_line.hpp"
#include "settings/regional_source.hpp"
#include "settings/settings_error.hpp"
#include "settings/settings_keys.hpp"
#include "settings/trace.hpp"
#include "state/settings_fields.hpp"
#include "tariff/band_coverage.hpp"
#include "tariff/day_classification.hpp"
#include "tariff/load_tariff.hpp"

namespace quentaro {

namespace {

// The texts are functions, not constants: they are translated once the language is chosen.
std::string SecondInstanceTitle() {
    return Tr("Startup", "Quentaro : Mehrfachaufruf");
}

std::string SecondInstanceText(const std::string& br) {
    return Arg(Tr("Startup",
                  "Quentaro kann nur einmal geladen werden. %1Bitte das aktive Quentaro beenden und "
                  "Quentaro erneut starten. %1Dieser Aufruf von Quentaro wird beendet."),
               {br});
}

std::string SeparatorConflictText() {
    return Tr("Startup",
              "Die Werte für sDecimal, sThousand oder sShortDate, sDate in Win.INI sind widersprüchlich "
              "und können zu Konflikten führen, bitte korrigieren");
}

std::string OtherCountryText() {
    return Tr("Startup",
              "Die Länderkennung 'iLand' aus Quentaro.INI stimmt nicht mit der aktuellen aus WIN.INI "
              "überein, bitte Quentaro.INI löschen und Quentaro erneut starten");
}

std::string MissingScriptText(const AppSettings& s, bool fallbackTo49) {
    const std::string& br = s.MsgBreak;
    return Arg(Tr("Startup",
                  "Quentaro konnte das erforderliche Tarif-Script %1 nicht finden.%2Bei vom Ländercode "
                  "abweichenden Scriptfiles  Quentaro mit Parameter /s:nn (nn : Extension des "
                  "Scriptfiles) aufrufen. %2Bei Problemen oder weiteren Wünschen wenden Sie sich bitte "
                  "an den Hersteller von Quentaro.%2"),
               {s.ScriptFile, br}) +
           (fallbackTo49
                ? Tr("Startup", " --- Quentaro.49  : /s:49 wird geladen --- ")
                : Tr("Startup", " --- Es wird mit der internen, deutschen Tarif-Tabelle gearbeitet --- "));
}

SettingsErrorKind KindOf(LogFailure failure) {
    switch (failure) {
        case LogFailure::CannotRead:
            return SettingsErrorKind::FileRead;
        case LogFailure::CannotMoveAside:
            return SettingsErrorKind::FileMove;
        case LogFailure::CannotCreate:
            return SettingsErrorKind::FileCreate;
        case LogFailure::CannotWriteArchive:
        case LogFailure::CannotCompact:
        case LogFailure::CannotWriteSettings:
            break;
    }
    return SettingsErrorKind::FileWrite;
}

std::string WithoutFinalStop(std::string text) {
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// The steps from the single-instance test on, with the section label that the settings error
// names. Each step is a member so that the order of the sequence reads in Run().
class Startup {
  public:
    Startup(StartupServices& services, std::optional<ProfileFile>& settingsFile)
        : m_sv(services), m_ini(settingsFile), m_s(m_state.settings), m_v(m_state.session) {}

    ProgramState Run() {
        m_s.MsgBreak = "\r\n";
        CheckSingleInstance();
        ReadRegional();
        SetDefaults();
        const std::string countryScript = m_s.ScriptFile;
        if (!m_sv.commandLine.empty()) {
            ParseCommandLine(m_sv.commandLine, m_s, {m_sv.devDir / ""});
            EnsureDevelopmentDir();
        }
        m_state.look.ServiceLabelCaption = m_s.ServiceLabel;
        m_s.DialogCancelled = false;
        // The assistant says itself whether the country's script is there.
        const bool answered = FirstStartDue() && AskAtTheFirstStart(countryScript);
        CheckTariffScript(!answered);
        RemoveLeftOverTemporaries();

        // From here on a failure ends the start-up with the settings error message.
        m_label = "Anzeige";
        try {
            RunCheckedSteps();
        } catch (const SettingsError& e) {
            throw FatalError(e.message(m_label));
        } catch (const LogFileError& e) {
            throw FatalError(SettingsErrorText(m_label, ErrorNumber(KindOf(e.kind())), WithoutFinalStop(e.what()),
                                               e.failureLine()));
        }
        return std::move(m_state);
    }

  private:
    OleDate Now() const { return m_sv.clock.now(); }

    // The first trial with /T finds no folder yet (an installed program's lies in the user's data
    // folder): it is created like the data folder, so that the log can be started there.
    void EnsureDevelopmentDir() const {
        if (m_s.ProgramDir != m_sv.devDir / "") {
            return;
        }
        std::string error;
        if (!EnsureDataDirectory(m_s.ProgramDir, &error)) {
            throw FatalError(error);
        }
    }

    // A new user's first start: no settings file, and nobody chose a script or a job for it.
    bool FirstStartDue() const {
        std::error_code ec;
        return m_sv.firstStart != nullptr && !m_s.ScriptBySwitch && m_s.OLRAuftrag.empty() &&
               !std::filesystem::exists(std::filesystem::symlink_status(m_s.IniFile, ec));
    }

    // What the assistant's answer holds goes into a new settings file, which the start reads
    // as any other; "Überspringen" writes nothing, so the start is that of today.
    // True when the user answered (not "Überspringen").
    bool AskAtTheFirstStart(const std::string& countryScript) {
        SetCountryDefaults(m_s, m_s.regional.CountryCode);
        FirstStartView view;
        view.iniFile = m_s.IniFile;
        view.regional = m_s.regional;
        view.scriptFile = countryScript;
        std::error_code ec;
        view.scriptFound = std::filesystem::exists(ResolveNoCase(m_s.ProgramDir, countryScript), ec);
        view.interfaces = NetworkInterfacesIn(m_sv.sysClassNet);
        view.TelTarif = m_s.TelTarif;
        view.ZetTarif = m_s.ZetTarif;
        view.ZetStunde = m_s.ZetStunde;
        view.ZetFrei = m_s.ZetFrei;
        view.Budget = m_s.Budget;
        const std::optional<FirstStartChoice> choice = m_sv.firstStart->ask(view);
        if (!choice) {
            return false;
        }
        const std::vector<ProfileEntry> entries = FirstStartEntries(view, *choice);
        if (!entries.empty()) {
            if (ProfileFile ini(m_s.IniFile); !ini.write(entries)) {
                m_sv.messages.warn(Arg(Tr("Startup", "Quentaro kann die Einstellungsdatei %1 nicht anlegen; "
                                                     "dieser Lauf beginnt mit den Grundwerten."),
                                       {m_s.IniFile.string()}));
            }
        }
        return true;
    }

    void CheckSingleInstance() {
        if (m_sv.instance.anotherInstanceRunning()) {
            throw FatalError(SecondInstanceText(m_s.MsgBreak), SecondInstanceTitle());
        }
    }

    // A run that died in the middle of replacing a file leaves its temporary copy, as big as the
    // log at worst. Only a run that holds the instance lock removes them: another meter's
    // replacement could be under way.
    void RemoveLeftOverTemporaries() {
        if (m_sv.instance.holdsTheLock()) {
            // Every file the program replaces whole: the settings file (and its work copy), the
            // log, the archive and the side file.
            const std::string ini = m_s.IniFile.filename().string();
            const std::string work = ini + ".neu";
            const LogFiles files = LogFilesIn(m_s.ProgramDir);
            const std::string log = files.log.filename().string();
            const std::string archive = files.archive.filename().string();
            const std::string extras = files.extras.filename().string();
            RemoveStaleTemporaries(m_s.ProgramDir, {ini, work, log, archive, extras});
        }
    }

    void ReadRegional() {
        m_s.regional = ReadRegionalSettings(m_sv.winIni);
        if (m_s.regional.DecimalSep == m_s.regional.ThousandSep) {
            throw FatalError(SeparatorConflictText());
        }
    }

    void SetDefaults() {
        m_s.TraceOn = false;
        m_s.ProgramDir = m_sv.programDir / "";
        m_s.OLRAuftrag.clear();
        m_s.IniFile = ResolveNoCase(m_s.ProgramDir, "Quentaro.INI");
        m_s.ServiceLabel.clear();
        m_s.ScriptFile = "QUENTARO." + ScriptExtension(m_s.regional.CountryCode);
        m_s.ScriptCountry = m_s.regional.CountryCode;
        m_s.HelpFile = ResolveNoCase(m_s.ProgramDir, "QUENTARO.HLP");
    }

    void CheckTariffScript(bool warn) {
        // With the built-in tariff chosen (/S, or a country code 0) no script is missing.
        const ScriptChoice choice = ChooseTariffScript(m_s.ProgramDir, m_s.ScriptFile, m_s.ScriptCountry);
        if (!choice.wantedMissing || BuiltinTariffChosen()) {
            return;
        }
        const std::string text = MissingScriptText(m_s, choice.country != 0);
        m_s.ScriptFile = choice.file;
        m_s.ScriptCountry = choice.country;
        if (warn) {
            m_sv.messages.warn(text);
        }
    }

    // The built-in table chosen once (at the first start) stands in the settings file, read only
    // later: a user who chose it is not told at every start that the country's script is missing.
    bool BuiltinTariffChosen() const {
        if (m_s.ScriptBySwitch || IsUnreadableFile(m_s.IniFile)) {
            return false;
        }
        try {
            return ReadTextSetting(ProfileFile(m_s.IniFile), Setting::TariffChoice) == kBuiltinTariffChoice;
        } catch (const SettingsError&) {
            return false;  // the checked steps report the file
        }
    }

    void RunCheckedSteps() {
        CheckTheSettingsFileReads();
        // A file the caller read already is taken as it is; it reads anew should the file change.
        if (!m_ini || m_ini->path() != m_s.IniFile) {
            m_ini.emplace(m_s.IniFile);
        }
        ProfileFile& ini = *m_ini;
        const FileForm form = ReadFileForm(ini);
        SetCountryDefaults(m_s, m_s.regional.CountryCode);
        ReadDisplay(ini, form);
        m_state.look.LZeitText = Tr("Startup", "Popup - Menüs : Hier Klicken");
        StartTheRun();
        ReadAccountAndTariff(ini, form);
        const bool converted = form == FileForm::Earlier && !m_s.IniUnreadable &&
                               ConvertToCurrentForm(ReadEarlierYearValues(ini));
        SettleTheMonth(ini);
        LaunchJob();
        StartTheTiming(ini, form);
        StartTheMonthOfANewFile(ini, form, converted);
        if (m_s.TraceOn) {
            (void)TraceLine(m_s.ProgramDir, kTraceEndLine);
        }
    }

    // A settings file that is there but cannot be read would be taken for an empty one: this run
    // works on defaults and must never write them over the real values.
    void CheckTheSettingsFileReads() {
        m_s.IniUnreadable = IsUnreadableFile(m_s.IniFile);
        if (m_s.IniUnreadable) {
            m_sv.messages.warn(
                Arg(Tr("Startup",
                       "Quentaro kann die Einstellungsdatei %1 nicht lesen. Dieser Lauf arbeitet mit "
                       "Grundwerten und schreibt die Datei nicht: Kontostand und Einstellungen dieses "
                       "Laufs werden nicht gespeichert, die Datei bleibt, wie sie ist. Bitte die "
                       "Leserechte der Datei richten (z. B. chmod 644) und Quentaro danach neu "
                       "starten; erst ein neuer Start liest die Datei und speichert wieder."),
                    {m_s.IniFile.string()}));
        }
    }

    // The form of the settings file; a file of another country is refused.
    FileForm ReadFileForm(const ProfileFile& ini) {
        m_state.iLand = ReadInt16(ini, Setting::iLand);
        if (m_state.iLand > 0 && m_state.iLand != m_s.regional.CountryCode) {
            throw FatalError(OtherCountryText());
        }
        return FormOf(m_state.iLand);
    }

    // The run's own sums start at zero, its session at the moment of loading.
    void StartTheRun() {
        const OleDate loadTime = Now();
        m_v.RunStart = loadTime;
        m_v.RunOnlineTime = 0;
        m_v.RunZetKosten = Money();
        m_v.RunTelKosten = Money();
        m_v.SessionStart = loadTime;
        m_v.SessionEnd = m_v.SessionStart;
    }

    void ReadAccountAndTariff(const ProfileFile& ini, FileForm form) {
        // The tariff comes first: its unit price is the default of KostenTakt.
        m_label = "KontoStand";
        // The built-in table chosen once (at the first start) counts as /S at every start; a
        // script named on the command line comes first.
        if (!m_s.ScriptBySwitch && ReadTextSetting(ini, Setting::TariffChoice) == kBuiltinTariffChoice) {
            m_s.ScriptCountry = 0;
            m_s.ScriptFile = "QUENTARO.";
        }
        LoadTheTariff();
        // A minute without a band would end the program at its first lookup, in the middle of a
        // session: such a script stops the start before any session is timed.
        if (m_state.tariff.ScriptCountry != 0) {
            if (const auto gaps = UncoveredMinutes(m_state.tariff); !gaps.empty()) {
                throw FatalError(Arg(Tr("TariffScript", "Fehler in %1 Tarife"), {m_state.tariff.ScriptFile}) +
                                 "\n" + UncoveredMinutesText(gaps, m_state.tariff.DayTypeCount));
            }
        }
        m_v.LastVisit = Now();
        ReadAccountAndFees(ini, form, m_state, m_label);
        SelectZone(ReadInteger(ini, Setting::TarifZone));
        // The running meter classifies every new day again; this is the day it starts on.
        m_state.DayTypeDate = DatePart(Now());
        m_state.CurrentDayType = ClassifyDay(m_state.tariff, m_state.DayTypeDate);
        m_state.look.FTagVisible = m_state.CurrentDayType != DayType::Werktag;
    }

    // The log checked, a month that has ended closed, this start recorded.
    void SettleTheMonth(ProfileFile& ini) {
        const LogFiles files = LogFilesIn(m_s.ProgramDir);
        std::filesystem::path setAside;
        if (CheckLog(files, Now(), &setAside) == LogCheckOutcome::SetAside) {
            m_sv.messages.warn(Arg(Tr("Startup",
                                      "Die Protokolldatei %1 war beschädigt. Sie wurde als %2 aufbewahrt; "
                                      "Quentaro beginnt ein neues Protokoll."),
                                   {files.log.filename().string(), setAside.string()}));
        }
        if (m_s.IniUnreadable) {
            // Neither the month nor the account is known: the next start that reads the file
            // settles both.
            return;
        }
        // A rollover that a crash interrupted after the month's close finishes its compaction
        // before anything else reads the log.
        FinishLogCompaction(files, ini);
        // A note of a running session left in the file: the last run ended without its program
        // end. What the log holds of that session beyond the note joins the account first, so
        // that a month closed now counts it.
        const std::optional<HeldSession> uncleanEnd = UncleanEndNote(ini);
        const RecoveryOutcome recovery = uncleanEnd ? RecoverTheSession(ini, files, *uncleanEnd) : RecoveryOutcome{};
        if (PeriodRolloverDue(m_v.LastVisit, Now(), m_s.BillingDay)) {
            // The year values, the reset account and the new LastVisit reach the file together.
            MonthRollover(files, ini, m_s, m_v, Now());
        } else {
            // A clock set back leaves the account in the later period of the last start: the
            // running meter closes that one when the clock passes its end, not the earlier one.
            m_v.AccountPeriodAt = std::max(m_v.LastVisit, Now());
        }
        // The file records this start only once the month is settled, so a start-up that ends
        // before the rollover leaves the month to the next start. LastVisit in memory keeps the
        // previous start.
        // The note goes in the same replacement as LastVisit, so that the user hears of it once.
        std::vector<ProfileEntry> visit = {{std::string(kSectionKontoStand),
                                            std::string(KeyOf(Setting::LastVisit).key),
                                            NumberTextDays(Now())}};
        if (uncleanEnd) {
            for (ProfileEntry& e : HeldSessionEntries({})) {
                visit.push_back(std::move(e));
            }
        }
        if (!ini.write(visit)) {
            const int err = errno;
            // The run would time and price sessions whose account no file keeps: say so now,
            // not after the user has relied on it.
            m_sv.messages.warn(Arg(Tr("Startup",
                                      "Quentaro kann die Einstellungsdatei %1 nicht schreiben. Kontostand "
                                      "und Einstellungen dieses Laufs werden nicht gespeichert."),
                                   {m_s.IniFile.string()}) +
                               "\n" + FileFailureLine(m_s.IniFile, err, FileAccess::Write));
        }
        if (uncleanEnd) {
            m_sv.messages.warn(UncleanEndText(*uncleanEnd, recovery));
        }
    }

    struct RecoveryOutcome {
        LogRecovery found;
        bool booked = false;  // what the log had more reached the account
    };

    // Adds to the account what the log holds of the session beyond the note, in one booking
    // that also moves the note to the log's end of the session: a start that ends before its
    // LastVisit write finds nothing more to add.
    RecoveryOutcome RecoverTheSession(ProfileFile& ini, const LogFiles& files, const HeldSession& held) {
        RecoveryOutcome outcome{RecoverFromLog(held, ReadLog(files.log), ReadSessionExtras(files.extras)), false};
        const LogRecovery& r = outcome.found;
        if (!r.recovered()) {
            return outcome;
        }
        const LinkCounters heldTraffic{held.traffic.received + r.traffic.received,
                                       held.traffic.sent + r.traffic.sent};
        const LinkCounters periodTraffic{m_v.PeriodTraffic.received + r.traffic.received,
                                         m_v.PeriodTraffic.sent + r.traffic.sent};
        AccountBooking booking{m_v.OnlineKonto + r.zet,
                               m_s.Budget,
                               m_v.TelKonto + r.tel,
                               m_v.OnlineZeit + r.time,
                               {held.start, r.bookedUpTo, held.zet + r.zet, held.tel + r.tel, heldTraffic,
                                held.volume + r.volumeCost},
                               periodTraffic,
                               m_v.PeriodVolumeCost + r.volumeCost};
        outcome.booked = ini.write(BookingEntries(booking));
        if (outcome.booked) {
            m_v.OnlineKonto = booking.online;
            m_v.TelKonto = booking.tel;
            m_v.OnlineZeit = booking.onlineTime;
            m_v.PeriodTraffic = periodTraffic;
            m_v.PeriodVolumeCost = booking.volumeCost;
        }
        return outcome;
    }

    std::string At(OleDate when) const {
        return Arg(Tr("Startup", "am %1 um %2"),
                   {FormatShortDate(when, m_s.regional), FormatLongTime(when, m_s.regional)});
    }
    std::string Until(OleDate when) const {
        return Arg(Tr("Startup", "bis zum %1 um %2"),
                   {FormatShortDate(when, m_s.regional), FormatLongTime(when, m_s.regional)});
    }

    std::string UncleanEndText(const HeldSession& held, const RecoveryOutcome& recovery) const {
        const RegionalSettings& rs = m_s.regional;
        const LogRecovery& r = recovery.found;
        const std::string text =
            Tr("Startup",
               "Der letzte Lauf von Quentaro endete ohne sein Programmende (Absturz, Stromausfall "
               "oder Abbruch).") +
            " ";
        if (r.recovered() && recovery.booked) {
            const uint64_t traffic = r.traffic.received + r.traffic.sent;
            if (traffic > 0) {
                return text + Arg(Tr("Startup",
                                     "Die damals laufende Sitzung stand im Protokoll %1, im Kontostand erst %2. "
                                     "Aus dem Protokoll nachgebucht: %3 Online-Kosten, %4 Telefonkosten, %5 "
                                     "Online-Zeit, %6 Datenvolumen. Die Sitzung ist %1 in Protokoll und "
                                     "Kontostand gebucht."),
                                  {Until(r.bookedUpTo), Until(held.bookedUpTo), FormatCurrency(r.zet, rs),
                                   FormatCurrency(r.tel, rs), FormatDuration(r.time, rs),
                                   VolumeText(traffic, PlanOf(m_s).bytesPerKilo, rs)});
            }
            return text + Arg(Tr("Startup",
                                 "Die damals laufende Sitzung stand im Protokoll %1, im Kontostand erst %2. "
                                 "Aus dem Protokoll nachgebucht: %3 Online-Kosten, %4 Telefonkosten, %5 "
                                 "Online-Zeit. Die Sitzung ist %1 in Protokoll und Kontostand gebucht."),
                              {Until(r.bookedUpTo), Until(held.bookedUpTo), FormatCurrency(r.zet, rs),
                               FormatCurrency(r.tel, rs), FormatDuration(r.time, rs)});
        }
        if (r.recovered()) {
            return text + Arg(Tr("Startup",
                                 "Die damals laufende Sitzung steht im Protokoll %1, im Kontostand nur %2; "
                                 "der Rest konnte nicht nachgebucht werden, weil die Einstellungsdatei "
                                 "keine Änderung annimmt."),
                              {Until(r.bookedUpTo), Until(held.bookedUpTo)});
        }
        if (held.start > 0 && held.bookedUpTo <= held.start && !r.inLog) {
            return text +
                   Arg(Tr("Startup", "Von der damals laufenden Sitzung (Beginn %1) ist nichts gespeichert."),
                       {At(held.start)});
        }
        return text + Arg(held.start > 0 && !r.inLog
                              ? Tr("Startup",
                                   "Die damals laufende Sitzung ist bis zur letzten Sicherung %1 im "
                                   "Kontostand gebucht.")
                              : Tr("Startup",
                                   "Die damals laufende Sitzung ist bis zur letzten Sicherung %1 in "
                                   "Protokoll und Kontostand gebucht."),
                          {At(held.bookedUpTo)});
    }

    void StartTheTiming(const ProfileFile& ini, FileForm form) {
        ReadSettings(ini, ReadStep::Timing, form, m_state, m_label);
        m_s.ComPortDevices = ReadComPortOverrides(ini);
        const std::string port = ComDevicePath(m_s.ComPort, m_s.ComPortDevices);
        const bool busy = m_sv.ports.isPortBusy(port);
        // The mode in force, its display, and the polling timer (also when only the job is watched).
        SetTimingModeAtStartUp(m_state, busy, m_sv.messages, busy ? m_sv.ports.linkInterface(port) : std::string());
    }

    void StartTheMonthOfANewFile(ProfileFile& ini, FileForm form, bool converted) {
        // A new file (no iLand) and a file of the earlier form start the month at the base values.
        // The earlier form's marker is gone from the file by now (and a file that was not
        // converted still holds it); the form read at the start counts either way.
        if (form == FileForm::Earlier || ReadInteger(ini, Setting::iLand, kILandAccountTestDefault) != 0) {
            m_v.OnlineKonto = BaseOnlineAccount();
            m_v.TelKonto = m_s.TelTarif;
        }
        if (converted) {
            // The converted file would otherwise keep the earlier release's account until the
            // first session stop. With the reset in the file it is marked as one of the current
            // form, so that a run that ends without the program end keeps its sessions.
            (void)SaveAccount(ini, m_v.OnlineKonto, m_s.Budget, m_v.TelKonto, m_v.OnlineZeit);
            (void)ini.write(kSectionAnzeige, KeyOf(Setting::iLand).key,
                            EndText(KeyOf(Setting::iLand), int64_t{0}));
        }
    }

    // The monthly fee less the free hours at the hourly rate. Fees edited by hand can take it
    // beyond the range of an amount; that is a value out of range, not a wrapped-around account.
    Money BaseOnlineAccount() const {
        int64_t freeHours = 0;
        int64_t raw = 0;
        if (__builtin_mul_overflow(m_s.ZetStunde.raw(), int64_t{m_s.ZetFrei}, &freeHours) ||
            __builtin_sub_overflow(m_s.ZetTarif.raw(), freeHours, &raw)) {
            throw SettingsError(SettingsErrorKind::OutOfRange, std::string(KeyOf(Setting::ZetStunde).key));
        }
        return Money::FromRaw(raw);
    }

    void ReadDisplay(const ProfileFile& ini, FileForm form) {
        ReadSettings(ini, ReadStep::Display, form, m_state, m_label);
        if (m_state.placement.windowState < 0 || m_state.placement.windowState > 2) {
            m_label = std::string(KeyOf(Setting::WindowState).section);
            throw SettingsError(SettingsErrorKind::OutOfRange, std::string(KeyOf(Setting::WindowState).key));
        }
    }

    void LoadTheTariff() {
        std::optional<ProfileFile> script;
        if (m_s.ScriptCountry != 0) {
            script.emplace(ResolveNoCase(m_s.ProgramDir, m_s.ScriptFile));
        }
        LoadTariff(m_state.tariff, m_state.zoneList, m_s, script ? &*script : nullptr, Now());
    }

    // An index beyond the list selects the last entry, one before the first the first entry.
    void SelectZone(int32_t n) {
        const int count = static_cast<int>(m_state.zoneList.size());
        if (n < 0 || count == 0) {
            m_v.TarifZone = 0;
        } else {
            m_v.TarifZone = static_cast<int16_t>(n <= count - 1 ? n : count - 1);
        }
    }

    std::array<Money, 12> ReadEarlierYearValues(const ProfileFile& ini) const {
        std::array<Money, 12> values{};
        for (int month = 1; month <= 12; ++month) {
            const std::string key = MonthKey(month);
            const std::optional<Money> v =
                ParseRegionalMoney(ReadProfileString(ini, kSectionJahresWerte, key, "0"), m_s.regional);
            if (!v) {
                throw SettingsError(SettingsErrorKind::Conversion,
                                    std::string(kSectionJahresWerte) + " " + key);
            }
            values[static_cast<size_t>(month - 1)] = *v;
        }
        return values;
    }

    // Once every value of a file of the earlier form has been read, the file is written anew in
    // the current form: the amounts and dates as number texts, the old keys and the
    // [OLRAuftrag] section gone. Keys whose text is the same in both forms stay as they are.
    // It happens in one replacement, because a file half converted would be misread by the next
    // start (" 123.45" as a regional 12345) or refused; when it cannot be written, the file
    // stays as it was, whole.
    // The marker goes without a "0" in its place: until the end of the start-up writes one, the
    // file counts as never closed, so a start-up that ends after this point still leaves the
    // reset of the earlier release's account to the next start, as the earlier form itself would.
    // False when the file could not be converted.
    bool ConvertToCurrentForm(const std::array<Money, 12>& yearValues) {
        return ProfileFile(m_s.IniFile).editInOneReplacement([&](ProfileFile& f) {
            bool ok = f.deleteKey(kSectionAnzeige, KeyOf(Setting::iLand).key);
            ok = ok &&
                 f.write(kSectionKontoStand, KeyOf(Setting::LastVisit).key, NumberTextDays(m_v.LastVisit));
            ok = ok && SaveAccount(f, m_v.OnlineKonto, m_s.Budget, m_v.TelKonto, m_v.OnlineZeit);
            ok = ok && f.deleteKey(kSectionKontoStand, KeyOf(Setting::OnlineTage).key);
            ok = ok && f.deleteKey(kSectionKontoStand, KeyOf(Setting::OnlineStunden).key);
            for (const auto& [id, value] : {std::pair{Setting::TelTarif, m_s.TelTarif},
                                            {Setting::KostenTakt, m_s.KostenTakt},
                                            {Setting::ZetTarif, m_s.ZetTarif},
                                            {Setting::ZetStunde, m_s.ZetStunde}}) {
                ok = ok && f.write(kSectionTarife, KeyOf(id).key, NumberText(value));
            }
            for (int month = 1; month <= 12; ++month) {
                ok = ok && f.write(kSectionJahresWerte, MonthKey(month),
                                   NumberText(yearValues[static_cast<size_t>(month - 1)]));
            }
            return ok && f.deleteSection(kSectionOLRAuftrag);
        });
    }

    void LaunchJob() {
        m_state.WatchJob = false;
        if (m_s.OLRAuftrag.empty()) {
            return;
        }
        m_label = Arg(Tr("Startup", "Laden : %1"), {m_s.OLRAuftrag});
        const JobStartResult started = m_sv.jobs.start(m_s.OLRAuftrag);
        if (!started.ok()) {
            throw SettingsError(SettingsErrorKind::CommandStart, JobStartFailureText(started));
        }
        m_state.JobProcessId = started.job.pid;
        m_state.JobStartTicks = started.job.startTicks;
        m_state.WatchJob = m_state.SyncroEnd;
    }

    StartupServices& m_sv;
    std::optional<ProfileFile>& m_ini;
    ProgramState m_state;
    AppSettings& m_s;
    SessionVariables& m_v;
    std::string m_label;
};

}  // namespace

ProgramState RunStartup(StartupServices& services) {
    std::optional<ProfileFile> settingsFile;
    return RunStartup(services, settingsFile);
}

ProgramState RunStartup(StartupServices& services, std::optional<ProfileFile>& settingsFile) {
    return Startup(services, settingsFile).Run();
}

}  // namespace quentaro
