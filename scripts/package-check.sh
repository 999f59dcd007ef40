#!/usr/bin/env bash
# scripts/package-check.sh [BUILD_FOLDER]
#
# Makes the Debian package from a configured build folder (default: build), checks it with
# lintian (an error fails, warnings are shown), unpacks it into a temporary root with
# dpkg-deb -x, compares that tree with what cmake --install lays out, and uses it from there
# as a user would, in a private session (HOME, XDG folders, drive map and runtime folder of
# its own, no display):
#   - the unpacked mkdist makes a distribution, copying the unpacked installer;
#   - the game's distribution, share/winlite/dist/dialwd/setup, installs the game on C:,
#     driven through its automation socket by the unpacked winlite-uictl, while the unpacked
#     progman, started from its activation file found through XDG_DATA_DIRS, makes the menu
#     entry;
#   - the game, started from that entry, opens its help in the viewer installed beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

fail() {
  echo "package-check: $*" >&2
  exit 1
}

# The processes of the check's programs, started or found by their executable; those still
# running are ended when the check ends.
started_pids=()
work=$(mktemp -d /tmp/winlite-package-check.XXXXXX)
cleanup() {
  local pid deadline
  for pid in "${started_pids[@]}"; do
    # Only while it still runs a program of the check's own tree: an id may be taken again.
    [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$work"/* ]] || continue
    kill "$pid" 2>/dev/null || continue
    # A program that does not end on a request within a few seconds is ended by force.
    deadline=$((SECONDS + 5))
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# The ids of the running processes whose executable is $1.
pids_of() {
  local proc
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/exe" 2>/dev/null)" = "$1" ] && echo "${proc#/proc/}"
  done
  return 0
}

# until_true SECONDS COMMAND...: runs the command every tenth of a second until it succeeds.
until_true() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

echo "-- building the package"
rm -f "$build"/winlite_*.deb
cmake --build "$build" --target package -j"${WINLITE_JOBS:-$(nproc)}" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  fail "the package did not build"
}
debs=("$build"/winlite_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single winlite_*.deb in $build"
deb=${debs[0]}
[[ $(basename "$deb") == "winlite_$(dpkg-deb -f "$deb" Version)_$(dpkg-deb -f "$deb" Architecture).deb" ]] ||
  fail "$(basename "$deb") is not named winlite_VERSION_ARCH.deb"
echo "   $deb"
dpkg-deb -f "$deb" Depends | grep -qw fonts-wine || fail "the package does not depend on fonts-wine"

echo "-- lintian"
lintian_status=0
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ $lintian_status -eq 0 ] || fail "lintian found errors"

echo "-- unpacking"
root=$work/root
dpkg-deb -x "$deb" "$root"
programs=(mkdist progman winlite-help winlite-uictl)
[ "$(ls "$root/usr/bin")" = "$(printf '%s\n' "${programs[@]}")" ] ||
  fail "usr/bin holds $(ls "$root/usr/bin" | tr '\n' ' '), not only the programs"
for program in "${programs[@]}"; do
  page=$root/usr/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "no man page for $program"
  # man's own warnings on a page, in its plain rendering
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man cannot read $page"
  [ -z "$warnings" ] || fail "man warns on $program.1: $warnings"
done

# cmake --install lays out the same tree as the package
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  fail "cmake --install failed"
}
diff <(cd "$root/usr" && find . | sort) <(cd "$work/prefix" && find . | sort) ||
  fail "cmake --install and the package lay out different trees"

uictl=$root/usr/bin/winlite-uictl
setup_dist=$root/usr/share/winlite/dist/dialwd

echo "-- a distribution made by the unpacked mkdist"
mkdir -p "$work/files"
printf 'Read me first.\r\n' >"$work/files/readme.txt"
"$root/usr/bin/mkdist" --caption "Readme Setup" --directory READMES --group "Readme,README.GRP" \
  --item "readme.txt,Readme" "$work/readme-dist" "$work/files/readme.txt"
cmp -s "$work/readme-dist/setup" "$root/usr/lib/winlite/setup" ||
  fail "mkdist did not copy the unpacked usr/lib/winlite/setup"
[ -f "$work/readme-dist/readme.tx_" ] && grep -q '^File1=readme.tx_' "$work/readme-dist/SETUP.INI" ||
  fail "mkdist's distribution lacks the compressed file"

