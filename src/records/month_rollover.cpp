// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/month_rollover.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/ansi_text.hpp"
#include "core/translate.hpp"
#include "platform/atomic_file.hpp"
#include "records/billing_period.hpp"
#include "records/budget_alerts.hpp"
#include "records/log_line.hpp"
#include "records/session_extras.hpp"
#include "regional/formats.hpp"
#include "regional/month_names.hpp"
#include "regional/number_text.hpp"
#include "settings/account.hpp"
#include "settings/settings_keys.hpp"

namespace quentaro {

namespace {

constexpr std::string_view kCompactionKey = "ProtokollKuerzenAb";

ProfileEntry YearEntry(int month, Money value) {
    return {std::string(kSectionJahresWerte), MonthKey(month), NumberText(value)};
}

ProfileEntry YearVolumeEntry(int month, uint64_t bytes) {
    return {std::string(kSectionJahresVolumen), MonthKey(month), std::to_string(bytes)};
}

// The dump of every readable session record, one CRLF-ended line each, in Windows-1252.
std::string ArchiveText(const LogContents& log, const RegionalSettings& rs) {
    std::string text;
    text.reserve(log.records.size() * 64);
    const LogLineFormatter formatter(rs);
    std::string line;
    for (const LogRecord& r : log.records) {
        line.clear();
        formatter.append(line, r);
        text += Utf8ToCp1252(line);
        text += "\r\n";
    }
    return text;
}

// Drops the sessions that start before keepFrom from the log, and gives the keys of the sessions
// it keeps; nothing when there is no log. Done a second time with the same day it finds nothing
// more to drop and leaves the file alone.
std::optional<std::set<int64_t>> CompactLog(const std::filesystem::path& logFile, OleDate keepFrom) {
    const std::string logName = logFile.filename().string();
    if (!FileExists(logFile)) {
        return std::nullopt;
    }
    std::string bytes;
    if (!ReadWholeFile(logFile, bytes)) {
        const int err = errno;  // before the message is built: a translation may change errno
        throw LogFileError(LogFailure::CannotRead,
                           Arg(Tr("SessionLog", "Die Protokolldatei %1 kann nicht gelesen werden."), {logName}),
                           logFile, err, FileAccess::Read);
    }
    const LogContents log = ParseLog(bytes);
    const int64_t count = log.limit;
    std::set<int64_t> keys;
    if (count <= 2) {
        return keys;
    }
    // Kept: the first session that starts on or after keepFrom, and everything after it. A start
    // is taken by the whole second its line shows (23:59:59.6 reads as 00:00:00 of the next
    // day), as the sums take it.
    const OleDate cutoff = keepFrom - Seconds(0.5);
    int64_t first = count;
    for (int64_t n = 2; n < count; ++n) {
        const LogRecord r = DecodeLogRecord(bytes.data() + (n - 1) * kLogRecordSize);
        if (r.StartTime >= cutoff) {
            first = n;
            break;
        }
    }
    for (int64_t n = first; n < count; ++n) {
        const LogRecord r = DecodeLogRecord(bytes.data() + (n - 1) * kLogRecordSize);
        if (IsReadableRecord(r)) {
            keys.insert(SessionKey(r.StartTime));
        }
    }
    const int64_t kept = count - first;
    LogHeader header = log.header;
    if (first == 2 && header.NextRecord == Money::FromUnits(count)) {
        return keys;  // nothing to drop: the log stays as it is
    }
    // The compacted log keeps the file's length; the records after the kept ones are left over
    // and ignored by every reader.
    std::string compacted = bytes;
    std::memmove(compacted.data() + kLogRecordSize, bytes.data() + (first - 1) * kLogRecordSize,
                 static_cast<size_t>(kept) * kLogRecordSize);
    header.NextRecord = Money::FromUnits(2 + kept);
    // A header that had lost its tag must carry it now, or the new count would not be trusted.
    std::memcpy(header.Version.data(), kLogVersion.data(), kLogVersion.size());
    const LogBytes headerBytes = EncodeLogHeader(header);
    std::memcpy(compacted.data(), headerBytes.data(), headerBytes.size());
    if (!ReplaceFileAtomically(logFile, compacted)) {
        const int err = errno;  // before the message is built: a translation may change errno
        throw LogFileError(LogFailure::CannotCompact,
                           Arg(Tr("SessionLog", "Die Protokolldatei %1 kann nicht verkürzt werden."), {logName}),
                           logFile, err, FileAccess::Write);
    }
    return keys;
}

}  // namespace

std::string MonthKey(int month) {
    return std::string(MonthShortName(month));
}

bool RolloverDue(OleDate lastVisit, OleDate now) {
    const auto last = ToCivil(lastVisit);
    const auto current = ToCivil(now);
    if (!last || !current) {
        return false;
    }
    return current->year * 12 + current->month > last->year * 12 + last->month;
}

void MonthRollover(const LogFiles& files, ProfileFile& ini, const AppSettings& settings,
                   SessionVariables& session, OleDate now) {
    MonthRollover(files, ini, settings, session, session.LastVisit, now);
}

void MonthRollover(const LogFiles& files, ProfileFile& ini, const AppSettings& settings,
                   SessionVariables& session, OleDate closedIn, OleDate now) {
    const std::optional<BillingPeriod> last = PeriodOf(closedIn, settings.BillingDay);
    const std::optional<BillingPeriod> current = PeriodOf(now, settings.BillingDay);
    if (!last || !current) {
        return;
    }
    // The periods are named by the month they start in, which keys the year values.
    const int L = last->month;
    const int N = current->month;
    const DataPlan plan = PlanOf(settings);
    const uint64_t closedVolume = CountedBytes(plan, session.PeriodTraffic);

    // The archive first: until the settings below are replaced, a crash leaves the month open
    // and the next start writes the same archive again from the same, still whole log.
    const bool logExists = FileExists(files.log);
    if (logExists) {
        std::string bytes;
        if (!ReadWholeFile(files.log, bytes)) {
            const int err = errno;  // before the message is built: a translation may change errno
            throw LogFileError(LogFailure::CannotRead,
                               Arg(Tr("SessionLog", "Die Protokolldatei %1 kann nicht gelesen werden."),
                                   {files.log.filename().string()}),
                               files.log, err, FileAccess::Read);
        }
        std::string archive = ArchiveText(ParseLog(bytes), settings.regional);
        if (plan.active() || closedVolume > 0) {
            // The closed period's volume as its account held it, below its sessions. The archive is a
            // stored file like the log, so its words stay German in every interface language.
            archive += Utf8ToCp1252("Datenvolumen " + PeriodDates(*last, settings.regional) + ": " +
                                    std::to_string(closedVolume) + " Bytes (" +
                                    VolumeText(closedVolume, plan.bytesPerKilo, settings.regional) + ")") +
                       "\r\n";
        }
        if (session.PeriodVolumeCost != Money()) {
            // The sessions' online costs above hold the blocks; the archive says how much of them.
            archive += Utf8ToCp1252("Zusatzvolumen " + PeriodDates(*last, settings.regional) + ": " +
                                    FormatCurrency(session.PeriodVolumeCost, settings.regional)) +
                       "\r\n";
        }
        if (!ReplaceFileAtomically(files.archive, archive)) {
            const int err = errno;  // before the message is built: a translation may change errno
            throw LogFileError(LogFailure::CannotWriteArchive,
                               Arg(Tr("SessionLog", "Die Archivdatei %1 kann nicht geschrieben werden."),
                                   {files.archive.filename().string()}),
                               files.archive, err, FileAccess::Write);
        }
    }

    // The month's close in one replacement of the settings file: the year values, the reset
    // account, the new LastVisit and the compaction still to do. Either all of it is on disk or
    // none of it, so the close happens exactly once.
    std::vector<ProfileEntry> entries;
    // The periods in which the program never started hold the two monthly fees alone, and no volume.
    // A month's volume is written where there is a plan, a volume, or a value of a year before
    // to replace; a file that never held bytes gains no keys for them.
    const auto addVolume = [&](int month, uint64_t bytes) {
        if (plan.active() || bytes > 0 || ini.read(kSectionJahresVolumen, MonthKey(month))) {
            entries.push_back(YearVolumeEntry(month, bytes));
        }
    };
    const int lastSkipped = N < L ? N + 11 : N - 1;
    for (int k = L + 1; k <= lastSkipped; ++k) {
        entries.push_back(YearEntry(k > 12 ? k - 12 : k, settings.ZetTarif + settings.TelTarif));
        addVolume(k > 12 ? k - 12 : k, 0);
    }
    // The volume blocks come on top of the online fee, as on the provider's bill.
    const Money volumeCost = session.PeriodVolumeCost;
    entries.push_back(YearEntry(L, Max(session.OnlineKonto - volumeCost, settings.ZetTarif) + volumeCost +
                                       Max(session.TelKonto, settings.TelTarif)));
    addVolume(L, closedVolume);
    // The new period's volume starts at 0 in the same replacement as its money (a file that
    // never held bytes gains no keys for them).
    if (session.PeriodTraffic != LinkCounters{} || volumeCost != Money()) {
        for (ProfileEntry& e : PeriodTrafficEntries({}, Money())) {
            entries.push_back(std::move(e));
        }
    }
    const Money online = settings.ZetTarif - settings.ZetStunde * settings.ZetFrei;
    const Money telephone = settings.TelTarif;
    for (ProfileEntry& e : AccountEntries(online, settings.Budget, telephone, 0)) {
        entries.push_back(std::move(e));
    }
    entries.push_back(
        {std::string(kSectionKontoStand), std::string(KeyOf(Setting::LastVisit).key), NumberTextDays(now)});
    // The new month starts without alerts, in the same replacement as its account.
    for (ProfileEntry& e : FiredAlertEntries({AlertMonthOf(now, settings.BillingDay), {}})) {
        entries.push_back(std::move(e));
    }
    // Kept: the sessions from the first day of the period before the closed one on.
    const OleDate keepFrom = PeriodNamed(last->year, L - 1, settings.BillingDay).from;
    if (logExists) {
        entries.push_back(
            {std::string(kSectionLaufzustand), std::string(kCompactionKey), NumberTextDays(keepFrom)});
    }
    if (!ini.write(entries)) {
        const int err = errno;  // before the message is built: a translation may change errno
        throw LogFileError(LogFailure::CannotWriteSettings,
                           Arg(Tr("SessionLog", "Der Abschnitt JahresWerte kann nicht in %1 geschrieben werden."),
                               {ini.path().filename().string()}),
                           ini.path(), err, FileAccess::Write);
    }
    session.OnlineKonto = online;
    session.TelKonto = telephone;
    session.OnlineZeit = 0;
    session.PeriodTraffic = {};
    session.AccountPeriodAt = now;
    session.PeriodVolumeCost = Money();
    if (logExists) {
        FinishLogCompaction(files, ini);
    }
}

void FinishLogCompaction(const LogFiles& files, ProfileFile& ini) {
    const std::optional<std::string> pending = ini.read(kSectionLaufzustand, kCompactionKey);
    if (!pending) {
        return;
    }
    // A value that is no date cannot have come from the rollover: nothing is dropped for it.
    if (const std::optional<OleDate> keepFrom = ParseNumberDays(*pending)) {
        // The side file after the log: a side line whose session the log no longer holds is
        // never read, so a crash between the two leaves nothing wrong, and the next start prunes
        // it here. A side file that takes no write keeps its old lines until the next rollover.
        if (const std::optional<std::set<int64_t>> kept = CompactLog(files.log, *keepFrom)) {
            (void)PruneSessionExtras(files.extras, *kept);
        }
    }
    // Left in place when it cannot be removed: the compaction is done, and doing it again
    // drops nothing more.
    (void)ini.deleteKey(kSectionLaufzustand, kCompactionKey);
}

}  // namespace quentaro
