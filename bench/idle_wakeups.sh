#!/usr/bin/env bash
# Counts how often each program wakes while it waits on an X display (Xvfb) with nothing to
# do: the context switches of all its threads (/proc/PID/task/*/status) over a quiet while,
# per second. Goals: the game about once a second (its clock), the installer's main dialog
# not at all.
#
#     bench/idle_wakeups.sh [BUILD_FOLDER [SECONDS]]     (defaults: build, 10)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-10}
for program in "$build/game/dialwd" "$build/setup/setup"; do
  [ -x "$program" ] || { echo "no $program: build the project first" >&2; exit 1; }
done

folder=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.05; done
[ -s "$folder/display" ] || { echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$folder/display")
export SDL_VIDEODRIVER=x11
unset WINLITE_AUTOMATION
export XDG_CONFIG_HOME=$folder/config XDG_RUNTIME_DIR=$folder/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

switches() {  # the context switches of all threads of process $1 so far
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

# Starts a program, waits for its window, lets it settle, prints its wake-ups per second, and
# ends it.
measure() {
  local title=$1 program=$2 pid before after
  "$program" >/dev/null 2>"$folder/$(basename "$program").log" &
  pid=$!
  xdotool search --sync --onlyvisible --name "^$title\$" >/dev/null
  sleep 2
  before=$(switches "$pid")
  sleep "$seconds"
  after=$(switches "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true  # gone before its display goes
  awk -v n=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.2f", n / s }'
}

mkdir -p "$folder/game" "$folder/dist"
cp "$build/game/dialwd" "$build/game/dialwd.dat" "$folder/game/"
cp "$build/setup/setup" "$folder/dist/"
printf '[Setup]\r\nCaption=Idle Setup\r\nMainDialogText=Waits for its user.\r\n' >"$folder/dist/SETUP.INI"

game=$(measure "Dialword 2" "$folder/game/dialwd")
setup=$(measure "Idle Setup" "$folder/dist/setup")
echo "idle wake-ups per second over $seconds s on Xvfb:"
echo "  dialwd, game dialog:  $game   (goal: about 1, its clock)"
echo "  setup, main dialog:   $setup   (goal: 0)"
