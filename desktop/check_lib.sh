# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the checks of an installation share: a skip where a checking tool is missing, a folder
# that goes away with the check, and failures noted as they come, so that one run reports them
# all. Sourced; ends with `exit "$failed"`.

# Skips the check (exit status 77) unless every tool named is installed.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
