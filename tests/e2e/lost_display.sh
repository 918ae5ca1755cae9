#!/usr/bin/env bash
# The X connection lost while the game runs (here cut by the server, as when it
# ends or the display goes away) ends the game with status 1 and the X library's
# report on standard error, as the manual page says.
# Usage: lost_display.sh <shaftball binary> <source dir>
set -uo pipefail
source "$(dirname "$0")/lib.bash"
start_game "$1" "$2"
wait_change 1366x768+0+0 "$(region_sum 1366x768+0+0)" 30 || fail "no frames drawn"

xdotool windowkill "$WID"
wait_exit "$GAME_PID" 30
[[ "$EXIT_STATUS" == 1 ]] || fail "exit status $EXIT_STATUS, want 1"
GAME_PID=""
# Which of its two reports the X library gives depends on how the socket's end is read:
# closed ("X connection to :N broken") or not ready ("XIO:  fatal IO error 11").
grep -qE '^(X connection to .* broken|XIO: +fatal IO error)' "$GAME_ERR" || fail "no report of the lost connection"
echo "PASS: a lost X connection ends the game with 1"
