// A frame never runs away: whatever the target, its steps stop within a wall-time budget,
// and a freeze anywhere in a frame is cut out of the game clock.
#include <climits>
#include <cstdio>
#include <vector>

#include "tests/window/screen_fixture.h"
#include "world/simulation_step.h"

namespace {

// The fixture's clock, moving on by `perRead` at every reading (each step then seems to
// cost that much wall time) and jumping once by `jump` just before reading number `jumpAt`
// of a frame.
namespace busyclock {
double perRead = 0.0;
int reads = 0;
int jumpAt = -1;
double jump = 0.0;
double read() {
  if (reads++ == jumpAt) testclock::now += jump;
  testclock::now += perRead;
  return testclock::now;
}
}  // namespace busyclock

class BoundedFrameTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    busyclock::perRead = 0.0;
    busyclock::jumpAt = -1;
    screen->clock = busyclock::read;
    introPending = false;
    screen->setSize({320, 180});
    qualityLevel->setSelectedIndex(0);
    countedFrame(1.0 / 60.0);
  }
  void TearDown() override {
    ScreenTest::TearDown();
    introPending = true;
  }

  void countedFrame(double step) {
    busyclock::reads = 0;
    frame(step);
  }

  double gameTime() const { return screen->lastGameTime + screen->introOffset; }
};

struct TargetCase {
  const char* name;
  int target;
};

class TargetBudgetTest : public BoundedFrameTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetBudgetTest, StepsStayWithinTheBudgetAndTheGameTimeFollowsThePhysics) {
  const int target = GetParam().target;
  fpsAutodetect->setChecked(false);
  targetFps->setValue(target);
  // Every step seems to cost 2 ms of wall time.
  busyclock::perRead = 0.002;
  countedFrame(1.0 / 60.0);
  const double dt = frameTimeStep(*screen->world, static_cast<float>(target));
  const int budgetSteps = static_cast<int>(kStepBudget / busyclock::perRead) + 1;

  const double startTime = gameTime();
  double stepped = 0.0;
  int framesDrawn = 0;
  for (int i = 0; i < 60; ++i) {
    const double before = testclock::now;
    countedFrame(1.0 / 60.0);
    EXPECT_LE(screen->stepsRun, budgetSteps) << "frame " << i;
    // The frame's own wall time: the steps' budget, one step over it and a few readings.
    EXPECT_LT(testclock::now - before, 1.0 / 60.0 + kStepBudget + 0.02) << "frame " << i;
    stepped += screen->stepsRun * dt;
    ++framesDrawn;
  }
  const double advanced = gameTime() - startTime;
  std::printf("target %d: %.6f s of game time, %.6f s stepped in %d frames\n", target, advanced, stepped,
              framesDrawn);
  // What could not be stepped was cut out of the clock: the game slows with its physics.
  // (Steps over the quarter-second cap are dropped by the step count alone.)
  EXPECT_NEAR(advanced, stepped, 2 * dt + 1e-9);
  EXPECT_GT(stepped, 0.0);
}

const TargetCase kTargets[] = {{"One", 1},
                               {"Ten", 10},
                               {"Sixty", 60},
                               {"AThousand", 1000},
                               {"AHundredThousand", 100000},
                               {"NineNines", 999999999},
                               {"LargestInt", INT_MAX}};

INSTANTIATE_TEST_SUITE_P(AnyTarget, TargetBudgetTest, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<TargetCase>& paramInfo) { return paramInfo.param.name; });

struct StallCase {
  const char* name;
  int readsInto;  // readings of the frame before the freeze: -1 is after the frame's last one
  double seconds;
  bool skipped;
};

TEST_F(BoundedFrameTest, AFreezeAnywhereInTheFrameIsCutOutOfTheGameClock) {
  // Where the freezes fall: before the frame's first clock reading, between the readings of
  // the steps, and after its last reading (in the passes, the widgets, the end of the frame).
  countedFrame(1.0 / 60.0);
  const int readsPerFrame = busyclock::reads;
  ASSERT_GE(readsPerFrame, 3);
  const struct {
    const char* name;
    int at;
  } places[] = {{"before the clock read", 0}, {"in the step", readsPerFrame - 1}, {"in the passes and at the end", -1}};
  const double lengths[] = {0.9, 1.1, 5.0};

  for (const auto& place : places) {
    for (const double seconds : lengths) {
      SCOPED_TRACE(std::string(place.name) + ", " + std::to_string(seconds) + " s");
      countedFrame(1.0 / 60.0);
      const double before = gameTime();
      if (place.at >= 0) {
        busyclock::jumpAt = place.at;
        busyclock::jump = seconds;
        countedFrame(1.0 / 60.0);
        busyclock::jumpAt = -1;
      } else {
        countedFrame(1.0 / 60.0);
        testclock::now += seconds;
      }
      countedFrame(1.0 / 60.0);
      countedFrame(1.0 / 60.0);
      // Three frames of 1/60 s and the freeze, which the stall rule replaces by one 60 Hz frame
      // with the frame it fell in when it is longer than the largest gap.
      const double expected = seconds > 1.0 ? 2.0 / 60.0 + kStallAdvance : 3.0 / 60.0 + seconds;
      EXPECT_NEAR(gameTime() - before, expected, 1e-6);
    }
  }
}

}  // namespace