echo "-- installing the game from $setup_dist/setup"
home=$work/home
mkdir -p "$home" "$work/config/winlite" "$work/data" "$work/cache" "$work/state" "$work/drive"
mkdir -m 0700 "$work/runtime" "$work/ui"
printf 'C=%s\nZ=/\n' "$work/drive" >"$work/config/winlite/drives"
# Nothing of the build or of the caller's session: only the unpacked tree is searched.
session_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_DIRS -u XDG_CONFIG_DIRS
  HOME="$home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
  XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_DIRS="$root/usr/share"
  PATH="$root/usr/bin:/usr/bin:/bin" WINLITE_BUILD_SERVICES=0 WINLITE_BUILD_HELP_VIEWER=0
  SDL_VIDEODRIVER=offscreen)

setup_socket=$work/ui/setup.sock
"${session_env[@]}" WINLITE_AUTOMATION="$setup_socket" "$setup_dist/setup" >"$work/setup.log" 2>&1 &
setup_pid=$!
started_pids+=("$setup_pid")
ask() { "$uictl" "$setup_socket" "$@"; }

# the handle of the window of class $1 that is not $2, when there is one
other_window() {
  ask windows | awk -v class="$1" -v other="${2:-}" '$2 == class && $1 != other { print $1; exit }'
}
# waits for such a window and prints its handle
wait_for_window() {
  local handle=""
  find_it() { handle=$(other_window "$@") && [ -n "$handle" ]; }
  until_true 60 find_it "$@" || fail "no window of class $1 came"
  echo "$handle"
}
# the text of the message box $1
box_text() { ask "controls $1" | awk '$2 == "static"' | sed 's/^[^"]*"//; s/"$//'; }

main=$(ask --wait-window "Dialword 2 Setup" 30 | cut -d' ' -f1) || fail "the installer did not open"
ask idle >/dev/null
ask "click $main 1000" >/dev/null
directory=$(wait_for_window dialog "$main")
ask idle >/dev/null
ask "controls $directory" | grep -q '"DIALWD2"' || fail "the directory dialog does not offer DIALWD2"
ask "click $directory 1" >/dev/null
box=$(wait_for_window messagebox)
text=$(box_text "$box")
[ "$text" = "Program successfully installed." ] || fail "the installer said: $text"
ask "click $box 1" >/dev/null
ask idle >/dev/null
ask "click $main 1" >/dev/null
wait "$setup_pid" || fail "the installer ended with status $? ($(cat "$work/setup.log"))"

installed=$work/drive/DIALWD2
for file in DIALWD DIALWD.DAT DIALWD.HLP WINLITE-HELP; do
  [ -f "$installed/$file" ] || fail "the game's $file was not installed"
done
[ -x "$installed/DIALWD" ] && [ -x "$installed/WINLITE-HELP" ] || fail "the installed programs cannot be run"

progman=$(pids_of "$root/usr/bin/progman")
[ -n "$progman" ] || fail "the unpacked progman is not the one that served the installer"
started_pids+=($progman)

entries=("$work/data/applications"/winlite-*.desktop)
[ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || fail "progman made no single menu entry"
entry=${entries[0]}
grep -qx 'Name=Dialword 2' "$entry" || fail "the menu entry is not Dialword 2"
grep -q "^Exec=.*$installed/DIALWD" "$entry" || fail "the menu entry does not start the installed game"
desktop-file-validate "$entry" || fail "the menu entry is not valid"
ls "$work/config/menus/applications-merged"/winlite-*.menu >/dev/null || fail "no submenu for the group"
echo "   menu entry $(basename "$entry")"

echo "-- the installed game, from its menu entry, opens its help"
game_socket=$work/ui/game.sock
"${session_env[@]}" WINLITE_AUTOMATION="$game_socket" gio launch "$entry" >"$work/game.log" 2>&1
"$uictl" "$game_socket" --wait-window "Dialword 2" 30 >"$work/game-window" || fail "the game did not open"
game_window=$(cut -d' ' -f1 "$work/game-window")
started_pids+=($(pids_of "$installed/DIALWD"))
"$uictl" "$game_socket" "click $game_window 106" >/dev/null
"$uictl" "$game_socket-help" --wait-window "Help Topics: Dialword 2 Help" 30 >/dev/null ||
  fail "the game's help did not open"
[ -n "$(pids_of "$installed/WINLITE-HELP")" ] || fail "the help is not shown by the viewer installed beside the game"
started_pids+=($(pids_of "$installed/WINLITE-HELP"))
"$uictl" "$game_socket" "click $game_window 1" >/dev/null
game_ended() { [ -z "$(pids_of "$installed/DIALWD")" ]; }
until_true 30 game_ended || fail "the game did not end by its Exit button"

echo "-- the package works from its unpacked tree"
