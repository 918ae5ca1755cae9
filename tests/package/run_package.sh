#!/usr/bin/env bash
# The Debian package unpacked into a temporary root: its binary, started from /,
# finds that root's shaders, opens the window "game", draws the level and ends
# with 0 on Escape. A shaders/ folder in the working directory still comes
# first, and a shader missing from the root is reported with the root's path.
# Usage: run_package.sh <folder holding shaftball_*.deb>
set -uo pipefail
source "$(dirname "$0")/../e2e/lib.bash"
deb="$(echo "$1"/shaftball_*.deb)"
[[ -f "$deb" ]] || fail "no package in $1"
root="$TEST_TMP/root"
work="$TEST_TMP/work"
mkdir -p "$root" "$work"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
game="$root/usr/games/shaftball"
data="$root/usr/games/../share/games/shaftball"

start_game "$game" /
before="$(region_sum 1366x768+0+0)"
wait_change 1366x768+0+0 "$before" 30 || fail "the picture never changed"

# Regions of the level at the start and the colour each must show:
# region (WxH+X+Y) | check on the mean red, green and blue (0-255)
checks=(
  "120x380+115+330|b > r && r > g && b >= 50 && b <= 140"  # the tall stone pillar, violet grey
  "1366x30+0+736|r > g && g > b && r >= 40 && r <= 140"    # the ground strip, brown
  "400x150+750+200|b > r && b < 50"                        # the open shaft, near-black blue
)
for entry in "${checks[@]}"; do
  region="${entry%%|*}"
  check="${entry#*|}"
  read -r r g b < <(import -window "$WID" -crop "$region" +repage \
    -format '%[fx:int(255*mean.r)] %[fx:int(255*mean.g)] %[fx:int(255*mean.b)]' info:)
  ((check)) || fail "region $region has mean colour $r $g $b, want $check"
done

escape_ends_game

# Start-up failures, with a stand-in error box that closes at once:
# working directory | file removed from the root | message wanted on stderr
mkdir -p "$work/shaders"
stand_in_error_box "$work/bin"
cases=(
  "$work||Cannot read shader file \"shaders/mainv.glsl\""
  "/|shaders/mainv.glsl|Cannot read shader file \"$data/shaders/mainv.glsl\""
)
for entry in "${cases[@]}"; do
  IFS='|' read -r dir removed message <<<"$entry"
  [[ -n "$removed" ]] && rm "$data/$removed"
  run_game "$game" "$dir" PATH="$work/bin:$PATH"
  [[ $GAME_STATUS -eq 255 ]] || fail "from $dir: exit status $GAME_STATUS, want 255"
  grep -qxF "Caught a fatal error: $message" "$GAME_ERR" || fail "from $dir: no fatal message"
done
echo "PASS: the unpacked package runs from / with its own shaders"
