#!/usr/bin/env bash
# Minimised, the game draws nothing and swaps nothing, and costs next to no
# processor time (under 2.5 % of one core: drawing on, as a fault once had it, cost
# 7 % and more, while it waits for events it costs 0 to 0.2 %); brought back, it
# draws again at once.
# Usage: minimised.sh <shaftball binary> <source dir>; SWAP_COUNTER names the frame counter.
# A bare X server does not minimise windows: openbox plays the window manager.
set -uo pipefail
source "$(dirname "$0")/lib.bash"
MAX_CPU_PERCENT=2.5

start_window_manager
start_counted_game "$1" "$2"

# Processor time of the game so far, in clock ticks (user and system).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }

frames_come 10 30 || fail "the game draws no frames: $(swaps) in 30 s"
# The picture as it went (a minimised window has none to take).
picture="$(region_sum 1366x768+0+0)"
command xdotool windowminimize --sync "$WID" || fail "the window did not minimise"
# The frame in flight as the window went may still swap: wait until a second passes without one.
for ((i = 0; i < 30; i++)); do
  before_swaps="$(swaps)"
  sleep 1
  (($(swaps) == before_swaps)) && break
done
before_ticks="$(cpu_ticks)"
before_us="$(wall_us)"
sleep 5
swapped=$(($(swaps) - before_swaps))
ticks=$(($(cpu_ticks) - before_ticks))
seconds="$(calc '(b - a) / 1e6' a="$before_us" b="$(wall_us)")"
cpu="$(calc '100 * t / hz / s' t="$ticks" hz="$(getconf CLK_TCK)" s="$seconds")"
echo "minimised for $seconds s: $swapped swaps, $cpu % of one core (at most $MAX_CPU_PERCENT)"
((swapped == 0)) || fail "$swapped swaps while minimised"
holds 'c <= m + eps' c="$cpu" m="$MAX_CPU_PERCENT" ||
  fail "minimised, the game took $cpu % of one core, over $MAX_CPU_PERCENT"

command xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowmap --sync "$WID"
frames_come 10 30 || fail "no frames after the window came back: $(($(swaps) - before_swaps)) in 30 s"
wait_change 1366x768+0+0 "$picture" 10 || fail "the picture did not change after the window came back"

escape_ends_game
echo "PASS: nothing drawn while minimised"
