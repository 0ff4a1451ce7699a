// The clock window in AutoAktiv on a free port: the cost of one poll of the port with nothing
// to change on the screen. The window's timers run back to back offscreen, so that the figure is
// the window's own work per tick. clock_tick_bench [ticks, default 2000]
#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "clock/clock_services.hpp"
#include "core/clock.hpp"
#include "core/user_messages.hpp"
#include "state/program_state.hpp"
#include "ui/clock/clock_window.hpp"

namespace quentaro {
namespace {

class FixedClock final : public Clock {
  public:
    OleDate now() const override { return FromCivil(1996, 7, 24, 10, 0, 0); }
    double monotonicSeconds() const override { return 0; }
    double realSeconds() const override { return 0; }
};

class NoBooks final : public SessionBooks {
  public:
    IntervalCosts price(const ProgramState&, const SessionSpan&) override { return {}; }
    void writeLogRecord(const ProgramState&, const SessionSpan&, Money, Money) override {}
    void noteSessionStart(const ProgramState&, OleDate) override {}
    void saveAccount(const ProgramState&, Money, Money, Money, OleDate) override {}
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

class NoMessages final : public UserMessages {
  public:
    MessageResult show(const std::string&, const std::string&, MessageIcon, MessageButtons) override {
        return MessageResult::Cancel;
    }
};

}  // namespace
}  // namespace quentaro

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(quentaro);
    using namespace quentaro;
    const long ticks = argc > 1 ? std::max(0L, std::atol(argv[1])) : 2000;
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
    for (QTimer* timer : window.findChildren<QTimer*>()) {
        timer->setInterval(0);
    }
    const auto t0 = std::chrono::steady_clock::now();
    const long first = port.polls;
    while (port.polls - first < ticks) {
        QCoreApplication::processEvents();
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    std::printf("clock window, AutoAktiv poll of a free port: %.1f us a tick (%ld ticks)\n",
                ticks > 0 ? us / static_cast<double>(ticks) : 0.0, ticks);
    return 0;
}
