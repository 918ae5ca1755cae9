#!/usr/bin/env bash
# The game as a player hears it at a pause, its end, a reset and a minimised window, through
# OpenAL Soft's wave writer: while the ball rolls (a loud, steady rumble) nowhere near these
# moments do two samples in a row differ by more than a small bound, well under the steps the
# cuts once left (0.09 to 0.3); paused or minimised, the game is silent, and once it goes on
# the rumble is heard again. Where in the file each moment lies is known to within the game's
# frame gaps, so each is looked at from a little before it to past its fade, which the mixer
# plays within two of its blocks (12 ms) of the frame that takes the act.
# Every act waits for what it needs to be heard first (the introduction's "go", the rumble, the
# silence of a hold), never for a fixed time: on two busy cores the introduction can outlast any
# such wait, and a late frame lets a run's game time run on. Each moment comes within the first
# 2 s of its run's game time, before the spawners throw (their noise steps by up to 0.05), and
# the last one is measured before the game is told to end.
# Usage: sound_fades.sh <shaftball binary> <source dir>
# A bare X server does not minimise windows: openbox plays the window manager.
set -uo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/wave_writer.bash"
game="$1" src="$2"
command -v sox >/dev/null || fail "sox is needed to measure what was played"
# The rumble steps by under 0.007 between two samples; cut, it would step by up to 0.22.
STEP_BOUND=0.015
SILENCE=0.0005
# 50 ms of the rumble with the music under it measure over 0.057 RMS; the music alone under 0.025.
ROLLING_RMS=0.04

work="$TEST_TMP/fades"
mkdir -p "$work"
wave="$work/heard.wav"
write_wave_conf "$work/wave.conf"
unset ALSOFT_DRIVERS
# KEEP_WAVE=prefix keeps what was heard, for a closer look: prefix.wav, with the acts' times in
# prefix.moments and the frames' in prefix.swaps.
trap '[[ -z "${KEEP_WAVE:-}" ]] || { cp "$wave" "$KEEP_WAVE.wav"; cp "$work/moments" "$KEEP_WAVE.moments"
  cp "$SWAP_TIMES" "$KEEP_WAVE.swaps"; } 2>/dev/null; end_test' EXIT

start_window_manager

click_at() { xdotool mousemove --window "$WID" "$1" "$2" click 1; }

# Each moment: "kind file-time wall-time" in $work/moments, taken just before its act.
mark() { echo "$1 $(file_now) $(wall_us)" >>"$work/moments"; }

# --- What the game plays now ---------------------------------------------------------------------

# The mean of the two channels' RMS per window of $3 ms over the file from $1 s to $2 s.
levels() { envelope "$1" "$(calc 't - f' f="$1" t="$2")" "$3" | awk '{ printf "%.4f\n", ($2 + $3) / 2 }'; }
recent_levels() { levels "$(heard_upto "$1")" "$(heard_upto)" "$2"; }
# Every 50 ms of the last 0.4 s loud with the rumble: enough of it before an act for a cut to
# show, and after a resumption for the rumble to be heard again.
rolling() {
  recent_levels 0.4 50 | awk -v t="$ROLLING_RMS" 'NR == 1 || $1 < low { low = $1 } END { exit !(NR >= 8 && low > t) }'
}
# The last 100 ms without it: the ball has left the ground or its run.
rumble_gone() { recent_levels 0.1 50 | awk -v t="$ROLLING_RMS" '$1 > t { loud = 1 } END { exit !(NR >= 2 && !loud) }'; }
# A ball's impact since file time $LISTEN_FROM: 10 ms far louder than the music ever is.
landed() { levels "$LISTEN_FROM" "$(heard_upto)" 10 | awk -v t="$ROLLING_RMS" '$1 > 2 * t { hit = 1 } END { exit !hit }'; }
silent() { holds 'p < s' p="$(peak "$(heard_upto 0.2)" 0.2)" s="$SILENCE"; }
# The introduction's "go": loud for some 0.4 s, where its ticks last 60 ms and the music stays
# under half as loud.
go_heard() {
  recent_levels 0.6 10 | awk -v t="$ROLLING_RMS" '{ run = $1 > t ? run + 1 : 0; if (run > best) best = run } END { exit !(best >= 15) }'
}

# Waits up to $2 s for state $1; if it never comes, fails with $3 and what was heard last.
wait_for() {
  local start=$SECONDS
  until "$1"; do
    ((SECONDS - start < $2)) ||
      fail "$3: no $1 in $2 s; the last 0.5 s heard, RMS per 50 ms: $(recent_levels 0.5 50 | tr '\n' ' ')"
    sleep 0.05
  done
}

# Once the rumble of the run before has stopped, the ball of the new one lands; then it rolls.
new_run_rolls() {
  wait_for rumble_gone 20 "$1: the rumble went on"
  LISTEN_FROM="$(heard_upto)"
  wait_for landed 20 "$1: the ball did not land"
}

export ALSOFT_CONF="$work/wave.conf"
FAST_CLOCK=4:24 start_counted_game "$game" "$src"
[[ -f "$wave" ]] || fail "the wave writer made no file"
frames_come 10 30 || fail "the game draws no frames: $(swaps) in 30 s"
sync_clock
# Only a reset after the introduction starts a live run at once; one before it plays it again.
wait_for go_heard 90 "the introduction did not end"

