// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program under the kill shim and waits for it.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace quentaro::test {

// Runs args (the program first) with the shim counting the file operations in killDir and
// killing at operation n (0: never), before it or after it: the wait status, -1 when it could
// not start.
inline int RunKilledAt(std::vector<std::string> args, const std::filesystem::path& killDir, int n, bool after) {
    std::vector<std::string> env = {std::string("LD_PRELOAD=") + QUENTARO_KILL_SHIM,
                                    "QUENTARO_KILL_DIR=" + killDir.string(),
                                    "QUENTARO_KILL_AT=" + std::to_string(n),
                                    // The shim stands before the sanitizer's runtime.
                                    "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
    if (after) {
        env.emplace_back("QUENTARO_KILL_AFTER=1");
    }
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string v = *e;
        if (v.starts_with("LANG=") || v.starts_with("LC_ALL=") || v.starts_with("TZ=")) {
            env.push_back(v);
        }
    }
    std::vector<char*> envp;
    for (std::string& v : env) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

}  // namespace quentaro::test
