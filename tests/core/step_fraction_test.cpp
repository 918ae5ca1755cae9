// The share of a step the clock has run past the last one, which the picture is drawn at.
#include "app/core/step_fraction.h"

#include <gtest/gtest.h>

namespace {

// Owed time and step length, both in seconds, with the share of a step expected from them.
struct FractionCase {
  double owed;
  double dt;
  bool paused;
  float fraction;
};

class StepFractionTest : public ::testing::TestWithParam<FractionCase> {};

TEST_P(StepFractionTest, IsTheOwedTimeInStepsAndWholeWhilePaused) {
  const FractionCase& c = GetParam();
  StepAccumulator accumulator;
  // Set directly, so that values scheduleSteps would not leave behind can be tried too.
  accumulator.owed = c.owed;
  EXPECT_FLOAT_EQ(stepFraction(accumulator, c.dt, c.paused), c.fraction);
}

// The share is owed / dt held between 0 and 1: 1/240 of 1/60 is 0.25, 0.02 would be 1.2 and gives
// 1, and a tiny negative gives 0. Paused gives 1 whatever is owed, and a dt of 0 gives 1 rather
// than a division by zero.
INSTANTIATE_TEST_SUITE_P(Clock, StepFractionTest,
                         ::testing::Values(FractionCase{0.0, 1 / 60.0, false, 0.0f},
                                           FractionCase{1 / 240.0, 1 / 60.0, false, 0.25f},
                                           FractionCase{0.004, 0.008, false, 0.5f},
                                           FractionCase{1 / 120.0, 1 / 60.0, true, 1.0f},
                                           FractionCase{0.02, 1 / 60.0, false, 1.0f},
                                           FractionCase{-1e-9, 1 / 60.0, false, 0.0f},
                                           FractionCase{0.01, 0.0, false, 1.0f}));

}  // namespace
