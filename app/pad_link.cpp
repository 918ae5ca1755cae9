#include "app/pad_link.h"

#include <utility>

#include "app/game_screen.h"
#include "app/open_dialogs.h"
#include "app/roll.h"
#include "ui/settings_window.h"
#include "world/game_world.h"

namespace {

// How far from the ball the stick puts the aim point, in render pixels; only its
// direction counts.
constexpr float kAimReach = 200.0f;

// The aim point in placement coordinates, where the cursor would be to aim the same
// way: the ball sits at the render size less its drawn position, and up is +y.
Eigen::Vector2f aimPoint(const GameWorld& world, float x, float y) {
  return {world.renderWidth - world.playerScreenX + kAimReach * x,
          world.renderHeight - world.playerScreenY - kAimReach * y};
}

void notePresence(PadLink& pad, const PadEdge& presence, double clockNow) {
  if (!presence.pressed && !presence.released) return;
  pad.notice = {true, presence.pressed, clockNow};
  showPadControls(presence.pressed);
}

}  // namespace

PadAsks readPad(PadLink& pad, const GameWorld& world, double gameTime, double clockNow) {
  const PadCommands commands = readPadCommands(pad.memory, pad.read(gameTime));
  notePresence(pad, commands.presence, clockNow);
  if (commands.charge.pressed) pad.chargePressed = true;
  if (commands.aiming) pad.aim = aimPoint(world, commands.aimX, commands.aimY);
  if (commands.restart) pad.restartPressed = true;
  return {commands.rollLeft, commands.rollRight, commands.jump, commands.togglePause};
}

bool takePadRestart(PadLink& pad) {
  const bool pressed = pad.restartPressed;
  pad.restartPressed = false;
  return pressed;
}

// The pad's asks go where the keys' would.
void GameScreen::followPad(double gameTime) {
  const PadAsks asks = readPad(pad, *world, gameTime, clock());
  for (const auto& [side, edge] :
       {std::pair{RollSide::Left, asks.rollLeft}, std::pair{RollSide::Right, asks.rollRight}}) {
    if (edge.released) releaseRoll(roll, side, rollHolds(), *world->playerMotor);
    if (edge.pressed) pressRoll(roll, side, *world->playerMotor);
  }
  // South answers an open dialog as its OK would; it jumps only when none is open.
  if (asks.jump && !pressDialogOk(*this)) world->jumpRequested = true;
  if (asks.togglePause) togglePause();
}
