#!/usr/bin/env bash
# OpenAL Soft's own configuration chooses the sound device, in whichever of its files it is
# written, beside a PulseAudio server of the test's own: a configuration that names the wave
# writer gets its file written, with a PulseAudio folder left over from a server long gone or a
# real server up; one that names PulseAudio waits for the server that comes later. A mixing
# rate no sound card plays is refused in one line, costs the game no core and no slow exit; a
# usual high rate is played at. Escape ends the game within 1 s of the slowest exit of the
# usual configurations, whatever the configuration says.
# Usage: sound_device_config.sh <shaftball binary> <source dir>; SWAP_COUNTER names the frame counter.
set -uo pipefail
source "$(dirname "$0")/lib.bash"
game="$1" src="$2"
source "$(dirname "$0")/sound_server.bash"
home="$TEST_TMP/home"
runtime="$home/runtime"
mkdir -p "$runtime" "$home/config"
chmod 700 "$runtime"
wave="$TEST_TMP/heard.wav"
export HOME="$home" XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$home/config" XDG_CONFIG_DIRS="$TEST_TMP/xdg"
unset ALSOFT_CONF ALSOFT_DRIVERS ALSOFT_LOGLEVEL PULSE_SERVER

# The CPU time in clock ticks of the game's threads but its first: the sound's (OpenAL Soft's
# mixer, the opener); the renderer's threads have names of their own.
sound_ticks() {
  local task sum=0 fields
  for task in /proc/"$GAME_PID"/task/*; do
    [[ "${task##*/}" != "$GAME_PID" && "$(cat "$task/comm" 2>/dev/null)" == shaftball ]] || continue
    read -ra fields <<<"$(sed 's/.*) //' "$task/stat" 2>/dev/null)"
    ((sum += fields[11] + fields[12]))
  done
  echo "$sum"
}

# Presses Escape and sets EXIT_SECONDS to the time the process took to end.
timed_escape() {
  local from="$EPOCHREALTIME"
  escape_ends_game
  EXIT_SECONDS="$(seconds_since "$from")"
}

# name | leftover folder | server: none, up, later | file the configuration is in | configuration | expected
cases=(
  "wave writer, leftover folder|folder|none|ALSOFT_CONF|drivers = wave\n[wave]\nfile = $wave|file"
  "wave writer in XDG_CONFIG_HOME, leftover folder|folder|none|$home/config/alsoft.conf|[general]\ndrivers = wave\n[wave]\nfile = $wave|file"
  "wave writer in ~/.alsoftrc, server up|none|up|$home/.alsoftrc|drivers = wave\n[wave]\nfile = $wave|file"
  "PulseAudio, the server later|none|later|ALSOFT_CONF|drivers = pulse|stream"
  "PulseAudio at 96000 Hz|none|up|ALSOFT_CONF|drivers = pulse\nfrequency = 96000|96000Hz"
  "null output at 99999999 Hz|none|none|ALSOFT_CONF|drivers = null\nfrequency = 99999999|refused"
  "PulseAudio at 99999999 Hz|none|up|ALSOFT_CONF|drivers = pulse\nfrequency = 99999999|refused"
)
usual_exit=0
declare -A exits
for entry in "${cases[@]}"; do
  IFS='|' read -r name folder server place config expected <<<"$entry"
  rm -rf "$runtime/pulse" "$wave" "$TEST_TMP/named.conf" "$home/config/alsoft.conf" "$home/.alsoftrc"
  [[ "$folder" == folder ]] && mkdir -m 700 "$runtime/pulse"
  [[ "$server" == up ]] && start_server
  conf="$place"
  [[ "$place" == ALSOFT_CONF ]] && conf="$TEST_TMP/named.conf"
  printf '%b\n' "$config" >"$conf"
  game_env=()
  [[ "$place" == ALSOFT_CONF ]] && game_env+=(ALSOFT_CONF="$conf")
  [[ "$server" != none ]] && game_env+=(PULSE_SERVER="unix:$PULSE_SOCKET")
  start_counted_game "$game" "$src" "${game_env[@]}"
  [[ "$server" == later ]] && { frames_go_on 10 20 || fail "$name: no frames while waiting"; start_server; }

  case "$expected" in
  file)
    for ((i = 0; i < 50 && $(stat -c %s "$wave" 2>/dev/null || echo 0) < 200000; i++)); do sleep 0.1; done
    written="$(stat -c %s "$wave" 2>/dev/null || echo 0)"
    ((written >= 200000)) || fail "$name: the wave writer's file holds $written bytes after 5 s"
    [[ "$server" == none ]] || (($(streams) == 0)) || fail "$name: a stream reached the server as well"
    [[ ! -s "$GAME_ERR" ]] || fail "$name: standard error is not empty"
    echo "$name: $written bytes written"
    ;;
  stream | *Hz)
    wait_stream 5 || fail "$name: no stream on the server within 5 s"
    echo "$name: the stream came after $WAITED s"
    if [[ "$expected" == *Hz ]]; then
      format="$(on_server pactl list short sink-inputs | head -n 1)"
      [[ "$format" == *" $expected"* ]] || fail "$name: the stream is not at $expected: $format"
    fi
    ;;
  refused)
    for ((i = 0; i < 50; i++)); do grep -q "^No sound: " "$GAME_ERR" && break; sleep 0.1; done
    grep -q "^No sound: " "$GAME_ERR" || fail "$name: no line saying there is no sound within 5 s"
    ;;
  esac

  # What the sound's threads and the frames cost in 3 s of play.
  ticks="$(sound_ticks)"
  frames="$(swaps)"
  sleep 3
  ticks=$(($(sound_ticks) - ticks))
  frames=$(($(swaps) - frames))
  timed_escape
  exits["$name"]="$EXIT_SECONDS"
  echo "$name: $frames frames in 3 s, the sound's threads $ticks ticks, exit $EXIT_SECONDS s after Escape"
  if [[ "$expected" == refused ]]; then
    mapfile -t errors <"$GAME_ERR"
    if ! { ((${#errors[@]} == 1)) && [[ "${errors[0]}" == "No sound: "*99999999* ]]; }; then
      fail "$name: standard error is not one line naming the rate: ${errors[*]}"
    fi
    (($(streams) == 0)) || fail "$name: a stream reached the server"
    # A mixer at that rate takes whole cores; without one the sound's threads sleep.
    holds "t < 0.3 * 3 * hz" t="$ticks" hz="$(getconf CLK_TCK)" ||
      fail "$name: the sound's threads took $ticks ticks in 3 s"
  else
    holds "e > u" e="$EXIT_SECONDS" u="$usual_exit" && usual_exit="$EXIT_SECONDS"
  fi
  [[ -z "$SERVER_PID" ]] || kill_server
done
for name in "${!exits[@]}"; do
  holds "e <= u + 1 + eps" e="${exits[$name]}" u="$usual_exit" ||
    fail "$name: the game took ${exits[$name]} s to end after Escape, the usual configurations at most $usual_exit s"
done
echo "PASS: OpenAL Soft's configuration chooses the device, and no configuration costs a core or a slow exit"
