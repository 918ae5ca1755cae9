# shellcheck shell=bash
# Sourced by the scripts that open windows. The command runs inside an X server of
# its own (Xvfb) on a display number the server itself finds free by binding it:
# runs side by side, even in chroots that share the machine's abstract X sockets
# but not its /tmp, never meet on one display. (xvfb-run -a looks for free numbers
# in /tmp's lock files only.)

# Usage: in_display WIDTHxHEIGHT command [args...]; returns the command's status.
# A subshell, so that its traps are its own: the server and the temp file go however it
# ends, on a signal too, and the command with them.
in_display() (
  local size="$1" numbers server="" command="" status=0 i
  shift
  numbers="$(mktemp)"
  # shellcheck disable=SC2317  # run by the traps
  end_display() {
    [[ -z "$command" ]] || kill "$command" 2>/dev/null
    if [[ -n "$server" ]]; then
      kill "$server" 2>/dev/null
      wait "$server" 2>/dev/null
    fi
    rm -f "$numbers"
  }
  trap end_display EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
  server=$!
  # The server writes its number once it takes connections.
  for ((i = 0; i < 300; i++)); do
    [[ -s "$numbers" ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  if [[ ! -s "$numbers" ]]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  DISPLAY=":$(tr -dc 0-9 <"$numbers")"
  export DISPLAY
  # In the background, so that a signal is acted on at once rather than once the command
  # ends; as in the foreground, it keeps the caller's standard input and hears Ctrl-C.
  (
    trap - INT QUIT
    if [[ "$(type -t "$1")" == function ]]; then "$@"; else exec "$@"; fi
  ) <&0 &
  command=$!
  # A signal may go to the script that called this instead, which then ends without it:
  # so is this, once that script has gone ($$ is the calling script even in a subshell).
  while kill -0 "$command" 2>/dev/null; do
    kill -0 "$$" 2>/dev/null || exit 129
    sleep 0.5
  done
  wait "$command" || status=$?
  command=""
  return "$status"
)
