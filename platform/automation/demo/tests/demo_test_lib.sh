# Helpers for the demo's tests, sourced by each script after setting UICTL and DEMO.
# The demo runs as its own process on the offscreen driver, serving automation on a socket
# in a private temporary folder that goes away with the test.

failures=0
demo_pid=
folder=$(mktemp -d)
socket=$folder/ui.sock

cleanup() {
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
    rm -rf "$folder"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# expect NAME EXPECTED ACTUAL
expect() {
    [ "$2" = "$3" ] || fail "$1
  expected: $2
  actual:   $3"
}

start_demo() {
    SDL_VIDEODRIVER=offscreen WINLITE_AUTOMATION=$socket "$DEMO" >"$folder/stdout" 2>"$folder/stderr" &
    demo_pid=$!
}

ui() {
    "$UICTL" "$socket" "$@"
}

# The handle of the window with this caption, once it exists.
window() {
    ui --wait-window "$1" 10 | cut -d' ' -f1
}

# The line of control ID of window HANDLE.
control() {
    ui "controls $1" | awk -v id="$2" '$1 == id'
}

# The quoted text at the end of a control line.
control_text() {
    control "$1" "$2" | sed 's/^[^"]*//'
}

# The flags of control ID of window HANDLE: "ENABLED VISIBLE FOCUSED".
control_flags() {
    control "$1" "$2" | awk '{ print $3, $4, $5 }'
}

# The middle of window HANDLE on the screen: "X Y".
window_centre() {
    ui windows | awk -v h="$1" '$1 == h { print int($6 + $8 / 2), int($7 + $9 / 2) }'
}

# Whether the demo ends within ten seconds; sets demo_status.
wait_for_exit() {
    for _ in $(seq 100); do
        if ! kill -0 "$demo_pid" 2>/dev/null; then
            wait "$demo_pid"
            demo_status=$?
            demo_pid=
            return 0
        fi
        sleep 0.1
    done
    return 1
}

finish() {
    if [ "$failures" -ne 0 ] && [ -s "$folder/stderr" ]; then
        echo "--- the demo's stderr:"
        cat "$folder/stderr"
    fi
    [ "$failures" -eq 0 ] && echo "all checks passed"
    exit "$failures"
}
