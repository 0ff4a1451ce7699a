// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the log listings as a process of its own: log_floor log|json|csv FILE; and of the
// sums: log_floor sums FILE, which adds up every record by its tag and writes the totals.
#include <cstdio>
#include <memory>

#include "bench/log/floor_listing.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    std::FILE* f = std::fopen(argv[2], "rb");
    if (!f) {
        return 1;
    }
    std::fseek(f, 0, SEEK_END);
    const size_t n = size_t(std::ftell(f));
    std::fseek(f, 0, SEEK_SET);
    const auto in = std::make_unique_for_overwrite<char[]>(n);
    if (std::fread(in.get(), 1, n, f) != n) {
        return 1;
    }
    if (argv[1][0] == 's') {
        quentaro::bench::FloorSums(in.get(), n);
        return 0;
    }
    const auto out = std::make_unique_for_overwrite<char[]>(n * 6 + 64);
    const char* end = quentaro::bench::FloorListing(in.get(), n, argv[1][0], out.get());
    std::fwrite(out.get(), 1, size_t(end - out.get()), stdout);
    return 0;
}
