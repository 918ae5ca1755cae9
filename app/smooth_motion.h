#pragma once
// The frame's side of smooth motion: each step is noted as it runs, and the shape pass
// draws the world between the last two of them.
#include "app/core/game_clock.h"
#include "world/step_history.h"

struct SmoothMotion {
  StepHistory history;
  double dt = 0.0;  // the step of the last schedule
  // Off, every frame draws its last step as it stands; tests compare the two.
  bool enabled = true;
};

void noteStep(SmoothMotion& motion, const GameWorld& world, double dt);

// The entries to draw this frame, and the scroll they were drawn with.
EntriesToDraw motionToDraw(SmoothMotion& motion, const GameWorld& world, const StepAccumulator& clock,
                           bool paused);
