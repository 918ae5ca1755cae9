// Each frame pays the game time that passed in whole physics steps of dt.
#include <gtest/gtest.h>

#include <cmath>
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
  double lastStepGameTime = gameTime;
  for (const double frameTime : pace.frameTimes) {
    gameTime += frameTime;
    const StepSchedule schedule = scheduleSteps(accumulator, gameTime, dt, false, false);
    steps.push_back(schedule.count);
    if (schedule.count == 0) continue;
    // Steps run dt apart, the last one where the frame's owed time leaves it.
    EXPECT_NEAR(schedule.firstTime - lastStepGameTime, dt, 1e-6);
    lastStepGameTime = schedule.firstTime + (schedule.count - 1) * dt;
    EXPECT_NEAR(lastStepGameTime, gameTime - accumulator.owed, 1e-9);
  }
  EXPECT_EQ(steps, pace.steps);
  EXPECT_NEAR(accumulator.owed / dt, pace.owedAfter, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Accumulator, StepPaceTest, ::testing::ValuesIn(kPaces),
                         [](const ::testing::TestParamInfo<PaceCase>& paramInfo) {
                           std::string name = paramInfo.param.name;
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

namespace {

// A wall clock that moves on by `perRead` at every reading: each step then seems to cost that.
double busyNow = 0.0;
double busyPerRead = 0.0;
double busyClock() { return busyNow += busyPerRead; }

// The largest int the target box takes, and targets far beyond what any machine steps.
const double kHugeTargets[] = {1000.0, 100000.0, 999999999.0, 2147483647.0};

}  // namespace

TEST(StepCount, StaysInRangeHoweverSmallTheStep) {
  for (const double fps : kHugeTargets) {
    SCOPED_TRACE(fps);
    const double dt = stepOf(fps);
    const int cap = maxStepsPerFrame(dt);
    EXPECT_GE(cap, 1);
    EXPECT_LE(cap, static_cast<int>(std::ceil(kMaxCatchUp / dt)));
    StepAccumulator accumulator;
    scheduleSteps(accumulator, 25.0, dt, true, false);
    // A second owed at once: billions of steps, counted without overflow and capped.
    const StepSchedule schedule = scheduleSteps(accumulator, 26.0, dt, false, false);
    EXPECT_EQ(schedule.count, cap);
    EXPECT_GE(accumulator.owed, 0.0);
    EXPECT_LT(accumulator.owed, dt);
  }
  // A step of zero or below is never asked for; still no overflow and one step.
  EXPECT_EQ(maxStepsPerFrame(1e-300), 1000000000);
}

struct BudgetCase {
  const char* name;
  int count;
  double perStep;  // wall seconds one step seems to take
  int ran;
};

TEST(StepBudget, StepsStopWhenTheFrameHasSpentItsBudget) {
  const BudgetCase cases[] = {
      {"cheap steps all run", 15, 0.001, 15},
      {"the budget cuts a long schedule", 100000, 0.0035, 9},
      {"a step slower than the budget still runs once", 5, 0.2, 1},
      {"nothing owed runs nothing", 0, 0.001, 0},
  };
  for (const BudgetCase& c : cases) {
    SCOPED_TRACE(c.name);
    busyNow = 0.0;
    busyPerRead = c.perStep;
    int stepped = 0;
    const int ran = runStepsWithin(StepSchedule{c.count, 0.0}, busyClock, kStepBudget, [&](int i) {
      EXPECT_EQ(i, stepped);
      ++stepped;
    });
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(stepped, c.ran);
  }
}

TEST(StepBudget, DroppedStepsAreCutFromTheRunClockLikeAStall) {
  const double dt = stepOf(1000.0);
  StepAccumulator accumulator;
  scheduleSteps(accumulator, 30.0, dt, true, false);
  const StepSchedule schedule = scheduleSteps(accumulator, 30.1, dt, false, false);
  ASSERT_EQ(schedule.count, 100);
  double stallTime = 2.0;
  double frameRunTime = 5.1;
  const double dropped = dropUnrunSteps(schedule.count - 40, dt, accumulator, stallTime, frameRunTime);
  EXPECT_NEAR(dropped, 60 * dt, 1e-12);
  EXPECT_NEAR(stallTime, 2.0 + dropped, 1e-12);
  EXPECT_NEAR(frameRunTime, 5.1 - dropped, 1e-12);
  // The next frame, one step of real time later, owes one step: nothing of the drop.
  const double nextGameTime = 30.1 - dropped + dt;
  EXPECT_EQ(scheduleSteps(accumulator, nextGameTime, dt, false, false).count, 1);
  EXPECT_EQ(dropUnrunSteps(0, dt, accumulator, stallTime, frameRunTime), 0.0);
}
