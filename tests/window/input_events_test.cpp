// Keyboard and mouse sent into a live screen through the toolkit's GLFW entry points.
#include <string>
#include <vector>

#include "tests/window/event_helpers.h"
#include "tests/window/screen_fixture.h"

namespace {

// Sends keys, clicks and cursor moves to a live game screen and checks what each leaves behind:
// the motor speed, the held-key and held-button flags, a waiting jump, the blast charge, the
// cursor position or the visibility of widgets. The fixtures derive from InputTest, and the
// parameterised ones take their rows from a case table. Each test runs at least one frame before
// its first event. Events are then checked straight after they are sent, with further frames only
// where a step has to take up a request.
struct KeyStep {
  int key;
  int action;
  // Positive is left and negative is right: 3 for A or the left arrow, -3 for D or the right
  // arrow, 0 with no direction held.
  float motorSpeed;  // expected after the step
};

struct MotorCase {
  const char* name;
  std::vector<KeyStep> steps;
};

// Reads the motor through the screen's current world on every call, so no pointer to it is kept
// between frames.
class InputTest : public ScreenTest {
 protected:
  float motorSpeed() const { return screen->world->playerMotor->GetMotorSpeed(); }
};

class MotorHandOver : public InputTest, public ::testing::WithParamInterface<MotorCase> {};

// The speed is checked after every step, so a wrong hand-over shows at the key that caused it. In
// HoldAThenD it goes 3, -3, back to 3 when D is released because A is still down, then 0.
// Releasing the older key instead must change nothing: in LetterAndArrowMixed the right arrow goes
// up while A holds the motor at 3.
TEST_P(MotorHandOver, MostRecentDirectionWinsAndReleaseHandsBack) {
  frame();
  for (const KeyStep& step : GetParam().steps) {
    EXPECT_TRUE(input::key(*screen, step.key, step.action));
    EXPECT_FLOAT_EQ(motorSpeed(), step.motorSpeed) << "key " << step.key << " action " << step.action;
  }
  // Every row has to release all the keys it presses, since both flags must be clear at the end.
  EXPECT_FALSE(screen->leftKeyHeld);
  EXPECT_FALSE(screen->rightKeyHeld);
}

// GoogleTest builds the test names from the row names, so these must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, MotorHandOver,
    ::testing::Values(
        MotorCase{"HoldAThenD",
                  {{GLFW_KEY_A, GLFW_PRESS, 3.0f},
                   {GLFW_KEY_D, GLFW_PRESS, -3.0f},
                   {GLFW_KEY_D, GLFW_RELEASE, 3.0f},
                   {GLFW_KEY_A, GLFW_RELEASE, 0.0f}}},
        MotorCase{"HoldDThenA",
                  {{GLFW_KEY_D, GLFW_PRESS, -3.0f},
                   {GLFW_KEY_A, GLFW_PRESS, 3.0f},
                   {GLFW_KEY_A, GLFW_RELEASE, -3.0f},
                   {GLFW_KEY_D, GLFW_RELEASE, 0.0f}}},
        MotorCase{"ArrowsLikeLetters",
                  {{GLFW_KEY_LEFT, GLFW_PRESS, 3.0f},
                   {GLFW_KEY_RIGHT, GLFW_PRESS, -3.0f},
                   {GLFW_KEY_RIGHT, GLFW_RELEASE, 3.0f},
                   {GLFW_KEY_LEFT, GLFW_RELEASE, 0.0f}}},
        MotorCase{"LetterAndArrowMixed",
                  {{GLFW_KEY_RIGHT, GLFW_PRESS, -3.0f},
                   {GLFW_KEY_A, GLFW_PRESS, 3.0f},
                   {GLFW_KEY_RIGHT, GLFW_RELEASE, 3.0f},
                   {GLFW_KEY_A, GLFW_RELEASE, 0.0f}}},
        MotorCase{"ReleaseFirstPressedLeavesTheOther",
                  {{GLFW_KEY_A, GLFW_PRESS, 3.0f},
                   {GLFW_KEY_D, GLFW_PRESS, -3.0f},
                   {GLFW_KEY_A, GLFW_RELEASE, -3.0f},
                   {GLFW_KEY_D, GLFW_RELEASE, 0.0f}}}),
    [](const ::testing::TestParamInfo<MotorCase>& paramInfo) { return std::string(paramInfo.param.name); });

