#!/bin/sh
# The client against the stand-in program: waiting for a window that comes late, requests
# answered in order, exit codes, and the program ending on a click.
set -u
uictl=$1
program=$2
folder=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$folder"' EXIT
socket=$folder/ui.sock
failures=0

check() {  # check NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAILED: $1"; echo "  expected: $2"; echo "  actual:   $3"
        failures=$((failures + 1))
    fi
}

"$program" "$socket" &
pid=$!

line=$("$uictl" "$socket" --wait-window 'Demo "box"' 10)
check "wait-window exit code" 0 $?
check "wait-window line" '7 messagebox 1 1 1 100 80 300 120 "Demo \"box\""' "$line"

out=$("$uictl" "$socket" 'controls 7' 'type 3 "HI"' idle)
check "requests exit code" 0 $?
check "controls line" '1 defbutton 1 1 1 110 80 80 28 "OK"' "$out"

err=$("$uictl" "$socket" 'click 3 102' 'click 9 1' 'controls 3' 2>&1 >/dev/null)
check "failed requests exit code" 1 $?
check "failed requests messages" 'uictl: click 3 102: error disabled
uictl: click 9 1: error no such window' "$err"

"$uictl" "$socket" --wait-window "Nobody" 0 2>/dev/null
check "missing window exit code" 1 $?

"$uictl" "$socket" 'click 7 1'
check "click exit code" 0 $?
wait "$pid"
check "program ends on OK" 0 $?

"$uictl" "$socket" windows 2>/dev/null
check "no program exit code" 2 $?
[ -e "$socket" ] && { echo "FAILED: socket left behind"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "uictl: all checks passed"
exit "$failures"
