#!/bin/sh
# Without a display to open, the game says so and ends with status 1 instead of running unseen.
#   no_display_test.sh DIALWD
set -u
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER WINLITE_AUTOMATION="$folder/ui.sock" \
    timeout 10 "$1" >"$folder/stdout" 2>"$folder/stderr"
status=$?
failures=0
[ "$status" -eq 1 ] || { echo "FAILED: the game ended with status $status"; failures=1; }
[ "$(cat "$folder/stderr")" = "dialwd: cannot open a display" ] ||
    { echo "FAILED: the game said: $(cat "$folder/stderr")"; failures=1; }
[ ! -e "$folder/ui.sock" ] || { echo "FAILED: the game served automation"; failures=1; }
[ "$failures" -eq 0 ] && echo "all checks passed"
exit "$failures"
