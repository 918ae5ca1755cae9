#!/usr/bin/env bash
# The real binary opens a 1366 x 768 window captioned "game", keeps drawing,
# and Escape prints "Exit(ESC) called" and ends it with status 0.
# Usage: window_start.sh <shaftball binary> <source dir>
set -uo pipefail
source "$(dirname "$0")/lib.bash"
start_game "$1" "$2"

geometry="$(command xdotool getwindowgeometry "$WID")" || fail "xdotool did not give the window's geometry"
grep -q 'Geometry: 1366x768' <<<"$geometry" || fail "window geometry: $geometry"

# Frames keep coming without input: the intro's moving picture changes by itself.
before="$(region_sum 1366x768+0+0)"
wait_change 1366x768+0+0 "$before" 30 || fail "the picture never changed"

escape_ends_game
echo "PASS: window start and Escape"
