// SPDX-License-Identifier: GPL-3.0-or-later
// The writes that the second kill test interrupts, each on its folder, as the program does them:
//   first-start DIR  the first start on an empty data folder, the assistant answering
//   plan DIR         "Datentarif und Warnungen" confirmed on a folder with an account
//   png DATA OUT     the Verlauf of DATA saved as OUT/Verlauf.png
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "save_scenario.hpp"
#include "settings/profile_file.hpp"
#include "ui/records/period_chart_window.hpp"
#include "write_scenarios.hpp"

static void InitResources() {
    Q_INIT_RESOURCE(quentaro);
}

namespace quentaro::test {
namespace {

int SavePng(const std::filesystem::path& data, const std::filesystem::path& out) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "write_kill_driver";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    InitResources();
    FakeClock clock(RunStart());
    RecordingMessages messages;
    const ProgramState state = StartOn(data, clock, messages);
    ui::ZetVerlauf window(state, clock, data);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    std::string error;
    if (!window.savePng(out / "Verlauf.png", &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace quentaro::test

int main(int argc, char** argv) {
    using namespace quentaro::test;
    if (argc == 3 && std::strcmp(argv[1], "first-start") == 0) {
        RecordingMessages messages;
        FirstStartOn(argv[2], messages);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "plan") == 0) {
        return ConfirmThePlanOn(argv[2]) ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "png") == 0) {
        return SavePng(argv[2], argv[3]);
    }
    std::fputs("usage: write_kill_driver first-start DIR | plan DIR | png DATA OUT\n", stderr);
    return 2;
}
