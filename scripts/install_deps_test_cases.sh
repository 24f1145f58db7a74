#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks install_deps_test.py on a small made-up project whose one test runs a script that
# calls programs in the ways the real tests do: directly, behind timeout and wait_for, from a
# sourced file, from Python, with an empty quoted argument, and imports a Python module from a
# module of its own in a folder beside its own. With every package listed the check
# passes; without any one of them it fails and names what is missing.
# Usage: install_deps_test_cases.sh   (exit status 77: what the check needs is not installed)
set -euo pipefail

here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source-path=SCRIPTDIR source=cases-lib.sh
. "$here/cases-lib.sh"

src=$work/src
mkdir -p "$src/scripts" "$src/checks" "$work/build"
# The made-up install-deps.sh lists what the file beside it says.
cat >"$src/scripts/install-deps.sh" <<'END'
#!/bin/sh
cat "$(dirname "$0")/packages"
END
cat >"$src/checks/x_test.sh" <<'END'
#!/bin/bash
set -euo pipefail
here=$(dirname "$0")
source "$here/helper.sh"
timeout 5 xrdb -query
wait_for 5 xdotool getmouselocation
xdotool search --name '' ""
/usr/bin/python3 "$here/hands.py"
END
cat >"$src/checks/helper.sh" <<'END'
wait_for() {
    shift
    "$@"
}
alive() { ps -p "$1"; }
END
cat >"$src/checks/hands.py" <<'END'
import subprocess
import sys
sys.path.insert(0, "../harness")
from screen import SCREEN
subprocess.run(["xwininfo", "-root"], check=True)
END
mkdir "$src/harness"
cat >"$src/harness/screen.py" <<'END'
import Xlib.display
SCREEN = Xlib.display.Display().screen()
END
chmod +x "$src/scripts/install-deps.sh" "$src/checks/x_test.sh"
echo "add_test(x_test \"$src/checks/x_test.sh\")" >"$work/build/CTestTestfile.cmake"

all=(x11-xserver-utils xdotool procps python3 python3-xlib x11-utils)
check() {
    printf '%s\n' "$@" >"$src/scripts/packages"
    "$here/install_deps_test.py" "$src" "$work/build"
}

case_passes "with every package listed" check "${all[@]}"

# Fails without the package, naming what the test calls from it.
fails_without() {
    local package=$1 needed=$2 how=$3 others=()
    for listed in "${all[@]}"; do
        [[ $listed == "$package" ]] || others+=("$listed")
    done
    case_fails "without $package, which $how" -E "^FAIL: (the Python module )?$needed " \
        check "${others[@]}"
}
fails_without x11-xserver-utils xrdb "has xrdb, called behind timeout"
fails_without xdotool xdotool "has xdotool, called behind wait_for"
fails_without procps ps "has ps, called in a sourced file"
fails_without x11-utils xwininfo "has xwininfo, run from Python"
fails_without python3-xlib Xlib "has the Python module Xlib, imported by a module of the tree's own"

echo 'tavendor-no-such-tool --help' >>"$src/checks/helper.sh"
case_fails "for a program that is not installed" -E \
    '^FAIL: tavendor-no-such-tool, .* is not installed' check "${all[@]}"

exit "$failed"
