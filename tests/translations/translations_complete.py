#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a text shown to a user has no finished English translation: for each catalog of
the table, lupdate collects the texts of its source folders afresh, and every one of them must
have an entry in the committed .ts whose translation is neither empty nor unfinished and keeps
the %1..%9 of its source (a lost one would drop a value from the message). lupdate reads the
headers through src/, so that tr() in a window's code has its class's full name as context.

Usage: translations_complete.py [--lupdate PATH] [--catalog NAME.ts=FOLDER,FOLDER ...] SOURCE_TOP
SOURCE_TOP holds translations/ and src/; --catalog replaces the table (the checker's own test).
Exit status 77 (skipped) when lupdate is not installed."""

import argparse

import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# catalog (under translations/): the source folders (under src/) whose texts it translates.
CATALOGS = {
    "quentaro95_en.ts": ["ui", "app/meter"],
    "quentaro_logic_en.ts": ["core", "platform", "regional", "settings", "tariff", "state", "records", "clock",
                             "tools", "startup", "locale"],
    "quentaro_en.ts": ["app/cli"],
    "ravemo32_en.ts": ["simulator"],
}

PLACEHOLDER = re.compile(r"%([1-9])")


def find_lupdate(given):
    if given:
        return given if shutil.which(given) else None
    for candidate in ("lupdate", "/usr/lib/qt6/bin/lupdate"):
        if shutil.which(candidate):
            return shutil.which(candidate)
    return None


def messages(ts_path):
    """(context, source, comment) -> the <translation> element, for every message of a .ts."""
    found = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name", default="")
        for message in context.iter("message"):
            key = (name, message.findtext("source", default=""), message.findtext("comment", default=""))
            found[key] = message.find("translation")
    return found


def translation_texts(translation):
    """The texts of a translation: one, or one per plural form."""
    forms = translation.findall("numerusform")
    if forms:
        return [form.text or "" for form in forms]
    return [translation.text or ""]


def fault_of(source, translation):
    if translation is None:
        return "no translation"
    if translation.get("type") in ("unfinished", "vanished", "obsolete"):
        return "translation unfinished"
    texts = translation_texts(translation)
    if any(not text.strip() for text in texts):
        return "translation empty"
    wanted = set(PLACEHOLDER.findall(source))
    for text in texts:
        if set(PLACEHOLDER.findall(text)) != wanted:
            return f"placeholders {sorted(wanted)} of the source, {sorted(set(PLACEHOLDER.findall(text)))} in the translation"
    return None


def check_catalog(top, lupdate, catalog, folders, work):
    committed_path = top / "translations" / catalog
    if not committed_path.is_file():
        return [f"{catalog}: the file is missing"]
    fresh_path = work / catalog
    sources = [str(top / "src" / folder) for folder in folders]
    result = subprocess.run(
        [lupdate, "-silent", "-locations", "none", "-no-obsolete", "-tr-function-alias", "translate+=Tr",
         "-extensions", "cpp,hpp", "-I", str(top / "src"), "-source-language", "de_DE", "-target-language", "en_US", *sources,
         "-ts", str(fresh_path)],
        capture_output=True, text=True)
    if result.returncode != 0 or not fresh_path.is_file():
        return [f"{catalog}: lupdate failed: {result.stderr.strip()}"]
    committed = messages(committed_path)
    faults = []
    for key in sorted(messages(fresh_path)):
        context, source, comment = key
        fault = fault_of(source, committed.get(key))
        if fault:
            where = f"{context}" + (f" ({comment})" if comment else "")
            faults.append(f"{catalog}: {where}: {source!r}: {fault}")
    return faults


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--lupdate")
    parser.add_argument("--catalog", action="append", default=[])
    parser.add_argument("top")
    args = parser.parse_args()
    top = pathlib.Path(args.top).resolve()
    catalogs = CATALOGS
    if args.catalog:
        catalogs = {}
        for row in args.catalog:
            name, _, folders = row.partition("=")
            catalogs[name] = folders.split(",")
    lupdate = find_lupdate(args.lupdate)
    if lupdate is None:
        print("lupdate is not installed (Debian: qt6-l10n-tools): skipped")
        return 77
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for catalog, folders in catalogs.items():
            faults += check_catalog(top, lupdate, catalog, folders, pathlib.Path(work))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} texts without a finished English translation")
        return 1
    print("every text has its English translation")
    return 0


if __name__ == "__main__":
    sys.exit(main())
