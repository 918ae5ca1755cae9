# shellcheck shell=bash
# Shared helpers of the whole-program tests: start the game, find its window,
# wait on what it shows, time its frames, and compare what was measured with
# bounds taken from those frames. Sourced, not run.
#
# A test keeps its files in $TEST_TMP and adds the processes it starts besides the
# game to HELPER_PIDS; both go when the test ends. The game writes its standard
# output to $GAME_OUT and its standard error to $GAME_ERR: a failing test prints them.
TEST_TMP="$(mktemp -d)"
GAME_OUT="$TEST_TMP/game.out"
GAME_ERR="$TEST_TMP/game.err"
GAME_PID=""
HELPER_PIDS=()

end_test() {
  kill ${GAME_PID:+"$GAME_PID"} "${HELPER_PIDS[@]}" 2>/dev/null
  # A test's next game starts on the same display: it meets no window of this one.
  if [[ -n "$GAME_PID" ]]; then
    wait_exit "$GAME_PID" 10
    [[ "$EXIT_STATUS" != timeout ]] || kill -KILL "$GAME_PID" 2>/dev/null
  fi
  rm -rf "$TEST_TMP"
}
trap end_test EXIT

fail() {
  echo "FAIL: $*"
  local entry
  for entry in "output|$GAME_OUT" "error|$GAME_ERR"; do
    [[ -s "${entry#*|}" ]] || continue
    echo "--- the game's standard ${entry%%|*}:"
    tail -n 100 "${entry#*|}"
  done
  exit 1
}

