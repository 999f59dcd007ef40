#!/bin/sh
# Prints the longest time the installer's window leaves an automation request unanswered while
# one file of 768 MiB expands (goal: 100 ms), beside the time the file takes.
#   bench/setup_long_file.sh [BUILD_FOLDER]
set -eu
build=${1:-build}
bench=$build/bench/setup_long_file_bench
[ -x "$bench" ] || { echo "build the target setup_long_file_bench first: cmake --build $build --target setup_long_file_bench" >&2; exit 2; }
"$bench"
