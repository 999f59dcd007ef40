#!/bin/sh
# Prints the installer's copy stage on 2,000 and on 4,000 plain files of 4 KiB, from OK in
# the directory dialog to the box after the copy, beside cp -r of the same files (goals: 2,000
# files within 3x of cp -r, and 4,000 within 2.2x the time of 2,000).
#   bench/setup_many_files.sh [BUILD_FOLDER [COUNT... --runs=N]]
set -eu
build=${1:-build}
if [ $# -gt 0 ]; then shift; fi
bench=$build/bench/setup_many_files
[ -x "$bench" ] || { echo "build the target setup_many_files first: cmake --build $build --target setup_many_files" >&2; exit 2; }
"$bench" "$@"
