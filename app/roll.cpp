/*
 * Merges the arrow keys and the pad into one motor speed, kept in rollAsked so that resumeHeldRoll
 * can set it again without reading the inputs.
 */
#include "app/roll.h"

#include "app/game_screen.h"
#include "world/game_world.h"

namespace {

// +3 rad/s rolls the ball to the left of the picture, -3 to the right.
constexpr float kRollSpeed = 3.0f;

float rollSpeed(RollSide side) { return side == RollSide::Left ? kRollSpeed : -kRollSpeed; }

RollSide otherSide(RollSide side) { return side == RollSide::Left ? RollSide::Right : RollSide::Left; }

bool rollHeld(const GameScreen& screen, RollSide side) {
  const PadMemory& pad = screen.pad.memory;
  return side == RollSide::Left ? screen.leftKeyHeld || pad.rollLeft : screen.rightKeyHeld || pad.rollRight;
}

}  // namespace

void pressRoll(GameScreen& screen, RollSide side) {
  screen.rollAsked = rollSpeed(side);
  screen.world->playerMotor->SetMotorSpeed(screen.rollAsked);
}

void releaseRoll(GameScreen& screen, RollSide side) {
  // The released input's flag must already be cleared, or this returns early and the ball keeps
  // rolling.
  if (rollHeld(screen, side)) return;
  const RollSide other = otherSide(side);
  // Letting go of Right while Left is held turns -3 into 3 without a new press; with neither held
  // it is 0.
  screen.rollAsked = rollHeld(screen, other) ? rollSpeed(other) : 0.0f;
  screen.world->playerMotor->SetMotorSpeed(screen.rollAsked);
}

void resumeHeldRoll(GameScreen& screen) { screen.world->playerMotor->SetMotorSpeed(screen.rollAsked); }
