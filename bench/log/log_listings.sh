#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The companion's log commands as whole processes, each beside its floor: the listings of a full
# log (32,765 sessions) beside a plain reader that writes the same bytes, and the sums of a log of
# 1,000,000 sessions beside a plain reader that adds them up. Instructions under callgrind; wall
# time from fork to exit (bench/paired_runs), the median of paired runs and the median of the
# pairs' ratios; peak memory as the kernel counts it for the process. Runs in a throw-away folder.
#
#   bench/log/log_listings.sh BUILD_DIR [runs, default 15]
set -euo pipefail
build=${1:?usage: log_listings.sh BUILD_DIR [runs]}
runs=${2:-15}
quentaro=$build/src/app/quentaro
floor=$build/bench/log_floor
paired=$build/bench/paired_runs
command -v valgrind >/dev/null || { echo "log_listings.sh: valgrind is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/long" "$work/empty" "$work/config" "$work/run"
chmod 700 "$work/run"
export XDG_DATA_HOME=$work/xdg XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run HOME=$work LC_ALL=C
log=$work/data/QUENTARO.LOG
"$build/bench/make_full_log" "$log"
long=$work/long/QUENTARO.LOG
"$build/bench/make_full_log" "$long" 1000000
"$build/bench/make_full_log" "$work/empty/QUENTARO.LOG" 0

instructions() {  # instructions of one run of "$@"
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

printf '%-26s %14s %14s %6s   %9s %9s %6s   %9s\n' command instructions floor ratio "ms" floor ratio "peak KiB"
declare -A peak
for mode in log json csv; do
    case $mode in
        log) ours=("$quentaro" log --dir "$work/data") name="quentaro log" ;;
        json) ours=("$quentaro" log --json --dir "$work/data") name="quentaro log --json" ;;
        csv) ours=("$quentaro" export --dir "$work/data") name="quentaro export" ;;
    esac
    base=("$floor" "$mode" "$log")
    if ! cmp -s <("${ours[@]}") <("${base[@]}"); then
        echo "log_listings.sh: $name and its floor write different bytes" >&2
        exit 1
    fi
    i_ours=$(instructions "${ours[@]}")
    i_base=$(instructions "${base[@]}")
    read -r m_ours m_base m_ratio p_ours _ < <("$paired" "$runs" "${ours[@]}" --floor "${base[@]}")
    peak[$mode]=$p_ours
    printf '%-26s %14s %14s %5sx   %9s %9s %5sx   %9s\n' "$name" "$i_ours" "$i_base" "$(ratio "$i_ours" "$i_base")" \
        "$m_ours" "$m_base" "$m_ratio" "$p_ours"
done
echo "peak memory of log --json against log: ${peak[json]} KiB / ${peak[log]} KiB = $(ratio "${peak[json]}" "${peak[log]}")x"

# The sums of every session of the long log.
sums=("$quentaro" sums 1900-01-01 2100-12-31 --dir "$work/long")
read -r m_ours m_base m_ratio p_ours _ < <("$paired" "$runs" "${sums[@]}" --floor "$floor" sums "$long")
printf '%-26s %14s %14s %6s   %9s %9s %5sx   %9s\n' "quentaro sums (1,000,000)" - - - "$m_ours" "$m_base" "$m_ratio" "$p_ours"
echo "quentaro sums at 1,000,000 sessions: ${m_ours} ms, plain reader ${m_base} ms, ratio ${m_ratio}x (goal <= 1.5x)"
# Its memory beside one copy of the log's bytes plus the same command on a log without sessions.
read -r _ _ _ p_bare _ < <("$paired" 3 "$quentaro" sums 1900-01-01 2100-12-31 --dir "$work/empty" --floor true)
size_kib=$(($(stat -c %s "$long") / 1024))
allowed=$(awk -v s="$size_kib" -v b="$p_bare" 'BEGIN { printf "%d", 1.2 * s + b }')
echo "peak memory of sums at 1,000,000 sessions: $p_ours KiB; log $size_kib KiB, bare process $p_bare KiB;" \
    "(peak - bare) / log = $(ratio $((p_ours - p_bare)) "$size_kib")x (goal <= 1.2x, $allowed KiB)"