// A stays held throughout, which gives the repeats something to disturb: a repeated D that acted
// would turn the 3 into -3. A repeat returns false, meaning not handled, even for keys whose press
// does act.
TEST_F(InputTest, RepeatedKeysChangeNothing) {
  frame();
  ASSERT_TRUE(input::key(*screen, GLFW_KEY_A, GLFW_PRESS));
  for (const int key : {GLFW_KEY_A, GLFW_KEY_D, GLFW_KEY_LEFT, GLFW_KEY_RIGHT, GLFW_KEY_SPACE, GLFW_KEY_W,
                        GLFW_KEY_ESCAPE}) {
    // GoogleTest allows one stdout capture at a time, so each pass must end its own before the
    // next begins. The output matters for Escape, whose press prints a line.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(input::key(*screen, key, GLFW_REPEAT)) << "key " << key;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FLOAT_EQ(motorSpeed(), 3.0f) << "key " << key;
    EXPECT_TRUE(screen->leftKeyHeld);
    EXPECT_FALSE(screen->rightKeyHeld);
    EXPECT_FALSE(screen->world->jumpRequested);
  }
}

TEST_F(InputTest, KeysOutsideTheTableAreNotHandled) {
  frame();
  for (const int key : {GLFW_KEY_Q, GLFW_KEY_S, GLFW_KEY_UP, GLFW_KEY_DOWN, GLFW_KEY_ENTER}) {
    EXPECT_FALSE(input::key(*screen, key, GLFW_PRESS)) << "key " << key;
    EXPECT_FALSE(input::key(*screen, key, GLFW_RELEASE)) << "key " << key;
  }
  EXPECT_FLOAT_EQ(motorSpeed(), 0.0f);
  EXPECT_FALSE(screen->world->jumpRequested);
  // Space is in the table for its press only; its release is neither handled nor a jump request.
  EXPECT_FALSE(input::key(*screen, GLFW_KEY_SPACE, GLFW_RELEASE));
  EXPECT_FALSE(screen->world->jumpRequested);
}

// With the box focused, true means that the key was taken, not that the game acted on it. The same
// keys would otherwise roll, jump or hide the screen, so motor, flags, output and visibility are
// all checked for no effect.
TEST_F(InputTest, KeysTypedIntoAFocusedSettingsBoxReachTheBoxNotTheGame) {
  frame();
  screen->setVisible(true);
  input::clickOn(*screen, menuButton);
  ASSERT_TRUE(settingsWindow->visible());
  input::clickOn(*screen, maxResolution);
  ASSERT_TRUE(maxResolution->focused());

  testing::internal::CaptureStdout();
  for (const int key : {GLFW_KEY_D, GLFW_KEY_A, GLFW_KEY_RIGHT, GLFW_KEY_LEFT, GLFW_KEY_SPACE, GLFW_KEY_W,
                        GLFW_KEY_ESCAPE})
    EXPECT_TRUE(input::key(*screen, key, GLFW_PRESS)) << "key " << key;
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FLOAT_EQ(motorSpeed(), 0.0f);
  EXPECT_FALSE(screen->leftKeyHeld);
  EXPECT_FALSE(screen->rightKeyHeld);
  EXPECT_FALSE(screen->world->jumpRequested);
  EXPECT_TRUE(screen->visible());

  // The characters went into the box too: replace its text and commit.
  input::key(*screen, GLFW_KEY_A, GLFW_PRESS, SYSTEM_COMMAND_MOD);
  input::type(*screen, "77");
  input::key(*screen, GLFW_KEY_ENTER, GLFW_PRESS);
  EXPECT_EQ(maxResolution->value(), 77);

  // A click into the picture takes the focus away, and the keys are the game's again.
  input::click(*screen, {900, 600});
  EXPECT_TRUE(input::key(*screen, GLFW_KEY_D, GLFW_PRESS));
  EXPECT_FLOAT_EQ(motorSpeed(), -3.0f);
}

