// SPDX-License-Identifier: GPL-3.0-or-later
// Times two commands as whole processes, from fork to the end of the child, in paired rounds.
//
//   paired_runs RUNS OURS... --floor FLOOR...
//
// Each round runs ours and then the floor, their output to /dev/null, so that a noisy moment of
// the machine hits both alike. Prints one line: the median milliseconds of ours and of the floor,
// the median of the rounds' own ratios, and the peak resident memory (KiB) of each. A command
// that fails ends the timing with status 1.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

struct Run {
    double ms = 0;
    long peakKib = 0;
    bool ok = false;
};

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

Run Time(char** argv) {
    Run r;
    const double t0 = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) {
        return r;
    }
    r.ms = Now() - t0;
    r.peakKib = usage.ru_maxrss;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int split = 0;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--floor") == 0) {
            split = i;
        }
    }
    const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    if (runs < 1 || split <= 2 || split + 1 >= argc) {
        std::fputs("usage: paired_runs RUNS OURS... --floor FLOOR...\n", stderr);
        return 2;
    }
    argv[split] = nullptr;
    char** ours = argv + 2;
    char** floor = argv + split + 1;
    std::vector<double> tOurs, tFloor, ratios;
    long peakOurs = 0, peakFloor = 0;
    for (int i = 0; i < runs; ++i) {
        const Run a = Time(ours);
        const Run b = Time(floor);
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "paired_runs: %s failed\n", !a.ok ? ours[0] : floor[0]);
            return 1;
        }
        tOurs.push_back(a.ms);
        tFloor.push_back(b.ms);
        ratios.push_back(a.ms / b.ms);
        peakOurs = std::max(peakOurs, a.peakKib);
        peakFloor = std::max(peakFloor, b.peakKib);
    }
    std::printf("%.2f %.2f %.2f %ld %ld\n", Median(tOurs), Median(tFloor), Median(ratios), peakOurs, peakFloor);
    return 0;
}
