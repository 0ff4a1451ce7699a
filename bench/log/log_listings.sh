#!/usr/bin/env bash
# The companion's listings of a full log (32,765 sessions) as whole processes, each beside the
# floor: a plain reader that writes the same bytes. Instructions under callgrind, wall time as the
# median of paired runs (the ratio is the median of the pairs' ratios), peak memory from
# /usr/bin/time. Runs in a throw-away data folder.
#
#   bench/log/log_listings.sh BUILD_DIR [runs, default 9]
set -euo pipefail
build=${1:?usage: log_listings.sh BUILD_DIR [runs]}
runs=${2:-15}
quentaro=$build/src/app/quentaro
floor=$build/bench/log_floor
for tool in valgrind /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "log_listings.sh: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/config" "$work/run"
chmod 700 "$work/run"
export XDG_DATA_HOME=$work/xdg XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run HOME=$work LC_ALL=C
log=$work/data/QUENTARO.LOG
"$build/bench/make_full_log" "$log"

instructions() {  # instructions of one run of "$@"
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
peak_kib() {
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1
}
nanoseconds() {
    local t0 t1
    t0=$(date +%s%N)
    "$@" >"$work/out"
    t1=$(date +%s%N)
    echo $((t1 - t0))
}
median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

declare -A peak
printf '%-22s %14s %14s %6s   %9s %9s %6s   %9s\n' command instructions floor ratio "ms" floor ratio "peak KiB"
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
    # Paired runs, so that a noisy moment of the machine hits both sides alike.
    t_ours=() t_base=()
    for _ in $(seq "$runs"); do
        t_ours+=("$(nanoseconds "${ours[@]}")")
        t_base+=("$(nanoseconds "${base[@]}")")
    done
    m_ours=$(printf '%s\n' "${t_ours[@]}" | median)
    m_base=$(printf '%s\n' "${t_base[@]}" | median)
    # The time ratio is the median of the pairs' ratios: a pair ran at one moment of the machine.
    m_ratio=$(for i in "${!t_ours[@]}"; do ratio "${t_ours[$i]}" "${t_base[$i]}"; echo; done | median)
    peak[$mode]=$(peak_kib "${ours[@]}")
    printf '%-22s %14s %14s %5sx   %9s %9s %5sx   %9s\n' "$name" "$i_ours" "$i_base" "$(ratio "$i_ours" "$i_base")" \
        "$(ratio "$m_ours" 1000000)" "$(ratio "$m_base" 1000000)" "$m_ratio" "${peak[$mode]}"
done
echo "peak memory of log --json against log: ${peak[json]} KiB / ${peak[log]} KiB = $(ratio "${peak[json]}" "${peak[log]}")x"
