#!/bin/sh
# The game under a window manager: what its windows tell the window manager, and how a modal
# box stays with the game when the game is clicked or minimized.
#   window_manager_test.sh DIALWD UICTL WORDS
set -u
DIALWD=$1 UICTL=$2 WORDS=$3
. "$(dirname "$0")/desktop_lib.sh"

start_desktop
start_game
game=$(handle_of "Dialword 2")
[ -n "$game" ] || { fail "the game did not start"; finish; }
xgame=$(x_window "Dialword 2")

# The Motif functions: move 4, minimize 8, maximize 16, close 32 (resize 2 never).
expect "the game's window type" "_NET_WM_WINDOW_TYPE_NORMAL" "$(property "$xgame" _NET_WM_WINDOW_TYPE)"
expect "the game belongs to no window" "not found." "$(property "$xgame" WM_TRANSIENT_FOR)"
expect "the game's frame: move, minimize, close" "0x3, 0x2c, 0x3a, 0x0, 0x0" "$(property "$xgame" _MOTIF_WM_HINTS)"
has_value "$xgame" _NET_WM_ALLOWED_ACTIONS _NET_WM_ACTION_MINIMIZE || fail "the game cannot be minimized"
for action in _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT _NET_WM_ACTION_RESIZE; do
    lacks_value "$xgame" _NET_WM_ALLOWED_ACTIONS "$action" || fail "the game allows $action"
done

# check_modal NAME XWINDOW: a modal window of the game.
check_modal() {
    expect "$1: window type" "_NET_WM_WINDOW_TYPE_DIALOG" "$(property "$2" _NET_WM_WINDOW_TYPE)"
    expect "$1: transient for the game" "$(printf 'window id # 0x%x' "$xgame")" "$(property "$2" WM_TRANSIENT_FOR)"
    has_value "$2" _NET_WM_STATE _NET_WM_STATE_MODAL || fail "$1 is not modal: $(property "$2" _NET_WM_STATE)"
    expect "$1: frame of move and close only" "0x3, 0x24, 0x1a, 0x0, 0x0" "$(property "$2" _MOTIF_WM_HINTS)"
    for action in _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT _NET_WM_ACTION_RESIZE; do
        lacks_value "$2" _NET_WM_ALLOWED_ACTIONS "$action" || fail "$1 allows $action"
    done
}

ui "click $game 105" idle >/dev/null
about=$(handle_of "About Dialword 2")
xabout=$(x_window "About Dialword 2")
check_modal "the About box" "$xabout"
ui "key $about Escape" idle >/dev/null

# Give Up shows the word in a message box.
ui "click $game 107" idle "click $game 108" idle >/dev/null
box=$(ui windows | awk '$2 == "messagebox" { print $1 }')
[ -n "$box" ] || { fail "no message box after Give Up"; finish; }
xbox=$(x_window "Dialword 2" >/dev/null; xdotool search --onlyvisible --name '^Dialword 2$' | grep -vx "$xgame" | head -1)
check_modal "the message box" "$xbox"

# A click on the disabled game leaves the box on top, with the keyboard.
poll is_topmost "$xbox" || fail "the box is not on top before the click"
eval "$(xdotool getwindowgeometry --shell "$xgame")"
xdotool mousemove $((X + 20)) $((Y + 20)) click 1
poll is_topmost "$xbox" || fail "a click on the game hid the box"
is_active_box() { [ $(($(xdotool getactivewindow))) -eq $((xbox)) ]; }
poll is_active_box || fail "the box lost the keyboard to the disabled game"

# Minimizing the game takes the box along; restoring the game brings both back.
is_iconic() { xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'; }
is_normal() { xprop -id "$1" WM_STATE | grep -q 'window state: Normal'; }
xdotool windowminimize "$xgame"
poll is_iconic "$xgame" || fail "the game was not minimized"
poll is_iconic "$xbox" || fail "the box stayed when the game was minimized"
wmctrl -i -a "$xgame"
poll is_normal "$xgame" || fail "the game did not come back"
poll is_normal "$xbox" || fail "the box did not come back with the game"
poll is_topmost "$xbox" || fail "the box came back behind the game"

ui "click $box 1" idle >/dev/null
expect "the game takes input again" "1" "$(window_line "$game" | awk '{ print $3 }')"
ui "click $game 1" >/dev/null
poll sh -c "! kill -0 $game_pid" || fail "Exit did not end the game"
finish
