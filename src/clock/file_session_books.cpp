#include "clock/file_session_books.hpp"

#include "clock/program_state.hpp"
#include "records/session_log.hpp"
#include "settings/account.hpp"
#include "settings/settings_keys.hpp"
#include "tariff/interval_cost.hpp"

namespace quentaro {

IntervalCosts FileSessionBooks::price(const ProgramState& state, OleDate start, OleDate end) {
    const IntervalCostResult r = IntervalCost(state.tariff, PricingFrom(state.settings), start, end,
                                              state.CurrentDayType, state.session.TarifZone);
    return {r.online, r.telephone};
}

void FileSessionBooks::writeLogRecord(const ProgramState& state, OleDate start, OleDate end, Money tel,
                                      Money zet) {
    // A log that cannot be written loses this record only; the account still takes the session.
    (void)WriteLogRecord(LogFilesIn(state.settings.ProgramDir).log, start, end, tel, zet,
                         state.settings.ServiceLabel, m_clock.now());
}

void FileSessionBooks::saveAccount(const ProgramState& state, Money online, Money budget, Money tel,
                                   OleDate onlineZeit) {
    ProfileFile ini(state.settings.IniFile);
    (void)SaveAccount(ini, online, budget, tel, onlineZeit);
}

void FileSessionBooks::saveProgramEndSettings(const ProgramState& state, bool) {
    // The settings write Top and Left only for the normal window state, which the placement holds.
    ProfileFile ini(state.settings.IniFile);
    (void)SaveProgramEndSettings(ini, state);
}

}  // namespace quentaro
