#!/usr/bin/env bash
# A start-up failure prints "Caught a fatal error: " with the message, shows it in
# the desktop's error box and exits 255, without hanging on the box.
# Usage: fatal_error.sh <shaftball binary> <source dir>
set -uo pipefail
source "$(dirname "$0")/lib.bash"
game="$1"
work="$TEST_TMP"

# An empty shaders folder in the working directory: the first program cannot be read.
mkdir -p "$work/shaders" "$work/bin"
# A stand-in box tool that records its arguments and closes at once.
cat > "$work/bin/zenity" <<'TOOL'
#!/bin/sh
for arg in "$@"; do printf '%s\n' "$arg"; done > "$BOX_ARGS"
TOOL
chmod +x "$work/bin/zenity"

message='Caught a fatal error: Cannot read shader file "shaders/mainv.glsl"'
run_game "$game" "$work" BOX_ARGS="$work/box-args" PATH="$work/bin:$PATH"
[[ $GAME_STATUS -eq 255 ]] || fail "exit status $GAME_STATUS, want 255"
grep -qxF "$message" "$GAME_ERR" || fail "no fatal message on stderr"
[[ -f "$work/box-args" ]] || fail "the error box was not shown"
grep -qx -- '--error' "$work/box-args" || fail "box not an error box: $(cat "$work/box-args")"
grep -qxF "$message" "$work/box-args" || fail "box text not one argument: $(cat "$work/box-args")"

# With no display there is no box, and still the message and 255.
rm -f "$work/box-args"
run_game "$game" "$work" DISPLAY= BOX_ARGS="$work/box-args" PATH="$work/bin:$PATH"
[[ $GAME_STATUS -eq 255 ]] || fail "exit status without display $GAME_STATUS, want 255"
grep -q '^Caught a fatal error: ' "$GAME_ERR" || fail "no fatal message without display"
[[ ! -f "$work/box-args" ]] || fail "a box was shown without a display"
# A named pipe in place of a shader file ends the start at once, naming it; it
# never waits for a writer (timeout's 124 would show a hang).
mkfifo "$work/shaders/mainv.glsl"
rm -f "$work/box-args"
run_game "$game" "$work" BOX_ARGS="$work/box-args" PATH="$work/bin:$PATH"
[[ $GAME_STATUS -eq 255 ]] || fail "exit status with a pipe for a shader $GAME_STATUS, want 255"
grep -qx 'Caught a fatal error: Cannot read shader file "shaders/mainv.glsl": not a regular file' "$work/box-args" ||
  fail "box text for a pipe: $(cat "$work/box-args")"
echo "PASS: fatal error path"
