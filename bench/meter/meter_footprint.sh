#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Quentaro95 beside a minimal Qt Widgets window started the same way: the start to the first
# paint as the X server reports it (bench/meter/first_paint.py, paired rounds), also with a
# settings file of 160,000 keys beside the minimal window plus one read of that file by a plain
# reader (bench/settings/profile_floor); how often a start opens the settings file and the tariff
# script; idle CPU while polling in AutoAktiv, and peak memory. Runs under its own X server
# (xvfb-run) with a throw-away data folder; never touches the user's files.
#
#   bench/meter/meter_footprint.sh BUILD_DIR [idle seconds, default 20] [rounds, default 11]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
idle=${2:-20}
rounds=${3:-11}
meter=$build/src/app/meter/Quentaro95
[ -x "$meter" ] || { echo "no meter at $meter (build it first)" >&2; exit 2; }

if [ -z "${QUENTARO_BENCH_IN_X:-}" ]; then
    exec env QUENTARO_BENCH_IN_X=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$idle" "$rounds"
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
data=$work/data/Quentaro
mkdir -p "$data" "$work/config" "$work/run"
chmod 700 "$work/run"
cp "$top/data/examples/QUENTARO.49" "$data/"
: > "$work/modem"
ini=$data/Quentaro.INI
plain_ini() {
    printf '[Tarife]\r\nStartMode=1\r\nComPort=1\r\n[ComPorts]\r\nCOM2=%s\r\n' "$work/modem" > "$ini"
}
big_ini() {
    plain_ini
    printf '[Notizen]\r\n' >> "$ini"
    awk 'BEGIN { for (i = 1; i <= 160000; ++i) printf "Notiz%06d=Anruf beim Anbieter, Vorgang %d\r\n", i, i }' >> "$ini"
}
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run LC_ALL=C QUENTARO_OHNE_ASSISTENT=1

reference=$work/minimal_window
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -fPIC "$here/minimal_window.cpp" -o "$reference" $(pkg-config --cflags --libs Qt6Widgets)

opens() {  # the opens of one start up to its first paint: "Quentaro.INI n times, QUENTARO.49 n times"
    local painted
    painted=$("$here/first_paint.py" --opens "$work/opens" "$meter")
    count() { awk -v t="$painted" -v f="$1" '$2 < t && index(tolower($0), tolower(f) "\"") { n++ } END { print n + 0 }' "$work/opens"; }
    printf 'Quentaro.INI %d times, QUENTARO.49 %d times' "$(count /Quentaro.INI)" "$(count /QUENTARO.49)"
}

plain_ini
read -r ours base ratio < <("$here/first_paint.py" "$rounds" "$meter" --floor "$reference")
printf 'start to first paint: Quentaro95 %s ms, minimal window %s ms, ratio %sx (median of %d pairs)\n' \
    "$ours" "$base" "$ratio" "$rounds"
echo "one start opens, up to its first paint, $(opens)"

big_ini
reads=()
for _ in 1 2 3 4 5; do reads+=("$("$build/bench/profile_floor" "$ini" --ns | awk '{ print $2 / 1e6 }')"); done
read_ms=$(printf '%s\n' "${reads[@]}" | sort -n | sed -n 3p)
read -r ours base ratio < <("$here/first_paint.py" "$rounds" --floor-extra "$read_ms" "$meter" --floor "$reference")
printf 'start with 160,000 keys in Quentaro.INI: Quentaro95 %s ms, minimal window + one read %s ms (read %.1f ms), ratio %sx (goal <= 1.5x)\n' \
    "$ours" "$base" "$read_ms" "$ratio"
echo "one start with 160,000 keys opens, up to its first paint, $(opens)"
plain_ini

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kib() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
measure() {  # label program
    local label=$1 c0 c1 hz pct pid
    "$2" >/dev/null 2>&1 &
    pid=$!
    sleep 2
    hz=$(getconf CLK_TCK)
    c0=$(cpu_ticks "$pid")
    sleep "$idle"
    c1=$(cpu_ticks "$pid")
    pct=$(awk -v d=$((c1 - c0)) -v hz="$hz" -v s="$idle" 'BEGIN {printf "%.2f", 100 * d / hz / s}')
    printf '%-10s idle CPU %5s %% of a core over %d s   peak memory %6.1f MiB\n' \
        "$label" "$pct" "$idle" "$(awk -v k="$(peak_kib "$pid")" 'BEGIN {print k / 1024}')"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
measure minimal "$reference"
measure Quentaro95 "$meter"
