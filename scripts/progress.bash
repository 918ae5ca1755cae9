# shellcheck shell=bash
# Sourced by the scripts. A long step (an install, a build, a test run) prints a
# line at least every 30 seconds, so that a quiet link or a slow test still shows
# that the step is alive.

# Runs the command with its standard output passed on line by line; whenever the
# output has been quiet for 30 s, a line says how long the step has run.
# Usage: with_progress "what runs" command [args...]
with_progress() {
  local what="$1"
  shift
  "$@" | pass_on_with_beat "$what"
}

pass_on_with_beat() {
  local what="$1" start=$SECONDS line pending="" status
  while :; do
    IFS= read -r -t 30 line && { printf '%s\n' "$pending$line"; pending=""; continue; }
    status=$?
    # A timed-out read keeps the part of a line it has read; the end of input stops.
    pending+="$line"
    ((status > 128)) || break
    echo "... $what: $((SECONDS - start)) s so far"
  done
  [[ -z "$pending" ]] || printf '%s\n' "$pending"
}
