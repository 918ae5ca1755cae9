#!/usr/bin/env bash
# Minimised, the game draws nothing and swaps nothing, and costs next to no
# processor time; brought back, it draws again at once.
# Usage: minimised.sh <shaftball binary> <source dir>; SWAP_COUNTER names the frame counter.
# A bare X server does not minimise windows: openbox plays the window manager.
set -uo pipefail
source "$(dirname "$0")/lib.bash"
command -v openbox >/dev/null || fail "openbox is not installed"

openbox >/dev/null 2>&1 &
HELPER_PIDS+=("$!")
sleep 1
start_counted_game "$1" "$2"

# Processor time of the game so far, in clock ticks (user and system).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }

sleep 2
(($(swaps) > 10)) || fail "the game draws no frames"
xdotool windowminimize --sync "$WID" || fail "the window did not minimise"
sleep 1
before_swaps="$(swaps)"
before_ticks="$(cpu_ticks)"
sleep 5
swapped=$(($(swaps) - before_swaps))
ticks=$(($(cpu_ticks) - before_ticks))
hz="$(getconf CLK_TCK)"
echo "minimised for 5 s: $swapped swaps, $(awk -v t="$ticks" -v hz="$hz" 'BEGIN {printf "%.2f", 100 * t / hz / 5}') % of one core"
((swapped == 0)) || fail "$swapped swaps while minimised"

picture="$(region_sum 1366x768+0+0)"
xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowmap --sync "$WID"
before_swaps="$(swaps)"
sleep 2
(($(swaps) - before_swaps > 10)) || fail "no frames after the window came back"
wait_change 1366x768+0+0 "$picture" 10 || fail "the picture did not change after the window came back"

escape_ends_game
echo "PASS: nothing drawn while minimised"
