// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmarks' full log: make_full_log FILE [RECORDS].
#include <cstdio>
#include <cstdlib>

#include "bench/log/full_log.hpp"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: make_full_log FILE [RECORDS]\n", stderr);
        return 2;
    }
    const int records = argc == 3 ? std::atoi(argv[2]) : quentaro::bench::kFullLogRecords;
    quentaro::bench::WriteFullLog(argv[1], quentaro::FromCivil(1996, 7, 24, 10, 0, 0), records);
    return 0;
}
