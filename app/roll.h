#pragma once
// The ball's roll, which the arrow keys and the pad share, and its hand-over to play: the
// motor rests through the introduction and starts each run at rest; as play starts it takes
// the roll still held, and only that.
struct b2RevoluteJoint;

enum class RollSide { Left, Right };

struct Roll {
  // The motor speed the rolls held by the keys and the pad ask for.
  float askedRadPerSecond = 0.0f;
  // The motor was put at rest (introduction or a new run) and waits for play to take the
  // roll held.
  bool waitsForPlay = true;
};

// Which sides a key or the pad holds now.
struct RollHolds {
  bool left;
  bool right;
};

// The caller marks its own hold first; the most recent press wins, and a side is let go
// only when neither holds it.
void pressRoll(Roll& roll, RollSide side, b2RevoluteJoint& motor);
void releaseRoll(Roll& roll, RollSide side, const RollHolds& holds, b2RevoluteJoint& motor);

// Around each step at game time `stepTime`; `rebuilds`: the step builds the level anew.
void rollBeforeStep(Roll& roll, double stepTime, bool rebuilds, b2RevoluteJoint& motor);
void rollAfterStep(Roll& roll, double stepTime, bool rebuilds);
