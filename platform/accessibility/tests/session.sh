#!/usr/bin/env bash
# Runs a command in a private desktop session of its own, as a screen reader user has one: an
# X server (Xvfb) with a window manager (openbox), a D-Bus session bus and the accessibility
# bus with its registry. Nothing of the caller's session reaches it.
#
#     session.sh COMMAND [ARGUMENT...]
#
# The command finds the session through DISPLAY and DBUS_SESSION_BUS_ADDRESS, and a folder of
# its own in SESSION_FOLDER. Answers the command's exit status.
set -euo pipefail

folder=$(mktemp -d)
pids=()
cleanup() {
  local status=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$folder"
  exit "$status"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
pids+=($!)
for _ in $(seq 200); do [ -s "$folder/display" ] && break; sleep 0.05; done
[ -s "$folder/display" ] || { echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2; exit 1; }

export DISPLAY=:$(head -n1 "$folder/display")
export HOME=$folder/home XDG_RUNTIME_DIR=$folder/run XDG_CONFIG_HOME=$folder/config
export XDG_DATA_HOME=$folder/data XDG_CACHE_HOME=$folder/cache SESSION_FOLDER=$folder
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS NO_AT_BRIDGE WINLITE_AUTOMATION
export SDL_VIDEODRIVER=x11

openbox --sm-disable >"$folder/openbox.log" 2>&1 &
pids+=($!)
# A window shown before the window manager has taken the screen may never be mapped.
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.05
done

# Inside the session bus: the accessibility bus, waited for, then the command.
inner='
set -e
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$SESSION_FOLDER/launcher.log" 2>&1 &
launcher=$!
for _ in $(seq 200); do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
       org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"; then
    break
  fi
  sleep 0.05
done
status=0
"$@" || status=$?
kill "$launcher" 2>/dev/null || true
exit "$status"
'
dbus-run-session -- bash -c "$inner" session "$@"
