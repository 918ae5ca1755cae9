# shellcheck shell=bash
# Sourced by the scripts that open windows. The command runs inside an X server of
# its own (Xvfb) on a display number the server itself finds free by binding it:
# runs side by side, even in chroots that share the machine's abstract X sockets
# but not its /tmp, never meet on one display. (xvfb-run -a looks for free numbers
# in /tmp's lock files only.)

# Usage: in_display WIDTHxHEIGHT command [args...]; returns the command's status.
in_display() {
  local size="$1" numbers server status=0 i
  shift
  numbers="$(mktemp)"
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
    kill "$server" 2>/dev/null
    rm -f "$numbers"
    return 1
  fi
  DISPLAY=":$(tr -dc 0-9 <"$numbers")" "$@" || status=$?
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -f "$numbers"
  return "$status"
}
