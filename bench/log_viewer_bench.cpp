// SPDX-License-Identifier: GPL-3.0-or-later
// The log viewer on a full log (32,765 sessions): from the click on "Logfile anzeigen" to the
// painted list, beside the account window opened from the same popup plus the floor of the
// listing in process (the log read and every line written by a plain formatter). Each round
// measures the three back to back, so that the ratio of a round compares moments of the same
// machine; each size's line gives the median of the rounds' ratios. The same again on a log of
// 1,000,000 sessions, and how the viewer's time grows beside the log. log_viewer_bench [rounds, default 31]
#include <QApplication>
#include <QAbstractItemView>
#include <QPushButton>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/log/floor_listing.hpp"
#include "bench/log/full_log.hpp"
#include "bench/window_bench.hpp"
#include "state/program_state.hpp"
#include "ui/records/account_window.hpp"
#include "ui/records/log_viewer.hpp"

namespace quentaro {
namespace {

using bench::FixedClock;
using bench::Median;
using bench::MedianRatio;
using bench::NoMessages;

using Clocked = std::chrono::steady_clock;

// Keeps the floor's output from being optimised away.
volatile size_t benchmark_sink = 0;

double Milliseconds(Clocked::time_point from) {
    return std::chrono::duration<double, std::milli>(Clocked::now() - from).count();
}

// Until every event the showing posted (layout, expose, paint) is handled.
void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace quentaro

int main(int argc, char** argv) {
    using namespace quentaro;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // The offscreen platform notes every raise() it cannot do.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quentaro-log-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    FixedClock clock;
    NoMessages messages;
    ProgramState state;
    state.settings.ProgramDir = dir;
    const std::filesystem::path log = LogFilesIn(dir).log;

    struct Size {
        int records;
        int rounds;
        double viewer = 0, account = 0, floor = 0, ratio = 0;
    };
    // The long log takes a few hundred times as long a round; fewer rounds keep the run short.
    Size sizes[] = {{bench::kFullLogRecords, rounds}, {bench::kLongLogRecords, std::max(3, rounds / 6)}};
    for (Size& size : sizes) {
        bench::WriteFullLog(log, clock.now(), size.records);
        std::vector<double> viewer, account, floor;
        size_t listed = 0;
        for (int i = 0; i < size.rounds; ++i) {
            {
                const auto t0 = Clocked::now();
                auto w = std::make_unique<ui::ZetLog>(state, clock, messages);
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                w->show();
                Settle();
                viewer.push_back(Milliseconds(t0));
                listed = static_cast<size_t>(
                    w->findChild<QAbstractItemView*>(QStringLiteral("LogListe"))->model()->rowCount());
            }
            Settle();
            {
                const auto t0 = Clocked::now();
                auto w = std::make_unique<ui::ZETStand>(clock);
                w->ShowAccountStatus(state);
                Settle();
                account.push_back(Milliseconds(t0));
            }
            Settle();
            {
                const auto t0 = Clocked::now();
                std::FILE* f = std::fopen(log.c_str(), "rb");
                const auto bytes_size = static_cast<size_t>(std::filesystem::file_size(log));
                const auto bytes = std::make_unique_for_overwrite<char[]>(bytes_size);
                const size_t got = std::fread(bytes.get(), 1, bytes_size, f);
                std::fclose(f);
                const auto text = std::make_unique_for_overwrite<char[]>(bytes_size * 5 + 64);
                const char* end = bench::FloorListing(bytes.get(), got, 'l', text.get());
                benchmark_sink = static_cast<size_t>(end - text.get());
                floor.push_back(Milliseconds(t0));
            }
        }
        if (listed != static_cast<size_t>(size.records)) {
            std::fprintf(stderr, "log_viewer_bench: the list holds %zu lines of %d\n", listed, size.records);
            std::filesystem::remove_all(dir);
            return 1;
        }
        std::vector<double> base;
        for (size_t i = 0; i < account.size(); ++i) {
            base.push_back(account[i] + floor[i]);
        }
        size.viewer = Median(viewer);
        size.account = Median(account);
        size.floor = Median(floor);
        size.ratio = MedianRatio(viewer, base);
        std::printf("log viewer, click to painted list (%d sessions): %.2f ms; account window %.2f ms + listing "
                    "floor in process %.2f ms = %.2f ms; ratio %.2fx (median of %d rounds' ratios)\n",
                    size.records, size.viewer, size.account, size.floor, size.account + size.floor, size.ratio,
                    size.rounds);
    }
    std::filesystem::remove_all(dir);
    const double logGrowth = static_cast<double>(sizes[1].records) / sizes[0].records;
    std::printf("log viewer from %d to %d sessions (%.1fx the log): %.1fx the time (goal: no faster than the log)\n",
                sizes[0].records, sizes[1].records, logGrowth, sizes[1].viewer / sizes[0].viewer);
    return 0;
}
