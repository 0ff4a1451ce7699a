// SPDX-License-Identifier: GPL-3.0-or-later
// The run that the kill test starts under the kill shim: its data folder is the argument, after
// --close for the run across the billing period's end.
#include <cstdio>
#include <string_view>

#include "save_scenario.hpp"

int main(int argc, char** argv) {
    const bool close = argc == 3 && std::string_view(argv[1]) == "--close";
    if (argc != 2 && !close) {
        std::fputs("usage: save_kill_driver [--close] FOLDER\n", stderr);
        return 2;
    }
    if (close) {
        quentaro::test::RunTheCloseOn(argv[2]);
    } else {
        quentaro::test::RunTheSavesOn(argv[1]);
    }
    return 0;
}
