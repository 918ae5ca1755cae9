#!/usr/bin/env bash
# The game as a player hears it, through OpenAL Soft's wave writer, which writes what it plays
# to a file in real time: the introduction ticks in each of its last five seconds and then says
# "go"; after a reset a jump is heard within 100 ms of its key, louder on the left for the ball
# left of the middle; a blast is louder than the jump; nothing clips; "Sound volume :" at 0
# silences a jump and a blast. Then a start with no sound device says so in one line on standard
# error, plays and ends with status 0 as always.
# Usage: sound.sh <shaftball binary> <source dir>
set -uo pipefail
source "$(dirname "$0")/lib.bash"
game="$1" src="$2"
command -v sox >/dev/null || fail "sox is needed to measure what was played"

work="$TEST_TMP/sound"
mkdir -p "$work"
wave="$work/heard.wav"
rate=44100
frame_bytes=8  # two channels of 32-bit float
# Short periods keep what is played and what is in the file within a few milliseconds.
printf '[general]\ndrivers = wave\nperiod_size = 256\nperiods = 2\n[wave]\nfile = %s\n' "$wave" >"$work/wave.conf"
printf '[general]\ndrivers = no-such-driver\n' >"$work/none.conf"
unset ALSOFT_DRIVERS

click_at() { xdotool mousemove --window "$WID" "$1" "$2" click 1; }

# --- Where the file is against the wall clock -------------------------------------------------
# In microseconds, with bash's own clock, so that only the size of the file costs a process.

data_start=""
# FILE_US: microseconds of sound in the file now.
file_us() {
  [[ -n "$data_start" ]] || data_start=$(($(grep -obUaP -m1 'data' "$wave" | head -n1 | cut -d: -f1) + 8))
  FILE_US=$((($(stat -c %s "$wave") - data_start) * 1000000 / (frame_bytes * rate)))
}
wall_us() { echo "${EPOCHREALTIME/./}"; }

# The writer reaches the file a little after the time it writes for, by up to a buffer's worth,
# and a reading of the file's size takes a while on a busy machine. Each reading against the
# clock read after it falls short of the true lead of the file over the clock, so the largest
# of many readings comes closest: times taken from it are never late.
lead_us=""
sync_clock() {
  local i lead
  lead_us=""
  for ((i = 0; i < 50; i++)); do
    file_us
    lead=$((FILE_US - $(wall_us)))
    [[ -z "$lead_us" ]] || ((lead > lead_us)) && lead_us=$lead
    sleep 0.01
  done
}

# The file's time of this moment, in seconds.
file_now() {
  local us=$(($(wall_us) + lead_us))
  printf '%d.%06d' $((us / 1000000)) $((us % 1000000))
}

# --- Measuring the file ------------------------------------------------------------------------

# RMS of each channel per window of $3 ms over $2 s from $1 s: lines "start left right".
envelope() {
  local from="$1" length="$2" ms="$3"
  sox "$wave" -t raw -e signed -b 16 -c 2 - trim "$from" "$length" 2>/dev/null |
    od -An -v -td2 -w4 |
    awk -v from="$from" -v n="$((rate * ms / 1000))" '
      { l = $1 / 32768; r = $2 / 32768; sl += l * l; sr += r * r; k++
        if (k == n) { printf "%.4f %.5f %.5f\n", from + w * n / 44100, sqrt(sl / n), sqrt(sr / n); w++; k = 0; sl = 0; sr = 0 } }'
}

# The largest sample over $2 s from $1 s, or over the whole file without arguments.
peak() {
  sox "$wave" -n ${1:+trim "$1" "$2"} stat 2>&1 | awk '/^Maximum amplitude/ { a = $3 } /^Minimum amplitude/ { b = -$3 }
    END { printf "%.5f", (a > b ? a : b) }'
}

# Starts of sounds over $2 s from $1 s: 10 ms windows louder than $3 after 50 ms that were not.
onsets() {
  envelope "$1" "$2" 10 | awk -v t="$3" '{ m = ($2 + $3) / 2
    if (m > t) { if (since >= 5) print $1; since = 0 } else since++ }'
}

# True when the awk condition holds for the named values, each of which must be a number.
holds() {
  local condition="$1" value args=()
  shift
  for value in "$@"; do
    [[ "${value#*=}" =~ ^-?[0-9]+(\.[0-9]+)?$ ]] || return 1
    args+=(-v "$value")
  done
  awk "${args[@]}" "BEGIN { exit !($condition) }"
}

loudest() { envelope "$1" "$2" 50 | awk '{ m = ($2 + $3) / 2; if (m > best) best = m } END { printf "%.5f", best }'; }

