#!/usr/bin/env bash
# The pad played into the real binary through SHAFTBALL_PAD_SCRIPT: its South
# button makes the ball jump off its platform, and its trigger fires blasts that
# clear the loose objects beside the ball, as space and the left button do. The
# spawners' phases come from a fixed seed (SHAFTBALL_SEED, which a failure names), so
# every run throws alike and loose objects lie within a blast's reach.
# First, a malformed script and a mapping text that holds no mapping are each
# ignored with one line, and the game plays on.
# The script's own Start presses pause the game at known game times, so each
# picture is taken of a known moment; the test resumes with the Pause button.
# The game's clock runs four times fast for its first 24 s, through most of the
# introduction, where the pad can do nothing. Every picture is of a paused game, so
# the game need not give way to the test: at the test's priority, beside a busy
# process, its frames stay short enough that no state of the script is stepped over.
# Usage: pad.sh <shaftball binary> <source dir>
set -uo pipefail
source "$(dirname "$0")/lib.bash"
# Where the spawners' random throws go decides whether loose objects lie within the
# blast's reach as it fires: with this seed, the first blast clears some ten times the
# area counted, in every run tried.
export SHAFTBALL_SEED="${SHAFTBALL_SEED:-2}"
fail_seeded() { fail "$* (SHAFTBALL_SEED=$SHAFTBALL_SEED)"; }

# Below the menu bar, whose buttons light up under the pointer.
FIELD_TOP=70
FIELD=1366x698+0+$FIELD_TOP
# Above the ball's first platform, clear of the spawner on its left, and below the
# controls the paused picture shows in its upper part.
COLUMN_TOP=330
BALL_COLUMN=90x240+455+$COLUMN_TOP
# The blast clears loose objects up to about 240 pixels from the ball.
BLAST_REACH=200
# The spawners in sight, at the view's start; the blast clears them too, so
# their icons are left out of what it cleared.
SPAWNERS=("125 241" "425 547" "675 37")
SPAWNER_RADIUS=30
# A box or ball, less its edge next to the ball; a lone triangle is not counted.
CLEARED_AREA=1000

# The run's introduction ends at 25 s. At 25.5 the ball rests on its platform;
# South at 25.7; at 26.2 it is in the air. From 31.5 on, every 1.5 s: the trigger
# charges a blast, which fires 0.2 s later, between the two pauses. Every state
# lasts 0.1 s or more, so that a slow frame cannot step over it.
script="25.5:start 25.6:rest 25.7:south 25.9:rest 26.2:start 26.3:rest"
CYCLES=6
cycle_start() { awk -v k="$1" 'BEGIN { printf "%.2f\n", 31.5 + 1.5 * k }'; }
for ((k = 0; k < CYCLES; k++)); do
  script+=" $(awk -v c="$(cycle_start "$k")" \
    'BEGIN { printf "%.2f:rt=1 %.2f:start %.2f:rest %.2f:start %.2f:rest", c, c + 0.05, c + 0.15, c + 0.4, c + 0.5 }')"
done
export SHAFTBALL_PAD_SCRIPT="$script"

pictures="$TEST_TMP/pictures"
mkdir -p "$pictures"
click_at() { xdotool mousemove --window "$WID" "$1" "$2" click 1; }

# The left bar of the pause sign in the middle of the picture.
PAUSE_BAR=25x96+646+336
pause_sign_shown() {
  local brightness
  brightness="$(command import -window "$WID" -crop "$PAUSE_BAR" +repage -colorspace gray -format '%[fx:int(100*mean)]' info:)" ||
    fail_seeded "no shot of the pause sign"
  ((brightness > 70))
}

# Waits up to $2 s for the script's next pause and saves the picture as $1.png.
paused_picture() {
  local start=$SECONDS
  until wait_still "$FIELD" "$2" 0.3 >/dev/null && pause_sign_shown; do
    ((SECONDS - start < $2)) || return 1
  done
  import -window "$WID" "$pictures/$1.png"
}

# The Pause button resumes; the wait makes sure the next still picture is a new pause.
resume() {
  local frozen
  frozen="$(region_sum "$FIELD")"
  click_at 31 50
  wait_change "$FIELD" "$frozen" 15 || fail "the Pause button did not resume the game"
}

# The paused picture's bright pixels, white on black: drawn things, at the
# "Minimal" quality where nothing is drawn behind them.
drawn() { convert "$1" -colorspace gray -threshold 2% "${@:2}"; }

# Mean height of what is drawn in the column above the first platform.
column_height() {
  drawn "$1" -crop "$BALL_COLUMN" +repage -depth 8 txt:- |
    awk -F'[(), :]+' -v top="$COLUMN_TOP" 'NR > 1 && $3 > 0 { n++; y += $2 } END { if (n > 500) printf "%d\n", top + y / n }'
}

# The pause picture's darkening toward the edges, as a picture of its factor,
# so that brightness can be compared across the picture.
write_vignette() {
  awk 'BEGIN { w = 1366; h = 768; print "P2"; print w, h; print 255
               for (y = 0; y < h; y++) { line = ""
                 for (x = 0; x < w; x++) {
                   vx = ((x + 0.5) / w - 0.5) * 1.25; vy = (y + 0.5) / h - 0.5
                   s = (sqrt(vx * vx + vy * vy) - 0.3) / 0.6; s = s < 0 ? 0 : s > 1 ? 1 : s
                   line = line " " int(255 * (1 - 0.5 * s * s * (3 - 2 * s)) + 0.5) }
                 print line } }' >"$1"
}

