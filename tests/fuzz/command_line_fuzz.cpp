// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the meter's command line and the job command's split into words. Any line
// walks without a crash, and words quoted again split back into themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "platform/job.hpp"
#include "settings/command_line.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quentaro;
    const std::string text(reinterpret_cast<const char*>(data), size);
    AppSettings settings;
    settings.ProgramDir = fuzz::ScratchDir() / "";
    ParseCommandLine(text, settings, {fuzz::ScratchDir() / "dev" / ""});
    (void)SplitPath(text);
    (void)EarlyExitText(std::vector<std::string>{text});

    const auto words = SplitCommandWords(text);
    if (!words) {
        return 0;
    }
    std::string quoted;
    for (const std::string& word : *words) {
        quoted += " '";
        for (const char c : word) {
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        quoted += "'";
    }
    if (SplitCommandWords(quoted) != words) {
        __builtin_trap();  // quoting the words again does not give them back
    }
    return 0;
}
