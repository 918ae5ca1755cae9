#!/usr/bin/env bash
# A player turns autodetection off and types 999999999 into the fps box: the game
# keeps drawing, its frames counted from outside, and Escape still ends it with 0
# within a second.
# Usage: huge_target.sh <shaftball binary> <source dir>; SWAP_COUNTER names the frame counter.
set -uo pipefail
source "$(dirname "$0")/lib.bash"

start_counted_game "$1" "$2"

# Frames drawn in the next $1 seconds.
frames_in() {
  local before
  before="$(swaps)"
  sleep "$1"
  echo $(($(swaps) - before))
}

(($(frames_in 2) > 10)) || fail "the game draws no frames at the start"
# The settings window: autodetection off, then the target typed into its box.
xdotool mousemove --window "$WID" 31 15 click 1
sleep 1
xdotool mousemove --window "$WID" 781 420 click 1
xdotool mousemove --window "$WID" 710 420 click 1
xdotool key ctrl+a
xdotool type --delay 20 999999999
xdotool key Return
sleep 1

drawn="$(frames_in 3)"
echo "frames drawn in 3 s at target 999999999: $drawn"
((drawn >= 30)) || fail "only $drawn frames in 3 s at target 999999999"

xdotool key Escape
wait_exit "$GAME_PID" 1
[[ "$EXIT_STATUS" == 0 ]] || fail "exit status $EXIT_STATUS within a second of Escape, want 0"
echo "PASS: the game answered at target 999999999"
