#!/bin/sh
# The demo on a real X display: its window appears with its caption and Alt+F4 ends it.
# Starts its own Xvfb on a free display.
#   demo_xvfb_smoke.sh DEMO
set -u
DEMO=$1

failures=0
demo_pid=
xvfb_pid=
folder=$(mktemp -d)
cleanup() {
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
    # Waiting for the server to end frees its display number before a next run can take it;
    # otherwise that run's clients may reach the old server on its way out.
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$folder"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the given descriptor.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.1
done
[ -s "$folder/display" ] || { echo "FAILED: Xvfb did not start"; cat "$folder/xvfb.log"; exit 1; }
DISPLAY=:$(cat "$folder/display")
export DISPLAY
unset SDL_VIDEODRIVER WINLITE_AUTOMATION
# In sanitizer builds, the X11 driver's system libraries keep memory until the end.
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

"$DEMO" >"$folder/stdout" 2>"$folder/stderr" &
demo_pid=$!

window=
for _ in $(seq 200); do
    window=$(xdotool search --name '^Winlite Demo$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "FAILED: no window \"Winlite Demo\" appeared on $DISPLAY"
    kill -0 "$xvfb_pid" 2>/dev/null || echo "Xvfb has ended:"; cat "$folder/xvfb.log"
    kill -0 "$demo_pid" 2>/dev/null || echo "the demo has ended:"; cat "$folder/stderr"
    echo "windows on the display:"
    xdotool search --name '.' 2>&1 | while read -r id; do echo "  $id $(xdotool getwindowname "$id" 2>&1)"; done
    exit 1
fi
echo "window $window \"$(xdotool getwindowname "$window")\" on $DISPLAY"

# No window manager runs, so the demo's window takes the focus directly.
xdotool windowfocus "$window"
sleep 0.3
xdotool key --clearmodifiers alt+F4

for _ in $(seq 100); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$demo_pid" 2>/dev/null; then
    echo "FAILED: the demo did not end on Alt+F4"
    exit 1
fi
wait "$demo_pid"
status=$?
demo_pid=
[ "$status" -eq 0 ] || { echo "FAILED: the demo ended with status $status"; cat "$folder/stderr"; exit 1; }
echo "the demo ended on Alt+F4"
