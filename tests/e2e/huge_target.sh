#!/usr/bin/env bash
# A player turns autodetection off and types 999999999 into the fps box: the game
# keeps drawing, its frames counted from outside, and Escape still ends it with 0
# within a second and three of its longest frame gaps then.
# Usage: huge_target.sh <shaftball binary> <source dir>; SWAP_COUNTER names the frame counter.
set -uo pipefail
source "$(dirname "$0")/lib.bash"

start_counted_game "$1" "$2"

frames_come 10 30 || fail "the game draws no frames at the start: $(swaps) in 30 s"
# The settings window: autodetection off, then the target typed into its box.
xdotool mousemove --window "$WID" 31 15 click 1
sleep 1
xdotool mousemove --window "$WID" 781 420 click 1
xdotool mousemove --window "$WID" 710 420 click 1
xdotool key ctrl+a
xdotool type --delay 20 999999999
xdotool key Return
sleep 1

# A frame that tried to pay its steps at such a rate would never end: 30 frames in
# 30 s is far below what any machine draws, and far above what a hung game does.
from="$(wall_us)"
before="$(swaps)"
frames_come 30 30 || fail "only $(($(swaps) - before)) frames in 30 s at target 999999999"
gap="$(frame_gap "$from" "$(wall_us)")"
echo "30 frames at target 999999999 in $(calc '(n - f) / 1e6' n="$(wall_us)" f="$from") s, longest gap $gap s"

bound="$(calc '1 + 3 * g' g="$gap")"
pressed="$(wall_us)"
xdotool key Escape
while kill -0 "$GAME_PID" 2>/dev/null && holds 't <= b' t="$(calc '(n - p) / 1e6' n="$(wall_us)" p="$pressed")" b="$bound"; do
  sleep 0.05
done
took="$(calc '(n - p) / 1e6' n="$(wall_us)" p="$pressed")"
kill -0 "$GAME_PID" 2>/dev/null && fail "the game still ran $took s after Escape, want at most $bound s (longest frame gap $gap s)"
wait "$GAME_PID"
status=$?
GAME_PID=""
[[ "$status" == 0 ]] || fail "exit status $status after Escape, want 0"
echo "PASS: the game answered at target 999999999 and ended $took s after Escape (at most $bound s)"
