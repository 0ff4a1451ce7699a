#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "quentaro check-script" on a tariff script that carries 160,000 keys of notes besides its
# tariff, beside the floor: a plain reader that reads the file once into one table of its keys
# (bench/settings/profile_floor). Wall time from fork to exit (bench/paired_runs), the median of
# paired runs and of the pairs' ratios; and how often the command opens the script (strace).
#
#   bench/settings/check_script.sh BUILD_DIR [runs, default 15]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=${1:?usage: check_script.sh BUILD_DIR [runs]}
runs=${2:-15}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/run"
chmod 700 "$work/run"
export XDG_DATA_HOME=$work/xdg XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run HOME=$work LC_ALL=C

script=$work/QUENTARO.49
{
    cat "$top/data/examples/QUENTARO.49"
    printf '\r\n[Notizen]\r\n'
    awk 'BEGIN { for (i = 1; i <= 160000; ++i) printf "Notiz%06d=Anruf beim Anbieter, Vorgang %d\r\n", i, i }'
} >"$script"

ours=("$build/src/app/quentaro" check-script "$script")
"${ours[@]}" >/dev/null
read -r m_ours m_base m_ratio _ < <("$build/bench/paired_runs" "$runs" "${ours[@]}" --floor "$build/bench/profile_floor" "$script")
printf 'check-script, 160,000 keys: %s ms, one-pass reader %s ms, ratio %sx (median of %d pairs; goal <= 1.5x)\n' \
    "$m_ours" "$m_base" "$m_ratio" "$runs"
if command -v strace >/dev/null; then
    strace -f -qq -e trace=open,openat -o "$work/opens" "${ours[@]}" >/dev/null
    printf 'check-script opens the script %d times\n' "$(grep -c 'QUENTARO\.49"' "$work/opens")"
fi
