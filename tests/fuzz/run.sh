#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the libFuzzer targets:  tests/fuzz/run.sh TARGET|all SECONDS [libFuzzer options...]
# Builds them first with clang (ASan + UBSan) in build-fuzz/. The seeds in tests/fuzz/corpus/TARGET
# are only read; what a run finds new is kept in build-fuzz/corpus/TARGET for the next run. A crash
# leaves its input in build-fuzz/crashes/ (copy it into the seeds once mended) and fails the script.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
dir=${QUENTARO_FUZZ_DIR:-$top/build-fuzz}
if [ $# -lt 2 ]; then
    echo "usage: tests/fuzz/run.sh TARGET|all SECONDS [libFuzzer options...]" >&2
    exit 2
fi
which=$1
seconds=$2
shift 2

if [ ! -f "$dir/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$top" -B "$dir" -G Ninja -DQUENTARO_FUZZ=ON -DQUENTARO_TESTS=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$dir" -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}" --target quentaro_fuzzers

if [ "$which" = all ]; then
    targets=()
    for seeds in "$here"/corpus/*/; do
        targets+=("$(basename "$seeds")")
    done
else
    targets=("$which")
fi

mkdir -p "$dir/crashes"
# libFuzzer ends a timed run without the targets' clean-up: their scratch folders go here.
export TMPDIR=$dir/tmp
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
failed=()
for target in "${targets[@]}"; do
    binary=$dir/fuzz/fuzz_$target
    if [ ! -x "$binary" ]; then
        echo "run.sh: no fuzz target $target" >&2
        failed+=("$target")
        continue
    fi
    work=$dir/corpus/$target
    mkdir -p "$work"
    options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$dir/crashes/$target-")
    [ -f "$here/$target.dict" ] && options+=(-dict="$here/$target.dict")
    log=$dir/$target.log
    if ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$binary" "${options[@]}" "$@" "$work" "$here/corpus/$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
        echo "fuzz $target: ${runs:-?} executions in $seconds s"
    else
        echo "fuzz $target: FAILED (see $log)" >&2
        grep -E "ERROR|SUMMARY|Test unit written" "$log" >&2 || tail -n 20 "$log" >&2
        failed+=("$target")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "run.sh: failed: ${failed[*]}" >&2
    exit 1
fi
