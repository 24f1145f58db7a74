#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes tavendor-table's reading of its arguments and its quoting of them for SECONDS (600
# unless given), under libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer, and prints
# the runs and the coverage. Builds the target with clang in FUZZ_BUILD_DIR (build-fuzz), whose
# corpus grows from run to run; the seeds beside this script stay as they are. A fault found
# ends it with status 1, the arguments at fault in the log and the input in the build folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-600}
build=${FUZZ_BUILD_DIR:-$here/../build-fuzz}

# A build without clang's tools (a Debian package's, say) skips it, as ctest counts status 77.
for tool in clang++ ninja llvm-profdata-14 llvm-cov-14; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)" >&2
        exit 77
    fi
done

CXX=clang++ cmake -S "$here/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DTAVENDOR_FUZZ=ON >/dev/null
cmake --build "$build" --target table_request_fuzz table_request_coverage >/dev/null

corpus=$build/table_request_corpus
log=$build/table_request_fuzz.log
mkdir -p "$corpus"
if ! "$build/tools/table_request_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -dict="$here/table_request_fuzz.dict" -artifact_prefix="$build/" \
    "$corpus" "$here/table_request_fuzz_seeds" >"$log" 2>&1; then
    grep -A3 '^arguments:' "$log" >&2 || tail -n 30 "$log" >&2
    echo "table_request_fuzz found a fault; the log is $log" >&2
    exit 1
fi
# libFuzzer's last line of progress, e.g. "#52100 DONE cov: 700 ft: 2800 corp: 600/14Kb ...":
# edges and features covered, and the corpus that covers them; the edges are those of the whole
# target, the model and Qt's inline code included.
done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)
edges=$(sed -nE 's/^INFO: Loaded [0-9]+ modules? +\(([0-9]+) inline 8-bit counters\).*/\1/p' "$log")
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
read -r cov ft corp < <(
    sed -E 's/.* cov: ([0-9]+) ft: ([0-9]+) corp: ([^ ]+).*/\1 \2 \3/' <<<"$done_line")
# What of the code under test the corpus reaches, in lines and branches.
profile=$build/table_request.profraw
LLVM_PROFILE_FILE=$profile "$build/tools/table_request_coverage" -runs=0 "$corpus" >/dev/null 2>&1
llvm-profdata-14 merge -o "$build/table_request.profdata" "$profile"
read -r lines lines_missed lines_cover branches branches_missed branches_cover < <(
    llvm-cov-14 report "$build/tools/table_request_coverage" \
        -instr-profile="$build/table_request.profdata" "$here/table_request.cpp" |
        awk '$1 ~ /table_request\.cpp$/ { print $8, $9, $10, $11, $12, $13 }')
echo "table_request_fuzz: $runs runs in $seconds s; libFuzzer's coverage $cov of $edges edges" \
    "($ft features), corpus $corp inputs/bytes; table_request.cpp:" \
    "$((lines - lines_missed)) of $lines lines ($lines_cover)," \
    "$((branches - branches_missed)) of $branches branches ($branches_cover)"
