#!/bin/sh
# The game on a dense screen: its windows are shown at twice their size, a click lands on the
# control under it, and automation, shots and window places stay in the layer's own pixels.
# Once with WINLITE_SCALE=2, once with a screen of 192 dots per inch.
#   scaled_window_test.sh DIALWD UICTL WORDS
set -u
DIALWD=$1 UICTL=$2 WORDS=$3
. "$(dirname "$0")/desktop_lib.sh"

place() { window_line "$1" | awk '{ print $6, $7, $8, $9 }'; }
doubled() { echo "$1" | awk '{ print $1 * 2, $2 * 2, $3 * 2, $4 * 2 }'; }
# The width and height stored in a PNG file's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }'; }

run() {
    name=$1
    shift
    start_desktop -screen 0 1600x1200x24 "$@"
    start_game ${scale:+WINLITE_SCALE=$scale}
    game=$(handle_of "Dialword 2")
    [ -n "$game" ] || { fail "$name: the game did not start"; return; }
    xgame=$(x_window "Dialword 2")
    expect "$name: the game's size in the layer" "562 342" "$(place "$game" | cut -d' ' -f3,4)"
    at_double_place() { [ "$(x_geometry "$xgame")" = "$(doubled "$(place "$game")")" ]; }
    poll at_double_place || fail "$name: the game stands at $(x_geometry "$xgame"), not at twice $(place "$game")"

    ui "shot $game $folder/game.png" >/dev/null
    expect "$name: the shot's size" "562 342" "$(png_size "$folder/game.png")"

    # The About button, clicked on the screen in the middle of where it is shown.
    set -- $(ui "controls $game" | awk '$1 == 105 { print $6, $7, $8, $9 }')
    set -- $(x_geometry "$xgame") $(($1 * 2 + $3)) $(($2 * 2 + $4))
    xdotool mousemove $(($1 + $5)) $(($2 + $6)) click 1
    about=$(handle_of "About Dialword 2")
    if [ -z "$about" ]; then
        fail "$name: a click on the About button opened no About box"
    else
        xabout=$(x_window "About Dialword 2")
        expect "$name: the About box's size in the layer" "290 348" "$(place "$about" | cut -d' ' -f3,4)"
        about_at_double_place() { [ "$(x_geometry "$xabout")" = "$(doubled "$(place "$about")")" ]; }
        poll about_at_double_place || fail "$name: the About box stands at $(x_geometry "$xabout")"
        ui "key $about Escape" idle >/dev/null
    fi
    ui "click $game 1" >/dev/null
    poll sh -c "! kill -0 $game_pid" || fail "$name: Exit did not end the game"
    game_pid=
    cleanup_desktop
}

scale=2 run "WINLITE_SCALE=2"
scale= run "192 dpi" -dpi 192
finish
