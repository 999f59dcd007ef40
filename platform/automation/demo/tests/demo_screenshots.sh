#!/bin/sh
# Saves pictures of the demo dialog (also with its list open and with the focus on the list
# and on the owner-drawn button), the nested dialog and every form of message box, as
# PNG files in OUTPUT_FOLDER, for a person to look at.
#   demo_screenshots.sh UICTL DEMO OUTPUT_FOLDER
set -u
UICTL=$1
DEMO=$2
out=$3
. "$(dirname "$0")/demo_test_lib.sh"
mkdir -p "$out"

# shot NAME HANDLE: saves and checks that a PNG file came out.
shot() {
    rm -f "$out/$1.png"
    ui idle "shot $2 $out/$1.png" >/dev/null || fail "shot $1"
    [ "$(head -c 4 "$out/$1.png" 2>/dev/null | od -An -c | tr -d ' ')" = "211PNG" ] || fail "$1.png is no PNG file"
}

# box_shot NAME BUTTON_ID: opens a message box with BUTTON_ID, saves it, and answers it
# with its first button.
box_shot() {
    ui "click $main $2" >/dev/null
    box=$(window "Winlite")
    shot "$1" "$box"
    first=$(ui "controls $box" | awk '$2 ~ /button/ { print $1; exit }')
    ui "click $box $first" idle >/dev/null
}

start_demo
main=$(window "Winlite Demo")
[ -n "$main" ] || { fail "the demo dialog did not appear"; finish; }
ui "type $main \"grey\"" >/dev/null
shot demo_dialog "$main"

# The drop-down list open, then closed with the focus on it; then the owner-drawn button
# with the focus, showing its focus image.
ui "click $main 103" >/dev/null
shot demo_dialog_list_open "$main"
ui "key $main Escape" >/dev/null
shot demo_dialog_list_focused "$main"
ui "key $main Tab" >/dev/null
shot demo_dialog_picture_focused "$main"

box_shot messagebox_exclamation 111
box_shot messagebox_information 112
box_shot messagebox_question 113
box_shot messagebox_plain 114

ui "click $main 110" >/dev/null
nested=$(window "Nested Dialog")
shot nested_dialog "$nested"
ui "click $nested 202" >/dev/null
box=$(window "Winlite")
shot nested_messagebox "$box"
ui "click $box 1" idle "click $nested 2" idle "click $main 2" >/dev/null
wait_for_exit || fail "the demo did not end on Cancel"
finish
