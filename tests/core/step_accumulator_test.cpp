// Each frame pays the game time that passed in whole physics steps of dt.
#include <gtest/gtest.h>

#include <vector>

#include "app/core/game_clock.h"

namespace {

// dt as the simulation computes it: 1 / target in double, stored as float.
double stepOf(double fps) { return static_cast<float>(1.0 / fps); }

struct PaceCase {
  const char* name;
  double fps;
  std::vector<double> frameTimes;
  std::vector<int> steps;
  double owedAfter;  // in steps
};

const PaceCase kPaces[] = {
    {"steady", 60.0, {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0}, {1, 1, 1, 1}, 0.0},
    {"slow", 60.0, {1 / 30.0, 1 / 30.0, 1 / 20.0}, {2, 2, 3}, 0.0},
    {"fast", 60.0, {1 / 240.0, 1 / 240.0, 1 / 240.0, 1 / 240.0, 1 / 240.0}, {0, 0, 0, 1, 0}, 0.25},
    {"irregular", 60.0, {0.010, 0.030, 0.005, 0.020}, {0, 2, 0, 1}, 0.9},
    {"remainder carried", 100.0, {0.015, 0.005, 0.015}, {1, 1, 1}, 0.5},
    {"high target", 144.0, {1 / 144.0, 1 / 144.0, 1 / 60.0}, {1, 1, 2}, 0.4},
};

class StepPaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(StepPaceTest, StepsPerFrameFollowTheGameTimeThatPassed) {
  const PaceCase& pace = GetParam();
  const double dt = stepOf(pace.fps);
  StepAccumulator accumulator;
  double gameTime = 25.0;
  scheduleSteps(accumulator, gameTime, dt, /*reset*/ true, /*paused*/ false);

  std::vector<int> steps;
  double lastStepTime = gameTime;
  for (const double frameTime : pace.frameTimes) {
    gameTime += frameTime;
    const StepSchedule schedule = scheduleSteps(accumulator, gameTime, dt, false, false);
    steps.push_back(schedule.count);
    if (schedule.count == 0) continue;
    // Steps run dt apart, the last one where the frame's owed time leaves it.
    EXPECT_NEAR(schedule.firstTime - lastStepTime, dt, 1e-6);
    lastStepTime = schedule.firstTime + (schedule.count - 1) * dt;
    EXPECT_NEAR(lastStepTime, gameTime - accumulator.owed, 1e-9);
  }
  EXPECT_EQ(steps, pace.steps);
  EXPECT_NEAR(accumulator.owed / dt, pace.owedAfter, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Accumulator, StepPaceTest, ::testing::ValuesIn(kPaces),
                         [](const ::testing::TestParamInfo<PaceCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST(StepCap, AboutAQuarterSecondOfStepsAtEveryTarget) {
  const struct {
    double fps;
    int cap;
  } cases[] = {{60.0, 15}, {10.0, 3}, {144.0, 36}, {1000.0, 250}};
  for (const auto& c : cases) EXPECT_EQ(maxStepsPerFrame(stepOf(c.fps)), c.cap) << c.fps;
}

TEST(StepCap, ASlowFrameRunsTheCapAndDropsTheRest) {
  const double dt = stepOf(60.0);
  StepAccumulator accumulator;
  scheduleSteps(accumulator, 30.0, dt, true, false);
  const StepSchedule slow = scheduleSteps(accumulator, 30.9, dt, false, false);
  EXPECT_EQ(slow.count, 15);
  EXPECT_LT(accumulator.owed, dt) << "what is over the cap is not owed to later frames";
  EXPECT_EQ(scheduleSteps(accumulator, 30.9 + 1 / 60.0, dt, false, false).count, 1);
}

TEST(StepFrames, ResetFrameRunsOneStepAndStartsOwingNothing) {
  const double dt = stepOf(60.0);
  StepAccumulator accumulator;
  scheduleSteps(accumulator, 40.0, dt, true, false);
  scheduleSteps(accumulator, 40.0 + 1.5 * dt, dt, false, false);
  ASSERT_GT(accumulator.owed, 0.0);
  // The run restarts at 25: the clock went back, and only the rebuild step runs.
  const StepSchedule reset = scheduleSteps(accumulator, 25.0, dt, true, false);
  EXPECT_EQ(reset.count, 1);
  EXPECT_DOUBLE_EQ(reset.firstTime, 25.0);
  EXPECT_EQ(accumulator.owed, 0.0);
  EXPECT_EQ(scheduleSteps(accumulator, 25.0 + dt, dt, false, false).count, 1);
}

TEST(StepFrames, PausedFrameRunsOneFrozenStepAndOwesNothing) {
  const double dt = stepOf(60.0);
  StepAccumulator accumulator;
  scheduleSteps(accumulator, 30.0, dt, true, false);
  scheduleSteps(accumulator, 30.0 + 0.5 * dt, dt, false, false);
  const double owed = accumulator.owed;
  for (int i = 0; i < 3; ++i) {
    const StepSchedule paused = scheduleSteps(accumulator, 30.0 + 0.5 * dt, dt, false, true);
    EXPECT_EQ(paused.count, 1);
    EXPECT_DOUBLE_EQ(paused.firstTime, 30.0 + 0.5 * dt);
  }
  EXPECT_EQ(accumulator.owed, owed);
  // Resumed, the game time goes on from the frozen value.
  EXPECT_EQ(scheduleSteps(accumulator, 30.0 + dt, dt, false, false).count, 1);
}

double stalledNow = 0.0;
double stalledClock() { return stalledNow; }

TEST(StepFrames, SkippedStallStillAdvancesAboutOneSixtiethFrame) {
  const double dt = stepOf(60.0);
  const double runStart = 100.0;
  double stallTime = 0.0;
  StepAccumulator accumulator;
  scheduleSteps(accumulator, 25.0, dt, true, false);
  // The run clock cuts a 5 s freeze out, and the accumulator sees one 60 Hz frame of it.
  stalledNow = runStart + 5.0;
  const double runTime = advanceRunTime(stalledClock, false, 0.0, runStart, 1.0f, 0.0, stallTime);
  EXPECT_NEAR(runTime, kStallAdvance, 1e-12);
  EXPECT_EQ(scheduleSteps(accumulator, 25.0 + runTime, dt, false, false).count, 1);
}

}  // namespace
