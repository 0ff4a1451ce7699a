// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/file_session_books.hpp"
#include "core/translate.hpp"

#include <cerrno>
#include <cmath>

#include "platform/atomic_file.hpp"
#include "platform/data_dir.hpp"
#include "platform/file_failure.hpp"
#include "records/billing_period.hpp"
#include "records/month_rollover.hpp"
#include "records/session_extras.hpp"
#include "records/session_log.hpp"
#include "settings/account.hpp"
#include "settings/settings_keys.hpp"
#include "state/program_end_save.hpp"
#include "state/program_state.hpp"
#include "tariff/interval_cost.hpp"
#include "tariff/load_tariff.hpp"

namespace quentaro {

IntervalCosts FileSessionBooks::price(const ProgramState& state, const SessionSpan& span) {
    const int64_t first = std::llround(span.realStart);
    const int64_t last = std::llround(span.realStart + span.realSeconds);
    const IntervalCostResult r =
        IntervalCostOnTimeline(state.tariff, PricingFrom(state.settings), LocalStretches(first, last - first),
                               state.CurrentDayType, state.session.TarifZone);
    return {r.online, r.telephone, Money()};
}

void FileSessionBooks::noteWrite(bool ok, bool& failing, const std::filesystem::path& file) {
    const int err = errno;
    if (ok) {
        const bool wasFailing = m_logFailing || m_accountFailing || m_extrasFailing || m_closeFailing;
        failing = false;
        if (wasFailing && !m_logFailing && !m_accountFailing && !m_extrasFailing && !m_closeFailing &&
            m_report != nullptr) {
            m_report->saveRecovered();
        }
        return;
    }
    if (failing) {
        return;
    }
    // Once, not at every tick: the clock goes on timing, and the next write that succeeds
    // catches up on everything, because each write carries the whole session or account. The
    // report never waits for the user: the save goes on with its next file at once.
    failing = true;
    if (m_report != nullptr) {
        m_report->saveFailed(Arg(Tr("SessionBooks", "Quentaro kann nicht in %1 schreiben. Die Sitzung wird weiter "
                                                    "gezählt, ist dort aber noch nicht gespeichert."),
                                 {file.string()}) +
                             "\n" + FileFailureLine(file, err, FileAccess::Write));
    }
}

void FileSessionBooks::writeLogRecord(const ProgramState& state, const SessionSpan& span, Money tel,
                                      Money zet, Money volume) {
    const std::filesystem::path log = LogFilesIn(state.settings.ProgramDir).log;
    const LogWriteResult result =
        WriteLogRecord(log, span.start, span.end, tel, zet, state.settings.ServiceLabel, m_clock.now());
    noteWrite(result != LogWriteResult::Failed, m_logFailing, log);
    if (result == LogWriteResult::Failed) {
        return;
    }
    SessionExtras extras;
    extras.realSeconds = span.realSeconds;
    if (span.traffic) {
        extras.received = span.traffic->received;
        extras.sent = span.traffic->sent;
    }
    if (volume != Money()) {
        extras.volumeCost = volume;
    }
    const std::filesystem::path side = SessionExtrasFileIn(state.settings.ProgramDir);
    noteWrite(WriteSessionExtras(side, span.start, extras), m_extrasFailing, side);
}

void FileSessionBooks::writeSettings(const ProgramState& state, const std::vector<ProfileEntry>& entries) {
    // A file the start could not read holds values this run never saw: it stays as it is.
    if (state.settings.IniUnreadable) {
        return;
    }
    ProfileFile ini(state.settings.IniFile);
    noteWrite(ini.write(entries), m_accountFailing, state.settings.IniFile);
}

void FileSessionBooks::noteSessionStart(const ProgramState& state, OleDate start) {
    writeSettings(state, HeldSessionEntries({start, start, Money(), Money(), LinkCounters{}, Money()}));
}

void FileSessionBooks::saveAccount(const ProgramState& state, const AccountBooking& booking) {
    writeSettings(state, BookingEntries(booking));
    // The account is saved when a session is booked and at the periodic save: the moments at
    // which the month's spending grows. While a session runs across the period's end, the
    // account is still the old period's: its money is no news for the new period's alerts.
    if (m_alerts != nullptr && !AccountPeriodEnded(state.settings, state.session, m_clock.now())) {
        m_alerts->check(state.settings, booking.online, booking.tel, m_clock.now(),
                        booking.traffic.value_or(state.session.PeriodTraffic),
                        booking.traffic ? booking.volumeCost : state.session.PeriodVolumeCost);
    }
}

void FileSessionBooks::saveProgramEndSettings(const ProgramState& state, bool) {
    if (state.settings.IniUnreadable) {
        return;
    }
    // The settings write Top and Left only for the normal window state, which the placement holds.
    ProfileFile ini(state.settings.IniFile);
    noteWrite(SaveProgramEndSettings(ini, state), m_accountFailing, state.settings.IniFile);
}

std::optional<std::string> FileSessionBooks::resolveSpecialDays(ProgramState& state, int year) {
    if (state.tariff.ScriptCountry == 0) {
        return std::nullopt;
    }
    const std::filesystem::path script = ResolveNoCase(state.settings.ProgramDir, state.tariff.ScriptFile);
    // A missing file reads as one without keys, whose fault would name the country code.
    if (!FileExists(script)) {
        return Arg(Tr("SessionBooks", "Die Tarifdatei %1 ist nicht mehr da."), {script.string()});
    }
    if (IsUnreadableFile(script)) {
        std::error_code ignored;
        return FileFailureLine(script, std::filesystem::is_directory(script, ignored) ? EISDIR : EACCES,
                               FileAccess::Read);
    }
    return ResolveSpecialDays(state.tariff, ProfileFile(script), year);
}

bool FileSessionBooks::closePeriod(ProgramState& state, OleDate now) {
    // A file the start could not read holds an account this run never saw: nothing to close.
    if (state.settings.IniUnreadable) {
        return false;
    }
    ProfileFile ini(state.settings.IniFile);
    try {
        MonthRollover(LogFilesIn(state.settings.ProgramDir), ini, state.settings, state.session,
                      state.session.AccountPeriodAt, now);
    } catch (const LogFileError& e) {
        if (!m_closeFailing && m_report != nullptr) {
            const std::string reason = e.failureLine();
            // The file's own message stands between the two sentences, as it was built (translated).
            m_report->saveFailed(Tr("SessionBooks", "Quentaro kann den abgelaufenen Abrechnungszeitraum nicht abschließen.") +
                                 " " + std::string(e.what()) + (reason.empty() ? "" : "\n" + reason) + "\n" +
                                 Tr("SessionBooks", "Der Abschluss wird in einer Minute wiederholt."));
        }
        m_closeFailing = true;
        return false;
    }
    noteWrite(true, m_closeFailing, state.settings.IniFile);
    if (m_alerts != nullptr) {
        m_alerts->periodClosed();
    }
    return true;
}

}  // namespace quentaro
