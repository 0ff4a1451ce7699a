#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary root (DESTDIR) under /usr and checks what lands there: the
# file list, that the installed programs answer --help and --version, that /T of an installed
# meter points into the user's data folder and not into the build tree, and, where the tools are
# installed, the desktop entries, the AppStream file and the man pages.
# Usage: check_install.sh BUILD_DIR EXPECTED_FILE_LIST
set -euo pipefail
# The programs' texts follow the user's language; the checks read the German ones of C, and ask
# for English where they say so.
export LC_ALL=C
unset LANGUAGE LC_MESSAGES
build=$1
expected=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

DESTDIR="$root/dest" cmake --install "$build" --prefix /usr >"$root/install.log" 2>&1 ||
    { cat "$root/install.log" >&2; exit 1; }
dest=$root/dest

(cd "$dest" && find . \( -type f -o -type l \) | sed 's|^\.||' | LC_ALL=C sort) >"$root/installed.txt"
LC_ALL=C sort "$expected" >"$root/expected.txt"
diff -u "$root/expected.txt" "$root/installed.txt" || fail "the installed files differ from $expected"

mkdir -p "$root/home"
for program in Quentaro95 quentaro Ravemo32; do
    exe=$dest/usr/bin/$program
    [ -x "$exe" ] || { fail "$program is not installed as an executable"; continue; }
    version=$(env -u DISPLAY HOME="$root/home" "$exe" --version) || fail "$program --version failed"
    [[ $version == *[0-9].[0-9]*.[0-9]* ]] || fail "$program --version says '$version'"
    help=$(env -u DISPLAY HOME="$root/home" "$exe" --help) || fail "$program --help failed"
    [[ $help == *Aufruf:*$program* ]] || fail "$program --help shows no usage"
done
# The installed programs find their installed English catalogs.
for program in quentaro Ravemo32; do
    help=$(env -u DISPLAY LC_ALL=en_US.UTF-8 HOME="$root/home" "$dest/usr/bin/$program" --help 2>&1) ||
        fail "$program --help in English failed"
    [[ $help == Usage:*$program* ]] || fail "$program --help in English: $help"
done

# The meter's help names the folder /T selects.
help=$(env -u XDG_DATA_HOME -u DISPLAY HOME="$root/home" "$dest/usr/bin/Quentaro95" --help)
[[ $help == *"$root/home/.local/share/Quentaro/Test/"* ]] || fail "/T of the installed meter: $help"
[[ $help != *"$(cd "$build" && pwd)"* ]] || fail "the installed meter's /T points into the build tree"

# Exec lines start the programs without file arguments.
for entry in "$dest"/usr/share/applications/*.desktop; do
    exec_line=$(grep '^Exec=' "$entry")
    [[ $exec_line != *%* ]] || fail "$(basename "$entry"): $exec_line hands the program a file or URL"
    [ -x "$dest/usr/bin/${exec_line#Exec=}" ] || fail "$(basename "$entry"): $exec_line is not installed"
done

# The AppStream id names the meter's desktop entry, and every entry's icon is in the theme.
metainfo=$(ls "$dest"/usr/share/metainfo/*.metainfo.xml)
id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "$(basename "$metainfo") holds the id '$id'"
[ -f "$dest/usr/share/applications/$id.desktop" ] || fail "no desktop entry $id.desktop"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "launchable is not $id.desktop"
for entry in "$dest"/usr/share/applications/*.desktop; do
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ "$icon" = "$(basename "$entry" .desktop)" ] || fail "$(basename "$entry"): Icon=$icon"
    [ -f "$dest/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$(basename "$entry"): no icon $icon"
done

# Both languages: English keys with German [de] variants, and the metainfo's German texts.
for entry in "$dest"/usr/share/applications/*.desktop; do
    for key in Name Comment Keywords; do
        grep -q "^$key=." "$entry" || fail "$(basename "$entry") has no $key"
        grep -q "^$key\[de\]=." "$entry" || fail "$(basename "$entry") has no $key[de]"
    done
done
for element in summary p caption; do
    grep -q "<$element xml:lang=\"de\">" "$metainfo" || fail "$(basename "$metainfo") has no German <$element>"
done
if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$dest"/usr/share/applications/*.desktop 2>&1) || fail "desktop-file-validate"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
else
    echo "desktop-file-validate is not installed: desktop entries not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --explain "$dest"/usr/share/metainfo/*.metainfo.xml >"$root/as.log" 2>&1 ||
        { cat "$root/as.log" >&2; fail "appstreamcli validate"; }
else
    echo "appstreamcli is not installed: AppStream file not validated"
fi
if command -v groff >/dev/null; then
    for page in "$dest"/usr/share/man/man1/*.1.gz "$dest"/usr/share/man/de/man1/*.1.gz; do
        warnings=$(zcat "$page" | groff -k -man -ww -z -Tutf8 2>&1)
        [ -z "$warnings" ] || fail "$page: $warnings"
        ! zcat "$page" | grep -q '@[A-Z_]*@' || fail "$page holds an unreplaced @VARIABLE@"
    done
    # Each page comes in English and in German, with the same sections.
    for page in "$dest"/usr/share/man/man1/*.1.gz; do
        german=$dest/usr/share/man/de/man1/$(basename "$page")
        [ -f "$german" ] || { fail "no German $(basename "$page")"; continue; }
        [ "$(zcat "$page" | grep -c '^\.SH')" = "$(zcat "$german" | grep -c '^\.SH')" ] ||
            fail "the German $(basename "$page") has other sections than the English one"
    done
else
    echo "groff is not installed: man pages not checked"
fi
# The completion offers what the companion's own help names: its commands, and each command's
# options. _init_completion comes from the bash-completion package; a stand-in sets its words.
completion=$dest/usr/share/bash-completion/completions/quentaro
complete_words() {
    bash -c 'source "$1"
        _init_completion() { words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD; cur=${words[cword]}; prev=${words[cword-1]}; }
        shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _quentaro; printf "%s\n" "${COMPREPLY[@]}"' \
        _ "$completion" "$@" | LC_ALL=C sort -u
}
cli=$dest/usr/bin/quentaro
commands=$("$cli" --help | sed -n '/^Befehle:/,/^$/p' | awk '/^  [a-z]/ {print $1}' | LC_ALL=C sort)
[ -n "$commands" ] || fail "quentaro --help lists no commands"
[ "$(complete_words quentaro "" | grep -v '^--')" = "$commands" ] ||
    fail "the completion's commands: $(complete_words quentaro "" | tr '\n' ' ')"
for command in $commands; do
    options=$("$cli" "$command" --help | grep -o -- '--[a-z-]*' | LC_ALL=C sort -u)
    offered=$(complete_words quentaro "$command" --)
    [ "$offered" = "$options" ] || fail "completion of quentaro $command: $(tr "\n" " " <<<"$offered")in place of $(tr "\n" " " <<<"$options")"
done

exit $failed
