#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks reuse-lint.sh on copies of the source tree: it passes whatever build folders and git
# data sit in the tree, and fails when a file lacks its licence, even in a folder that only
# looks like a build folder.
# Usage: reuse_lint_test.sh [SOURCE_DIR]   (exit status 77: reuse is not installed)
set -euo pipefail

here=$(dirname "$(realpath "$0")")
source=$(realpath "${1:-$here/..}")
command -v reuse >/dev/null || { echo "SKIP: reuse is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source-path=SCRIPTDIR source=cases-lib.sh
. "$here/cases-lib.sh"

# A fresh copy of the source files, as git archive would give them.
fresh_tree() {
    rm -rf "$work/tree"
    mkdir "$work/tree"
    tar -C "$source" --exclude=.git --exclude-tag-all=CMakeCache.txt -cf - . |
        tar -C "$work/tree" -xf -
}
# A configured build folder as CMake and Ninja leave it: none of it carries a licence.
build_folder() {
    mkdir -p "$1/app"
    echo '# This is the CMakeCache file.' >"$1/CMakeCache.txt"
    printf '# ninja log v5\n' >"$1/.ninja_log"
    printf '\0\1\2' >"$1/.ninja_deps"
    printf '\177ELF' >"$1/app/tavendor"
}
# The check on the copy; where it fails, it names each file at fault as it is in the tree.
lint() {
    "$here/reuse-lint.sh" "$work/tree"
}

# Without this, every failure below would prove nothing.
fresh_tree
case_passes "the source files alone" lint

fresh_tree
build_folder "$work/tree/build"
build_folder "$work/tree/build-sanitize"
build_folder "$work/tree/out/windows"
case_passes "with build folders in the tree, whatever their names" lint

fresh_tree
mkdir -p "$work/tree/.git/objects"
printf 'ref: refs/heads/main\n' >"$work/tree/.git/HEAD"
printf '\0' >"$work/tree/.git/index"
case_passes "a git checkout's .git folder" lint
rm -rf "$work/tree/.git"
echo 'gitdir: /elsewhere/.git/worktrees/tree' >"$work/tree/.git"
case_passes "a git worktree's .git file" lint

fresh_tree
sed -i '/SPDX-/d' "$work/tree/app/main.cpp"
case_fails "a source file without its licence header" -xF "* app/main.cpp" lint

fresh_tree
build_folder "$work/tree/build"
echo 'int answer = 42;' >"$work/tree/throw/answer.cpp"
case_fails "a new file without a header beside a build folder" -xF "* throw/answer.cpp" lint

# Only a CMakeCache.txt makes a build folder: sources in a folder named like one are checked.
fresh_tree
mkdir "$work/tree/build"
echo 'int answer = 42;' >"$work/tree/build/answer.cpp"
case_fails "a file without a header in a folder that is no build folder" -xF \
    "* build/answer.cpp" lint

# A build in the source folder itself would leave nothing to check, and must not pass for that.
fresh_tree
build_folder "$work/tree"
sed -i '/SPDX-/d' "$work/tree/app/main.cpp"
case_fails "a build in the source folder itself" -xF \
    "FAIL: $work/tree holds a build (CMakeCache.txt); build in a folder of its own" lint

exit "$failed"
