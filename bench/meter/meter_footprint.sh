#!/usr/bin/env bash
# Start-up time, idle CPU while polling in AutoAktiv, and peak memory of Quentaro95, each beside
# the same figure of a minimal Qt Widgets window started the same way. Runs under its own X
# server (xvfb-run) with a throw-away data folder; never touches the user's files.
#
#   bench/meter/meter_footprint.sh [path/to/Quentaro95] [idle seconds, default 60]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
meter=${1:-$top/build/src/app/meter/Quentaro95}
idle=${2:-60}
[ -x "$meter" ] || { echo "no meter at $meter (build it first)" >&2; exit 2; }

if [ -z "${QUENTARO_BENCH_IN_X:-}" ]; then
    exec env QUENTARO_BENCH_IN_X=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$meter" "$idle"
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/data/Quentaro" "$work/config" "$work/run"
chmod 700 "$work/run"
cp "$top/data/examples/QUENTARO.49" "$work/data/Quentaro/"
: > "$work/modem"
printf '[Tarife]\r\nStartMode=1\r\nComPort=1\r\n[ComPorts]\r\nCOM2=%s\r\n' "$work/modem" > "$work/data/Quentaro/Quentaro.INI"
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run LC_ALL=C

reference=$work/minimal_window
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -fPIC "$here/minimal_window.cpp" -o "$reference" $(pkg-config --cflags --libs Qt6Widgets)

now_ms() { date +%s%3N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kib() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }

# Starts a program and waits until its window is mapped and shown: sets pid and startup_ms.
start_timed() {  # name-pattern program
    local pattern=$1 program=$2 t0
    t0=$(now_ms)
    "$program" >/dev/null 2>&1 &
    pid=$!
    timeout 20 xdotool search --sync --onlyvisible --name "$pattern" >/dev/null
    startup_ms=$(($(now_ms) - t0))
}

measure() {  # label name-pattern program
    local label=$1 c0 c1 hz pct
    start_timed "$2" "$3"
    sleep 1
    hz=$(getconf CLK_TCK)
    c0=$(cpu_ticks "$pid")
    sleep "$idle"
    c1=$(cpu_ticks "$pid")
    pct=$(awk -v d=$((c1 - c0)) -v hz="$hz" -v s="$idle" 'BEGIN {printf "%.2f", 100 * d / hz / s}')
    printf '%-10s start-up %5d ms   idle CPU %5s %% of a core over %d s   peak memory %6.1f MiB\n' \
        "$label" "$startup_ms" "$pct" "$idle" "$(awk -v k="$(peak_kib "$pid")" 'BEGIN {print k / 1024}')"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

measure minimal minimal-reference "$reference"
measure Quentaro95 ZET-Uhr "$meter"
