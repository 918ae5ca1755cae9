#!/usr/bin/env bash
# A player turns autodetection off and types 999999999 into the fps box: the game
# keeps drawing, its frames counted from outside, and Escape still ends it with 0
# within a second and three of its longest frame gaps then. The click and the value are
# each seen taken first, so that the test knows it plays at that target.
# Usage: huge_target.sh <shaftball binary> <source dir>; SWAP_COUNTER names the frame counter.
set -uo pipefail
source "$(dirname "$0")/lib.bash"

start_counted_game "$1" "$2"

# The settings window's "FPS autodetection :" row, centred on the 1366 x 768 screen: the
# check box, and the box of the target, which follows the measured rate while it is ticked.
CHECK=20x20+771+411
TARGET=110x24+654+410

frames_come 10 30 || fail "the game draws no frames at the start: $(swaps) in 30 s"
# The settings window: autodetection off, then the target typed into its box, each seen taken.
xdotool mousemove --window "$WID" 31 15 click 1
box_settled ticked "$CHECK" || fail "the settings window did not settle"
xdotool mousemove --window "$WID" 781 420 click 1
box_takes_value ticked "$CHECK" || fail "the autodetection box did not take the click ($DIFFERING pixels differ)"
type_target() {
  xdotool mousemove --window "$WID" 710 420 click 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
}
# There and back: the box shows 999999999 once it is typed, and what it showed for 47
# before it once that is typed again; then 999999999 once more, the target played at.
type_target 47
box_settled low "$TARGET" || fail "the target's box did not stand still with autodetection off"
type_target 999999999
box_takes_value low "$TARGET" || fail "the target's box did not take 999999999 ($DIFFERING pixels differ)"
box_settled huge "$TARGET" || fail "the target's box did not stand still at 999999999"
type_target 47
box_shows low "$TARGET" || fail "the target's box did not show 47 again once it was typed ($DIFFERING pixels differ)"
type_target 999999999
box_shows huge "$TARGET" || fail "the target's box did not show 999999999 again once it was typed ($DIFFERING pixels differ)"
echo "autodetection off and 999999999 typed as the target, each seen taken"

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
