#!/usr/bin/env bash
# The game as a player hears it, through OpenAL Soft's wave writer, which writes what it plays
# to a file in real time, with "Music :" at 0 (the music's own tests hear the music): the introduction ticks in each of its last five seconds and then says
# "go", a second apart from 20 s after the first frame; after a reset a jump is heard within two
# frames of its key, louder on the left for the ball left of the middle; a blast is louder than the jump; nothing clips; "Sound volume :" at 0
# silences a jump and a blast. Then a start with no sound device says so in one line on standard
# error, plays and ends with status 0 as always. The game's frames are timed from outside: a sound
# due in a frame is heard after it, so every bound on a time is widened by the frame gaps the game
# really had then.
# Usage: sound.sh <shaftball binary> <source dir>
set -uo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/wave_writer.bash"
game="$1" src="$2"
command -v sox >/dev/null || fail "sox is needed to measure what was played"

work="$TEST_TMP/sound"
mkdir -p "$work"
wave="$work/heard.wav"
write_wave_conf "$work/wave.conf"
printf '[general]\ndrivers = no-such-driver\n' >"$work/none.conf"
unset ALSOFT_DRIVERS

click_at() { xdotool mousemove --window "$WID" "$1" "$2" click 1; }

# --- Measuring the file ------------------------------------------------------------------------

# Starts of sounds in an envelope of 10 ms windows on standard input: windows louder than $1
# after 50 ms that were not.
starts_of_sounds() {
  awk -v t="$1" '{ m = ($2 + $3) / 2; if (m > t) { if (since >= 5) print $1; since = 0 } else since++ }'
}

# Starts of sounds over $2 s from $1 s, louder than $3.
onsets() { envelope "$1" "$2" 10 | starts_of_sounds "$3"; }

# The 10 ms envelope of the file from its start, kept in a file and extended as the game plays:
# the test waits for the introduction's sounds as they come, at the cost of the new part only.
heard="$work/envelope"
: >"$heard"
heard_cs=0
hear_more() {
  file_us
  local upto=$(((FILE_US - 50000) / 10000))
  ((upto > heard_cs)) || return 0
  envelope "$((heard_cs / 100)).$(printf %02d $((heard_cs % 100)))" \
    "$(((upto - heard_cs) / 100)).$(printf %02d $(((upto - heard_cs) % 100)))" 10 >>"$heard"
  heard_cs=$upto
}
intro_cues() { awk '$1 >= 4' "$heard" | starts_of_sounds 0.01; }

# File time in seconds of wall time $1 (microseconds), and back.
file_time_of() { calc '(w + l) / 1e6' w="$1" l="$lead_us"; }
wall_of() { awk -v f="$1" -v l="$lead_us" 'BEGIN { printf "%.0f", f * 1e6 - l }'; }

loudest() { envelope "$1" "$2" 50 | awk '{ m = ($2 + $3) / 2; if (m > best) best = m } END { printf "%.5f", best }'; }

# --- The game with sound -----------------------------------------------------------------------

export ALSOFT_CONF="$work/wave.conf"
start_counted_game "$game" "$src"
[[ -f "$wave" ]] || fail "the wave writer made no file"
sync_clock
echo "window shown"
# The music's own tests listen to it; here it is set to 0, so that only the effects are heard.
click_at 31 15   # Menu
sleep 0.8
click_at 662 513  # the left end of "Music :"
sleep 0.3
click_at 31 15   # Menu again, closing the window

# The introduction's five ticks and its go, as they come; its run then has reached 25 s.
waited=$SECONDS
until mapfile -t cues < <(intro_cues) && ((${#cues[@]} >= 6)); do
  ((SECONDS - waited < 60)) || fail "heard ${#cues[@]} sounds of the introduction in 60 s: ${cues[*]}"
  sleep 0.3
  hear_more
done

reset_at="$(file_now)"
click_at 96 15  # Reset: a live run starts at once, the ball drops onto its platform
sleep 1.1       # it has landed; the spawners throw from 2 s on
jump_at="$(file_now)"
jump_wall="$(wall_us)"
xdotool key space
jump_sent="$(calc '(b - a) / 1e6' a="$jump_wall" b="$(wall_us)")"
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
# before them. Each is heard after the frame that reaches its time, and that frame's swap
# comes up to a frame gap after it; the mixer's two periods of 256 samples and the 10 ms of
# a window of the envelope come on top.
hear_more
mapfile -t cues < <(intro_cues | awk -v r="$reset_at" '$1 < r')
echo "introduction cues at: ${cues[*]} s of sound"
((${#cues[@]} == 6)) || fail "heard ${#cues[@]} sounds at the end of the introduction, want 5 ticks and a go"
latency=0.025
gap="$(frame_gap "$(wall_of "$(calc 'c - 1.2' c="${cues[0]}")")" "$(wall_of "${cues[5]}")")"
slack="$(calc 'g + l' g="$gap" l="$latency")"
for ((i = 1; i < 6; i++)); do
  between="$(calc 'b - a' a="${cues[i - 1]}" b="${cues[i]}")"
  holds 'd >= 1 - s - eps && d <= 1 + s + eps' d="$between" s="$slack" ||
    fail "cues $i and $((i + 1)) are $between s apart, want 1 +- $slack s (longest frame gap then $gap s)"
done
echo "the cues are a second apart within $slack s (longest frame gap $gap s)"
# The first frame is drawn at game time 0, a frame's work before its swap, which is the second:
# the toolkit clears the new window with one of its own. A stall skipped by the game clock puts
# every later time back by its length.
first="$(sed -n 2p "$SWAP_TIMES")"
stalled="$(stalls_over "$first" "$(wall_of "${cues[0]}")" 1)"
since_first="$(calc 'c - f' c="${cues[0]}" f="$(file_time_of "$first")")"
holds 't >= 19.5 - eps && t <= 20 + st + s + eps' t="$since_first" st="$stalled" s="$slack" ||
  fail "the first tick came $since_first s after the first frame, want 19.5 to 20 + $stalled (stalls) + $slack s"
echo "the first tick came $since_first s after the first frame ($stalled s of stalls)"
tick="$(loudest "${cues[0]}" 0.3)"
go="$(loudest "${cues[5]}" 0.5)"
holds 'g > t' t="$tick" g="$go" || fail "the go ($go) is not louder than a tick ($tick)"

# The jump: quiet before the key, a burst within two frames of it, louder on the left. The key
# went out while xdotool ran; the frame running then may take it only at its end, the next
# frame plays it.
before="$(loudest "$(calc 'j - 0.3' j="$jump_at")" 0.3)"
burst="$(onsets "$(calc 'j - 0.1' j="$jump_at")" 0.6 0.01 | head -n1)"
[[ -n "$burst" ]] || fail "no sound after the jump key (loudest before it: $before)"
delay="$(calc 'b - j' b="$burst" j="$jump_at")"
gap="$(frame_gap "$jump_wall" "$(wall_of "$burst")")"
bound="$(calc 's + 2 * g + l' s="$jump_sent" g="$gap" l="$latency")"
echo "the jump is heard $delay s after its key (at most $bound: $jump_sent s to send it, frames $gap s apart)"
holds 'd <= b + eps' d="$delay" b="$bound" ||
  fail "the jump came $delay s after its key, want at most $bound s ($jump_sent s to send it, longest frame gap $gap s)"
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
