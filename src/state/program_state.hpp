// SPDX-License-Identifier: GPL-3.0-or-later
// The one program-wide state: settings, tariff, the clock's session variables and its look.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/day_type.hpp"
#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "core/rgb.hpp"
#include "core/translate.hpp"
#include "platform/net_link.hpp"
#include "settings/app_settings.hpp"
#include "tariff/tariff_tables.hpp"

namespace quentaro {

// Session variables of the clock window.
struct SessionVariables {
    OleDate SessionStart = 0;     // start of the running session, or of the last one
    OleDate SessionEnd = 0;       // end of the last finished session
    OleDate LastSessionTime = 0;  // length of the last finished session
    OleDate RunOnlineTime = 0;    // sum of the sessions finished since start-up
    OleDate RunStart = 0;         // moment the program was started
    Money SessionZetKosten;
    Money SessionTelKosten;
    Money RunZetKosten;
    Money RunTelKosten;
    Money OnlineKonto;              // online-service account of the month
    Money TelKonto;                 // telephone account of the month
    OleDate OnlineZeit = 0;         // online time of the month
    OleDate LastVisit = 0;          // previous start of the program
    int16_t TarifZone = 0;          // index of the selected zone of the zone list
    int16_t AutoSaveSeconds = 300;  // -1: save at every tick
    OleDate LastAutoSave = 0;
    // The running session on the real timeline: its start in seconds since 1970 UTC, and on the
    // monotonic clock, which measures its length whatever the wall clock does.
    double SessionStartReal = 0;
    double SessionStartMonotonic = 0;
    // The running session's length at the monotonic moment monotonicNow.
    double RunningSeconds(double monotonicNow) const {
        return std::max(0.0, monotonicNow - SessionStartMonotonic);
    }
    double LastAutoSaveMonotonic = 0;
    // The bytes of the port's link since the session started, and the counters last read.
    std::optional<LinkCounters> SessionTraffic;
    std::optional<LinkCounters> LastLinkCounters;
    // The bytes of the billing period's sessions as booked, without the running one: the
    // volume account beside the money's, kept in [KontoStand].
    LinkCounters PeriodTraffic;
    // A moment of the billing period whose money and bytes the accounts hold: set once the start
    // has settled the period, moved on by each close while the meter runs. 0 while no start
    // settled it (the settings file could not be read): then nothing closes in this run.
    OleDate AccountPeriodAt = 0;
    // The part of OnlineKonto that is blocks past a data plan's included volume, as booked. The
    // provider bills them on top of the online fee and its free hours, so the spending takes
    // them out before it sets the account against the fee.
    Money PeriodVolumeCost;
};

// Whether a session runs: Off and On in the manual and the active automatic mode, Passive while
// the automatic timing only watches (the port was busy at start).
enum class SessionState : uint8_t { Off, On, Passive };

// The caption and colour of the clock's state label SUhr: "AUS" grey, "AN" red, "passiv" cyan.
inline std::string SessionCaption(SessionState state) {
    switch (state) {
        case SessionState::On:
            return Tr("SessionState", "AN");
        case SessionState::Passive:
            return Tr("SessionState", "passiv");
        case SessionState::Off:
            break;
    }
    return Tr("SessionState", "AUS");
}

inline Rgb SessionColour(SessionState state) {
    switch (state) {
        case SessionState::On:
            return colors::kRed;
        case SessionState::Passive:
            return colors::kCyan;
        case SessionState::Off:
            break;
    }
    return colors::kGray;
}

// What the clock window shows, as data; the window draws it.
struct ClockLook {
    std::string windowCaption = "Quentaro 95";
    SessionState sessionState = SessionState::Off;  // shown by the label SUhr
    std::string LZeitText = "LZeit";
    Rgb LZeitColor = colors::kBlack;
    bool LZeitLarge = false;          // 13.5 pt bold from the first session start on
    bool ComModeVisible = false;      // the cyan frame of the automatic modes
    bool FTagVisible = false;         // day marker of a day that is no Werktag
    std::string ServiceLabelCaption;  // lblINIKennung
};

// Window place and state of the clock, in twips, as the settings file keeps them.
struct ClockPlacement {
    int32_t top = 16;
    int32_t left = 1;
    int16_t windowState = 0;  // 0 normal, 1 minimised, 2 maximised
};

struct ProgramState {
    AppSettings settings;
    TariffTables tariff;
    ZoneList zoneList;  // the entries of the clock's zone list TZone
    DayType CurrentDayType = DayType::Werktag;
    OleDate DayTypeDate = 0;  // the local date (at 00:00) that CurrentDayType is the type of
    SessionVariables session;
    ClockLook look;
    ClockPlacement placement;

    // Timers of the clock window.
    bool StopUhrEnabled = false;
    bool ComTimerEnabled = false;

    // Menu check marks and the job watch.
    bool StayOnTop = false;  // "Form immer oben"
    bool SyncroEnd = false;  // "Simultan-Ende"
    bool WatchJob = false;
    int32_t JobProcessId = 0;
    uint64_t JobStartTicks = 0;  // start time of the job process, to tell a reused PID apart
    // [Anzeige] Massimo: not 0 shows the session-end window also when the program ends
    // minimised or with the job watched.
    int16_t Massimo = 0;
    // [Anzeige] iLand: the form marker of the settings file as read (0 the current form, a
    // country code the earlier one).
    int16_t iLand = 0;

    Money CurrentMonthTotal;
};

}  // namespace quentaro
