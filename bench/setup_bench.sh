#!/bin/sh
# Prints the installer's time from process start to its first frame on the offscreen
# display, beside a bare SDL window's (goal: within 2x).
#   bench/setup_bench.sh [BUILD_FOLDER [BENCHMARK_OPTIONS...]]
set -eu
build=${1:-build}
if [ $# -gt 0 ]; then shift; fi
bench=$build/bench/setup_bench
[ -x "$bench" ] || { echo "build the target setup_bench first: cmake --build $build --target setup_bench" >&2; exit 2; }
"$bench" "$@"
