#include "records/month_rollover.hpp"

#include <array>
#include <cstring>
#include <string_view>

#include "core/ansi_text.hpp"
#include "platform/atomic_file.hpp"
#include "records/budget_alerts.hpp"
#include "records/log_line.hpp"
#include "settings/number_text.hpp"

namespace quentaro {

namespace {

void WriteYearValue(ProfileFile& ini, int month, Money value) {
    if (!ini.write("JahresWerte", MonthKey(month), NumberText(value))) {
        throw LogFileError(LogFailure::CannotWriteSettings, "Der Abschnitt JahresWerte kann nicht in " +
                                                                ini.path().filename().string() +
                                                                " geschrieben werden.");
    }
}

// The dump of every readable session record, one CRLF-ended line each, in Windows-1252.
std::string ArchiveText(const LogContents& log, const RegionalSettings& rs) {
    std::string text;
    text.reserve(log.records.size() * 64);
    for (const LogRecord& r : log.records) {
        text += Utf8ToCp1252(FormatLogLine(r, rs));
        text += "\r\n";
    }
    return text;
}

}  // namespace

std::string MonthKey(int month) {
    static constexpr std::array<std::string_view, 12> kKeys = {
        "Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    const int index = ((month - 1) % 12 + 12) % 12;
    return std::string(kKeys[static_cast<size_t>(index)]);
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
    const auto last = ToCivil(session.LastVisit);
    const auto current = ToCivil(now);
    if (!last || !current) {
        return;
    }
    const int L = last->month;
    const int N = current->month;

    // The months in which the program never started hold the two monthly fees alone.
    const int lastSkipped = N < L ? N + 11 : N - 1;
    for (int k = L + 1; k <= lastSkipped; ++k) {
        WriteYearValue(ini, k > 12 ? k - 12 : k, settings.ZetTarif + settings.TelTarif);
    }
    WriteYearValue(ini, L,
                   Max(session.OnlineKonto, settings.ZetTarif) + Max(session.TelKonto, settings.TelTarif));

    // The new month starts without alerts. The sent ones name their month as well, so a failed
    // write here repeats none of them.
    (void)ClearFiredAlerts(ini, now);

    session.OnlineKonto = settings.ZetTarif - settings.ZetStunde * settings.ZetFrei;
    session.TelKonto = settings.TelTarif;
    session.OnlineZeit = 0;

    if (!FileExists(files.log)) {
        return;
    }
    const std::string logName = files.log.filename().string();
    std::string bytes;
    if (!ReadWholeFile(files.log, bytes)) {
        throw LogFileError(LogFailure::CannotRead,
                           "Die Protokolldatei " + logName + " kann nicht gelesen werden.");
    }
    const LogContents log = ParseLog(bytes);

    if (!ReplaceFileAtomically(files.archive, ArchiveText(log, settings.regional))) {
        throw LogFileError(
            LogFailure::CannotWriteArchive,
            "Die Archivdatei " + files.archive.filename().string() + " kann nicht geschrieben werden.");
    }
    const int64_t count = log.limit;
    if (count <= 2) {
        return;
    }

    // Kept: the first session that starts on or after the first day of the month before the
    // closed one, and everything after it. A start is taken by the whole second its line shows
    // (23:59:59.6 reads as 00:00:00 of the next day), as the sums take it.
    const OleDate cutoff = FromCivil(last->year, L - 1, 1) - Seconds(0.5);
    int64_t first = count;
    for (int64_t n = 2; n < count; ++n) {
        const LogRecord r = DecodeLogRecord(bytes.data() + (n - 1) * kLogRecordSize);
        if (r.StartTime >= cutoff) {
            first = n;
            break;
        }
    }
    const int64_t kept = count - first;
    LogHeader header = log.header;
    if (first == 2 && header.NextRecord == Money::FromUnits(count)) {
        return;  // nothing to drop: the log stays as it is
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
    if (!ReplaceFileAtomically(files.log, compacted)) {
        throw LogFileError(LogFailure::CannotCompact,
                           "Die Protokolldatei " + logName + " kann nicht verkürzt werden.");
    }
}

}  // namespace quentaro
