// The introduction's countdown, from plain figures.
#include "ui/core/intro_countdown.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// secondsLeft is compared only in the GetReady phase; the zeros in the other rows are filler.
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

// Seconds left are rounded up: 2.5 leaves 22.5 and shows 23, and 24.99 still shows 1 rather than
// 0. Go covers 25 up to but not including 26, and a run without an introduction shows nothing even
// inside that second.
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
  // Three quarters of the second are gone, which leaves 1 - 0.75 = 0.25 of the fade.
  EXPECT_NEAR(introOverlayAt(25.75, true).fade, 0.25f, 1e-6f);
}

struct PauseCase {
  const char* name;
  GuideRect picture;
  bool ballShown;
  GuideDisc ball;
  bool movesDown;  // else where the introduction's panel stands
};

class PausePanelTest : public ::testing::TestWithParam<PauseCase> {};

// The controls shown while paused keep clear of the ball, where the picture has room.
TEST_P(PausePanelTest, StandsClearOfTheBall) {
  const PauseCase& c = GetParam();
  // The introduction's panel is the reference: pausing may change y, while x and the size must
  // match it.
  const GuideRect introduction = introPanel(c.picture, true);
  const GuideRect panel = pausePanel(c.picture, true, c.ballShown, c.ball);
  EXPECT_FLOAT_EQ(panel.x, introduction.x);
  EXPECT_FLOAT_EQ(panel.width, introduction.width);
  EXPECT_FLOAT_EQ(panel.height, introduction.height);
  if (!c.movesDown) {
    EXPECT_FLOAT_EQ(panel.y, introduction.y);
    return;
  }
  // For both rows that move, the middle of the picture at y = 384 is the stricter bound, as the
  // balls' lower edges are at 200 and 380.
  EXPECT_GT(panel.y, c.picture.y + c.picture.height * 0.5f) << "in the lower half, clear of the pause sign";
  EXPECT_LE(panel.bottom(), c.picture.bottom());
  EXPECT_GE(panel.y, c.ball.y + c.ball.radius) << "the ball above it stays in sight";
}

const GuideRect kLaptop{0.0f, 0.0f, 1366.0f, 768.0f};

// NoBall has the same disc as BallUnder, so ballShown alone decides between them. BallBeside is
// level with BallUnder but off to the side, so being at the panel's height is not enough to move
// it. In NoRoomBelow the picture is only 300 high, and the panel keeps its place even with the
// ball near the middle.
INSTANTIATE_TEST_SUITE_P(
    Pause, PausePanelTest,
    ::testing::Values(PauseCase{"NoBall", kLaptop, false, {683.0f, 150.0f, 50.0f}, false},
                      PauseCase{"BallBelow", kLaptop, true, {500.0f, 525.0f, 50.0f}, false},
                      PauseCase{"BallUnder", kLaptop, true, {683.0f, 150.0f, 50.0f}, true},
                      PauseCase{"BallAtItsEdge", kLaptop, true, {470.0f, 330.0f, 50.0f}, true},
                      PauseCase{"BallBeside", kLaptop, true, {200.0f, 150.0f, 50.0f}, false},
                      PauseCase{"NoRoomBelow", {0.0f, 0.0f, 533.0f, 300.0f}, true, {266.0f, 100.0f, 20.0f}, false}),
    [](const ::testing::TestParamInfo<PauseCase>& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
