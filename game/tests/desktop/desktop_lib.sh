# Helpers for the tests of the game on a real X display under a window manager, sourced by each
# script after setting DIALWD, UICTL and WORDS (a word file). Each test starts its own Xvfb on a
# free display and an openbox on it, and waits for both; everything it started ends with it.

for tool in Xvfb openbox xdotool xprop xwininfo wmctrl; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (Debian packages xvfb, openbox, xdotool, x11-utils, wmctrl)"
        exit 77
    fi
done

failures=0
game_pid=
openbox_pid=
xvfb_pid=
folder=$(mktemp -d)
socket=$folder/ui.sock
unset SDL_VIDEODRIVER WINLITE_AUTOMATION WINLITE_SCALE WAYLAND_DISPLAY
# In sanitizer builds, the X11 driver's system libraries keep memory until the end.
LSAN_OPTIONS="suppressions=$(dirname "$0")/../../../platform/automation/demo/tests/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

# Ends the game, openbox and the server, for a test that starts another desktop.
cleanup_desktop() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
    # Waiting for the server to end frees its display number for the next test.
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    game_pid= openbox_pid= xvfb_pid=
    rm -f "$folder/display"
}

cleanup() {
    cleanup_desktop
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

# Runs the command until it succeeds, ten seconds at most; answers whether it did.
poll() {
    for _ in $(seq 200); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}

has_window_manager() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

# start_desktop [XVFB OPTION...]: a server (1024 x 768 unless the options say otherwise) with
# openbox on it.
start_desktop() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "$@" 3>"$folder/display" 2>"$folder/xvfb.log" &
    xvfb_pid=$!
    poll test -s "$folder/display" || { echo "FAILED: Xvfb did not start"; cat "$folder/xvfb.log"; exit 1; }
    DISPLAY=:$(cat "$folder/display")
    export DISPLAY
    openbox --sm-disable >"$folder/openbox.log" 2>&1 &
    openbox_pid=$!
    poll has_window_manager || { echo "FAILED: openbox did not start"; cat "$folder/openbox.log"; exit 1; }
}

# start_game [VARIABLE=VALUE...]: the game from a program folder of its own, serving automation.
start_game() {
    mkdir -p "$folder/program" "$folder/config"
    cp "$DIALWD" "$folder/program/dialwd"
    cp "$WORDS" "$folder/program/dialwd.dat"
    env WINLITE_AUTOMATION="$socket" XDG_CONFIG_HOME="$folder/config" "$@" \
        "$folder/program/dialwd" >"$folder/stdout" 2>"$folder/stderr" &
    game_pid=$!
}

ui() {
    "$UICTL" "$socket" "$@"
}

# The automation handle of the window with this caption, once it exists.
handle_of() {
    ui --wait-window "$1" 10 | cut -d' ' -f1
}

# The automation line of a window: "HANDLE CLASS ENABLED VISIBLE ACTIVE X Y W H CAPTION".
window_line() {
    ui windows | awk -v h="$1" '$1 == h'
}

# The X window that shows the caption, once it is mapped.
x_window() {
    poll xdotool search --onlyvisible --name "^$1\$" || return 1
    xdotool search --onlyvisible --name "^$1\$" | head -1
}

# The value of an X property of a window, without its name.
property() {
    xprop -id "$1" "$2" | sed 's/^[^=]*= *//; s/^[^:]*: *//'
}

# "X Y W H" of a window's client area on the screen, as the X server has it.
x_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                             /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# Whether the window shows the given word among the values of an X property.
has_value() {
    property "$1" "$2" | tr -d ' ' | tr ',' '\n' | grep -qx "$3"
}

lacks_value() {
    ! has_value "$@"
}

# The topmost window in the window manager's stacking order.
topmost() {
    xprop -root _NET_CLIENT_LIST_STACKING | awk '{ print $NF }'
}

# Whether `topmost` is the window (X ids compared as numbers).
is_topmost() {
    [ $(($(topmost))) -eq $(($1)) ]
}

finish() {
    if [ "$failures" -ne 0 ]; then
        for log in stderr openbox.log; do
            [ -s "$folder/$log" ] && { echo "--- $log:"; cat "$folder/$log"; }
        done
    fi
    [ "$failures" -eq 0 ] && echo "all checks passed"
    exit "$failures"
}
