// The run that the kill test starts under the kill shim: its data folder is the argument.
#include <cstdio>

#include "save_scenario.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: save_kill_driver FOLDER\n", stderr);
        return 2;
    }
    quentaro::test::RunTheSavesOn(argv[1]);
    return 0;
}
