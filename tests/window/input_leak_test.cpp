// Nothing pressed while a dialog is open, or before a reset, acts in the run after it;
// only what is still held does. Played through the toolkit's GLFW entry points.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "tests/window/event_helpers.h"
#include "tests/window/screen_fixture.h"
#include "world/run_state.h"

namespace {

enum class Moment { LoseDialogOpen, ResetRequested, Paused };
enum class Press { Jump, BlastCharge, Roll };

const char* nameOf(Moment m) {
  return m == Moment::LoseDialogOpen ? "LoseDialogOpen" : m == Moment::ResetRequested ? "ResetRequested" : "Paused";
}
const char* nameOf(Press p) { return p == Press::Jump ? "Jump" : p == Press::BlastCharge ? "BlastCharge" : "Roll"; }

// A window just large enough for the bar and the dialogs, at the lowest quality: what is
// looked at here is the world, not the picture.
const nanogui::Vector2i kWindowSize{640, 360};
// A point of the picture clear of the bar, the HUD and the dialogs.
const nanogui::Vector2i kOnThePicture{140, 306};

// What the new run did over its first frames.
struct Seen {
  float lowestFirstCharge = 1e9f;
  float highestPower = 0.0f;
  float fastestMotor = 0.0f;
  bool jumpWaiting = false;
  std::string text() const {
    std::ostringstream out;
    out << "first jump charge down to " << lowestFirstCharge << ", blast power up to " << highestPower
        << ", motor up to " << fastestMotor << " rad/s, jump waiting " << jumpWaiting;
    return out.str();
  }
};

class InputLeakTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    screen->setVisible(true);
    screen->setSize(kWindowSize);
    resolutionScale->setSelectedIndex(0);
    qualityLevel->setSelectedIndex(0);
    // A later run: live from its first frame, as every run after the first.
    introPending = false;
    frames(30);
  }
  void TearDown() override {
    introPending = true;
    ScreenTest::TearDown();
  }

  void pressAndLetGo(Press p) {
    switch (p) {
      case Press::Jump:
        input::key(*screen, GLFW_KEY_SPACE, GLFW_PRESS);
        input::key(*screen, GLFW_KEY_SPACE, GLFW_RELEASE);
        break;
      case Press::BlastCharge:
        input::click(*screen, kOnThePicture);
        break;
      case Press::Roll:
        input::key(*screen, GLFW_KEY_D, GLFW_PRESS);
        input::key(*screen, GLFW_KEY_D, GLFW_RELEASE);
        break;
    }
  }

  // Frames until the lose dialog is open.
  nanogui::MessageDialog* lose() {
    playerLost = true;
    for (int i = 0; i < 10 && shown::dialogs(*screen).empty(); ++i) frame();
    const std::vector<nanogui::MessageDialog*> open = shown::dialogs(*screen);
    return open.empty() ? nullptr : open[0];
  }

  // Frames of the new run, `seconds` of them, watching what the controls do.
  Seen watchNewRun(double seconds) {
    Seen seen;
    const GameWorld& world = *screen->world;
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
      frame();
      seen.lowestFirstCharge = std::min(seen.lowestFirstCharge, world.jumpCharge1);
      seen.highestPower = std::max(seen.highestPower, world.power);
      seen.fastestMotor = std::max(seen.fastestMotor, std::fabs(world.playerMotor->GetMotorSpeed()));
    }
    seen.jumpWaiting = world.jumpRequested;
    return seen;
  }
};

struct LeakCase {
  Moment moment;
  Press press;
};

class PressLeak : public InputLeakTest, public ::testing::WithParamInterface<LeakCase> {};