# --- The game with sound -----------------------------------------------------------------------

export ALSOFT_CONF="$work/wave.conf"
start_game "$game" "$src"
[[ -f "$wave" ]] || fail "the wave writer made no file"
shown=$(wall_us)
sync_clock
echo "window shown"

# The introduction ends 25 s after the first frame, which is drawn just before the window shows.
sleep $((26 - ($(wall_us) - shown) / 1000000))

click_at 96 15  # Reset: a live run starts at once, the ball drops onto its platform
sleep 1.1       # it has landed; the spawners throw from 2 s on
jump_at="$(file_now)"
xdotool key space
sleep 1.8
blast_at="$(file_now)"
click_at 900 300
sleep 2.5

click_at 31 15  # Menu
sleep 0.8
click_at 662 492  # the left end of "Sound volume :"
sleep 0.3
click_at 31 15  # Menu again, closing the window
sleep 0.5
silent_from="$(file_now)"
xdotool key space
sleep 0.6
click_at 900 300
sleep 1.5
silent_to="$(file_now)"

escape_ends_game
[[ ! -s "$GAME_ERR" ]] || fail "standard error with sound"
echo "jump at $jump_at s, blast at $blast_at s, silent from $silent_from to $silent_to s"

# Ticks at the last five whole seconds of the introduction and "go" at its end, nothing else
# since the ball landed.
# The first frame, where the game time starts, follows the device's opening within the
# screen's construction.
mapfile -t cues < <(onsets 4 22 0.01)
echo "introduction cues at: ${cues[*]} s of sound"
((${#cues[@]} == 6)) || fail "heard ${#cues[@]} sounds at the end of the introduction, want 5 ticks and a go"
awk -v list="${cues[*]}" 'BEGIN { n = split(list, c, " "); if (c[1] < 19.9 || c[1] > 22.5) exit 1
    for (i = 2; i <= n; i++) if (c[i] - c[i - 1] < 0.95 || c[i] - c[i - 1] > 1.05) exit 1 }' ||
  fail "the cues are not a second apart from 20 s of game time on"
tick="$(loudest "${cues[0]}" 0.3)"
go="$(loudest "${cues[5]}" 0.5)"
holds 'g > t' t="$tick" g="$go" || fail "the go ($go) is not louder than a tick ($tick)"

# The jump: quiet before the key, a burst within 100 ms of it, louder on the left.
before="$(loudest "$(awk -v j="$jump_at" 'BEGIN { print j - 0.3 }')" 0.3)"
burst="$(onsets "$(awk -v j="$jump_at" 'BEGIN { print j - 0.1 }')" 0.6 0.01 | head -n1)"
[[ -n "$burst" ]] || fail "no sound after the jump key (loudest before it: $before)"
delay="$(awk -v b="$burst" -v j="$jump_at" 'BEGIN { printf "%.3f", b - j }')"
echo "the jump is heard $delay s after its key"
holds 'd <= 0.1' d="$delay" || fail "the jump came $delay s after its key"
read -r _ left right < <(envelope "$burst" 0.2 200)
echo "jump: left $left, right $right"
holds 'l > 1.15 * r' l="$left" r="$right" || fail "the ball left of the middle is not louder on the left"

# The blast is louder than the jump, and nothing reaches full scale.
jump="$(loudest "$burst" 0.3)"
blast="$(loudest "$blast_at" 1.2)"
echo "loudest 50 ms: jump $jump, blast $blast; peak of the whole run $(peak)"
holds 'b > 1.5 * j' b="$blast" j="$jump" || fail "the blast ($blast) is not louder than the jump ($jump)"
holds 'p < 0.99' p="$(peak)" || fail "the sound clipped"

# Volume 0: a jump and a blast, and not a sample.
silence="$(peak "$silent_from" "$(awk -v a="$silent_from" -v b="$silent_to" 'BEGIN { print b - a }')")"
holds 'p < 0.0001' p="$silence" || fail "volume 0 still sounds: peak $silence"

# --- No device ---------------------------------------------------------------------------------

export ALSOFT_CONF="$work/none.conf"
start_game "$game" "$src"
before="$(region_sum 1366x768+0+0)"
wait_change 1366x768+0+0 "$before" 30 || fail "no device: the picture never changed"
xdotool key space
escape_ends_game
mapfile -t errors <"$GAME_ERR"
if ! { ((${#errors[@]} == 1)) && [[ "${errors[0]}" == "No sound: "* ]]; }; then
  fail "no device: not the one line on standard error"
fi
echo "no device: ${errors[0]}"
echo "PASS: the game's sound"
