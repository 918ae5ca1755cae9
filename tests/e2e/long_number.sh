#!/usr/bin/env bash
# A player types 3,000 digits into "Max resolution :", then pastes 2,000: the game
# keeps running, the box keeps the value it had, and Escape ends the game with 0.
# Before each, short values typed or pasted the same way are seen taken, so that the
# box is known to be where the keys and the paste go.
# Usage: long_number.sh <shaftball binary> <source dir>
set -uo pipefail
source "$(dirname "$0")/lib.bash"

WHOLE=1366x768+0+0
# The "Max resolution :" box of the settings window, centred on the 1366 x 768 screen.
BOX=140x20+682+380
BOX_X=752
BOX_Y=390

still_playing() {
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended $1"
  wait_change "$WHOLE" "$(region_sum "$WHOLE")" 15 || fail "no frames drawn $1"
}

# Selects the box's whole text, so that what comes next replaces it.
select_box_text() {
  xdotool mousemove --window "$WID" "$BOX_X" "$BOX_Y" click 1
  xdotool key ctrl+a
}

# Puts $1 on the clipboard, served until the test ends.
to_clipboard() {
  printf '%s' "$1" | command xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  HELPER_PIDS+=($!)
  local i
  for ((i = 0; i < 50; i++)); do
    [[ "$(command xclip -o -selection clipboard 2>/dev/null)" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "the clipboard does not hold what was put on it"
}

start_game "$1" "$2"
wait_change "$WHOLE" "$(region_sum "$WHOLE")" 30 || fail "no frames drawn"

xdotool mousemove --window "$WID" 31 15 click 1
box_settled start "$BOX" || fail "the settings window did not settle"

# 2048 and back to the 4096 the box starts with (the render size stays as it is): the box
# shows what is typed into it, and then what it showed at the start.
select_box_text
xdotool type --delay 20 2048
xdotool key Return
box_takes_value start "$BOX" || fail "the box did not take 2048 typed into it ($DIFFERING pixels differ)"
select_box_text
xdotool type --delay 20 4096
xdotool key Return
box_shows start "$BOX" || fail "the box did not show 4096 again once it was typed ($DIFFERING pixels differ)"
echo "2048, then 4096 typed into the box were each taken"

select_box_text
xdotool type --delay 1 "$(printf '7%.0s' {1..3000})"
still_playing "while 3000 digits were typed"
xdotool key Return
box_shows start "$BOX" || fail "the box did not keep its value after 3000 typed digits ($DIFFERING pixels differ)"
echo "3000 typed digits were refused"

# The same by the clipboard.
to_clipboard 2048
select_box_text
xdotool key ctrl+v
xdotool key Return
box_takes_value start "$BOX" || fail "the box did not take 2048 pasted into it ($DIFFERING pixels differ)"
to_clipboard 4096
select_box_text
xdotool key ctrl+v
xdotool key Return
box_shows start "$BOX" || fail "the box did not show 4096 again once it was pasted ($DIFFERING pixels differ)"
echo "2048, then 4096 pasted into the box were each taken"

to_clipboard "$(printf '3%.0s' {1..2000})"
select_box_text
xdotool key ctrl+v
still_playing "after a paste of 2000 digits"
xdotool key Return
box_shows start "$BOX" || fail "the box did not keep its value after a paste of 2000 digits ($DIFFERING pixels differ)"
echo "a paste of 2000 digits was refused"

escape_ends_game
echo "PASS: the game outlived 3000 typed and 2000 pasted digits"
