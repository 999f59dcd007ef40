#!/usr/bin/env bash
# Inside a private session (../tests/session.sh): Orca with its debug log, then the installer
# opened, its Setup button pressed, Tab pressed and the emptied entry refused; prints what Orca
# spoke at each step.
#
#     orca_steps.sh BUILD_FOLDER

set -euo pipefail
build=$1
dist=$SESSION_FOLDER/dist
mkdir -p "$dist" "$SESSION_FOLDER/c" "$XDG_CONFIG_HOME/winlite"
cp "$build/setup/setup" "$dist/"
printf "[Setup]\r\nCaption=Demo Setup\r\nMainDialogText=Setup will copy 3 files.\r\nDefaultDirectory=ACME\\\\APP\r\nDirectoryPrompt=Where shall it go?\r\n" >"$dist/SETUP.INI"
echo "C=$SESSION_FOLDER/c" >"$XDG_CONFIG_HOME/winlite/drives"
log=$SESSION_FOLDER/orca.log

orca --replace --disable speech --debug-file "$log" >"$SESSION_FOLDER/orca.out" 2>&1 &
orca=$!
# Orca is ready once it has registered with the accessibility bus.
for _ in $(seq 300); do grep -q "EVENT MANAGER: Activated" "$log" 2>/dev/null && break; sleep 0.1; done
sleep 1

# Orca's log is written in blocks, so what it spoke is sorted by its time stamps at the end.
steps=()
step() { steps+=("$(date +%H:%M:%S.%N | cut -c1-15) $1"); }
settle() { sleep 4; }

step "The main dialog opens"
(cd "$dist" && exec ./setup) &
setup=$!
xdotool search --sync --onlyvisible --name "^Demo Setup\$" >/dev/null
settle

step "Alt+S: the Setup button opens the directory dialog"
xdotool key --clearmodifiers alt+s
settle

step "Tab: from the drive list to the entry"
xdotool key --clearmodifiers Tab
settle

step "BackSpace, then Enter: the emptied entry is refused in a message box"
xdotool key --clearmodifiers BackSpace
sleep 1
xdotool key --clearmodifiers Return
settle
step "end"
# Orca writes its log in blocks and loses the last one when it is ended: keys that it logs at
# length push what it spoke out to the file.
for _ in $(seq 6); do xdotool key --clearmodifiers shift; sleep 0.3; done
sleep 1

kill "$setup" 2>/dev/null || true
sleep 0.5
kill -9 "$setup" 2>/dev/null || true
kill "$orca" 2>/dev/null || true
sleep 1
kill -9 "$orca" 2>/dev/null || true
wait 2>/dev/null || true
[ -z "${ORCA_LOG_COPY:-}" ] || cp "$log" "$ORCA_LOG_COPY"  # for a closer look

for ((i = 0; i + 1 < ${#steps[@]}; i++)); do
  from=${steps[i]%% *}
  to=${steps[i + 1]%% *}
  echo
  echo "== ${steps[i]#* }"
  grep -o "^[0-9:.]* - SPEECH OUTPUT: .*" "$log" |
    awk -v from="$from" -v to="$to" '$1 >= from && $1 < to { sub(/^[0-9:.]* - SPEECH OUTPUT: /, ""); sub(/\{.established.: False\}$/, ""); print }'
done
