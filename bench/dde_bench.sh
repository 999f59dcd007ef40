#!/bin/sh
# Prints the DDE layer's numbers: execute round trips (connect, execute, acknowledgement,
# disconnect) per second, and a windowed program's wake-ups per second while a transaction
# waits for a server that never answers (with automation on, on the offscreen display).
#   bench/dde_bench.sh [BUILD_FOLDER [BENCHMARK_OPTIONS...]]
set -eu
build=${1:-build}
if [ $# -gt 0 ]; then shift; fi
bench=$build/bench/dde_bench
[ -x "$bench" ] || { echo "build the target dde_bench first: cmake --build $build --target dde_bench" >&2; exit 2; }
SDL_VIDEODRIVER=offscreen "$bench" "$@"