# Each round: a run reset as the ball rolls right, the run it starts paused and resumed, and a
# third rolling left, minimised and brought back. The ball never rolls far enough to fall off.
for ((round = 1; round <= 3; round++)); do
  click_at 96 15 # Reset: a live run at once, the ball drops onto its platform
  new_run_rolls "round $round"
  xdotool keydown d
  wait_for rolling 20 "the ball did not roll right in round $round"
  mark reset
  click_at 96 15
  new_run_rolls "the reset in round $round"
  wait_for rolling 20 "the ball did not roll after the reset in round $round"
  mark pause
  click_at 31 50
  wait_for silent 20 "heard after the pause in round $round"
  sleep 0.5
  mark resume
  click_at 31 50
  wait_for rolling 20 "the rumble did not come back after the pause in round $round"
  xdotool keyup d
  click_at 96 15
  new_run_rolls "the third run of round $round"
  xdotool keydown a
  wait_for rolling 20 "the ball did not roll left in round $round"
  mark minimise
  command xdotool windowminimize --sync "$WID" || fail "the window did not minimise"
  wait_for silent 20 "heard while minimised in round $round"
  sleep 1
  mark restore
  command xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowmap --sync "$WID"
  frames_come 2 10 || fail "no frames after the window came back"
  wait_for rolling 20 "the rumble did not come back with the window in round $round"
  xdotool keyup a
done
mark end
escape_ends_game
[[ ! -s "$GAME_ERR" ]] || fail "standard error with sound"

# Lines "left right" of the samples over $2 s from $1 s.
samples() {
  sox "$wave" -t raw -e floating-point -b 32 -c 2 - trim "$1" "$2" 2>/dev/null | od -An -v -tf4 -w8
}

# The largest step between two samples of either channel over $2 s from $1 s: "size at".
largest_step() {
  samples "$1" "$2" |
    awk -v from="$1" -v r="$rate" '
      NR > 1 { d = $1 - l; if (d < 0) d = -d; e = $2 - rr; if (e < 0) e = -e; if (e > d) d = e
               if (d > best) { best = d; at = from + (NR - 1) / r } }
      { l = $1; rr = $2 }
      END { printf "%.5f %.3f\n", best, at }'
}

# The file time of the first swap the counted game made after wall time $1.
first_swap_after() {
  awk -v w="$1" -v l="$lead_us" '$1 > w { printf "%.6f\n", ($1 + l) / 1e6; exit }' "$SWAP_TIMES"
}

mapfile -t moments <"$work/moments"
echo "bound on a step between two samples: $STEP_BOUND"
faults=()
for ((i = 0; i + 1 < ${#moments[@]}; i++)); do
  read -r kind at wall <<<"${moments[i]}"
  read -r _ next _ <<<"${moments[i + 1]}"
  # The act reaches the game within a frame gap of its mark, and its fade is mixed within
  # two of the mixer's blocks (under 0.1 s however long its blocks) of that frame. Minimised,
  # the game swaps no more frames: the toolkit's idle loop takes it within the gaps it had
  # before. Every moment is followed by more than a second of play, so the gaps are the game's.
  if [[ "$kind" == minimise ]]; then
    gap="$(frame_gap "$((wall - 1000000))" "$wall")"
  elif [[ "$kind" == restore ]]; then
    # Brought back, the game swaps no frame before the one that lets the sounds go on.
    swap="$(first_swap_after "$wall")"
    [[ -n "$swap" ]] || fail "no frame after the restore at $at s"
    gap="$(calc 's - a' s="$swap" a="$at")"
  else
    gap="$(frame_gap "$wall" "$((wall + 1000000))")"
  fi
  from="$(calc 'a - 0.02' a="$at")"
  [[ "$kind" != restore ]] || from="$(calc 'a + g - 0.05' a="$at" g="$gap")"
  to="$(calc 'a + g + 0.12' a="$at" g="$gap")"
  read -r step step_at < <(largest_step "$from" "$(calc 't - f' f="$from" t="$to")")
  before="$(peak "$(calc 'a - 0.25' a="$at")" 0.2)"
  echo "$kind at $at s (frame gap $gap s): largest step $step at $step_at s, loudest sample before $before"
  holds 's <= b + eps' s="$step" b="$STEP_BOUND" || faults+=("a click at $kind: a step of $step at $step_at s")
  case "$kind" in
    pause | reset | minimise)
      holds 'p > 5 * b' p="$before" b="$STEP_BOUND" ||
        faults+=("the rumble before $kind at $at s was too quiet ($before) for a cut to show")
      ;;
  esac
  case "$kind" in
    pause | minimise)
      held="$(peak "$to" "$(calc 'n - t - 0.05' n="$next" t="$to")")"
      echo "  held from $to to $next s: loudest sample $held"
      holds 'h < s' h="$held" s="$SILENCE" || faults+=("heard while held after $kind at $at s: $held")
      ;;
    resume | restore)
      again="$(peak "$(calc 'a + g + 0.05' a="$at" g="$gap")" 0.3)"
      echo "  after it: loudest sample $again"
      holds 'p > 5 * b' p="$again" b="$STEP_BOUND" ||
        faults+=("the rumble was not heard again after $kind at $at s ($again)")
      ;;
  esac
done
((${#moments[@]} == 16)) || faults+=("$((${#moments[@]} - 1)) moments, want 15")
((${#faults[@]} == 0)) || fail "$(printf '%s; ' "${faults[@]}")"
echo "PASS: no click at a pause, its end, a reset or a minimised window"
