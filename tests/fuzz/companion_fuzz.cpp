// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the commands of the `quentaro` companion over fuzzed arguments and files.
// Every run gives an exit status of 0, 1 or 2 without a crash.
// Input, parts cut at NUL bytes: Quentaro.INI, QUENTARO.LOG, QUENTARO.49, then the arguments
// one a line. Arguments with a "/" are left out, so that no run reads a file of the machine
// (a device, a FIFO); an argument that names one of the files above stands for it.
#include <QStringList>

#include <cstdint>
#include <sstream>
#include <string>

#include "app/cli/command_table.hpp"
#include "fuzz/fuzz_support.hpp"
#include "support/fake_clock.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quentaro;
    static const cli::CommandTable table = cli::AllCommands();
    const std::vector<std::string> parts = fuzz::SplitInput(data, size, 4);
    fuzz::ClearScratch();
    const char* const names[] = {"Quentaro.INI", "QUENTARO.LOG", "QUENTARO.49"};
    for (int i = 0; i < 3; ++i) {
        if (!parts[i].empty()) {
            (void)fuzz::WriteScratch(names[i], parts[i]);
        }
    }
    QStringList arguments;
    size_t pos = 0;
    while (pos < parts[3].size()) {
        size_t end = parts[3].find('\n', pos);
        if (end == std::string::npos) {
            end = parts[3].size();
        }
        std::string argument = parts[3].substr(pos, end - pos);
        pos = end + 1;
        if (argument.find('/') != std::string::npos) {
            continue;
        }
        std::error_code ec;
        if (!argument.empty() && argument.front() != '.' &&
            std::filesystem::is_regular_file(fuzz::ScratchDir() / argument, ec)) {
            argument = (fuzz::ScratchDir() / argument).string();
        }
        arguments << QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size()));
    }

    const test::FakeClock clock{FromCivil(1996, 7, 24, 10, 0, 0)};
    cli::CliEnvironment env;
    env.settingsFile = fuzz::ScratchDir() / "Quentaro.INI";
    env.clock = &clock;
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::RunCli(table, arguments, env, out, err);
    if (status < 0 || status > 2) {
        __builtin_trap();  // an exit status the companion does not document
    }
    return 0;
}
