#!/bin/sh
# Prints the windowing layer's numbers: one full repaint of the 562 x 342 demo dialog, and
# the demo's time from process start to its first frame on the offscreen display.
#   bench/ui_bench.sh [BUILD_FOLDER [BENCHMARK_OPTIONS...]]
set -eu
build=${1:-build}
if [ $# -gt 0 ]; then shift; fi
bench=$build/bench/ui_bench
[ -x "$bench" ] || { echo "build the target ui_bench first: cmake --build $build --target ui_bench" >&2; exit 2; }
"$bench" "$@"
