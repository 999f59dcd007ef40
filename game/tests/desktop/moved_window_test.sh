#!/bin/sh
# A game that the window manager moves: the layer knows its new place, and the About box opens
# centred over it, where the X server shows it.
#   moved_window_test.sh DIALWD UICTL WORDS
set -u
DIALWD=$1 UICTL=$2 WORDS=$3
. "$(dirname "$0")/desktop_lib.sh"

start_desktop
start_game
game=$(handle_of "Dialword 2")
[ -n "$game" ] || { fail "the game did not start"; finish; }
xgame=$(x_window "Dialword 2")

# "X Y W H" of a window as automation reports it.
place() { window_line "$1" | awk '{ print $6, $7, $8, $9 }'; }
placed() { [ "$(place "$game")" = "$(x_geometry "$xgame")" ]; }
poll placed || fail "the layer has the game at $(place "$game"), the X server at $(x_geometry "$xgame")"

xdotool windowmove "$xgame" 100 60
moved() { placed && [ "$(x_geometry "$xgame" | cut -d' ' -f1)" -lt 200 ]; }
poll moved || fail "the move was not noticed: the layer has $(place "$game"), the X server $(x_geometry "$xgame")"

ui "click $game 105" idle >/dev/null
about=$(handle_of "About Dialword 2")
xabout=$(x_window "About Dialword 2")
set -- $(place "$game")
gx=$1 gy=$2 gw=$3 gh=$4
set -- $(place "$about")
expect "the About box is centred over the game's new place" "$((gx + gw / 2)) $((gy + gh / 2))" "$(($1 + $3 / 2)) $(($2 + $4 / 2))"
at_its_place() { [ "$(x_geometry "$xabout")" = "$(place "$about")" ]; }
poll at_its_place || fail "the About box stands at $(x_geometry "$xabout"), not at $(place "$about")"
ui "key $about Escape" idle "click $game 1" >/dev/null
finish
