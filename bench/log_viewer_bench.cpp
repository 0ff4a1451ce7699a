// The log viewer on a full log: opening ZetLog, listing 32,765 sessions and pressing "Summen",
// against reading the same file and formatting its lines without a window (the floor).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/clock.hpp"
#include "core/user_messages.hpp"
#include "records/log_sums.hpp"
#include "records/session_log.hpp"
#include "state/program_state.hpp"
#include "ui/records/log_viewer.hpp"

namespace quentaro {
namespace {

constexpr int kRecords = 32765;

class FixedClock final : public Clock {
  public:
    OleDate now() const override { return FromCivil(1996, 7, 24, 10, 0, 0); }
};

class NoMessages final : public UserMessages {
  public:
    MessageResult show(const std::string&, const std::string&, MessageIcon, MessageButtons) override {
        return MessageResult::Cancel;
    }
};

// A data folder with a full log: sessions every 20 minutes up to the day of the clock, with
// eleven tags so that the sums use every row.
struct FullLog {
    FullLog() {
        dir = std::filesystem::temp_directory_path() / ("quentaro-log-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        state.settings.ProgramDir = dir;
        const std::filesystem::path log = LogFilesIn(dir).log;
        std::ofstream out(log, std::ios::binary | std::ios::trunc);
        LogHeader header;
        header.Stamp = clock.now();
        header.NextRecord = Money::FromUnits(kRecords + 2);
        const LogBytes h = EncodeLogHeader(header);
        out.write(h.data(), h.size());
        const OleDate first = clock.now() - kRecords * Seconds(1200);
        const char* tags[] = {"   ", "abc", "def", "ghi", "jkl", "mno", "pqr", "stu", "vwx", "yz1", "z23"};
        for (int i = 0; i < kRecords; ++i) {
            LogRecord r;
            r.StartTime = first + i * Seconds(1200);
            r.EndTime = r.StartTime + Seconds(45 + i % 900);
            r.TelKosten = Money::FromRaw(1200 * (1 + i % 7));
            r.ZetKosten = Money::FromRaw(4917 * (1 + i % 5));
            r.Kennung = KennungBytes(tags[i % 11]);
            const LogBytes b = EncodeLogRecord(r);
            out.write(b.data(), b.size());
        }
    }
    ~FullLog() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    FixedClock clock;
    ProgramState state;
};

FullLog& Log() {
    static FullLog log;
    return log;
}

QApplication& App() {
    static int argc = 1;
    static char name[] = "log_viewer_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}

// The floor: the file read and every line formatted, then the sums of the viewer's range.
void BM_ReadAndFormatWithoutWindow(benchmark::State& state) {
    FullLog& log = Log();
    const std::filesystem::path file = LogFilesIn(log.dir).log;
    for (auto _ : state) {
        std::vector<std::string> lines = LoadLogList(file, log.state.settings.regional);
        benchmark::DoNotOptimize(lines);
        const DateRange range = DefaultSumRange(DatePart(log.clock.now()));
        ShowSumsResult sums = ShowSums(file, range.von, range.bis, log.state.settings.regional);
        benchmark::DoNotOptimize(sums);
    }
}
BENCHMARK(BM_ReadAndFormatWithoutWindow)->Unit(benchmark::kMillisecond);

// The user's action: the window opens and lists the log, is shown, and "Summen" is pressed.
void BM_OpenListAndSum(benchmark::State& state) {
    App();
    FullLog& log = Log();
    NoMessages messages;
    for (auto _ : state) {
        auto w = std::make_unique<ui::ZetLog>(log.state, log.clock, messages);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QCoreApplication::processEvents();
        w->findChild<QPushButton*>(QStringLiteral("cmdSummen"))->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        w.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenListAndSum)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quentaro

BENCHMARK_MAIN();
