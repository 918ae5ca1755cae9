#pragma once
// The frame's side of smooth motion: each step is noted as it runs, and the shape pass
// draws the world between the last two of them.
#include <Eigen/Core>

#include "app/core/game_clock.h"
#include "world/step_history.h"

struct SmoothMotion {
  StepHistory history;
  double dt = 0.0;  // the step of the last schedule
  // Off, every frame draws its last step as it stands; tests compare the two.
  bool enabled = true;
  // What this frame's picture was drawn from; the guidance over it reads the ball there
  // rather than mixing the two steps again. Valid until the next step.
  EntriesToDraw drawn{nullptr, 0, 0.0f, 1.0f};
  // The render size the drawing entries were last made for.
  Eigen::Vector2f entriesRenderSize{0.0f, 0.0f};
};

void noteStep(SmoothMotion& motion, const GameWorld& world, double dt);

// The entries to draw this frame, and the scroll they were drawn with.
EntriesToDraw motionToDraw(SmoothMotion& motion, const GameWorld& world, const StepAccumulator& clock,
                           bool paused);
