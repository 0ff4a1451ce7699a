// Writes the benchmarks' full log: make_full_log FILE.
#include <cstdio>

#include "bench/log/full_log.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_full_log FILE\n", stderr);
        return 2;
    }
    quentaro::bench::WriteFullLog(argv[1], quentaro::FromCivil(1996, 7, 24, 10, 0, 0));
    return 0;
}
