#!/bin/sh
# Characters typed on a real X display reach the demo's edit as the keyboard gives them: signs
# that a US key map would not type where they are, letters beyond ASCII in Windows-1252, and
# none for Alt with a letter, which is a mnemonic.
#   demo_typing_test.sh UICTL DEMO
set -u
UICTL=$1 DEMO=$2
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (Debian packages xvfb and xdotool)"
        exit 77
    fi
done
. "$(dirname "$0")/demo_test_lib.sh"

xvfb_pid=
stop_xvfb() {
    cleanup
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap stop_xvfb EXIT

# poll [TRIES] COMMAND...: runs the command until it succeeds, every 50 ms, ten seconds at most.
poll() {
    tries=200
    case $1 in [0-9]*) tries=$1; shift ;; esac
    for _ in $(seq "$tries"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
xvfb_pid=$!
poll test -s "$folder/display" || { echo "FAILED: Xvfb did not start"; exit 1; }
DISPLAY=:$(cat "$folder/display")
export DISPLAY
unset SDL_VIDEODRIVER
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

WINLITE_AUTOMATION=$socket "$DEMO" >"$folder/stdout" 2>"$folder/stderr" &
demo_pid=$!
demo=$(window "Winlite Demo")
[ -n "$demo" ] || { fail "the demo did not start"; finish; }
poll xdotool search --onlyvisible --name '^Winlite Demo$' || fail "no X window for the demo"
xwindow=$(xdotool search --onlyvisible --name '^Winlite Demo$' | head -1)
# No window manager runs, so the demo's window takes the focus directly.
xdotool windowfocus "$xwindow"
has_focus() { [ $(($(xdotool getwindowfocus))) -eq $((xwindow)) ]; }
poll has_focus || fail "the demo did not get the keyboard"
ui "idle" >/dev/null
expect "the name entry has the focus" "1 1 1" "$(control_flags "$demo" 102)"

entry() { control_text "$demo" 102; }
# The entry is in capitals (the é may be one too).
shows() { entry | grep -qx "$1"; }
# type_until TEXT PATTERN: types the text until the entry matches the pattern. xdotool types a sign
# that no key of the server's map carries through a spare key that it maps for the moment, so
# the character comes only from the display's text input; when the program reads the key only
# after xdotool has taken the mapping back, the key types nothing and is typed again.
type_until() {
    for _ in 1 2 3; do
        xdotool type "$1"
        poll 40 shows "$2" && return 0
    done
    fail "after typing $1 the entry shows $(entry)"
}
type_until 'c' '"C"'
type_until ':' '"C:"'
type_until '\' '"C:\\\\"'
type_until 'é' '"C:\\\\\\x[CE]9"'
xdotool key alt+z
type_until '€' '"C:\\\\\\x[CE]9\\x80"'
type_until 'x' '"C:\\\\\\x[CE]9\\x80X"'
ui "key $demo Escape" >/dev/null
wait_for_exit || fail "the demo did not end on Escape"
finish
