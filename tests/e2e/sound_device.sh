#!/usr/bin/env bash
# The game on a real PulseAudio server that this test starts and ends itself (a null sink, its
# own socket, no system daemon): the game's stream reaches the server; the server is killed and
# the game draws on and says so in one line; the server comes back and within 3 s so does the
# game's stream, and the run's music and a jump are heard in the sink's recording. A start with no server plays
# silent and takes the server that comes up 2 s later. A server that takes the call and never
# answers stops no frame, and Escape still ends the game at once. A server that hangs and is
# then replaced by a real one: the stream comes within 5 s of the real one. Nothing of OpenAL
# Soft's own reports reaches standard error.
# Usage: sound_device.sh <shaftball binary> <source dir>; SWAP_COUNTER names the frame counter.
set -uo pipefail
source "$(dirname "$0")/lib.bash"
game="$1" src="$2"
source "$(dirname "$0")/sound_server.bash"
home="$TEST_TMP/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
# The server, the game and the tools meet here and nowhere else.
export HOME="$home" XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/config" PULSE_SERVER="unix:$PULSE_SOCKET"
unset ALSOFT_CONF ALSOFT_LOGLEVEL
export ALSOFT_DRIVERS=pulse
lost_line="Sound device lost; the game plays silent until it comes back"
back_line="Sound device opened; the game's sounds play again"

# A server stopped by the test is let go on before it is ended with the rest.
trap '[[ -z "$SERVER_PID" ]] || kill -CONT "$SERVER_PID" 2>/dev/null; end_test' EXIT

# The largest sample of a recording of the sink: the command $2... is run once the recorder
# has started, and the recording goes on $1 s after it.
loudest_while() {
  local length="$1" file="$TEST_TMP/heard.raw" recorder
  shift
  rm -f "$file"
  parecord --device=game_sink.monitor --latency-msec=20 --raw --format=s16le --channels=2 --rate=44100 "$file" &
  recorder=$!
  sleep 0.2
  "$@"
  sleep "$length"
  kill "$recorder"
  wait "$recorder" 2>/dev/null
  [[ -s "$file" ]] || fail "nothing was recorded from the sink in $length s"
  sox -t raw -e signed -b 16 -c 2 -r 44100 "$file" -n stat 2>&1 | awk '/^Maximum amplitude/ { a = $3 } /^Minimum amplitude/ { b = -$3 }
    END { printf "%.5f", (a > b ? a : b) + 0 }'
}

jump() { xdotool key space; }
nothing() { :; }

# Once the introduction is over (25 s from the first frame), the music is heard on the sink;
# with "Music :" at 0, Reset starts a live run and the ball drops onto its platform; once it
# sits, a jump is heard on the sink, louder than what was heard just before it, and before the
# first throw.
heard_jump() {
  local music quiet heard
  sleep "$(awk -v a="$GAME_STARTED" -v b="$EPOCHREALTIME" 'BEGIN { w = 26 - (b - a); print (w > 0 ? w : 0) }')"
  # Play has started: the music plays.
  music="$(loudest_while 0.5 nothing)"
  echo "$1: loudest sample of the music on the sink $music"
  [[ "$music" =~ ^[0-9.]+$ ]] || fail "$1: the recording could not be measured"
  awk -v m="$music" 'BEGIN { exit !(m > 0.003) }' || fail "$1: no music on the sink (loudest $music)"
  # "Music :" to 0, so that the jump is heard against silence.
  xdotool mousemove --window "$WID" 31 15 click 1
  sleep 0.8
  xdotool mousemove --window "$WID" 662 513 click 1
  sleep 0.3
  xdotool mousemove --window "$WID" 31 15 click 1
  sleep 0.3
  xdotool mousemove --window "$WID" 96 15 click 1
  sleep 1.0  # it has landed; the spawners throw from 2 s on
  quiet="$(loudest_while 0.3 nothing)"
  heard="$(loudest_while 0.3 jump)"
  echo "$1: loudest sample on the sink $quiet before the jump, $heard with it"
  [[ "$quiet" =~ ^[0-9.]+$ && "$heard" =~ ^[0-9.]+$ ]] || fail "$1: the recordings could not be measured"
  awk -v h="$heard" -v q="$quiet" 'BEGIN { exit !(h > 0.02 && h > 2 * q) }' ||
    fail "$1: the jump was not heard on the sink (loudest $heard, before it $quiet; $(stat -c %s "$TEST_TMP/heard.raw") bytes recorded)"
}