# The X tools' failures matter: a click or key that was never sent, or a shot never taken,
# would leave a test judging a game nobody played or a picture nobody took. So every call of
# these ends the test when it fails (the tests run without -e, since some of what they run is
# meant to fail); `command xdotool` is a call whose failure the caller handles itself. In a
# command substitution a failure ends only the substitution: check its status there.
xdotool() {
  command xdotool "$@" || tool_failed $? xdotool "$@"
}
import() {
  command import "$@" || tool_failed $? import "$@"
}
# A long argument (3000 typed digits) is cut short in the message.
tool_failed() {
  local status="$1" call
  shift
  call="$*"
  ((${#call} <= 160)) || call="${call:0:160}..."
  fail "$call failed (status $status)"
}

# Runs the game from folder $2 with the environment assignments that follow, and
# its output in $GAME_OUT and $GAME_ERR; waits up to 60 s; sets GAME_STATUS.
run_game() {
  local game="$1" dir="$2"
  shift 2
  (cd "$dir" && exec env "$@" timeout 60 "$game") >"$GAME_OUT" 2>"$GAME_ERR"
  # shellcheck disable=SC2034  # read by the tests
  GAME_STATUS=$?
}

# A bare X server does not minimise windows: starts openbox as the window manager and waits
# until it has taken the display.
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox is not installed"
  openbox >/dev/null 2>&1 &
  HELPER_PIDS+=("$!")
  # The window manager is up once it names its check window on the root window.
  local i
  for ((i = 0; i < 300; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not take the display in 30 s"
}

# Starts the game as run_game does and finds its window; sets GAME_PID and WID.
# The game runs below the test's priority: on a busy machine its frames come
# slower, while the test's looks at them come when asked for, not seconds of
# game time later. A test that looks only at a paused game sets GAME_NICE=0.
start_game() {
  local game="$1" dir="$2"
  shift 2
  (cd "$dir" && exec nice -n "${GAME_NICE:-10}" env "$@" "$game") >"$GAME_OUT" 2>"$GAME_ERR" &
  GAME_PID=$!
  # By the process too, and both must match (xdotool takes either by default): the window
  # of the game before, killed as its test ended, may still be up for a moment.
  WID="$(timeout 60 xdotool search --all --sync --onlyvisible --pid "$GAME_PID" --name '^game$')" ||
    fail "the window did not come up"
  WID="${WID%%$'\n'*}"
  [[ -n "$WID" ]] || fail "no window"
  command xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID"
}

# Waits up to $2 seconds for the process to end; sets EXIT_STATUS (or "timeout").
# Not to be run in a subshell: only this shell can wait for its child.
wait_exit() {
  local pid="$1" limit="$2" i
  EXIT_STATUS=timeout
  for ((i = 0; i < limit * 10; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      EXIT_STATUS=$?
      return
    fi
    sleep 0.1
  done
}

# Prints a checksum of the window's picture in the given region (WxH+X+Y); prints nothing
# and fails when no shot could be taken, which would otherwise sum as a picture of its own.
region_sum() {
  local sum
  sum="$(command import -window "$WID" -crop "$1" +repage -depth 8 rgb:- 2>/dev/null | md5sum)" || return 1
  echo "${sum%% *}"
}

# region_sum for the helpers below, which run in the test's own shell: a shot that fails ends the test.
shot_sum() {
  SHOT_SUM="$(region_sum "$1")" || fail "no shot of the window's region $1"
}

# Waits until the region's picture differs from the given checksum.
wait_change() {
  local region="$1" before="$2" limit="$3" i
  [[ -n "$before" ]] || fail "no shot of the window's region $region to compare with"
  for ((i = 0; i < limit * 4; i++)); do
    shot_sum "$region"
    [[ "$SHOT_SUM" != "$before" ]] && return 0
    sleep 0.25
  done
  return 1
}

# Waits up to $2 seconds until two shots of the region $1 taken $3 seconds apart
# are equal; prints the checksum.
wait_still() {
  local region="$1" limit="$2" gap="$3" start=$SECONDS a
  shot_sum "$region"
  a="$SHOT_SUM"
  while ((SECONDS - start < limit)); do
    sleep "$gap"
    shot_sum "$region"
    [[ "$a" == "$SHOT_SUM" ]] && { echo "$a"; return 0; }
    a="$SHOT_SUM"
  done
  return 1
}

# The title bar of the settings window, centred on the 1366 x 768 screen.
SETTINGS_TITLE=340x24+513+182

# The settings window is up when its grey title bar stands still over the moving game.
settings_shown() {
  local a gray
  shot_sum "$SETTINGS_TITLE"
  a="$SHOT_SUM"
  sleep 0.3
  shot_sum "$SETTINGS_TITLE"
  gray="$(command import -window "$WID" -crop "$SETTINGS_TITLE" +repage -colorspace gray -format '%[fx:int(255*mean)]' info:)" ||
    fail "no shot of the settings window's title"
  [[ "$a" == "$SHOT_SUM" ]] && ((gray >= 40 && gray <= 120))
}

# Shots of a box of the settings window, region $2, kept as $TEST_TMP/$1.png. The window lets
# a tenth of the moving game show through, so two shots are compared by the pixels that
# differ by more than that; box_changes sets DIFFERING to their count.
box_shot() { import -window "$WID" -crop "$2" +repage "$TEST_TMP/$1.png"; }
box_changes() {
  DIFFERING="$(compare -metric AE -fuzz 15% "$TEST_TMP/$1.png" "$TEST_TMP/$2.png" null: 2>&1)"
  [[ "$DIFFERING" =~ ^[0-9]+$ ]] || fail "shots $1 and $2 could not be compared: $DIFFERING"
}

# Waits until two shots of box $2 a moment apart match; keeps the last as $1.
box_settled() {
  local i
  box_shot "$1" "$2"
  for ((i = 0; i < 30; i++)); do
    sleep 0.3
    box_shot now "$2"
    box_changes "$1" now
    ((DIFFERING < 5)) && return 0
    box_shot "$1" "$2"
  done
  return 1
}

# Waits up to 120 s for box $2 to show what it showed in shot $1 again (box_shows), or to
# show something else (box_takes_value: a value typed or pasted has been taken, if the
# settings window is still up: a click beside it hides it, and the box with it). On a busy
# machine the game takes typed keys well after xdotool has sent them (a sanitized build
# beside a busy process took some 40 s for 3000), and a box still taking them can look the
# same from one shot to the next. DIFFERING keeps the last count.
box_shows() { box_until "$1" "$2" same; }
box_takes_value() { box_until "$1" "$2" other; }
box_until() {
  local i
  for ((i = 0; i < 400; i++)); do
    box_shot after "$2"
    box_changes "$1" after
    [[ "$3" == same ]] && ((DIFFERING < 5)) && return 0
    # A few digits of another value differ by a hundred pixels and more.
    if [[ "$3" == other ]] && ((DIFFERING > 40)); then
      settings_shown || fail "the settings window is gone: a click missed it"
      return 0
    fi
    sleep 0.3
  done
  return 1
}

# Presses Escape: the game says so once and ends with status 0.
escape_ends_game() {
  xdotool key Escape
  wait_exit "$GAME_PID" 30
  [[ "$EXIT_STATUS" == 0 ]] || fail "exit status $EXIT_STATUS, want 0"
  GAME_PID=""
  [[ "$(grep -c '^Exit(ESC) called$' "$GAME_OUT")" == 1 ]] || fail "Escape was not reported once"
}

# Puts a stand-in error box in folder $1 (put it first on PATH): a zenity that
# closes at once, so a start-up failure ends without waiting for a click.
stand_in_error_box() {
  mkdir -p "$1"
  printf '#!/bin/sh\nexit 0\n' >"$1/zenity"
  chmod +x "$1/zenity"
}

# Starts the game like start_game with its frames counted from outside: SWAP_COUNTER names
# the counter library (built with the tests), preloaded into the game only. Each swap's
# wall time goes to $SWAP_TIMES for frame_gap. With FAST_CLOCK=RATE:UNTIL set in the test,
# FAST_CLOCK_LIB runs the game's clock RATE times fast until it reads UNTIL seconds.
start_counted_game() {
  [[ -f "${SWAP_COUNTER:-}" ]] || fail "no frame counter library: SWAP_COUNTER=${SWAP_COUNTER:-}"
  SWAP_COUNT_FILE="$TEST_TMP/swaps"
  SWAP_TIMES="$TEST_TMP/swap-times"
  local preload="$SWAP_COUNTER" clock=()
  if [[ -n "${FAST_CLOCK:-}" ]]; then
    [[ -f "${FAST_CLOCK_LIB:-}" ]] || fail "no fast clock library: FAST_CLOCK_LIB=${FAST_CLOCK_LIB:-}"
    preload+=":$FAST_CLOCK_LIB"
    clock=(FAST_CLOCK="$FAST_CLOCK")
  fi
  # The counter comes before the sanitizer's own library in a sanitized build.
  start_game "$1" "$2" "${@:3}" SWAP_COUNT_FILE="$SWAP_COUNT_FILE" SWAP_TIMES_FILE="$SWAP_TIMES" \
    LD_PRELOAD="$preload" "${clock[@]}" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
}

# Frames the counted game has swapped so far.
swaps() {
  local n
  n="$(tr -dc 0-9 <"$SWAP_COUNT_FILE" 2>/dev/null)"
  echo $((10#${n:-0}))
}

# Waits up to $2 s until the game has swapped $1 frames more than now; true if it did.
frames_come() {
  local want=$(($(swaps) + $1)) start=$SECONDS
  while (($(swaps) < want)); do
    ((SECONDS - start < $2)) || return 1
    sleep 0.1
  done
}

# The wall time now in microseconds, the unit of $SWAP_TIMES.
wall_us() { echo "${EPOCHREALTIME/./}"; }

# The longest time in seconds the counted game went without a new frame between wall
# times $1 and $2 (microseconds): what a picture or a sound due in that span can be
# late by. A span still open at $2 counts up to $2.
frame_gap() {
  awk -v from="$1" -v to="$2" '
    { if ($1 > from && last != "") { end = ($1 < to ? $1 : to); start = (last > from ? last : from)
        if (end - start > best) best = end - start }
      if ($1 >= to) { done = 1; exit }
      last = $1 }
    END { if (!done && last != "" && to - last > best) best = to - last; printf "%.4f\n", best / 1e6 }' "$SWAP_TIMES"
}

# Frame gaps over $3 seconds (microseconds from $1 to $2): the game clock skips such a
# stall but for one frame, so every time after it comes that much later. Prints seconds.
stalls_over() {
  awk -v from="$1" -v to="$2" -v over="$3" '
    $1 > from && $1 <= to && last != "" && $1 - last > over * 1e6 { sum += $1 - last }
    { last = $1 } END { printf "%.4f\n", sum / 1e6 }' "$SWAP_TIMES"
}

# True when the awk condition holds for the named values, each of which must be a
# number. Write bounds with `eps` (1e-6) on the lenient side: decimal fractions do not
# add up exactly in floating point, so 21.1 - 20.05 is a little over 1.05.
holds() {
  local condition="$1" value args=(-v eps=1e-6)
  shift
  for value in "$@"; do
    [[ "${value#*=}" =~ ^-?[0-9]+(\.[0-9]+)?$ ]] || return 1
    args+=(-v "$value")
  done
  awk "${args[@]}" "BEGIN { exit !($condition) }"
}

# Prints the awk expression's value for the named values, with three decimals.
calc() {
  local expression="$1" value args=()
  shift
  for value in "$@"; do args+=(-v "$value"); done
  awk "${args[@]}" "BEGIN { printf \"%.3f\", $expression }"
}
