#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every file of the source tree states its licence and copyright, with reuse. It
# lints a copy without .git and without build folders (any folder holding a CMakeCache.txt, and
# scripts/debian-check.sh's build-debian/), so that a git checkout, a tree from git archive and
# an unpacked tarball give the same answer, with the build folder inside the tree or not.
# Usage: reuse-lint.sh [SOURCE_DIR]   (the folder above this script unless told; exit status 77:
# reuse is not installed)
set -euo pipefail

source=$(realpath "${1:-$(dirname "$0")/..}")
command -v reuse >/dev/null || { echo "SKIP: reuse is not installed"; exit 77; }
# Built in the source folder itself, the build's files cannot be told from the sources.
if [[ -e $source/CMakeCache.txt ]]; then
    echo "FAIL: $source holds a build (CMakeCache.txt); build in a folder of its own" >&2
    exit 1
fi

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
tar -C "$source" --exclude=.git --exclude-tag-all=CMakeCache.txt --exclude=./build-debian -cf - . |
    tar -C "$copy" -xf -
# reuse asks git which files to skip; a copy that happens to lie inside some checkout must not
# take that checkout's rules. From inside the copy it names files as they are in the tree.
cd "$copy"
GIT_CEILING_DIRECTORIES=$(dirname "$copy") reuse --root . lint
