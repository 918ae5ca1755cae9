#!/usr/bin/env bash
# A player types 3,000 digits into "Max resolution :", then pastes 2,000: the game
# keeps running, the box keeps the value it had, and Escape ends the game with 0.
# Usage: long_number.sh <shaftball binary> <source dir>
set -uo pipefail
source "$(dirname "$0")/lib.bash"

WHOLE=1366x768+0+0
# The "Max resolution :" box of the settings window, centred on the 1366 x 768 screen.
BOX=140x20+682+380
BOX_X=752
BOX_Y=390

# The settings window lets a tenth of the moving game show through, so shots of
# the box are compared by the pixels that differ by more than that.
SHOTS="$TEST_TMP"
box_shot() { import -window "$WID" -crop "$BOX" +repage "$SHOTS/$1.png"; }
box_changes() { compare -metric AE -fuzz 15% "$SHOTS/$1.png" "$SHOTS/$2.png" null: 2>&1; }

# Waits until two shots of the box a moment apart match; keeps the last as $1.
box_settled() {
  local i
  box_shot "$1"
  for ((i = 0; i < 30; i++)); do
    sleep 0.3
    box_shot now
    (($(box_changes "$1" now) < 5)) && return 0
    box_shot "$1"
  done
  return 1
}

# Waits up to 120 s for the box to show what it showed in shot $1 again: on a busy machine
# the game takes the typed keys well after xdotool has sent them (a sanitized build beside a
# busy process took some 40 s for the 3000), and a box still taking sevens looks the same
# from one shot to the next. Sets DIFFERING to the last count.
box_shows() {
  local i
  for ((i = 0; i < 400; i++)); do
    box_shot after
    DIFFERING="$(box_changes "$1" after)"
    ((DIFFERING < 5)) && return 0
    sleep 0.3
  done
  return 1
}

still_playing() {
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended $1"
  wait_change "$WHOLE" "$(region_sum "$WHOLE")" 15 || fail "no frames drawn $1"
}

# Selects the box's whole text, so that what comes next replaces it.
select_box_text() {
  xdotool mousemove --window "$WID" "$BOX_X" "$BOX_Y" click 1
  xdotool key ctrl+a
}

start_game "$1" "$2"
wait_change "$WHOLE" "$(region_sum "$WHOLE")" 30 || fail "no frames drawn"

xdotool mousemove --window "$WID" 31 15 click 1
box_settled shown || fail "the settings window did not settle"

select_box_text
xdotool type --delay 1 "$(printf '7%.0s' {1..3000})"
still_playing "while 3000 digits were typed"
xdotool key Return
box_shows shown || fail "the box did not keep its value after 3000 typed digits ($DIFFERING pixels differ)"
echo "3000 typed digits were refused"

printf '3%.0s' {1..2000} | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
HELPER_PIDS+=($!)
select_box_text
xdotool key ctrl+v
still_playing "after a paste of 2000 digits"
xdotool key Return
box_shows shown || fail "the box did not keep its value after a paste of 2000 digits ($DIFFERING pixels differ)"
echo "a paste of 2000 digits was refused"

escape_ends_game
echo "PASS: the game outlived 3000 typed and 2000 pasted digits"
