#!/bin/sh
# Prints the group stage's times for groups of 500 and 1,000 items: a real progman (the build's,
# or the one given) driven through the DDE client as setup drives it, one conversation a
# command, with the installer as the items' program (it carries an icon).
#   bench/group_stage_bench.sh [BUILD_FOLDER [PROGMAN [N...]]]
set -eu
build=${1:-build}
if [ $# -gt 0 ]; then shift; fi
progman=${1:-$build/platform/progman/progman}
if [ $# -gt 0 ]; then shift; fi
bench=$build/bench/group_stage_bench
[ -x "$bench" ] || { echo "build the target group_stage_bench first: cmake --build $build --target group_stage_bench" >&2; exit 2; }
WINLITE_BUILD_SERVICES=0 "$bench" "$(realpath "$progman")" "$build/setup/setup" "$@"
