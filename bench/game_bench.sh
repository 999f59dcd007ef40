#!/bin/sh
# Prints the game's numbers: the time from starting dialwd to its first frame on the
# offscreen display (goal: under 15 ms) and to its shipped words loaded (goal: under 25 ms),
# each the minimum of 30 starts, and the program's peak memory.
#   bench/game_bench.sh [BUILD_FOLDER [BENCHMARK_OPTIONS...]]
set -eu
build=${1:-build}
if [ $# -gt 0 ]; then shift; fi
bench=$build/bench/game_bench
[ -x "$bench" ] || { echo "build the target game_bench first: cmake --build $build --target game_bench" >&2; exit 2; }
words=$build/game/dialwd.dat
[ -f "$words" ] && echo "shipped words: $(wc -l < "$words") in $words"
"$bench" "$@"
