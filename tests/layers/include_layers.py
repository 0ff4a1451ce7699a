#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every #include "..." under src/ runs downward: each folder may include itself
and the folders of its row below, nothing else. The global include path lets any file reach
any header, so the linker cannot catch an upward include; this check does.

Usage: include_layers.py SRC_DIR"""

import pathlib
import re
import sys

# folder: the folders below it that it may include. ui/ and app/ are split by subfolder.
ALLOWED = {
    "core": set(),
    "platform": {"core"},
    "regional": {"core"},
    "settings": {"core", "platform", "regional"},
    "tariff": {"core", "platform", "regional", "settings"},
    "state": {"core", "platform", "regional", "settings", "tariff"},
    "records": {"core", "platform", "regional", "settings", "tariff", "state"},
    "clock": {"core", "platform", "regional", "settings", "tariff", "state", "records"},
    "tools": {"core", "platform", "regional", "settings", "tariff", "state"},
    "startup": {"core", "platform", "regional", "settings", "tariff", "state", "records", "clock", "tools"},
    "locale": {"core", "regional", "settings"},
    "ui/kit": {"core", "regional", "settings", "tariff", "state", "tools"},
    "ui/platform": {"core", "platform", "regional", "settings", "tariff", "state", "records", "clock", "ui/kit"},
    "ui/records": {"core", "platform", "regional", "settings", "tariff", "state", "records", "clock",
                   "ui/kit", "ui/platform"},
    "ui/tools": {"core", "platform", "regional", "settings", "tariff", "state", "clock", "tools", "ui/kit",
                 "ui/platform"},
    "ui/clock": {"core", "platform", "regional", "settings", "tariff", "state", "records", "clock", "tools",
                 "ui/kit", "ui/platform", "ui/records", "ui/tools"},
    "app/meter": {"core", "platform", "regional", "settings", "tariff", "state", "records", "clock",
                  "startup", "locale", "ui/kit", "ui/platform", "ui/clock"},
    "app/cli": {"core", "platform", "regional", "settings", "tariff", "state", "records", "tools", "locale"},
    "simulator": set(),
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(relative: pathlib.PurePosixPath) -> str:
    parts = relative.parts
    if parts[0] in ("ui", "app") and len(parts) > 2:
        return f"{parts[0]}/{parts[1]}"
    return parts[0]


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    src = pathlib.Path(sys.argv[1]).resolve()
    faults = []
    # The table itself runs one way: a folder that may include another is not below it.
    for upper, lower_folders in ALLOWED.items():
        for lower in lower_folders:
            if lower not in ALLOWED:
                faults.append(f"layer table: {upper} names {lower}, which has no row")
            elif upper in ALLOWED[lower] or lower == upper:
                faults.append(f"layer table: {upper} and {lower} may include each other")
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".hpp") or not path.is_file():
            continue
        relative = pathlib.PurePosixPath(path.relative_to(src).as_posix())
        here = folder_of(relative)
        if here not in ALLOWED:
            faults.append(f"{relative}: folder {here} has no row in the layer table")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = pathlib.PurePosixPath(match.group(1))
            if len(target.parts) == 1:
                # A header beside the file: only the simulator names its headers this way.
                if (path.parent / target).is_file():
                    continue
                faults.append(f"{relative}:{number}: {target} is no header of its folder")
                continue
            there = folder_of(target)
            if there != here and there not in ALLOWED[here]:
                faults.append(f"{relative}:{number}: {here} may not include {target}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
