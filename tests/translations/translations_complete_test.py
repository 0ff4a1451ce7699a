#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The completeness check on a fixture that marks texts each way the program does (tr,
QCoreApplication::translate, QT_TRANSLATE_NOOP, Tr) with each fault it must find. A checker whose
lupdate call stopped seeing texts would pass every catalog; here it must report exactly these.

Usage: translations_complete_test.py CHECKER FIXTURE_TOP"""

import subprocess
import sys

EXPECTED = [
    "window_en.ts: Logik: 'Kein Tarif für %1 am %2': placeholders ['1', '2'] of the source, ['1'] in the translation",
    "window_en.ts: Window: 'Fehlt ganz': no translation",
    "window_en.ts: Window: 'Leer': translation empty",
    "window_en.ts: Window: 'Unfertig': translation unfinished",
]


def main():
    checker, fixture = sys.argv[1], sys.argv[2]
    result = subprocess.run([sys.executable, checker, "--catalog", "window_en.ts=window", fixture],
                            capture_output=True, text=True)
    if result.returncode == 77:
        print(result.stdout.strip())
        return 77
    reported = [line for line in result.stdout.splitlines() if line.startswith("window_en.ts:")]
    if result.returncode != 1 or reported != EXPECTED:
        print(f"exit status {result.returncode}, wanted 1; the checker said:\n{result.stdout}{result.stderr}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
