// SPDX-License-Identifier: GPL-3.0-or-later
// What the clock logic calls outside itself: pricing and the files, the port and job tests, and
// the window it runs in. Tests put fakes in their place.
#pragma once

#include <optional>
#include <string>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "platform/net_link.hpp"
#include "settings/account.hpp"

namespace quentaro {

struct ProgramState;

struct IntervalCosts {
    Money zet;  // online cost, with the volume blocks the session began
    Money tel;  // telephone cost
    Money volume;  // the part of zet that is volume past a plan's included volume
};

// A session as the books see it: local wall-clock stamps for the log, the bands and the
// display, and its place on the real timeline for its length and its price.
struct SessionSpan {
    OleDate start = 0;       // local wall-clock time of the start
    OleDate end = 0;         // local wall-clock time of the end; before start when the clock went back
    double realStart = 0;    // the start, in seconds since 1970 UTC
    double realSeconds = 0;  // the length, measured on the monotonic clock
    std::optional<LinkCounters> traffic;  // bytes of the port's link during the session, when known
};

// Pricing of a session and the writes of the session log and the settings file.
class SessionBooks {
  public:
    virtual ~SessionBooks() = default;
    // The cost of a session with the day type it started on and the selected zone: each real
    // second at the band of its local time.
    virtual IntervalCosts price(const ProgramState& state, const SessionSpan& span) = 0;
    // Adds the session's record to the log, or rewrites the last one when it has the same start,
    // and keeps its real length, its bytes and the part of zet that is volume beside the log.
    virtual void writeLogRecord(const ProgramState& state, const SessionSpan& span, Money tel, Money zet,
                                Money volume) = 0;
    // Notes in the settings file that a session runs from start on, booked up to its start, so
    // that the next start can tell an unclean end.
    virtual void noteSessionStart(const ProgramState& state, OleDate start) = 0;
    // [KontoStand]: the online account, the budget, the telephone account, the period's online
    // time and bytes, together with the note of what of the running session they hold, in one write.
    virtual void saveAccount(const ProgramState& state, const AccountBooking& booking) = 0;
    // The writes of the program end: [Anzeige] and [Tarife] from the values in memory. `normal`
    // says whether the clock is in the normal window state (only then its place is written).
    virtual void saveProgramEndSettings(const ProgramState& state, bool normal) = 0;
    // Closes the billing period that the account holds (state.session.AccountPeriodAt) as a
    // start would: its year values, the archive, the reset account and volume, the alerts of
    // the new period fresh, the log compacted; the reset account in state.session. False when a
    // file took no write: it is reported, the period stays open, and a later try closes it whole.
    virtual bool closePeriod(ProgramState& state, OleDate now) = 0;
    // The script tariff's holidays and special days resolved for `year` in state.tariff, from the
    // script it was loaded from (read once for it). The reason when the file is gone or no longer
    // loads; state.tariff then stays as it was.
    virtual std::optional<std::string> resolveSpecialDays(ProgramState& state, int year) = 0;
};

// Where the books tell that a file took no write, and that the files take writes again. It
// must not block: the save goes on at once, and whatever is shown comes after the save.
class SaveReport {
  public:
    virtual ~SaveReport() = default;
    virtual void saveFailed(const std::string& text) = 0;
    virtual void saveRecovered() = 0;
};

// The tests of automatic timing.
class OnlineProbe {
  public:
    virtual ~OnlineProbe() = default;
    // True when another program holds the COM port of the given index (0 = COM1), or when the
    // port cannot be opened at all.
    virtual bool isPortBusy(int comPort) = 0;
    // True while the launched offline-reader job still runs.
    virtual bool isJobActive(const ProgramState& state) = 0;
    // The byte counters of the port's network link; nothing when the port is a serial device.
    virtual std::optional<LinkCounters> linkCounters(int comPort) = 0;
};

// The texts of the session-end window, filled before it is shown.
struct SessionEndView {
    std::string SitzZeit;    // "Sitzung von 10:00 bis 11:30"
    std::string OnZeit;      // "Online Zeit : 01:12:05"
    std::string SZetKosten;  // the run's online cost in the currency format
    std::string STelKosten;  // the run's telephone cost in the currency format
    std::string lblKosten;   // "ZET-Kosten", or the service label followed by "-Tarife"
};

// The amounts the user left in the session-end window with OK.
struct SessionEndResult {
    Money CorrectedZetKosten;
    Money CorrectedTelKosten;
};

// The window the clock logic runs in.
class ClockHost {
  public:
    virtual ~ClockHost() = default;
    // Shows the session-end window modally; nothing when the user left it with "Abbruch".
    virtual std::optional<SessionEndResult> runSessionEnd(const SessionEndView& view) = 0;
    virtual void closeHelp() = 0;
    // Closes the windows that lend the clock's zone or place (the download estimator), so
    // that they give both back before the program end saves them.
    virtual void closeToolWindows() = 0;
    virtual void setStayOnTop(bool on) = 0;
    // Ends the program at once: every window closes, no further event is handled.
    virtual void quit() = 0;
};

}  // namespace quentaro
