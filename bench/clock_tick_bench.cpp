// SPDX-License-Identifier: GPL-3.0-or-later
// The clock window in AutoAktiv on a free port: the cost of one poll of the port with nothing
// to change on the screen, beside the floor: the same timers in the same event loop doing nothing
// but the poll. The timers run back to back offscreen, so that the ratio is the window's own
// work per tick. Each round runs both sides back to back; the ratio is the median of the rounds'.
// clock_tick_bench [ticks a side, default 400]
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/window_bench.hpp"
#include "clock/clock_services.hpp"
#include "state/program_state.hpp"
#include "ui/clock/clock_window.hpp"

namespace quentaro {
namespace {

using bench::FixedClock;
using bench::Median;
using bench::MedianRatio;
using bench::NoMessages;

class NoBooks final : public SessionBooks {
  public:
    IntervalCosts price(const ProgramState&, const SessionSpan&) override { return {}; }
    void writeLogRecord(const ProgramState&, const SessionSpan&, Money, Money, Money) override {}
    void noteSessionStart(const ProgramState&, OleDate) override {}
    void saveAccount(const ProgramState&, const AccountBooking&) override {}
    void saveProgramEndSettings(const ProgramState&, bool) override {}
};

// A port that stays free; counts the polls.
class FreePort final : public OnlineProbe {
  public:
    bool isPortBusy(int) override {
        ++polls;
        return false;
    }
    bool isJobActive(const ProgramState&) override { return false; }
    std::optional<LinkCounters> linkCounters(int) override { return std::nullopt; }
    long polls = 0;
};

using Clocked = std::chrono::steady_clock;

// Microseconds a poll while the event loop runs until `ticks` more polls were made.
double RunTicks(const FreePort& port, long ticks) {
    const auto t0 = Clocked::now();
    const long first = port.polls;
    while (port.polls - first < ticks) {
        QCoreApplication::processEvents();
    }
    return std::chrono::duration<double, std::micro>(Clocked::now() - t0).count() / static_cast<double>(ticks);
}

}  // namespace
}  // namespace quentaro

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(quentaro);
    using namespace quentaro;
    const long ticks = argc > 1 ? std::max(1L, std::atol(argv[1])) : 400;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    FixedClock clock;
    NoBooks books;
    FreePort port;
    NoMessages messages;
    ProgramState state;
    state.settings.ActiveMode = 1;
    state.ComTimerEnabled = true;
    state.look.ComModeVisible = true;
    state.look.LZeitText = "Popup - Menüs : Hier Klicken";
    ui::ZETUhr window(state, clock, books, port, messages);
    window.show();
    QCoreApplication::processEvents();
    const QList<QTimer*> windowTimers = window.findChildren<QTimer*>();
    for (QTimer* timer : windowTimers) {
        timer->setInterval(0);
    }
    // The floor: as many timers as the window runs, one of them polling the port.
    QObject floorOwner;
    std::vector<QTimer*> floorTimers;
    for (int i = 0; i < windowTimers.size(); ++i) {
        auto* timer = new QTimer(&floorOwner);
        timer->setInterval(0);
        floorTimers.push_back(timer);
    }
    QObject::connect(floorTimers.front(), &QTimer::timeout, [&port] { port.isPortBusy(1); });

    const int rounds = 15;
    std::vector<double> ours, floor;
    RunTicks(port, ticks);  // warm up
    for (int r = 0; r < rounds; ++r) {
        ours.push_back(RunTicks(port, ticks));
        for (QTimer* timer : windowTimers) {
            timer->stop();
        }
        for (QTimer* timer : floorTimers) {
            timer->start();
        }
        floor.push_back(RunTicks(port, ticks));
        for (QTimer* timer : floorTimers) {
            timer->stop();
        }
        for (QTimer* timer : windowTimers) {
            timer->start();
        }
    }
    const double o = Median(ours);
    const double f = Median(floor);
    std::printf("clock window, AutoAktiv poll of a free port: %.2f us a tick; floor (the timers and the poll) "
                "%.2f us\n",
                o, f);
    std::printf("ratio %.2fx (median of %d rounds' ratios, %ld ticks a side)\n", MedianRatio(ours, floor), rounds, ticks);
    return 0;
}
