/*
 * Divides the accumulator's owed time by dt; the negated test also catches NaN.
 */
#include "app/core/step_fraction.h"

#include <algorithm>

float stepFraction(const StepAccumulator& accumulator, double dt, bool paused) {
  if (paused || !(dt > 0.0)) return 1.0f;
  return static_cast<float>(std::clamp(accumulator.owed / dt, 0.0, 1.0));
}
