#pragma once
// The pad's controls turned into the commands the keys and the mouse give: plain
// state in, edges out, so every binding is tried without a device.

// What one reading of the pad says. Sticks run from -1 to 1 with y pointing down,
// as GLFW reports them; the trigger runs from 0 (at rest) to 1 (pulled all the way).
struct PadState {
  bool present = false;
  float leftX = 0.0f;
  float rightX = 0.0f;
  float rightY = 0.0f;
  float rightTrigger = 0.0f;
  bool south = false;
  bool start = false;
  bool back = false;
  bool rightShoulder = false;
  bool dpadLeft = false;
  bool dpadRight = false;
};

// The left stick rolls once past kRollEngage and lets go only below kRollRelease,
// so a stick resting near the edge of the dead zone does not flicker the motor.
constexpr float kRollEngage = 0.25f;
constexpr float kRollRelease = 0.15f;
// The right stick aims once its tilt passes kAimEngage and rests below kAimRelease.
constexpr float kAimEngage = 0.2f;
constexpr float kAimRelease = 0.15f;
// The trigger holds the charge past half way.
constexpr float kChargeTrigger = 0.5f;

// What the pad holds now and what it held at the last reading.
struct PadMemory {
  int stickRoll = 0;  // -1 left, +1 right, 0 in the dead zone
  bool rollLeft = false;
  bool rollRight = false;
  bool charge = false;
  bool aiming = false;
  bool south = false;
  bool start = false;
  bool back = false;
  bool present = false;
};

struct PadEdge {
  bool pressed = false;
  bool released = false;
};

// What changed since the last reading, in the terms of the keys and the mouse.
struct PadCommands {
  PadEdge rollLeft;
  PadEdge rollRight;
  PadEdge charge;
  bool jump = false;         // South went down
  bool togglePause = false;  // Start went down
  bool restart = false;      // Back went down
  PadEdge presence;          // a pad came (pressed) or went (released)
  bool aiming = false;       // the right stick is out of its dead zone
  bool aimEnded = false;     // it came back to rest at this reading
  float aimX = 0.0f;         // the stick's direction, unit length, y down
  float aimY = 0.0f;
};

// Takes one reading; `memory` carries what the pad holds to the next one. A pad
// that is not present holds nothing, so unplugging it lets go of everything.
PadCommands readPadCommands(PadMemory& memory, const PadState& state);
