#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of a build tree into a temporary folder, installed under /usr as the
# package is, and runs lintian on it: no error and no warning may come up. Exits 77 (skipped)
# where lintian or dpkg-shlibdeps is not installed.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$1
for tool in lintian dpkg-shlibdeps cpack; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: package not checked"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr) >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; exit 1; }
deb=$(ls "$out"/*.deb)
status=0
lintian --fail-on error,warning "$deb" >"$out/lintian.log" 2>&1 || status=$?
# Root runs lintian only with a complaint of its own, which is no finding about the package.
report=$(grep -v 'running with root privileges' "$out/lintian.log" || true)
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
    echo "$report" >&2
    exit 1
fi
