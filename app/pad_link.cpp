#include "app/pad_link.h"

#include "app/game_screen.h"
#include "app/open_dialogs.h"
#include "app/roll.h"
#include "ui/settings_window.h"
#include "world/game_world.h"

namespace {

// How far from the ball the stick puts the aim point, in render pixels; only its
// direction counts.
constexpr float kAimReach = 200.0f;

void followRollEdge(GameScreen& screen, RollSide side, const PadEdge& edge) {
  if (edge.released) releaseRoll(screen, side);
  if (edge.pressed) pressRoll(screen, side);
}

// The charge is held while the mouse or the pad holds it.
void followChargeEdge(GameScreen& screen, const PadEdge& edge) {
  if (edge.released) screen.leftMouseDown = screen.pad.mouseHeld;
  if (edge.pressed) {
    screen.leftMouseDown = true;
    screen.leftMousePressed = true;
  }
}

// The aim point in placement coordinates, where the cursor would be to aim the same
// way: the ball sits at the render size less its drawn position, and up is +y.
Eigen::Vector2f aimPoint(const GameWorld& world, float x, float y) {
  return {world.renderWidth - world.playerScreenX + kAimReach * x,
          world.renderHeight - world.playerScreenY - kAimReach * y};
}

void notePresence(GameScreen& screen, const PadEdge& presence) {
  if (!presence.pressed && !presence.released) return;
  screen.padNotice = {true, presence.pressed, screen.clock()};
  showPadControls(presence.pressed);
}

}  // namespace

void pollGamepad(GameScreen& screen, double gameTime) {
  PadLink& pad = screen.pad;
  const PadCommands commands = readPadCommands(pad.memory, pad.read(gameTime));

  notePresence(screen, commands.presence);
  followRollEdge(screen, RollSide::Left, commands.rollLeft);
  followRollEdge(screen, RollSide::Right, commands.rollRight);
  // South answers an open dialog as its OK would; it jumps only when none is open.
  if (commands.jump && !pressDialogOk(screen)) screen.world->jumpRequested = true;
  followChargeEdge(screen, commands.charge);
  if (commands.aiming) screen.cursorRenderPos = aimPoint(*screen.world, commands.aimX, commands.aimY);
  if (commands.aimEnded) screen.cursorRenderPos = pad.mouseAim;
  if (commands.togglePause) screen.togglePause();
  if (commands.restart) pad.restartPressed = true;
}

void applyPadRestart(GameScreen& screen) {
  if (!screen.pad.restartPressed) return;
  screen.pad.restartPressed = false;
  screen.requestReset();
}
