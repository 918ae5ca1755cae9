#!/usr/bin/env bash
# The start prints nothing that is not the game's own: where the desktop's scale
# tool is not installed, the shell's "not found" report of the toolkit's lookup
# stays off the terminal, while what the tool itself says gets through.
# Usage: quiet_start.sh <shaftball binary> <source dir>
set -uo pipefail
source "$(dirname "$0")/lib.bash"

# Folders for the game's PATH: one without the tools, one with a gsettings that complains.
mkdir -p "$TEST_TMP/none" "$TEST_TMP/noisy"
printf '#!/bin/sh\necho "gsettings: stand-in complaint" >&2\nexit 1\n' >"$TEST_TMP/noisy/gsettings"
chmod +x "$TEST_TMP/noisy/gsettings"

# the game's PATH | desktop | its whole standard error
cases=(
  "$TEST_TMP/none|GNOME|"
  "$TEST_TMP/none|KDE|"
  "$TEST_TMP/noisy|GNOME|gsettings: stand-in complaint"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r path desktop want <<<"$entry"
  start_game "$1" "$2" PATH="$path" XDG_CURRENT_DESKTOP="$desktop"
  escape_ends_game
  [[ "$(cat "$GAME_ERR")" == "$want" ]] ||
    fail "PATH ${path##*/}, desktop $desktop: standard error is not '$want'"
done
echo "PASS: the start prints only what is the game's own"