// A release must reach the game even when a box has the focus, if the game saw the press.
// Otherwise D would count as held and the motor would stay at -3 with no key down.
TEST_F(InputTest, DirectionHeldBeforeFocusingABoxIsLetGoInsideIt) {
  frame();
  screen->setVisible(true);
  EXPECT_TRUE(input::key(*screen, GLFW_KEY_D, GLFW_PRESS));
  input::clickOn(*screen, menuButton);
  input::clickOn(*screen, maxResolution);
  ASSERT_TRUE(maxResolution->focused());

  input::key(*screen, GLFW_KEY_D, GLFW_RELEASE);
  EXPECT_FALSE(screen->rightKeyHeld);
  EXPECT_FLOAT_EQ(motorSpeed(), 0.0f);
  // A key that the game never saw pressed still belongs to the box alone.
  input::key(*screen, GLFW_KEY_A, GLFW_RELEASE);
  EXPECT_FLOAT_EQ(motorSpeed(), 0.0f);
  EXPECT_TRUE(maxResolution->focused());
}

struct JumpCase {
  const char* name;
  bool paused;
  int key;
};

class JumpRequest : public InputTest, public ::testing::WithParamInterface<JumpCase> {};

// A jump is a request that stays set until a live step takes it. Both kinds of row show it
// surviving three frames that take nothing; only the paused rows go on to a frame that does.
TEST_P(JumpRequest, IsSetAndWaitsForTheStep) {
  // A paused run here is a later one, live from its first frame.
  introPending = !GetParam().paused;
  frame();
  // The pause comes after the first frame and before the press, so the request is made while the
  // game is already standing still.
  if (GetParam().paused) screen->togglePause();
  EXPECT_TRUE(input::key(*screen, GetParam().key, GLFW_PRESS));
  EXPECT_TRUE(screen->world->jumpRequested);
  // Neither a paused nor an introduction frame takes the request.
  frames(3);
  EXPECT_TRUE(screen->world->jumpRequested);
  if (GetParam().paused) {
    screen->togglePause();
    frame();
    EXPECT_FALSE(screen->world->jumpRequested) << "the first live frame takes it";
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, JumpRequest,
                         ::testing::Values(JumpCase{"SpaceInTheIntroduction", false, GLFW_KEY_SPACE},
                                           JumpCase{"WInTheIntroduction", false, GLFW_KEY_W},
                                           JumpCase{"SpaceWhilePaused", true, GLFW_KEY_SPACE},
                                           JumpCase{"WWhilePaused", true, GLFW_KEY_W}),
                         [](const ::testing::TestParamInfo<JumpCase>& paramInfo) {
                           return std::string(paramInfo.param.name);
                         });

// The captured text must equal one line exactly, so a repeat or release that printed too would
// fail here. The second round shows that Escape works again once the screen is back.
TEST_F(InputTest, EscapePrintsTheLineOncePerPressAndHidesTheScreen) {
  frame();
  screen->setVisible(true);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(input::key(*screen, GLFW_KEY_ESCAPE, GLFW_PRESS));
  EXPECT_FALSE(input::key(*screen, GLFW_KEY_ESCAPE, GLFW_REPEAT));
  EXPECT_FALSE(input::key(*screen, GLFW_KEY_ESCAPE, GLFW_RELEASE));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Exit(ESC) called\n");
  EXPECT_FALSE(screen->visible());

  screen->setVisible(true);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(input::key(*screen, GLFW_KEY_ESCAPE, GLFW_PRESS));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Exit(ESC) called\n");
  EXPECT_FALSE(screen->visible());
}

// Drawn four times a step, most frames run no step: a click that comes and goes
// between two steps must still charge the blast at the next one.
TEST_F(InputTest, AClickBetweenTwoStepsReachesTheNextStepAtAFrameRateAboveTheStepRate) {
  // At 60 steps and 240 frames a second, about one frame in four runs a step. stepsRun is read as
  // the count of the latest frame, so the first loop stops just after a step, leaving the longest
  // gap for the click to fall into.
  introPending = false;
  fpsAutodetect->setChecked(false);
  targetFps->setValue(60);
  const double frameStep = 1.0 / 240.0;
  int tries = 0;
  for (; tries < 40 && screen->stepsRun == 0; ++tries) frame(frameStep);
  ASSERT_GT(screen->stepsRun, 0) << "no step ran in " << tries << " frames";
  // The charge must be unlocked beforehand, or the check after the click would prove nothing.
  ASSERT_FALSE(screen->world->chargeLocked);

  input::click(*screen, {683, 700});
  // The button is already up again before any frame runs, so a step that looked only at the held
  // flag would miss the click.
  ASSERT_FALSE(screen->leftMouseDown);
  frame(frameStep);
  const int stepsRightAfter = screen->stepsRun;
  // Starts at 1 for the frame just run. The limit of 40 makes the test fail with a message instead
  // of looping for ever if no step comes.
  int framesToStep = 1;
  while (screen->stepsRun == 0 && framesToStep < 40) {
    frame(frameStep);
    ++framesToStep;
  }
  EXPECT_EQ(stepsRightAfter, 0) << "the frame right after a step ran one: the frames are not above the step rate";
  EXPECT_TRUE(screen->world->chargeLocked) << "the click was lost; the next step came " << framesToStep
                                           << " frames after it, power " << screen->world->power;
  EXPECT_GT(screen->world->power, 0.0f);
  introPending = true;
}

struct ClickCase {
  const char* name;
  nanogui::Vector2i point;
  int button;
  bool reachesTheGame;  // sets leftMouseDown and closes the settings window
};

class ClickOnScreen : public InputTest, public ::testing::WithParamInterface<ClickCase> {};

// The settings window is opened first because a press that reaches the game has two effects,
// holding the button and closing that window. The press is sent without its release so that the
// held state can be seen.
TEST_P(ClickOnScreen, OnlyALeftClickOnThePictureHoldsTheButtonAndClosesTheWindow) {
  frame();
  input::clickOn(*screen, menuButton);
  ASSERT_TRUE(settingsWindow->visible());

  input::press(*screen, GetParam().point, GetParam().button);
  EXPECT_EQ(screen->leftMouseDown, GetParam().reachesTheGame);
  EXPECT_EQ(settingsWindow->visible(), !GetParam().reachesTheGame);
  input::release(*screen, GetParam().button);
  EXPECT_FALSE(screen->leftMouseDown);
}

// The picture points lie just beside the bar and below the settings window, so both edges of the
// widgets' reach are covered. The right button on the picture shows that the place alone is not
// enough.
INSTANTIATE_TEST_SUITE_P(
    Mouse, ClickOnScreen,
    ::testing::Values(ClickCase{"PauseButton", {31, 50}, GLFW_MOUSE_BUTTON_LEFT, false},
                      ClickCase{"ResetButton", {96, 15}, GLFW_MOUSE_BUTTON_LEFT, false},
                      ClickCase{"SettingsWindowTitle", {683, 190}, GLFW_MOUSE_BUTTON_LEFT, false},
                      ClickCase{"PictureBelowTheWindow", {683, 700}, GLFW_MOUSE_BUTTON_LEFT, true},
                      ClickCase{"PictureBesideTheBar", {130, 20}, GLFW_MOUSE_BUTTON_LEFT, true},
                      ClickCase{"PictureRightButton", {683, 700}, GLFW_MOUSE_BUTTON_RIGHT, false}),
    [](const ::testing::TestParamInfo<ClickCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(InputTest, LeftButtonPressedOnThePictureIsLetGoOverAWidgetToo) {
  frame();
  input::clickOn(*screen, menuButton);
  input::click(*screen, {683, 700});  // closes the window again
  // The braced list must deduce to a single element type, hence the cast of the pause button to
  // its base class.
  for (const nanogui::Widget* over : {static_cast<nanogui::Widget*>(pauseButton), settingsGrid}) {
    if (over == settingsGrid) input::clickOn(*screen, menuButton);
    input::press(*screen, {1200, 700});
    ASSERT_TRUE(screen->leftMouseDown);
    input::moveTo(*screen, input::centreOf(over));
    input::release(*screen);
    EXPECT_FALSE(screen->leftMouseDown);
  }
  // The pause button acts only on a click that began on it; a drag from the picture that ends
  // there must not pause the game.
  EXPECT_FALSE(screen->paused) << "a release alone is no press of the button";
}

// The flag follows the latest button event rather than the physical button: a right press clears
// it although the left button was never released.
TEST_F(InputTest, AnyOtherButtonEventClearsTheHeldLeftButton) {
  frame();
  input::press(*screen, {683, 700});
  ASSERT_TRUE(screen->leftMouseDown);
  input::press(*screen, {683, 700}, GLFW_MOUSE_BUTTON_RIGHT);
  EXPECT_FALSE(screen->leftMouseDown);
}

struct CursorCase {
  const char* name;
  int scaleIndex;
  int maxResolution;
  nanogui::Vector2i window;
  Eigen::Vector2f render;
};

class CursorPosition : public InputTest, public ::testing::WithParamInterface<CursorCase> {};

// The expected position is x times the scale and window height minus y, times the scale. In the
// 768-row window, (10, 10) at half scale gives 5 and (768 - 10) / 2 = 379. The resolution limit
// acts as a scale too: 683 on a width of 1366 halves both axes. The other rows use 4096, which
// even the doubled width of 2732 stays under.
TEST_P(CursorPosition, IsTakenInRenderPixelsFromTheBottomLeft) {
  frame();
  resolutionScale->setSelectedIndex(GetParam().scaleIndex);
  screen->maxResolutionValue = GetParam().maxResolution;
  input::moveTo(*screen, GetParam().window);
  EXPECT_FLOAT_EQ(screen->cursorRenderPos.x(), GetParam().render.x());
  EXPECT_FLOAT_EQ(screen->cursorRenderPos.y(), GetParam().render.y());
}

INSTANTIATE_TEST_SUITE_P(
    Mouse, CursorPosition,
    ::testing::Values(CursorCase{"FullScale", 3, 4096, {10, 10}, {10.0f, 758.0f}},
                      CursorCase{"BottomRightCorner", 3, 4096, {1365, 767}, {1365.0f, 1.0f}},
                      CursorCase{"HalfScale", 1, 4096, {10, 10}, {5.0f, 379.0f}},
                      CursorCase{"DoubleScale", 4, 4096, {10, 10}, {20.0f, 1516.0f}},
                      CursorCase{"CappedToHalfWidth", 3, 683, {10, 10}, {5.0f, 379.0f}}),
    [](const ::testing::TestParamInfo<CursorCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(InputTest, CursorUsesTheWholeWindowNotThePictureArea) {
  // At 1366 x 900 the picture area is 1366 x 768, but the cursor maps over all 900 rows.
  screen->setSize({1366, 900});
  frame();
  input::moveTo(*screen, {10, 10});
  EXPECT_FLOAT_EQ(screen->cursorRenderPos.x(), 10.0f);
  // 900 - 10 = 890; measuring from the picture's 768 rows would give 758.
  EXPECT_FLOAT_EQ(screen->cursorRenderPos.y(), 890.0f);
}

struct HoverCase {
  nanogui::Vector2i point;
  bool barShown;
};

// The corner is 130 x 80 pixels with its far edges left out: (129, 79) shows the bar, while (130,
// 79) and (129, 80) do not. Points inside and outside are mixed, so the bar has to appear and
// vanish repeatedly, not just once.
TEST_F(InputTest, HiddenBarShowsOnlyInsideTheTopLeftCorner) {
  frame();
  input::clickOn(*screen, menuButton);
  input::clickOn(*screen, hideMenuButtons);
  ASSERT_TRUE(hideMenuButtons->checked());
  EXPECT_FALSE(menuButton->visible());
  input::click(*screen, {683, 700});  // closes the window
  ASSERT_FALSE(settingsWindow->visible());

  const HoverCase cases[] = {{{0, 0}, true},     {{300, 300}, false}, {{129, 79}, true},
                             {{130, 79}, false}, {{129, 80}, false},  {{65, 40}, true},
                             {{130, 0}, false},  {{0, 80}, false},    {{96, 15}, true}};
  for (const HoverCase& c : cases) {
    input::moveTo(*screen, c.point);
    EXPECT_EQ(menuButton->visible(), c.barShown) << c.point.transpose();
    EXPECT_EQ(pauseButton->visible(), c.barShown) << c.point.transpose();
    EXPECT_EQ(resetButton->visible(), c.barShown) << c.point.transpose();
  }
}

// With hiding left off, the bar stays up for points far away, on the corner's outer edge and
// inside it.
TEST_F(InputTest, ShownBarIgnoresTheCursor) {
  frame();
  for (const nanogui::Vector2i& p : {nanogui::Vector2i(900, 600), nanogui::Vector2i(130, 80),
                                     nanogui::Vector2i(10, 10)}) {
    input::moveTo(*screen, p);
    EXPECT_TRUE(menuButton->visible() && pauseButton->visible() && resetButton->visible())
        << p.transpose();
  }
}

}  // namespace
