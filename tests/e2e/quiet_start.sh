#!/usr/bin/env bash
# The start prints nothing that is not the game's own: where the desktop's scale
# tool is not installed, the shell's "not found" report of the toolkit's lookup
# stays off the terminal, and so does the tool's own word that the desktop's
# schemas are not installed, while what else the tool says gets through. In a
# hostile environment (XDG_RUNTIME_DIR a file or a folder not the user's, HOME a
# folder that does not exist), the desktop's settings store, which the scale tool
# asks, and PulseAudio's client library, which the sound asks, keep their reports
# of it off the terminal: it shows the game's own lines alone, at most one about
# the sound.
# Usage: quiet_start.sh <shaftball binary> <source dir>
set -uo pipefail
source "$(dirname "$0")/lib.bash"

# Folders for the game's PATH: one without the tools, one with a gsettings that complains. The
# first is also a data folder without schemas, where the real gsettings says none are installed.
mkdir -p "$TEST_TMP/none" "$TEST_TMP/noisy"
printf '#!/bin/sh\necho "gsettings: stand-in complaint" >&2\nexit 1\n' >"$TEST_TMP/noisy/gsettings"
chmod +x "$TEST_TMP/noisy/gsettings"
command -v gsettings >/dev/null || fail "gsettings is needed: libglib2.0-bin, dconf-gsettings-backend and gsettings-desktop-schemas"

# The hostile runtime folders: a file, and a folder of someone else's.
touch "$TEST_TMP/a-file"
if ((EUID == 0)); then
  mkdir -m 700 "$TEST_TMP/not-mine"
  chown 65534 "$TEST_TMP/not-mine"
  not_mine="$TEST_TMP/not-mine"
else
  not_mine=/
fi

# the game's PATH | desktop | its whole standard error ("sound" for at most the game's one
# line about the sound) | more of its environment
cases=(
  "$TEST_TMP/none|GNOME||"
  "$TEST_TMP/none|KDE||"
  "$TEST_TMP/noisy|GNOME|gsettings: stand-in complaint|"
  "$PATH|GNOME||XDG_DATA_DIRS=$TEST_TMP/none"
  "$PATH|GNOME|sound|XDG_RUNTIME_DIR=$TEST_TMP/a-file"
  "$PATH|GNOME|sound|XDG_RUNTIME_DIR=$not_mine"
  "$PATH|GNOME|sound|-u XDG_RUNTIME_DIR HOME=/nonexistent"
  "$PATH|GNOME|sound|XDG_RUNTIME_DIR=$TEST_TMP/a-file HOME=/nonexistent"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r path desktop want more <<<"$entry"
  read -ra environment <<<"$more"
  # The hostile starts try the sound as a player's machine would: OpenAL Soft's own order, which
  # asks PulseAudio first.
  [[ "$want" != sound ]] || environment+=(ALSOFT_DRIVERS= ALSOFT_CONF=/dev/null)
  start_game "$1" "$2" "${environment[@]}" PATH="$path" XDG_CURRENT_DESKTOP="$desktop"
  escape_ends_game
  what="PATH ${path##*/}, desktop $desktop${more:+, $more}"
  if [[ "$want" == sound ]]; then
    mapfile -t errors <"$GAME_ERR"
    echo "$what: ${#errors[@]} lines on standard error"
    if ((${#errors[@]} > 1)) || [[ ${#errors[@]} == 1 && "${errors[0]}" != "No sound: "* ]]; then
      fail "$what: standard error is not the game's own line alone"
    fi
  else
    [[ "$(cat "$GAME_ERR")" == "$want" ]] || fail "$what: standard error is not '$want'"
  fi
done
echo "PASS: the start prints only what is the game's own"