# "x y" of the ball in a paused picture taken while its blast charge glows: the
# largest bright patch as wide as the ball (the pause sign's bars are narrower)
# and at least 40 pixels high, as it is when the view's bottom edge cuts it.
glowing_ball() {
  convert "$1" -colorspace gray "$pictures/vignette.pgm" -compose divide_src -composite \
    -crop "$FIELD" +repage -threshold 30% -define connected-components:verbose=true -connected-components 8 null: |
    awk -v top="$FIELD_TOP" 'NR > 1 && $NF == "gray(255)" { split($2, box, "[x+]"); split($3, c, ",") }
                             NR > 1 && $NF == "gray(255)" && box[1] >= 70 && box[1] <= 110 && box[2] >= 40 && $4 > best {
                               best = $4; at = int(c[1]) " " int(c[2] + top) }
                             END { if (best > 0) print at }'
}

# Pixels drawn in $1 with nothing drawn within 8 pixels of them in $2, inside
# the blast's reach of (x, y) and away from the spawners, which the view has
# carried $5 pixels down: the loose objects the blast took away in between.
cleared_area() {
  local x="$3" y="$4" down="$5" spawner sx sy
  local reach=(-fill white -draw "circle $x,$y $((x + BLAST_REACH)),$y" -fill black)
  reach+=(-draw "rectangle 0,0 1365,$((FIELD_TOP - 1))")
  for spawner in "${SPAWNERS[@]}"; do
    read -r sx sy <<<"$spawner"
    reach+=(-draw "circle $sx,$((sy + down)) $((sx + SPAWNER_RADIUS)),$((sy + down))")
  done
  drawn "$1" \( "$2" -colorspace gray -threshold 2% -morphology Dilate Disk:8 -negate \) \
    -compose multiply -composite \( -size 1366x768 xc:black "${reach[@]}" \) -compose multiply -composite \
    -format '%[fx:int(mean * w * h + 0.5)]' info:
}

# How far the view has carried the level down between the two pictures of the
# cycle starting at $1 (after the climb's five-second start): 8 level pixels a
# second, at 768 / 760 window pixels each.
view_drop() { awk -v t="$1" 'BEGIN { printf "%d\n", (20 + 8 * (t + 0.22 - 30)) * 768 / 760 + 0.5 }'; }

SHAFTBALL_PAD_SCRIPT="30:jump" SDL_GAMECONTROLLERCONFIG="not a mapping" start_game "$1" "$2"
wait_change "$FIELD" "$(region_sum "$FIELD")" 30 || fail "no frames drawn with the malformed texts"
for line in "Ignoring SHAFTBALL_PAD_SCRIPT: entry 1: an unknown control" \
  "Ignoring SDL_GAMECONTROLLERCONFIG: it holds no gamepad mapping"; do
  [[ "$(grep -cxF "$line" "$GAME_ERR")" == 1 ]] || fail "want the line '$line' once"
done
escape_ends_game
echo "the malformed script and mapping text were each ignored with one line"

write_vignette "$pictures/vignette.pgm"
started=$SECONDS
GAME_NICE=0 FAST_CLOCK=4:24 start_counted_game "$1" "$2"
wait_change "$FIELD" "$(region_sum "$FIELD")" 30 || fail_seeded "no frames drawn"

# Quality "Minimal" during the introduction: the wheel over the Quality list, in
# the settings window the Menu button opens and closes.
click_at 31 15
sleep 0.5
xdotool mousemove --window "$WID" 755 290 click 4 click 4 click 4
sleep 0.3
click_at 31 15

paused_picture resting 90 || fail_seeded "the pad's Start did not pause the game at 25.5 s"
resume
paused_picture jumping 20 || fail_seeded "the pad's Start did not pause the game at 26.2 s"
resume
rest_y="$(column_height "$pictures/resting.png")"
jump_y="$(column_height "$pictures/jumping.png")"
if [[ -z "$rest_y" ]] || ((rest_y < 500 || rest_y > 560)); then
  fail_seeded "the ball is not on its platform at 25.5 s (${rest_y:-not seen})"
fi
if [[ -z "$jump_y" ]] || ((jump_y > rest_y - 60)); then
  fail_seeded "South did not lift the ball (from $rest_y to ${jump_y:-out of the column})"
fi
echo "South lifted the ball from height $rest_y to $jump_y"

cleared=0
for ((k = 0; k < CYCLES; k++)); do
  # A run lost to the climbing view ends the script's pauses.
  paused_picture "before_$k" 20 || { echo "blast $k: no pause came, the run is over"; break; }
  resume
  paused_picture "after_$k" 20 || { echo "blast $k: no pause came, the run is over"; break; }
  resume
  read -r x y <<<"$(glowing_ball "$pictures/after_$k.png")"
  if [[ -z "${x:-}" ]]; then
    echo "blast $k: the ball was not seen"
    continue
  fi
  area="$(cleared_area "$pictures/before_$k.png" "$pictures/after_$k.png" "$x" "$y" \
    "$(view_drop "$(cycle_start "$k")")")"
  [[ "$area" =~ ^[0-9]+$ ]] || fail_seeded "blast $k: the cleared area could not be measured: $area"
  echo "blast $k: ball at $x $y, $area pixels cleared around it"
  ((area >= CLEARED_AREA)) && cleared=$((cleared + 1))
done
escape_ends_game
((cleared > 0)) || fail_seeded "no blast of the trigger cleared a loose object beside the ball"
echo "the trigger's blasts cleared loose objects $cleared times out of $CYCLES"
echo "PASS: the pad jumped and blasted in $((SECONDS - started)) s"
