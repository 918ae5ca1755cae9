#include "app/roll.h"

#include <box2d/box2d.h>

#include "world/game_timing.h"

namespace {

// +3 rad/s rolls the ball to the left of the picture, -3 to the right.
constexpr float kRollRadPerSecond = 3.0f;

float rollSpeed(RollSide side) { return side == RollSide::Left ? kRollRadPerSecond : -kRollRadPerSecond; }

RollSide otherSide(RollSide side) { return side == RollSide::Left ? RollSide::Right : RollSide::Left; }

bool rollHeld(const RollHolds& holds, RollSide side) { return side == RollSide::Left ? holds.left : holds.right; }

}  // namespace

void pressRoll(Roll& roll, RollSide side, b2RevoluteJoint& motor) {
  roll.askedRadPerSecond = rollSpeed(side);
  motor.SetMotorSpeed(roll.askedRadPerSecond);
}

void releaseRoll(Roll& roll, RollSide side, const RollHolds& holds, b2RevoluteJoint& motor) {
  if (rollHeld(holds, side)) return;
  const RollSide other = otherSide(side);
  roll.askedRadPerSecond = rollHeld(holds, other) ? rollSpeed(other) : 0.0f;
  motor.SetMotorSpeed(roll.askedRadPerSecond);
}

void rollBeforeStep(Roll& roll, double stepTime, bool rebuilds, b2RevoluteJoint& motor) {
  if (rebuilds || stepTime <= introLength || !roll.waitsForPlay) return;
  motor.SetMotorSpeed(roll.askedRadPerSecond);
  roll.waitsForPlay = false;
}

void rollAfterStep(Roll& roll, double stepTime, bool rebuilds) {
  if (rebuilds || stepTime <= introLength) roll.waitsForPlay = true;
}
