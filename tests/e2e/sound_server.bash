# shellcheck shell=bash
# A PulseAudio server of the test's own for the sound tests (a null sink, its own socket
# $PULSE_SOCKET, no system daemon), and waits on what the game does with it. Sourced after
# lib.bash; the server's files are in $TEST_TMP and it ends with the test.
for tool in pulseaudio pactl parecord sox; do
  command -v "$tool" >/dev/null || fail "$tool is needed: pulseaudio, pulseaudio-utils and sox"
done
PULSE_SOCKET="$TEST_TMP/pulse.socket"
printf 'load-module module-null-sink sink_name=game_sink\nload-module module-native-protocol-unix socket=%s auth-anonymous=1\n' \
  "$PULSE_SOCKET" >"$TEST_TMP/pulse.pa"
SERVER_PID=""

# The server's tools talk to it and no other, whatever the game is told.
on_server() { PULSE_SERVER="unix:$PULSE_SOCKET" "$@"; }

start_server() {
  pulseaudio --daemonize=no --exit-idle-time=-1 -n --system=no --use-pid-file=no \
    -F "$TEST_TMP/pulse.pa" --log-target=file:"$TEST_TMP/pulse.log" >/dev/null 2>&1 &
  SERVER_PID=$!
  HELPER_PIDS+=("$SERVER_PID")
  local i
  for ((i = 0; i < 100; i++)); do
    on_server pactl info >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  cat "$TEST_TMP/pulse.log"
  fail "the PulseAudio server did not start"
}

kill_server() {
  kill -KILL "$SERVER_PID"
  wait "$SERVER_PID" 2>/dev/null
  # A server killed leaves its socket behind, as after a crash.
  SERVER_PID=""
}

streams() { on_server pactl list short sink-inputs 2>/dev/null | grep -c .; }

# Waits up to $1 s for the game's stream on the server; sets WAITED to the seconds it took.
wait_stream() {
  local from="$EPOCHREALTIME"
  while ! (($(streams) > 0)); do
    holds_seconds "$from" "$1" || return 1
    sleep 0.05
  done
  # shellcheck disable=SC2034  # read by the tests
  WAITED="$(seconds_since "$from")"
}
holds_seconds() { awk -v a="$1" -v b="$EPOCHREALTIME" -v l="$2" 'BEGIN { exit !(b - a < l) }'; }
seconds_since() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }'; }

# Waits up to $2 s until the game's standard error has the line $1.
wait_line() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    grep -qxF "$1" "$GAME_ERR" && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to $1 s until the game has swapped $2 frames more than now; sets SWAPPED.
frames_go_on() {
  local before i
  before="$(swaps)"
  for ((i = 0; i < $1 * 10; i++)); do
    SWAPPED=$(($(swaps) - before))
    ((SWAPPED >= $2)) && return 0
    sleep 0.1
  done
  return 1
}

# In the server's place, a process that takes every call and never answers, as a server that
# hangs does; each call it takes adds a line to $TEST_TMP/hung.calls. It ends with the test, or
# by itself after 120 s.
start_hung_server() {
  rm -f "$PULSE_SOCKET" "$TEST_TMP/hung.calls"
  touch "$TEST_TMP/hung.calls"
  perl -MIO::Socket::UNIX -e '
    alarm 120;
    my $server = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 16) or die "listen: $!";
    my @held;
    while (1) {
      my $call = $server->accept or next;
      push @held, $call;
      open(my $log, ">>", $ARGV[1]); print $log "call\n"; close($log);
    }' "$PULSE_SOCKET" "$TEST_TMP/hung.calls" &
  HUNG_PID=$!
  HELPER_PIDS+=("$HUNG_PID")
  local i
  for ((i = 0; i < 50; i++)); do
    [[ -S "$PULSE_SOCKET" ]] && return 0
    sleep 0.1
  done
  fail "the hung stand-in for a server did not start"
}

# Ends the hung stand-in; its socket goes with it.
end_hung_server() {
  kill "$HUNG_PID"
  wait "$HUNG_PID" 2>/dev/null
  rm -f "$PULSE_SOCKET"
}

# Calls the hung stand-in has taken so far.
hung_calls() { grep -c . "$TEST_TMP/hung.calls"; }