TEST_P(PressLeak, DoesNotActInTheRunAfterIt) {
  const LeakCase& c = GetParam();
  switch (c.moment) {
    case Moment::LoseDialogOpen: {
      nanogui::MessageDialog* dialog = lose();
      ASSERT_NE(dialog, nullptr);
      pressAndLetGo(c.press);
      frames(5);
      input::clickOn(*screen, shown::buttonIn(dialog, "OK"));
      frames(5);
      input::clickOn(*screen, resetButton);
      break;
    }
    case Moment::ResetRequested:
      input::clickOn(*screen, resetButton);
      ASSERT_TRUE(screen->resetRequested);
      pressAndLetGo(c.press);
      break;
    case Moment::Paused:
      input::clickOn(*screen, pauseButton);
      ASSERT_TRUE(screen->paused);
      frames(5);
      pressAndLetGo(c.press);
      frames(5);
      input::clickOn(*screen, pauseButton);
      input::clickOn(*screen, resetButton);
      break;
  }
  ASSERT_TRUE(screen->resetRequested);
  const Seen seen = watchNewRun(1.5);
  EXPECT_FLOAT_EQ(seen.lowestFirstCharge, screen->world->jumpChargeMax) << "no jump: " << seen.text();
  EXPECT_FALSE(seen.jumpWaiting) << seen.text();
  EXPECT_EQ(seen.highestPower, 0.0f) << "no blast: " << seen.text();
  EXPECT_EQ(seen.fastestMotor, 0.0f) << "no roll: " << seen.text();
  EXPECT_LT(screen->sitting.runBestHeight, 8.0f) << "the ball rests on the start platform";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, PressLeak,
    ::testing::Values(LeakCase{Moment::LoseDialogOpen, Press::Jump}, LeakCase{Moment::LoseDialogOpen, Press::BlastCharge},
                      LeakCase{Moment::LoseDialogOpen, Press::Roll}, LeakCase{Moment::ResetRequested, Press::Jump},
                      LeakCase{Moment::ResetRequested, Press::BlastCharge},
                      LeakCase{Moment::ResetRequested, Press::Roll}, LeakCase{Moment::Paused, Press::Jump},
                      LeakCase{Moment::Paused, Press::BlastCharge}, LeakCase{Moment::Paused, Press::Roll}),
    [](const ::testing::TestParamInfo<LeakCase>& tested) {
      return std::string(nameOf(tested.param.moment)) + nameOf(tested.param.press);
    });

// Held through the reset, the roll and the charge go on in the new run; a jump is a press
// and does not repeat.
struct HeldCase {
  Press press;
};

class HeldThroughReset : public InputLeakTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldThroughReset, CountsOnlyWhereHoldingIsTheControl) {
  const HeldCase& c = GetParam();
  switch (c.press) {
    case Press::Jump: input::key(*screen, GLFW_KEY_SPACE, GLFW_PRESS); break;
    case Press::BlastCharge: input::press(*screen, kOnThePicture); break;
    case Press::Roll: input::key(*screen, GLFW_KEY_D, GLFW_PRESS); break;
  }
  // The jump the press made belongs to the old run; one frame takes it there.
  frame();
  screen->requestReset();
  const Seen seen = watchNewRun(1.5);
  if (c.press == Press::Jump) {
    EXPECT_FLOAT_EQ(seen.lowestFirstCharge, screen->world->jumpChargeMax) << "no second jump: " << seen.text();
  }
  if (c.press == Press::BlastCharge) {
    EXPECT_GT(seen.highestPower, 0.0f) << "the held button charges: " << seen.text();
  }
  if (c.press == Press::Roll) {
    EXPECT_FLOAT_EQ(seen.fastestMotor, 3.0f) << "the held key rolls: " << seen.text();
  }
  EXPECT_EQ(seen.jumpWaiting, false) << seen.text();
}

INSTANTIATE_TEST_SUITE_P(Held, HeldThroughReset,
                         ::testing::Values(HeldCase{Press::Jump}, HeldCase{Press::BlastCharge},
                                           HeldCase{Press::Roll}),
                         [](const ::testing::TestParamInfo<HeldCase>& tested) {
                           return std::string(nameOf(tested.param.press));
                         });

// A press meant for the dialog is taken by the game as handled, and asks for nothing.
TEST_F(InputLeakTest, AJumpPressedWhileADialogIsOpenIsNoJumpEvenBeforeTheReset) {
  ASSERT_NE(lose(), nullptr);
  for (const int key : {GLFW_KEY_W, GLFW_KEY_SPACE}) {
    EXPECT_TRUE(input::key(*screen, key, GLFW_PRESS)) << "key " << key;
    EXPECT_FALSE(screen->world->jumpRequested) << "key " << key;
  }
}

}  // namespace
