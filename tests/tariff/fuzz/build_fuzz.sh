#!/usr/bin/env bash
# Builds and runs the tariff script fuzzer with clang:  tests/tariff/fuzz/build_fuzz.sh [libFuzzer options]
# e.g. -max_total_time=60. Not part of the test suite.
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
dir=$top/build-fuzz
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUENTARO_WITH_QT=OFF -DQUENTARO_TESTS=OFF -DCMAKE_CXX_FLAGS="$flags -fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$dir" --target quentaro_tariff
clang++ -std=c++20 $flags -fsanitize=fuzzer -I"$top/src" "$top/tests/tariff/fuzz/tariff_script_fuzz.cpp" \
    "$dir/src/libquentaro_tariff.a" "$dir/src/libquentaro_settings.a" "$dir/src/libquentaro_platform.a" \
    "$dir/src/libquentaro_core.a" -o "$dir/tariff_script_fuzz"
mkdir -p "$dir/corpus"
cp "$top/data/examples/QUENTARO.49" "$dir/corpus/"
exec "$dir/tariff_script_fuzz" -dict="$top/tests/tariff/fuzz/tariff_script.dict" "$dir/corpus" "$@"
