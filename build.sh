#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole set-up of a new machine:
#   ./build.sh run [ARGS]   install what is missing, build the three programs, start the meter
#                           with ARGS
#   ./build.sh test         the same, then the rest and the whole test suite, also under ASan + UBSan, and
#                           each fuzz target for a few seconds
#   ./build.sh bench        build and run the benchmarks
#   ./build.sh package      build the Debian package build-package/quentaro_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)

packages=(cmake g++ make ninja-build libgtest-dev libgmock-dev qt6-base-dev libxcb1-dev qt6-svg-dev qt6-qpa-plugins libice-dev
          qt6-translations-l10n qt6-l10n-tools fonts-liberation fonts-dejavu-core)
test_packages=(xvfb xauth xdotool poppler-utils strace locales clang libclang-rt-14-dev dbus-daemon libsm-dev)
# The suite runs under each of these as well as under C; a fresh Debian has only C.
test_locales=(de_DE en_US)
bench_packages=(libbenchmark-dev valgrind time xvfb xauth strace python3 pkg-config libxdamage1)
# CPack finds the programs' libraries with dpkg-shlibdeps, which needs file(1) as well.
package_packages=(dpkg-dev file)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "build.sh: installing ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

ensure_locales() {
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    for l in "$@"; do
        locale -a 2>/dev/null | grep -qix "$l.utf-\?8" && continue
        echo "build.sh: generating the locale $l.UTF-8" >&2
        "${sudo[@]}" localedef -i "$l" -f UTF-8 "$l.UTF-8"
    done
}

jobs=$(nproc 2>/dev/null || echo 2)

configure() {  # configure DIR [cmake options...]
    local dir=$1
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
    fi
}

build() {  # build DIR [cmake options...]
    configure "$@"
    cmake --build "$1" -j "$jobs"
}

# What a new user needs before the clock shows: the meter, the companion and the simulator, not
# the tests and benchmarks (more than half of the whole build).
programs=(Quentaro95 quentaro Ravemo32)

cmd=${1:-run}
[ $# -gt 0 ] && shift
case "$cmd" in
    run)
        install_missing "${packages[@]}"
        configure build
        cmake --build build -j "$jobs" --target "${programs[@]}"
        exec "$top/build/src/app/meter/Quentaro95" "$@"
        ;;
    test)
        install_missing "${packages[@]}" "${test_packages[@]}"
        ensure_locales "${test_locales[@]}"
        build build
        (cd build && ctest --output-on-failure -j "$jobs")
        build build-asan -DQUENTARO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
        (cd build-asan && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
            UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$jobs")
        # Each fuzz target a few seconds over its seeds, so that a crash on a known input shows.
        tests/fuzz/run.sh all 4
        ;;
    bench)
        install_missing "${packages[@]}" "${bench_packages[@]}"
        build build-bench -DQUENTARO_BENCH=ON -DQUENTARO_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
        for b in build-bench/bench/*_bench; do [ -x "$b" ] && "$b" "$@"; done
        bench/log/log_listings.sh build-bench
        bench/settings/check_script.sh build-bench
        bench/meter/meter_footprint.sh build-bench
        ;;
    package)
        install_missing "${packages[@]}" "${package_packages[@]}"
        build build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DQUENTARO_TESTS=OFF
        (cd build-package && cpack -G DEB)
        ;;
    *)
        echo "usage: ./build.sh run [ARGS] | test | bench | package" >&2
        exit 2
        ;;
esac
