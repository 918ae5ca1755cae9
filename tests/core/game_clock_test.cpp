/*
 * Drives the game's run clock, introduction offset, run limit and frame rate measurement with
 * times chosen by the tests, so nothing depends on real waiting. The clock functions keep no state
 * in view of the caller: it passes in the pause flag, start times, last game time and stall time,
 * which ClockState holds here. A clock test moves fakeNow first and then calls frame(), which
 * derives the game time and records it as the base for the next gap. The remaining tests pass
 * their times directly and carry the changed values from call to call.
 */
#include "app/core/game_clock.h"

#include <gtest/gtest.h>

namespace {

// A clock the test moves by hand.
double fakeNow = 0.0;
// Handed to advanceRunTime as its time source, so each call sees the present fakeNow.
double fakeClock() { return fakeNow; }

// The frame driver's clock fields, moved by the same calls the frame driver makes.
struct ClockState {
  bool paused = false;
  double pauseStartTime = 0.0;
  double runStartTime = 0.0;
  // The longest gap in seconds between two frames that still counts as game time.
  float maxFrameGap = 1.0f;
  double lastGameTime = 0.0;
  double stallTime = 0.0;

  // Advances first and records afterwards: the gap is measured against the last recorded time, so
  // recording earlier would hide it.
  double frame() {
    const double t = advanceRunTime(fakeClock, paused, pauseStartTime, runStartTime, maxFrameGap,
                                    lastGameTime, stallTime);
    recordFrameRunTime(paused, t, lastGameTime);
    return t;
  }
  void togglePause() { togglePauseClock(fakeNow, paused, pauseStartTime, runStartTime); }
  void reset() { restartRunClock(fakeNow, stallTime, runStartTime, lastGameTime); }
};

class GameClockTest : public ::testing::Test {
 protected:
  // The clock starts at 100 rather than 0, so a game time that forgot to subtract the run's start
  // would show.
  void SetUp() override { fakeNow = 100.0; state.reset(); }
  void runFrames(int n, double step) {
    for (int i = 0; i < n; ++i) {
      fakeNow += step;
      state.frame();
    }
  }
  ClockState state;
};

TEST_F(GameClockTest, PauseFreezesTimeAndResumeContinuesWithoutJump) {
  runFrames(60, 1.0 / 60.0);
  // The clock has not moved since the last of the sixty frames, so this only reads the time at
  // which the pause begins.
  const double atPause = state.frame();
  state.togglePause();
  for (int i = 0; i < 10; ++i) {
    fakeNow += 0.5;  // long paused gaps are no stalls: nothing is measured while paused
    EXPECT_DOUBLE_EQ(state.frame(), atPause);
  }
  state.togglePause();
  fakeNow += 1.0 / 60.0;
  // The five seconds spent paused are gone from the game time; only the one frame after resuming
  // is added.
  EXPECT_NEAR(state.frame(), atPause + 1.0 / 60.0, 1e-9);
  EXPECT_DOUBLE_EQ(state.stallTime, 0.0);
}

TEST_F(GameClockTest, FreezeOfFiveSecondsAdvancesOneFrame) {
  runFrames(30, 1.0 / 60.0);
  const double before = state.frame();
  fakeNow += 5.0;
  const double after = state.frame();
  EXPECT_NEAR(after - before, 0.0166667, 1e-6);
  // The gap is split: one sixtieth of a second goes to the game and the other 4.98333 s to the
  // stall time.
  EXPECT_NEAR(state.stallTime, 5.0 - 0.0166667, 1e-6);
}

struct GapCase {
  double gap;
  bool stall;
};

TEST_F(GameClockTest, GapOfExactlyOneSecondIsNoStallButALittleMoreIs) {
  // From 100 to 101 is exact in floating point, so the first case really stands on the limit.
  const GapCase cases[] = {{1.0, false}, {1.0 + 1e-6, true}, {0.5, false}, {2.0, true}};
  for (const GapCase& c : cases) {
    // Puts the clock back to 100 for each case. The stall time is cleared as well, because one
    // left from the second case would make the 0.5 s gap look like a stall.
    SetUp();
    state.stallTime = 0.0;
    state.reset();
    state.frame();
    fakeNow += c.gap;
    state.frame();
    EXPECT_EQ(state.stallTime > 0.0, c.stall) << "gap " << c.gap;
  }
}

// Pending lasts until a run reaches 25 s. The call that reaches it still returns 25 and not 50, as
// the offset serves only later runs: 36.9 then becomes 61.9.
TEST(IntroOffset, FirstRunStartsAtZeroAndLaterRunsAtTwentyFive) {
  bool pending = true;
  float offset = 0.0f;
  EXPECT_DOUBLE_EQ(applyIntroOffset(0.0, pending, offset), 0.0);
  EXPECT_DOUBLE_EQ(applyIntroOffset(24.9, pending, offset), 24.9);
  EXPECT_TRUE(pending);
  // A reset before 25 s replays the introduction.
  EXPECT_DOUBLE_EQ(applyIntroOffset(0.0, pending, offset), 0.0);
  EXPECT_DOUBLE_EQ(applyIntroOffset(25.0, pending, offset), 25.0);
  EXPECT_FALSE(pending);
  // The next run after 25 s was reached.
  EXPECT_DOUBLE_EQ(applyIntroOffset(0.0, pending, offset), 25.0);
  EXPECT_FLOAT_EQ(offset, 25.0f);
  EXPECT_DOUBLE_EQ(applyIntroOffset(36.9, pending, offset), 61.9);
}

TEST(RunTimeLimit, ExpiresOnlyAbove300000SecondsAndNeverWhilePaused) {
  EXPECT_FALSE(runTimeExpired(300000.0, false));
  EXPECT_TRUE(runTimeExpired(300000.5, false));
  EXPECT_FALSE(runTimeExpired(300000.5, true));
}

TEST(FrameRate, WindowGivesWholeFramesPerSecond) {
  double start = 0.0, count = 0.0, fps = 60.0;
  // The window ends only after more than one second. Frame 144 falls on 1.0 and stays inside,
  // frame 145 closes it, and 145 / (145/144) gives 144.
  for (int i = 1; i <= 145; ++i) measureFrameRate(i / 144.0, 1.0, start, count, fps);
  EXPECT_DOUBLE_EQ(fps, 144.0);  // 145 frames in 145/144 s
  EXPECT_DOUBLE_EQ(count, 0.0);
}

TEST(FrameRate, FirstWindowKeepsSixtyUntilItEnds) {
  double start = 0.0, count = 0.0, fps = 60.0;
  // Ten frames reach only 0.5 s, so the window stays open with its count kept and the rate
  // untouched.
  for (int i = 1; i <= 10; ++i) measureFrameRate(i * 0.05, 1.0, start, count, fps);
  EXPECT_DOUBLE_EQ(fps, 60.0);
  EXPECT_DOUBLE_EQ(count, 10.0);
}

TEST(Autodetect, FollowsTheFastestRateSeen) {
  int target = 60;
  // The target is fed back in, so 144 survives the slower 90 and 30 that follow.
  for (double measured : {60.0, 144.0, 90.0, 30.0}) target = autodetectedTargetFps(target, measured);
  EXPECT_EQ(target, 144);
}

}  // namespace
