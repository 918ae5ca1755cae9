// The introduction's countdown, from plain figures.
#include "ui/core/intro_countdown.h"

#include <gtest/gtest.h>

namespace {

struct IntroCase {
  double gameTime;
  bool runHadIntroduction;
  IntroPhase phase;
  int secondsLeft;
};

class IntroOverlayTest : public ::testing::TestWithParam<IntroCase> {};

TEST_P(IntroOverlayTest, CountsTheWholeSecondsLeftThenSaysGoForASecond) {
  const IntroCase& c = GetParam();
  const IntroOverlay overlay = introOverlayAt(c.gameTime, c.runHadIntroduction);
  EXPECT_EQ(overlay.phase, c.phase);
  if (c.phase == IntroPhase::GetReady) {
    EXPECT_EQ(overlay.secondsLeft, c.secondsLeft);
  }
}

INSTANTIATE_TEST_SUITE_P(Intro, IntroOverlayTest,
                         ::testing::Values(IntroCase{0.0, true, IntroPhase::GetReady, 25},
                                           IntroCase{2.0, true, IntroPhase::GetReady, 23},
                                           IntroCase{2.5, true, IntroPhase::GetReady, 23},
                                           IntroCase{20.0, true, IntroPhase::GetReady, 5},
                                           IntroCase{24.99, true, IntroPhase::GetReady, 1},
                                           IntroCase{25.0, true, IntroPhase::Go, 0},
                                           IntroCase{25.3, true, IntroPhase::Go, 0},
                                           IntroCase{26.0, true, IntroPhase::None, 0},
                                           IntroCase{30.0, true, IntroPhase::None, 0},
                                           IntroCase{25.3, false, IntroPhase::None, 0},
                                           IntroCase{27.0, false, IntroPhase::None, 0}));

TEST(IntroOverlay, GoFadesOutOverItsSecond) {
  EXPECT_FLOAT_EQ(introOverlayAt(25.0, true).fade, 1.0f);
  EXPECT_NEAR(introOverlayAt(25.75, true).fade, 0.25f, 1e-6f);
}

}  // namespace
