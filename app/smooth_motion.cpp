/*
 * Records steps as they run and later blends them for drawing; motionToDraw measures its fraction
 * against the dt noted last.
 */
#include "app/smooth_motion.h"

#include "app/core/step_fraction.h"

void noteStep(SmoothMotion& motion, const GameWorld& world, double dt) {
  recordStep(motion.history, world);
  motion.dt = dt;
}

EntriesToDraw motionToDraw(SmoothMotion& motion, const GameWorld& world, const StepAccumulator& clock,
                           bool paused) {
  const float fraction = motion.enabled ? stepFraction(clock, motion.dt, paused) : 1.0f;
  return entriesToDraw(motion.history, world, fraction);
}
