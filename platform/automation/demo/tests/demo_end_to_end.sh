#!/bin/sh
# Drives the demo as a user would, through automation: lists its windows and controls,
# clicks, types and reads back, answers message boxes and a nested dialog, and closes it
# with OK and, started again, with Alt+F4.
#   demo_end_to_end.sh UICTL DEMO
set -u
UICTL=$1
DEMO=$2
. "$(dirname "$0")/demo_test_lib.sh"

# Control ids of the demo dialog.
NAME=102; COLOUR=103; STATUS=104; PICTURE=105; PRESSES=106
NESTED=110; EXCLAMATION=111; QUESTION=113; NEVER=115
NESTED_TEXT=201; NESTED_MESSAGE=202

start_demo
main=$(window "Winlite Demo")
[ -n "$main" ] || { fail "the demo dialog did not appear"; finish; }
ui idle >/dev/null

windows=$(ui windows)
expect "one window, the active dialog" "$main dialog 1 1 1" "$(echo "$windows" | cut -d' ' -f1-5)"
expect "its caption" '"Winlite Demo"' "$(echo "$windows" | sed 's/^[^"]*//')"
expect "its client size" "562 342" "$(echo "$windows" | cut -d' ' -f8-9)"

classes=$(ui "controls $main" | cut -d' ' -f2 | sort -u | tr '\n' ' ')
expect "every control kind" "button combobox defbutton edit groupbox icon ownerbutton static " "$classes"
expect "template order starts with the icon" "-1 icon" "$(ui "controls $main" | head -1 | cut -d' ' -f1-2)"
expect "the first tab stop has the focus" "1 1 1" "$(control_flags "$main" $NAME)"

# Errors name the fault and change nothing.
expect "a disabled button" "uictl: click $main $NEVER: error disabled" "$(ui "click $main $NEVER" 2>&1)"
expect "an unknown control" "uictl: click $main 999: error no such control" "$(ui "click $main 999" 2>&1)"
expect "an unknown window" "uictl: controls 999999: error no such window" "$(ui "controls 999999" 2>&1)"
ui "click $main $NEVER" 2>/dev/null
expect "uictl's exit code on an error" 1 $?

# Typing into the edit gives capitals; Tab and Down change the sorted list's choice.
ui "click $main $NAME" "type $main \"hello\"" idle >/dev/null
expect "typed text in capitals" '"HELLO"' "$(control_text "$main" $NAME)"
expect "the sorted list starts with its first item" '"Blue"' "$(control_text "$main" $COLOUR)"
ui "key $main Tab" "key $main Down" idle >/dev/null
expect "Down picks the next item" '"Green"' "$(control_text "$main" $COLOUR)"

ui "click $main $PICTURE" idle "click $main $PICTURE" idle >/dev/null
expect "the owner-drawn button counts clicks" '"Pressed 2 times"' "$(control_text "$main" $PRESSES)"

# A question box: Yes and No, over a disabled owner; No is answered.
ui "click $main $QUESTION" >/dev/null
box=$(window "Winlite")
expect "the box is a message box" "messagebox" "$(ui windows | awk -v h="$box" '$1 == h { print $2 }')"
expect "the box is topmost" "$box" "$(ui windows | head -1 | cut -d' ' -f1)"
expect "its owner is disabled" "0" "$(ui windows | awk -v h="$main" '$1 == h { print $3 }')"
expect "its text" '"Do you like grey dialogs?"' "$(ui "controls $box" | awk '$2 == "static"' | sed 's/^[^"]*//')"
expect "its buttons" "6 defbutton,7 button," "$(ui "controls $box" | awk '$2 ~ /button/ { printf "%s %s,", $1, $2 }')"
ui "click $box 7" idle >/dev/null
expect "the answer No" '"Question: No"' "$(control_text "$main" $STATUS)"
expect "the owner is enabled again" "1" "$(ui windows | awk -v h="$main" '$1 == h { print $3 }')"

# An exclamation box answered with Enter.
ui "click $main $EXCLAMATION" >/dev/null
box=$(window "Winlite")
ui "key $box Return" idle >/dev/null
expect "Enter answers OK" '"Exclamation: OK"' "$(control_text "$main" $STATUS)"

# A nested dialog with a message box of its own, closed by Escape.
ui "click $main $NESTED" >/dev/null
nested=$(window "Nested Dialog")
expect "the nested dialog stands in the middle of its owner" "$(window_centre "$main")" "$(window_centre "$nested")"
ui idle "type $nested \"abc\"" "click $nested $NESTED_MESSAGE" >/dev/null
box=$(window "Winlite")
expect "three windows, topmost first" "$box $nested $main" "$(ui windows | cut -d' ' -f1 | tr '\n' ' ' | sed 's/ $//')"
ui "key $box Escape" idle >/dev/null
expect "Escape ends the box, the nested dialog stays" "$nested $main" "$(ui windows | cut -d' ' -f1 | tr '\n' ' ' | sed 's/ $//')"
ui "click $nested 1" idle >/dev/null
expect "the nested dialog's result" '"Nested dialog: OK \"ABC\""' "$(control_text "$main" $STATUS)"

# OK ends the program, which reports what was entered.
ui "click $main 1" >/dev/null
if wait_for_exit; then
    expect "exit status" 0 "$demo_status"
    expect "what was entered" "Name: HELLO
Colour: Green" "$(cat "$folder/stdout")"
    [ -e "$socket" ] && fail "the socket was left behind"
else
    fail "the demo did not end on OK"
fi

# Alt+F4 is the close request, which the demo dialog turns into Cancel.
start_demo
main=$(window "Winlite Demo")
ui "key $main Alt+F4" >/dev/null
if wait_for_exit; then
    expect "exit status after Alt+F4" 0 "$demo_status"
    expect "Alt+F4 cancels" "Cancelled" "$(cat "$folder/stdout")"
else
    fail "the demo did not end on Alt+F4"
fi
finish
