#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a copyright file in Debian's machine-readable format against the tree's REUSE data:
for every file that reuse knows (its SPDX headers, .reuse/dep5), the Files paragraph that
Debian's tools take for it (the last one that matches) must give the same licence and name the
same copyright holders, and every licence named must have its paragraph with the text.

Usage: copyright_test.py SOURCE_DIR COPYRIGHT [EXCLUDED_FOLDER...]
(the folders excluded are those the copyright file does not cover, relative to SOURCE_DIR)
Exit status 77: reuse or Debian's Python module for the format is not installed.
"""
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

try:
    from debian.copyright import Copyright, MachineReadableFormatError
except ImportError:
    print("SKIP: python3-debian is not installed")
    sys.exit(77)


def reuse_files(source, excluded):
    """File -> (licences, copyright texts), as reuse reads them from a copy of the tree without
    .git and build folders, as scripts/reuse-lint.sh lints it."""
    with tempfile.TemporaryDirectory() as copy:
        options = ["--exclude=.git", "--exclude-tag-all=CMakeCache.txt", "--exclude=./build-debian"]
        options += [f"--exclude=./{folder}" for folder in excluded]
        packed = subprocess.run(["tar", "-C", source, *options, "-cf", "-", "."],
                                capture_output=True, check=True).stdout
        subprocess.run(["tar", "-C", copy, "-xf", "-"], input=packed, check=True)
        spdx = subprocess.run(["reuse", "--root", ".", "spdx"], cwd=copy, capture_output=True,
                              text=True, check=True,
                              env={"PATH": "/usr/bin:/bin", "GIT_CEILING_DIRECTORIES": str(Path(copy).parent)}).stdout
    files = {}
    for block in spdx.split("\n\n"):
        name = re.search(r"^FileName: \./(.*)$", block, re.M)
        if not name:
            continue
        licences = re.findall(r"^LicenseInfoInFile: (.*)$", block, re.M)
        texts = re.findall(r"<text>(.*?)</text>", block, re.S)
        holders = set()
        for text in texts:
            for line in text.splitlines():
                line = re.sub(r"^\s*(SPDX-FileCopyrightText:|Copyright:?|©|\(c\))\s*", "", line)
                if line.strip():
                    holders.add(line.strip())
        files[name.group(1)] = (sorted(licences), holders)
    return files


def main():
    if not shutil.which("reuse"):
        print("SKIP: reuse is not installed")
        return 77
    source, copyright_file = sys.argv[1], Path(sys.argv[2])
    excluded = sys.argv[3:]
    try:
        with copyright_file.open(encoding="utf-8") as file:
            document = Copyright(file)
    except MachineReadableFormatError as error:
        print(f"FAIL: {copyright_file} is not in Debian's machine-readable format: {error}",
              file=sys.stderr)
        return 1
    problems = []

    stated = {paragraph.license.synopsis for paragraph in document.all_license_paragraphs()
              if paragraph.license.text.strip()}
    files = reuse_files(source, excluded)
    if not files:
        problems.append("reuse lists no files")
    for name, (licences, holders) in sorted(files.items()):
        paragraph = document.find_files_paragraph(name)
        if paragraph is None:
            problems.append(f"{name}: in no Files paragraph")
            continue
        said = paragraph.license.synopsis
        if licences != [said]:
            problems.append(f"{name}: REUSE says {' and '.join(licences) or 'nothing'}, "
                            f"{copyright_file.name} says {said}")
        if said not in stated:
            problems.append(f"{name}: no License paragraph with the text of {said}")
        # A holder as the file says it, in a header or in a text of its own that reuse finds
        # ("Copyright 2026 The Tavendor developers; GPL-3.0-or-later" in the Windows resources).
        lines = [line.strip() for line in paragraph.copyright.splitlines() if line.strip()]
        missing = {holder for holder in holders if not any(line in holder for line in lines)}
        if missing:
            problems.append(f"{name}: {copyright_file.name} lacks the copyright {', '.join(sorted(missing))}")

    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    if not problems:
        print(f"ok: {len(files)} files, each with the licence and copyright REUSE gives it")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
