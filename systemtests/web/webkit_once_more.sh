#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test of the page in WebKit, and once more from the start where WebKit's own web process
# crashed in it: WebKitGTK's JavaScriptCore now and then dies of a segfault in the thread of a
# page's service worker, a fault of the browser's that no page can cause or mend. Any other
# failure, and a second crash, stand.
# Usage: webkit_once_more.sh TEST [ARGUMENTS...]
set -uo pipefail
said=$(mktemp)
trap 'rm -f "$said"' EXIT
"$@" 2>&1 | tee "$said"
status=${PIPESTATUS[0]}
if [[ $status -ne 0 && $status -ne 77 ]] && grep -q "WebProcess CRASHED" "$said"; then
    echo "WebKit's web process crashed, which is the browser's fault: the test once more"
    "$@"
    status=$?
fi
exit "$status"