# --- A server that goes and comes back ---------------------------------------------------------

start_server
start_counted_game "$game" "$src"
GAME_STARTED="$EPOCHREALTIME"
wait_stream 10 || fail "the game's stream never reached the server"
echo "the game's stream is on the server after $WAITED s"

kill_server
frames_go_on 5 1 || fail "no frame after the server was killed"
wait_line "$lost_line" 10 || fail "no line saying the device was lost"
frames_go_on 10 20 || fail "the game stopped drawing without its device: $SWAPPED frames in 10 s"
echo "server killed: the game said so and drew on ($SWAPPED frames)"

start_server
wait_stream 3 || fail "the game's stream was not back within 3 s of the server"
echo "the game's stream is back $WAITED s after the server"
wait_line "$back_line" 2 || fail "no line saying the sound is back"

heard_jump "with the server back"

escape_ends_game
mapfile -t errors <"$GAME_ERR"
[[ "${errors[*]}" == "$lost_line $back_line" ]] ||
  fail "standard error is not the two lines: ${errors[*]}"

# --- No server at the start --------------------------------------------------------------------

kill_server
start_counted_game "$game" "$src"
frames_go_on 10 20 || fail "no server: the game does not draw"
start_server
wait_stream 3 || fail "no server at the start: no stream within 3 s of the server coming up"
echo "no server at the start: the stream came $WAITED s after the server"
wait_line "$back_line" 2 || fail "no server at the start: no line saying the sound came"
escape_ends_game
mapfile -t errors <"$GAME_ERR"
if ! { ((${#errors[@]} == 2)) && [[ "${errors[0]}" == "No sound: "* ]]; }; then
  fail "no server at the start: standard error is not the two lines: ${errors[*]}"
fi

# --- A server that never answers ---------------------------------------------------------------

kill -STOP "$SERVER_PID"  # its socket still takes calls; nothing answers them
start_counted_game "$game" "$src"
frames_go_on 10 20 || fail "a server that never answers stopped the frames: $SWAPPED in 10 s"
echo "a server that never answers: $SWAPPED frames drawn meanwhile"
wait_line "No sound: the audio device did not answer; the game plays silent until one opens." 5 ||
  fail "a server that never answers: no line saying so"
escape_ends_game
kill -CONT "$SERVER_PID"

# --- A server that hangs, then a real one in its place ---------------------------------------
# OpenAL Soft settles its outputs at its first call: made while the server hung, it would never
# try PulseAudio again. So the game waits until a server greets it, and takes the real one.

kill_server
start_hung_server
start_counted_game "$game" "$src"
wait_line "No sound: the audio device did not answer; the game plays silent until one opens." 5 ||
  fail "a hung server: no line saying the device did not answer"
# The game has called the hung server, and goes on drawing while it gets no answer.
for ((i = 0; i < 100 && $(hung_calls) < 1; i++)); do sleep 0.1; done
(($(hung_calls) >= 1)) || fail "a hung server: the game did not call it in 10 s"
frames_go_on 10 20 || fail "a hung server stopped the frames: $SWAPPED in 10 s"
echo "a hung server: $(hung_calls) calls taken, $SWAPPED frames drawn meanwhile"
end_hung_server
start_server
wait_stream 5 || fail "a hung server replaced by a real one: no stream within 5 s of the real one"
echo "a hung server replaced by a real one: the stream came $WAITED s after the real one"
wait_line "$back_line" 2 || fail "a hung server replaced by a real one: no line saying the sound came"
escape_ends_game
mapfile -t errors <"$GAME_ERR"
if ! { ((${#errors[@]} == 2)) && [[ "${errors[1]}" == "$back_line" ]]; }; then
  fail "a hung server replaced by a real one: standard error is not the two lines: ${errors[*]}"
fi
echo "PASS: the game's sound follows its device"
