#!/usr/bin/env bash
# A player's session with the real binary: after the introduction D rolls the
# ball, "Pause" freezes the picture and a second press resumes it, "Menu" shows
# the settings window and a click into the picture hides it, and Escape ends
# the game with status 0. Every wait is on what the window shows. The game's clock
# runs four times fast for its first 24 s, through most of the introduction, which
# is not what is played here; the view still may not climb before it is over.
# Usage: play.sh <shaftball binary> <source dir>
set -uo pipefail
source "$(dirname "$0")/lib.bash"
[[ -x "${FIND_BALL:-}" ]] || fail "no ball finder: FIND_BALL=${FIND_BALL:-}"

WHOLE=1366x768+0+0
# The tall pillar on the left stands still until the view starts to climb.
PILLAR=130x370+110+330

click_at() { xdotool mousemove --window "$WID" "$1" "$2" click 1; }

# Only the band the ball rolls in is looked at. Shots are taken first and
# searched afterwards, so that on a busy machine they still come close together
# in game time, before the spawners' first throws.
band_shot() { import -window "$WID" -crop 1366x320+0+400 +repage -depth 8 "rgb:$TEST_TMP/band-$1"; }

# Prints "x y" of the player's ball in band shot $1, or nothing when too little
# of it is in sight.
ball_in() {
  "$FIND_BALL" "$TEST_TMP/band-$1" 1366 320 | awk '{ printf "%d %d\n", $1, 400 + $2 }'
}

# Waits up to $1 seconds until three shots of the whole picture $2 seconds apart
# are equal (on a busy machine two may meet between the same pair of frames);
# prints the checksum.
# Run in a command substitution: a shot that fails says so and fails it.
wait_frozen() {
  local limit="$1" gap="$2" start=$SECONDS a b same=0
  a="$(region_sum "$WHOLE")" || { echo "no shot of the window" >&2; return 1; }
  while ((SECONDS - start < limit)); do
    sleep "$gap"
    b="$(region_sum "$WHOLE")" || { echo "no shot of the window" >&2; return 1; }
    if [[ "$a" == "$b" ]]; then ((++same == 2)) && { echo "$a"; return 0; }; else same=0; fi
    a="$b"
  done
  return 1
}

# 24 s at four times the pace: the pillar's picture, still for the introduction's
# 25 s of game time, changes 7 s after the first frame and more, while 20 s into
# the introduction come 5 s after it (and three times the start's few tenths).
FAST_CLOCK=4:24 start_counted_game "$1" "$2"
EARLIEST_CLIMB=6
started=$SECONDS

# Frames are drawn: the introduction's spawners pulse.
wait_change "$WHOLE" "$(region_sum "$WHOLE")" 30 || fail "no frames drawn"

# The introduction: 25 s of game time in which the view does not climb.
pillar="$(region_sum "$PILLAR")"
wait_change "$PILLAR" "$pillar" 90 || fail "the view never started to climb"
intro="$(calc '(n - f) / 1e6' n="$(wall_us)" f="$(sed -n 2p "$SWAP_TIMES")")"
holds 'i >= e - eps' i="$intro" e="$EARLIEST_CLIMB" ||
  fail "the view climbed $intro s after the first frame, before $EARLIEST_CLIMB s: inside the introduction"
echo "the view climbed $intro s after the first frame (not before $EARLIEST_CLIMB s)"

# A reset after the introduction starts a live run with the ball at rest on its
# first platform, before any spawner has thrown anything.
click_at 96 15
for ((i = 0; ; i++)); do
  ((i < 40)) || fail "the ball did not come to rest after the reset: ${x0:-nowhere}, then ${x1:-nowhere}"
  band_shot first
  sleep 0.2
  band_shot second
  read -r x0 _ <<<"$(ball_in first)"
  read -r x1 y1 <<<"$(ball_in second)"
  [[ -n "${x0:-}" && -n "${x1:-}" ]] && ((x1 - x0 <= 3 && x0 - x1 <= 3 && x0 > 400 && x0 < 600)) && break
done
echo "ball at rest at $x1 $y1"

# Ten shots while D is held, then the search; four rounds at the most.
rolled=""
for ((round = 1; round <= 4; round++)); do
  # The first frame of a run still holds the motor; should the press have met it, the next round presses again.
  xdotool keydown d
  for ((i = 1; i <= 10; i++)); do band_shot "held-$i"; sleep 0.1; done
  xdotool keyup d
  for ((i = 1; i <= 10; i++)); do
    read -r x _ <<<"$(ball_in "held-$i")"
    if [[ -n "${x:-}" ]] && ((x >= x1 + 40)); then rolled=yes; break 2; fi
  done
done
[[ -n "$rolled" ]] || fail "holding D did not roll the ball to the right (from $x1 to ${x:-nowhere})"
echo "D rolled the ball from $x1 to $x"

# Pause: the picture stands still, and still a while later.
click_at 31 50
frozen="$(wait_frozen 15 0.5)" || fail "the picture did not freeze after Pause"
sleep 2
[[ "$(region_sum "$WHOLE")" == "$frozen" ]] || fail "the paused picture changed"
click_at 31 50
wait_change "$WHOLE" "$frozen" 15 || fail "the second Pause did not resume the game"
echo "Pause froze and resumed the picture"

# Menu shows the settings window; a click into the picture hides it again.
! settings_shown || fail "the settings window is up before Menu"
click_at 31 15
for ((i = 0; i < 30; i++)); do settings_shown && break; done
settings_shown || fail "Menu did not show the settings window"
title="$(region_sum "$SETTINGS_TITLE")"
click_at 1200 650
wait_change "$SETTINGS_TITLE" "$title" 15 || fail "a click into the picture did not hide the window"
! settings_shown || fail "the settings window stayed up"
echo "Menu showed the settings window and a click into the picture hid it"

escape_ends_game
echo "PASS: a player's session in $((SECONDS - started)) s"
