/*
 * Compares each pad reading with the memory of the last one and gives commands as edges. Stick and
 * trigger values first become held or not held, then go through the same edge step as the buttons,
 * which also updates the memory.
 */
#include "app/core/gamepad.h"

#include <cmath>

namespace {

PadEdge follow(bool& held, bool now) {
  PadEdge edge;
  edge.pressed = now && !held;
  edge.released = held && !now;
  held = now;
  return edge;
}

// A roll already under way keeps its side down to kRollRelease; a new one needs kRollEngage.
int stickRoll(int current, float x) {
  const int side = x < 0.0f ? -1 : 1;
  const float tilt = std::fabs(x);
  // At a tilt of 0.2 a roll under way goes on, but one to the other side does not start.
  if (current == side && tilt >= kRollRelease) return side;
  return tilt > kRollEngage ? side : 0;
}

}  // namespace

PadCommands readPadCommands(PadMemory& memory, const PadState& reading) {
  const PadState state = reading.present ? reading : PadState{};
  PadCommands commands;

  memory.stickRoll = stickRoll(memory.stickRoll, state.leftX);
  // Stick and d-pad count as one control: letting go of one while the other holds gives no
  // release.
  commands.rollLeft = follow(memory.rollLeft, memory.stickRoll < 0 || state.dpadLeft);
  commands.rollRight = follow(memory.rollRight, memory.stickRoll > 0 || state.dpadRight);
  commands.charge = follow(memory.charge, state.rightTrigger > kChargeTrigger || state.rightShoulder);
  commands.jump = follow(memory.south, state.south).pressed;
  commands.togglePause = follow(memory.start, state.start).pressed;
  commands.restart = follow(memory.back, state.back).pressed;
  commands.presence = follow(memory.present, reading.present);

  const float tilt = std::hypot(state.rightX, state.rightY);
  const bool aiming = tilt > (memory.aiming ? kAimRelease : kAimEngage);
  commands.aimEnded = follow(memory.aiming, aiming).released;
  commands.aiming = aiming;
  if (aiming) {
    commands.aimX = state.rightX / tilt;
    commands.aimY = state.rightY / tilt;
  }
  return commands;
}
