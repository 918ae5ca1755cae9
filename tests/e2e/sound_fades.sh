#!/usr/bin/env bash
# The game as a player hears it at a pause, its end, a reset and a minimised window, through
# OpenAL Soft's wave writer: while the ball rolls (a loud, steady rumble) nowhere near these
# moments do two samples in a row differ by more than a small bound, well under the steps the
# cuts once left (0.09 to 0.3); paused or minimised, the game is silent, and once it goes on
# the rumble is heard again. Where in the file each moment lies is known to within the game's
# frame gaps, so each is looked at from a little before it to past its fade, which the mixer
# plays within two of its blocks (12 ms) of the frame that takes the act.
# Usage: sound_fades.sh <shaftball binary> <source dir>
# A bare X server does not minimise windows: openbox plays the window manager.
set -uo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/wave_writer.bash"
game="$1" src="$2"
command -v sox >/dev/null || fail "sox is needed to measure what was played"
# The rumble steps by under 0.004 between two samples; cut, it would step by up to 0.22.
STEP_BOUND=0.015
SILENCE=0.0005

work="$TEST_TMP/fades"
mkdir -p "$work"
wave="$work/heard.wav"
write_wave_conf "$work/wave.conf"
unset ALSOFT_DRIVERS
# KEEP_WAVE=file keeps what was heard, for a closer look.
trap '[[ -z "${KEEP_WAVE:-}" ]] || cp "$wave" "$KEEP_WAVE"; end_test' EXIT

start_window_manager

click_at() { xdotool mousemove --window "$WID" "$1" "$2" click 1; }

# Each moment: "kind file-time" in $work/moments, the wall time of its act in $work/walls.
mark() {
  echo "$1 $(file_now)" >>"$work/moments"
  wall_us >>"$work/walls"
}

export ALSOFT_CONF="$work/wave.conf"
FAST_CLOCK=4:24 start_counted_game "$game" "$src"
[[ -f "$wave" ]] || fail "the wave writer made no file"
frames_come 10 30 || fail "the game draws no frames: $(swaps) in 30 s"
sync_clock
sleep 7  # the introduction, four times as fast

# Each round rolls the ball right from the start platform's middle through a pause and a
# reset, then left through a minimised window, never far enough to fall off; all of it within
# the first 2 s of a run's game time, before the spawners throw (their noise steps by up to 0.05).
for ((round = 1; round <= 3; round++)); do
  click_at 96 15  # Reset: a live run at once, the ball drops onto its platform
  sleep 1.1
  xdotool keydown d
  sleep 0.4
  mark pause
  click_at 31 50
  sleep 0.8
  mark resume
  click_at 31 50
  sleep 0.3
  mark reset
  click_at 96 15
  xdotool keyup d
  sleep 1.1
  xdotool keydown a
  sleep 0.4
  mark minimise
  command xdotool windowminimize --sync "$WID" || fail "the window did not minimise"
  sleep 1
  mark restore
  command xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowmap --sync "$WID"
  frames_come 2 10 || fail "no frames after the window came back"
  sleep 0.4
  xdotool keyup a
done
# Frames go on for a while after the last restore: its frame gap is measured over the second
# after it, and an end of the game within that second would count as one long gap, stretching
# the restore's window over the exit, where the sounds stop with the process.
sleep 1.2
escape_ends_game
[[ ! -s "$GAME_ERR" ]] || fail "standard error with sound"

# The largest step between two samples of either channel over $2 s from $1 s: "size at".
largest_step() {
  sox "$wave" -t raw -e floating-point -b 32 -c 2 - trim "$1" "$2" 2>/dev/null |
    od -An -v -tf4 -w8 |
    awk -v from="$1" -v r="$rate" '
      NR > 1 { d = $1 - l; if (d < 0) d = -d; e = $2 - rr; if (e < 0) e = -e; if (e > d) d = e
               if (d > best) { best = d; at = from + (NR - 1) / r } }
      { l = $1; rr = $2 }
      END { printf "%.5f %.3f\n", best, at }'
}

mapfile -t moments <"$work/moments"
mapfile -t walls <"$work/walls"
echo "bound on a step between two samples: $STEP_BOUND"
for ((i = 0; i < ${#moments[@]}; i++)); do
  read -r kind at <<<"${moments[i]}"
  # The act reaches the game within a frame gap of its mark, and its fade is mixed within
  # two of the mixer's blocks (under 0.1 s however long its blocks) of that frame. Minimised, the game swaps no
  # more frames: the toolkit's idle loop takes it within the gaps it had before.
  if [[ "$kind" == minimise ]]; then
    gap="$(frame_gap "$(calc 'w - 1e6' w="${walls[i]}")" "${walls[i]}")"
  else
    gap="$(frame_gap "${walls[i]}" "$(calc 'w + 1e6' w="${walls[i]}")")"
  fi
  # Brought back, the game swaps no frame before the one that lets the sounds go on.
  from="$(calc 'a - 0.02' a="$at")"
  [[ "$kind" != restore ]] || from="$(calc 'a + g - 0.05' a="$at" g="$gap")"
  to="$(calc 'a + g + 0.12' a="$at" g="$gap")"
  read -r step step_at < <(largest_step "$from" "$(calc 't - f' f="$from" t="$to")")
  before="$(peak "$(calc 'a - 0.25' a="$at")" 0.2)"
  echo "$kind at $at s (frame gap $gap s): largest step $step at $step_at s, loudest sample before $before"
  holds 's <= b + eps' s="$step" b="$STEP_BOUND" || fail "a click at $kind: a step of $step at $step_at s"
  case "$kind" in
    pause | reset | minimise)
      holds 'p > 5 * b' p="$before" b="$STEP_BOUND" || fail "the rumble before $kind was too quiet ($before) for a cut to show"
      ;;
  esac
  case "$kind" in
    pause | minimise)
      read -r _ next <<<"${moments[i + 1]}"
      held="$(peak "$to" "$(calc 'n - t - 0.05' n="$next" t="$to")")"
      echo "  held from $to to $next s: loudest sample $held"
      holds 'h < s' h="$held" s="$SILENCE" || fail "heard while held after $kind: $held"
      ;;
    resume | restore)
      again="$(peak "$(calc 'a + g + 0.05' a="$at" g="$gap")" 0.3)"
      echo "  after it: loudest sample $again"
      holds 'p > 5 * b' p="$again" b="$STEP_BOUND" || fail "the rumble was not heard again after $kind ($again)"
      ;;
  esac
done
echo "PASS: no click at a pause, its end, a reset or a minimised window"
