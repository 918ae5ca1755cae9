# shellcheck shell=bash
# shellcheck disable=SC2154 # $wave is set by the test that sources this
# The game heard through OpenAL Soft's wave writer, which writes what it plays to a file in
# real time: its configuration, where the file stands against the wall clock, and its loudest
# sample. Sourced after lib.bash; $wave names the file.

rate=44100
frame_bytes=8  # two channels of 32-bit float

# Writes the writer's configuration to file $1. Short periods keep what is played and what is
# in the file within a few milliseconds.
write_wave_conf() {
  printf '[general]\ndrivers = wave\nperiod_size = 256\nperiods = 2\n[wave]\nfile = %s\n' "$wave" >"$1"
}

# In microseconds, with bash's own clock, so that only the size of the file costs a process.
data_start=""
# FILE_US: microseconds of sound in the file now.
file_us() {
  [[ -n "$data_start" ]] || data_start=$(($(grep -obUaP -m1 'data' "$wave" | head -n1 | cut -d: -f1) + 8))
  FILE_US=$((($(stat -c %s "$wave") - data_start) * 1000000 / (frame_bytes * rate)))
}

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

# The largest sample over $2 s from $1 s, or over the whole file without arguments.
peak() {
  sox "$wave" -n ${1:+trim "$1" "$2"} stat 2>&1 | awk '/^Maximum amplitude/ { a = $3 } /^Minimum amplitude/ { b = -$3 }
    END { printf "%.5f", (a > b ? a : b) }'
}

# RMS of each channel per window of $3 ms over $2 s from $1 s: lines "start left right".
envelope() {
  local from="$1" length="$2" ms="$3"
  sox "$wave" -t raw -e signed -b 16 -c 2 - trim "$from" "$length" 2>/dev/null |
    od -An -v -td2 -w4 |
    awk -v from="$from" -v n="$((rate * ms / 1000))" '
      { l = $1 / 32768; r = $2 / 32768; sl += l * l; sr += r * r; k++
        if (k == n) { printf "%.4f %.5f %.5f\n", from + w * n / 44100, sqrt(sl / n), sqrt(sr / n); w++; k = 0; sl = 0; sr = 0 } }'
}

# For a test that waits until it hears something: the file's time up to which the writer has
# surely finished, less $1 s if given.
heard_upto() {
  file_us
  calc 'u / 1e6 - 0.02 - b' u="$FILE_US" b="${1:-0}"
}
